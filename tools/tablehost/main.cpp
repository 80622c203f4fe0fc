// tallowen-tablehost: the local table host for trying shared play on one machine.

#include "TableHost.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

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
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    auto port = [&](const QCommandLineOption &option, quint16 *value) {
        bool ok = false;
        const uint n = parser.value(option).toUInt(&ok);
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
        options.password = QString::fromUtf8(file.readAll()).trimmed();
    } else {
        options.password = qEnvironmentVariable("TALLOWEN_TABLEHOST_PASSWORD");
    }

    TableHost tableHost;
    QString error;
    if (!tableHost.start(options, &error)) {
        err << "tallowen-tablehost: " << error << Qt::endl;
        return 1;
    }
    out << "web host:       " << tableHost.baseUrl() << Qt::endl;
    out << "message server: " << options.host << ':' << tableHost.messagePort() << Qt::endl;
    out << "certificate:    " << tableHost.certificateFile() << Qt::endl;
    if (options.password.isEmpty())
        out << "no campaign-data password set: campaign data will be refused" << Qt::endl;
    return app.exec();
}
