// The table host under load, run as its own process on loopback:
//   1. 200 players in one campaign (and a few in a second one) each send a roll every half
//      second for 30 s, and now and then a message to one other player: every roll must
//      reach every other player of its campaign once, every message its recipient only.
//      Figures: what was lost or misrouted, the relay time (send to arrival), the host's
//      memory growth. Goals: nothing lost or misrouted, p99 under 20 ms, growth under 50 MB.
//   2. The same players send lines of 1 MiB, and whole rolls just short of the 64 KiB cut,
//      once a second for a minute; the host's memory during and after. Goal: under 200 MB.
// Everything is bounded in count and time and stops by itself.
//
//   bench_hostload [--players N] [--seconds S] [--interval-ms MS] [--flood-seconds S]

#include "../support/Timing.h"
#include "classes/dice/ReplyFramer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#ifndef TABLEHOST_BINARY
#error "TABLEHOST_BINARY names the table host to start"
#endif

namespace {
QElapsedTimer benchClock;

// The host's resident and peak memory in MB, from /proc.
struct Memory
{
    double rss = 0, peak = 0;
};
Memory memoryOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    Memory m;
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "VmRSS:")
            m.rss = parts[1].toDouble() / 1024;
        if (parts.size() >= 2 && parts[0] == "VmHWM:")
            m.peak = parts[1].toDouble() / 1024;
    }
    return m;
}

// The host's processor time so far, in seconds.
double cpuOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

