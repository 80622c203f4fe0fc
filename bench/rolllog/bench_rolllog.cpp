// Shared play on loopback, in one process with the local table host:
//   1. from a roll-log event to its line in a second client's log, without the half
//      second the client waits before sending (the manual clock skips it exactly);
//   2. the cost of one relayed line of 2,000 characters entering a log that already
//      holds 1,000 such lines: the dispatch, the log, and both views that show it.
// Goals: at most 5 ms and at most 2 ms.

#include "TableHost.h"

#include "../support/Timing.h"

#include "classes/dice/RollLogClient.h"
#include "classes/dice/RollLogView.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/CustomEvent.h"
#include "platform/HttpClient.h"
#include "platform/Ticker.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {
bool waitFor(QObject *sender, const char *signal, int boundMs)
{
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    QObject::connect(sender, signal, &loop, SLOT(quit()));
    bound.start(boundMs);
    return loop.exec() == 0;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    TableHost host;
    TableHost::Options options;
    options.dataFolder = dir.path();
    options.httpPort = 0;
    options.messagePort = 0;
    QString error;
    if (!host.start(options, &error)) {
        std::fprintf(stderr, "table host: %s\n", qPrintable(error));
        return 1;
    }
    HttpClient::setExtraCaFile(host.certificateFile());
    WebHost::setBase(host.baseUrl());

    ManualClock clock;
    Ticker::instance().useManualClock(&clock);

    auto player = [](const QString &name) {
        auto *c = new RollLogClient;
        c->setSettingsSource([name] {
            return LinkSettings{name, QStringLiteral("Bench"), QStringLiteral("FFE9B3"), false, true};
        });
        return c;
    };
    RollLogClient *alice = player(QStringLiteral("Alice"));
    RollLogClient *bob = player(QStringLiteral("Bob"));
    for (RollLogClient *c : {alice, bob}) {
        c->getRollLoggerIP();
        if (!waitFor(c, SIGNAL(greetingAnswered()), 10000)) {
            std::fprintf(stderr, "no greeting answer\n");
            return 1;
        }
    }
    alice->rollBroadcasting = true;

    const int rounds = 300;
    Samples latency;
    for (int i = 0; i < rounds; ++i) {
        const QString line = QStringLiteral("Alice: 1d20=%1").arg(i % 20 + 1);
        alice->addToRollLog(
            CustomEvent(QStringLiteral("addToRollLog"), CustomEvent::payload(QStringLiteral("addToRollLog"), line)));
        bool arrived = false;
        const double ms = timeMs([&] {
            Ticker::instance().advance(500); // the request leaves here
            arrived = waitFor(bob, SIGNAL(logChanged(QString)), 5000);
        });
        if (!arrived) {
            std::fprintf(stderr, "roll %d never arrived\n", i);
            return 1;
        }
        if (i >= 20) // the first rounds warm up the path
            latency.add(ms);
    }
    std::printf("roll event to the other client's log line (loopback, less the 0.5 s wait): "
                "median %.3f ms, p95 %.3f ms, max %.3f ms (goal <= 5 ms)\n",
                latency.median(), latency.percentile(0.95), latency.worst());

    // A full log of long lines, then one relayed line at a time, shown as the two views
    // of the desktop layout show it: the first view's small panel and the second's tall one.
    RollLogClient full;
    full.setSettingsSource([] {
        return LinkSettings{QStringLiteral("Cara"), QStringLiteral("Bench"), QStringLiteral("FFE9B3"), true, true};
    });
    auto reply = [](int i) {
        QString text = QStringLiteral("Bob: 3d6+2=%1 <b>&</b> ").arg(i);
        while (text.size() < RollLog::maxEntryChars)
            text += QStringLiteral("the torch gutters and ");
        text.truncate(RollLog::maxEntryChars);
        return CustomEvent(
            QStringLiteral("socketResponse"),
            CustomEvent::payload(QStringLiteral("socketResponse"),
                                 QStringLiteral("setRoll|%1|Bob|Bench|B3FFBA|generalPool|true").arg(text)));
    };
    RollLogView small;
    small.setFont(QStringLiteral("sans"), 16);
    small.setBoxWidth(410);
    small.setVisibleHeight(110);
    RollLogView tall;
    tall.setFont(QStringLiteral("sans"), 16);
    tall.setBoxWidth(410);
    tall.setVisibleHeight(640);
    QObject::connect(&full, &RollLogClient::logChanged, [&](const QString &log) {
        small.setLog(log);
        tall.setLog(log);
    });
    // The log filled, and a few more lines so that the allocator has settled on the size.
    for (int i = 0; i < RollLog::maxEntries + 20; ++i)
        full.socketResponseHandler(reply(i));
    Samples add;
    for (int i = 0; i < 1000; ++i) {
        const CustomEvent e = reply(i);
        add.add(timeMs([&] { full.socketResponseHandler(e); }));
    }
    std::printf("one line added to a log of %d entries of %d characters, shown in both views: median %.4f ms, "
                "p95 %.4f ms, max %.4f ms (goal <= 2 ms)\n",
                int(full.logEntries().size()), RollLog::maxEntryChars, add.median(), add.percentile(0.95), add.worst());

    delete alice;
    delete bob;
    Ticker::instance().useSystemClock();
    return 0;
}
