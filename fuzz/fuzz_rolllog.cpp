// The roll log on its way from the message server to the rich-text view: replies are
// read and put into the log as the client does, and every line the view would lay out
// must be HTML that only the log itself wrote markup into.
//
// Input: a first byte whose lowest bit shows colours, then replies separated by NUL.

#include "classes/dice/MessageProtocol.h"
#include "classes/dice/RollLog.h"

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The colour tag the log writes, `<font color="#RRGGBB">`: its length when `at` starts
// one, else 0.
qsizetype colourTagAt(QStringView line, qsizetype at)
{
    static const QLatin1String open("<font color=\"#");
    static const QLatin1String close("\">");
    if (!line.mid(at).startsWith(open))
        return 0;
    const qsizetype hex = at + open.size();
    for (qsizetype i = hex; i < hex + 6; ++i)
        if (i >= line.size() || !isHexDigit(line[i]))
            return 0;
    if (!line.mid(hex + 6).startsWith(close))
        return 0;
    return open.size() + 6 + close.size();
}

// One line as the view gets it: only balanced colour tags and the five entities the
// escaping writes; every other character is text and no markup character is left raw.
void checkLine(QStringView line)
{
    static const QLatin1String closeTag("</font>");
    static const QLatin1String entities[] = {QLatin1String("&lt;"), QLatin1String("&gt;"), QLatin1String("&quot;"),
                                             QLatin1String("&#39;"), QLatin1String("&amp;")};
    int depth = 0;
    int shown = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == QLatin1Char('<')) {
            if (const qsizetype tag = colourTagAt(line, i)) {
                ++depth;
                i += tag;
            } else {
                check(line.mid(i).startsWith(closeTag));
                check(--depth >= 0);
                i += closeTag.size();
            }
            continue;
        }
        ++shown;
        if (c == QLatin1Char('&')) {
            qsizetype entity = 0;
            for (const QLatin1String &e : entities)
                if (line.mid(i).startsWith(e))
                    entity = e.size();
            check(entity > 0);
            i += entity;
            continue;
        }
        check(c != QLatin1Char('>') && c != QLatin1Char('"') && c != QLatin1Char('\''));
        check(c != QLatin1Char('\n'));
        i += c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2 : 1;
    }
    check(depth == 0);
    check(shown <= RollLog::maxEntryChars);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool colours = data[0] & 1;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    RollLog log;
    for (const QByteArray &piece : rest.split('\0')) {
        log.takeReply(QString::fromUtf8(piece), colours);
        const QString &text = log.text();
        check(text == text.trimmed());
        check(log.entryCount() <= RollLog::maxEntries);
        // The view lays out each line as a document of its own.
        for (const QString &line : log.entries())
            checkLine(line);
        check(text.split(QLatin1Char('\n')) == log.entries() || log.entries().isEmpty());
    }
    return 0;
}