void runFor(qint64 ms, const std::function<bool()> &done = {})
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !(done && done()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Player
{
    int index = 0;
    QString campaign;
    QString name;
    QTcpSocket socket;
    ReplyFramer framer;
    bool greeted = false;
    bool flooding = false;
    int sent = 0;
    // What reached this player: sender index and number of each roll, and the misrouted.
    std::vector<std::vector<int>> rollsFrom; // per sender: count received of each roll number
    int messages = 0;
    int misrouted = 0;
    int messagesSent = 0;
    int messageTo = -1;
    std::vector<int> messageTargets;
    std::vector<double> *latencies = nullptr;
    std::atomic<long> *arrivals = nullptr;

    void read()
    {
        const QString text = QString::fromUtf8(socket.readAll());
        if (flooding)
            return; // the flood's replies are only drained
        for (const QString &reply : framer.feed(text)) {
            if (reply.startsWith(QLatin1String("Connected to Tallowen Message Server"))) {
                greeted = true;
                continue;
            }
            const QStringList f = reply.split(QLatin1Char('|'));
            if (f.size() != 7 || f[3] != campaign) {
                ++misrouted;
                continue;
            }
            // Text: "<sender> <number> <sent at, in µs>"
            const QStringList t = f[1].split(QLatin1Char(' '));
            const int from = t.value(0).toInt();
            const int n = t.value(1).toInt();
            const qint64 at = t.value(2).toLongLong();
            if (f[0] == QLatin1String("setMessage")) {
                if (f[5] != name)
                    ++misrouted;
                ++messages;
            } else if (from >= 0 && from < int(rollsFrom.size()) && n >= 0) {
                std::vector<int> &got = rollsFrom[size_t(from)];
                if (size_t(n) >= got.size())
                    got.resize(size_t(n) + 1);
                ++got[size_t(n)];
            } else {
                ++misrouted;
            }
            latencies->push_back(double(benchClock.nsecsElapsed() / 1000 - at) / 1000.0);
            ++*arrivals;
        }
    }
};

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int players = std::clamp(argument(args, QStringLiteral("--players"), 200), 2, 250);
    const int seconds = std::clamp(argument(args, QStringLiteral("--seconds"), 30), 1, 600);
    const int intervalMs = std::clamp(argument(args, QStringLiteral("--interval-ms"), 500), 10, 60000);
    const int floodSeconds = std::clamp(argument(args, QStringLiteral("--flood-seconds"), 60), 0, 600);
    const int others = 8; // in a second campaign, whose name differs only after a ":"
    const int workers = 4;
    benchClock.start();

    QTemporaryDir dir;
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(TABLEHOST_BINARY),
               {QStringLiteral("--data"), dir.path(), QStringLiteral("--http-port"), QStringLiteral("0"),
                QStringLiteral("--message-port"), QStringLiteral("0")});
    QString out;
    static const QRegularExpression portLine(QStringLiteral("message server: +[^\\n]*:(\\d+)"));
    QRegularExpressionMatch m;
    if (!host.waitForStarted(10000)) {
        std::fprintf(stderr, "the table host did not start\n");
        return 1;
    }
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 60000 && !(m = portLine.match(out)).hasMatch() && host.state() == QProcess::Running) {
        host.waitForReadyRead(1000);
        out += QString::fromUtf8(host.readAllStandardOutput());
    }
    if (!m.hasMatch()) {
        std::fprintf(stderr, "the table host named no port:\n%s\n", qPrintable(out));
        return 1;
    }
    const quint16 port = quint16(m.captured(1).toUInt());
    auto finish = [&host](int code) {
        host.terminate();
        if (!host.waitForFinished(5000))
            host.kill();
        return code;
    };

    // Players are served by a few threads of their own, so that the readers' work does not
    // delay what is measured. The host keeps at most 16 connections from one address:
    // players come from several.
    const int total = players + others;
    std::vector<std::unique_ptr<Player>> all(static_cast<size_t>(total));
    std::vector<std::vector<double>> latencyOf(workers);
    std::vector<int> messagesTo(size_t(total), 0);
    std::atomic<int> phase{0}; // 0 join, 1 send, 2 drain, 3 flood, 4 stop
    std::atomic<int> greetedCount{0};
    std::atomic<long> arrivals{0};
    std::atomic<int> connectedAtEnd{0};
    QElapsedTimer run;
    std::atomic<qint64> runStart{0};
    // A line of 1 MiB, which the host cuts, and a whole roll just short of the cut, which it
    // relays to everyone.
    const QByteArray big = "setRoll|" + QByteArray(1024 * 1024, 'z') + "|x|x|FFE9B3|generalPool|false\n" + "setRoll|" +
                           QByteArray(63 * 1024, 'y') + "|x|x|FFE9B3|generalPool|false\n";

    auto work = [&](int w) {
        std::vector<Player *> mine;
        for (int i = w; i < total; i += workers) {
            auto p = std::make_unique<Player>();
            p->index = i;
            p->campaign = i < players ? QStringLiteral("Vorr: Act 1") : QStringLiteral("Vorr: Act 2");
            p->name = QStringLiteral("P%1").arg(i);
            p->rollsFrom.resize(size_t(total));
            p->latencies = &latencyOf[size_t(w)];
            p->arrivals = &arrivals;
            Player *raw = p.get();
            QObject::connect(&p->socket, &QTcpSocket::readyRead, [raw, &greetedCount] {
                const bool was = raw->greeted;
                raw->read();
                if (!was && raw->greeted)
                    ++greetedCount;
            });
            QObject::connect(&p->socket, &QTcpSocket::connected, [raw] {
                raw->socket.write(("campaign:" + raw->campaign + ':' + raw->name + '\n').toUtf8());
            });
            p->socket.bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i / 10)));
            p->socket.connectToHost(QHostAddress::LocalHost, port);
            mine.push_back(raw);
            all[size_t(i)] = std::move(p);
            if (mine.size() % 10 == 0)
                runFor(20);
        }
        // Each player sends on its own beat, spread over the interval.
        std::vector<qint64> next(mine.size());
        for (size_t k = 0; k < mine.size(); ++k)
            next[k] = qint64(mine[k]->index) * intervalMs / total;
        qint64 nextBeat = 0;
        QTimer tick; // wakes the loop to send; otherwise it sleeps until data comes
        tick.start(1);
        while (phase.load() != 4) {
            const int now = phase.load();
            if (now == 1) {
                const qint64 t = benchClock.elapsed() - runStart.load();
                for (size_t k = 0; k < mine.size(); ++k) {
                    if (t < next[k])
                        continue;
                    next[k] += intervalMs;
                    Player &p = *mine[k];
                    const QString text =
                        QStringLiteral("%1 %2 %3").arg(p.index).arg(p.sent).arg(benchClock.nsecsElapsed() / 1000);
                    QString line;
                    if (p.sent % 10 == 9) { // a message to the next player of the same campaign
                        const int first = p.index < players ? 0 : players;
                        const int count = p.index < players ? players : others;
                        p.messageTo = first + (p.index - first + 1) % count;
                        line = QStringLiteral("setMessage|%1|x|x|FFE9B3|P%2|false").arg(text).arg(p.messageTo);
                        ++p.messagesSent;
                        p.messageTargets.push_back(p.messageTo);
                    } else {
                        line = QStringLiteral("setRoll|%1|x|x|FFE9B3|generalPool|false").arg(text);
                    }
                    ++p.sent;
                    p.socket.write((line + QLatin1Char('\n')).toUtf8());
                }
            } else if (now == 3) {
                for (Player *p : mine)
                    p->flooding = true;
                const qint64 t = benchClock.elapsed();
                if (t >= nextBeat) {
                    nextBeat = t + 1000;
                    for (Player *p : mine)
                        if (p->socket.state() == QAbstractSocket::ConnectedState &&
                            p->socket.bytesToWrite() < 4 * big.size())
                            p->socket.write(big);
                }
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        for (Player *p : mine)
            connectedAtEnd += p->socket.state() == QAbstractSocket::ConnectedState ? 1 : 0;
        for (Player *p : mine)
            p->socket.abort();
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create(work, w));
        threads.back()->start();
    }
    auto stopAll = [&] {
        phase = 4;
        for (auto &t : threads)
            t->wait();
    };
    auto waitUntil = [](qint64 ms, const std::function<bool()> &done) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !done())
            QThread::msleep(20);
    };

    waitUntil(20000, [&] { return greetedCount.load() == total; });
    if (greetedCount.load() != total) {
        std::fprintf(stderr, "only %d of %d players got in\n", greetedCount.load(), total);
        stopAll();
        return finish(1);
    }
    QThread::msleep(500);
    const Memory before = memoryOf(host.processId());
    const double cpuBefore = cpuOf(host.processId());

    runStart = benchClock.elapsed();
    phase = 1;
    QThread::msleep(ulong(seconds) * 1000);
    phase = 2;
    const Memory during = memoryOf(host.processId());
    const double cpuDuring = cpuOf(host.processId()) - cpuBefore;

    // Everything sent arrives by now, or it never will: a bound on the wait all the same.
    long seen = -1;
    waitUntil(15000, [&] {
        const long n = arrivals.load();
        const bool still = n == seen;
        seen = n;
        QThread::msleep(1000);
        return still;
    });
    const Memory after = memoryOf(host.processId());

    double floodPeak = 0;
    if (floodSeconds > 0) {
        phase = 3;
        QElapsedTimer flood;
        flood.start();
        while (flood.elapsed() < qint64(floodSeconds) * 1000) {
            floodPeak = std::max(floodPeak, memoryOf(host.processId()).rss);
            QThread::msleep(500);
        }
        phase = 2;
        QThread::msleep(5000);
    }
    const Memory end = memoryOf(host.processId());
    stopAll();

    Samples latencies;
    for (const auto &l : latencyOf)
        for (double ms : l)
            latencies.add(ms);
    for (const auto &p : all)
        for (int to : p->messageTargets)
            ++messagesTo[size_t(to)];
    long lost = 0, duplicated = 0, misrouted = 0, expected = 0, sent = 0, messagesSent = 0;
    for (size_t r = 0; r < all.size(); ++r) {
        const Player &p = *all[r];
        sent += p.sent;
        messagesSent += p.messagesSent;
        misrouted += p.misrouted;
        lost += std::max(0, messagesTo[r] - p.messages);
        duplicated += std::max(0, p.messages - messagesTo[r]);
        for (const auto &s : all) {
            if (s.get() == &p)
                continue;
            const std::vector<int> &got = p.rollsFrom[size_t(s->index)];
            for (int n = 0; n < s->sent; ++n) {
                const bool isRoll = n % 10 != 9;
                const int count = size_t(n) < got.size() ? got[size_t(n)] : 0;
                if (s->campaign != p.campaign || !isRoll) {
                    misrouted += count;
                    continue;
                }
                ++expected;
                lost += count == 0 ? 1 : 0;
                duplicated += std::max(0, count - 1);
            }
        }
    }
    std::printf("%d players in one campaign and %d in another, each sending every %d ms for %d s\n", players, others,
                intervalMs, seconds);
    std::printf("  sent %ld requests (%ld messages); %ld deliveries expected\n", sent, messagesSent,
                expected + messagesSent);
    std::printf("  lost %ld, duplicated %ld, misrouted %ld (goal: none)\n", lost, duplicated, misrouted);
    std::printf("  relay time: median %.2f ms, p99 %.2f ms, max %.2f ms (goal: p99 under 20 ms)\n", latencies.median(),
                latencies.percentile(0.99), latencies.worst());
    std::printf("  host memory: %.1f MB before, %.1f MB at the end of sending, %.1f MB after; growth %.1f MB "
                "(goal: under 50 MB)\n",
                before.rss, during.rss, after.rss, std::max(during.rss, after.rss) - before.rss);
    std::printf("  host processor time: %.1f s in %d s of sending\n", cpuDuring, seconds);
    if (floodSeconds > 0) {
        std::printf("flood: %d players sending a 1 MiB line and a 63 KiB roll once a second for %d s\n", total,
                    floodSeconds);
        std::printf("  host memory: highest seen %.1f MB, peak of the run %.1f MB, %.1f MB after (goal: under 200 MB); "
                    "%d players still connected\n",
                    floodPeak, end.peak, end.rss, connectedAtEnd.load());
    }
    return finish(lost == 0 && duplicated == 0 && misrouted == 0 ? 0 : 1);
}
