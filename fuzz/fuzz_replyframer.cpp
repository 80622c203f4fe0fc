// The client's reading of the message server's stream: cutting it into replies in
// pieces of any size, and reading each reply.

#include "classes/dice/MessageProtocol.h"
#include "classes/dice/ReplyFramer.h"

#include <QStringDecoder>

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
    ReplyFramer framer;
    QStringDecoder decoder(QStringDecoder::Utf8);
    size_t at = 0;
    while (at < size) {
        // Each piece is led by its length, as reads of any size arrive.
        const size_t length = std::min<size_t>(data[at] + 1, size - at - 1);
        const QByteArray piece(reinterpret_cast<const char *>(data) + at + 1, qsizetype(length));
        at += length + 1;
        for (const QString &reply : framer.feed(decoder(piece))) {
            check(!reply.contains(MessageProtocol::endMessage));
            switch (MessageProtocol::classify(reply)) {
            case MessageProtocol::Kind::Records:
                for (const MessageProtocol::Record &r : MessageProtocol::records(reply))
                    check(r.kind == QLatin1String("setRoll") || r.kind == QLatin1String("setMessage"));
                break;
            case MessageProtocol::Kind::Share: {
                const MessageProtocol::Record r = MessageProtocol::share(reply);
                MessageProtocol::shareLogEntry(r.text, r.sender);
                break;
            }
            default:
                MessageProtocol::leadingField(reply);
            }
            const MessageProtocol::Address a = MessageProtocol::parseAddress(reply);
            check(a.port >= 0 && a.port <= 65535);
        }
        check(!framer.pending().contains(MessageProtocol::endMessage));
    }
    return 0;
}
