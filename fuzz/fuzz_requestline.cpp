// The table host's request lines: greetings, the four requests, closes and the passing
// of days, from three connections at once. Every reply must be one whole reply, and the
// logs must stay within their bounds.

#include "MessageRelay.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MessageRelay::Limits limits;
    limits.maxLogEntries = 20;
    limits.maxLogBytes = 4096;
    limits.maxTotalLogBytes = 8192;
    limits.maxPlayers = 2;
    MessageRelay relay(limits);
    constexpr int sessions = 3;
    for (MessageRelay::SessionId id = 0; id < sessions; ++id)
        relay.open(id);

    const QByteArray end = MessageRelay::endMessage.toUtf8();
    qint64 now = 0;
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const MessageRelay::SessionId id = MessageRelay::SessionId(i % sessions);
        const QByteArray &line = lines[i];
        if (line == "\x01") { // the connection goes and another takes its place
            relay.close(id, now);
            relay.open(id);
            continue;
        }
        if (line == "\x02") {
            now += limits.keepLogMs;
            relay.expireLogs(now);
            continue;
        }
        const MessageRelay::Outcome out = relay.handleLine(id, QString::fromUtf8(line), now);
        check(out.kind.isEmpty() != out.ignored.isEmpty());
        for (const MessageRelay::Delivery &d : out.deliveries) {
            check(d.to < sessions);
            check(d.bytes.endsWith(end) && d.bytes.indexOf(end) == d.bytes.size() - end.size());
            check(!d.bytes.contains('\n') && !d.bytes.contains('\r'));
        }
        if (out.close) {
            relay.close(id, now);
            relay.open(id);
        }
        check(relay.totalLogBytes() <= limits.maxTotalLogBytes && relay.totalLogBytes() >= 0);
        check(relay.greetedCount() <= limits.maxPlayers);
    }
    return 0;
}
