// tallowen-tablehost: the local table host for trying shared play on one machine.

#include "TableHost.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// File scope, because a signal handler is given no context: onSignal() writes to [1] and the event
// loop watches [0].
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // write() is one of the few calls allowed inside a signal handler; Qt's are not, so quitting
    // is left to the event loop.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// A host told to stop (as the run script does when the app's window closes) ends its event
// loop, so that what it keeps, the campaign logs among it, is written before it goes.
void quitOnStopSignals(QCoreApplication &app)
{
    // Without the pair no handler is installed, and the signals keep their default action of
    // ending the process at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        // Takes the byte out, or the notifier would fire again for as long as it lay there.
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, when the pair and its notifier are ready, so the handler never writes to
    // descriptor -1.
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}
}

// Exit codes: 2 for a bad port or password file, 1 when the host cannot start, otherwise what the
// event loop returns.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallowen-tablehost"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the web host's files and campaign data over HTTPS and runs the message server."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder (certificate, campaign files)."),
                                  QStringLiteral("DIR"), QStringLiteral("tablehost-data"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"), QStringLiteral("HTTPS port."),
                                      QStringLiteral("PORT"), QStringLiteral("8443"));
    const QCommandLineOption messagePort(QStringLiteral("message-port"), QStringLiteral("Message server port."),
                                         QStringLiteral("PORT"), QStringLiteral("8444"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                  QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("File holding the campaign-data password (else $TALLOWEN_TABLEHOST_PASSWORD)."),
        QStringLiteral("FILE"));
    parser.addOptions({data, httpPort, messagePort, host, passwordFile});
    // Ends the program itself on --help or an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    auto port = [&](const QCommandLineOption &option, quint16 *value) {
        bool ok = false;
        const uint n = parser.value(option).toUInt(&ok);
        // Tested before narrowing to 16 bits, where 70000 would turn into 4464. 0 passes and means
        // any free port.
        if (!ok || n > 65535) {
            err << "not a port: " << parser.value(option) << Qt::endl;
            return false;
        }
        *value = quint16(n);
        return true;
    };

    TableHost::Options options;
    options.dataFolder = parser.value(data);
    options.host = parser.value(host);
    if (!port(httpPort, &options.httpPort) || !port(messagePort, &options.messagePort))
        return 2;
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read the password file" << Qt::endl;
            return 2;
        }
        // Trimmed because editors end a file with a line break, which would become part of the
        // password; spaces at either end go too.
        options.password = QString::fromUtf8(file.readAll()).trimmed();
    } else {
        options.password = qEnvironmentVariable("TALLOWEN_TABLEHOST_PASSWORD");
    }

    // Ahead of start(), so a signal that arrives during it waits as a byte in the pair and ends
    // the loop as soon as exec() runs.
    quitOnStopSignals(app);
    // Declared after app and so destroyed before it: when exec() returns, the message server still
    // writes its logs while the application object exists.
    TableHost tableHost;
    QString error;
    if (!tableHost.start(options, &error)) {
        err << "tallowen-tablehost: " << error << Qt::endl;
        return 1;
    }
    // Asked of the host rather than taken from the options, so that a port given as 0 prints as
    // the one really bound.
    out << "web host:       " << tableHost.baseUrl() << Qt::endl;
    out << "message server: " << options.host << ':' << tableHost.messagePort() << Qt::endl;
    out << "certificate:    " << tableHost.certificateFile() << Qt::endl;
    if (options.password.isEmpty())
        out << "no campaign-data password set: campaign data will be refused" << Qt::endl;
    return app.exec();
}
