#include "classes/dice/ReplyFramer.h"

#include "classes/dice/MessageProtocol.h"

QStringList ReplyFramer::feed(const QString &text)
{
    const QString &end = MessageProtocol::endMessage;
    // Only the tail can complete a terminator that began in an earlier read.
    qsizetype from = std::max<qsizetype>(0, buffer.size() - (end.size() - 1));
    buffer += text;
    QStringList replies;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = buffer.indexOf(end, std::max(from, start));
        if (at < 0)
            break;
        replies.append(buffer.mid(start, at - start));
        start = at + end.size();
        from = start;
    }
    if (start > 0)
        buffer.remove(0, start);
    return replies;
}
