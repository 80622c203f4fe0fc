/*
 * Keeps the log as a list of HTML lines and turns server replies into such lines. takeReply sorts
 * a reply by its kind, has the builders escape it, and hands the result to addTop, appendToEnd or
 * replace. These cut the lines on entry, trim the ends and mark the joined text as stale; text()
 * joins the lines again when it is next asked for, so several changes in a row cost one join. The
 * three do no escaping themselves, so a caller other than takeReply must pass finished HTML.
 */
#include "classes/dice/RollLog.h"

#include "classes/dice/MessageProtocol.h"

#include "tallowen_config.h"

#include <QRegularExpression>

namespace {
bool isBlank(QChar c)
{
    return c.isSpace();
}

QString trimmedStart(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i == 0 ? text : text.mid(i);
}

QString trimmedEnd(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return n == text.size() ? text : text.left(n);
}

QString oneLine(QString text)
{
    // Replaces character for character, so the length stays the same. An LF left in would make a
    // second entry, because addTop splits there.
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}
}

const QString &RollLog::text() const
{
    // The reference returned is to this cache, so a caller who wants to keep the text past a later
    // change must copy it.
    if (stale) {
        joined = lines.join(QLatin1Char('\n'));
        stale = false;
    }
    return joined;
}

void RollLog::addTop(const QString &html)
{
    const QStringList pieces = html.trimmed().split(QLatin1Char('\n'));
    // Runs from the last piece to the first, as each goes on top: of two lines a and b, b goes in
    // first and a lands above it. Empty input gives one blank piece, which trimEnds removes.
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        lines.prepend(cutHtml(pieces[i], maxEntryChars));
    trimEnds();
    cap();
    changed();
}

void RollLog::appendToEnd(const QString &html)
{
    QStringList pieces = html.trimmed().split(QLatin1Char('\n'));
    if (!lines.isEmpty()) {
        // split gives at least one piece, so takeFirst has something to take. The joined line is
        // cut again, since two parts within the limit can exceed it together.
        lines.last() = cutHtml(lines.last() + pieces.takeFirst(), maxEntryChars);
    }
    // Lines beyond the newest maxEntries would be cut again at once.
    for (const QString &piece : std::as_const(pieces)) {
        if (lines.size() >= maxEntries)
            break;
        lines.append(cutHtml(piece, maxEntryChars));
    }
    trimEnds();
    changed();
}

void RollLog::replace(const QString &html)
{
    lines.clear();
    const QString all = html.trimmed();
    if (!all.isEmpty()) {
        qsizetype from = 0;
        while (lines.size() < maxEntries) {
            const qsizetype at = all.indexOf(QLatin1Char('\n'), from);
            // A length of -1 takes the rest of the text. Lines are taken off one at a time, so
            // whatever lies beyond maxEntries is never split.
            lines.append(cutHtml(all.mid(from, at < 0 ? -1 : at - from), maxEntryChars));
            if (at < 0)
                break;
            from = at + 1;
        }
    }
    trimEnds();
    changed();
}

void RollLog::trimEnds()
{
    // Whole blank lines go first, then the white space at the outer edges of what is left. Blank
    // lines in the middle stay.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return;
    lines.first() = trimmedStart(lines.first());
    lines.last() = trimmedEnd(lines.last());
}

void RollLog::cap()
{
    if (lines.size() <= maxEntries)
        return;
    lines.resize(maxEntries);
    // The line that is now last may be blank or end in white space, which was allowed while others
    // followed it.
    trimEnds();
}

QString RollLog::cutHtml(const QString &html, int chars)
{
    if (html.size() <= chars)
        return html; // no markup or entity makes a line show more than it holds
    // Counts what a reader sees: a tag counts nothing, an entity or a surrogate pair counts one.
    // With a limit of 3, a coloured "abcd" stops before the d and gets its closing tag back, while
    // a coloured "abc" runs to the end and is returned unchanged. The input must be escaped
    // already, so that "<" begins a tag and "&" an entity.
    int shown = 0;
    int open = 0;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                break;
            open += html[i + 1 < n ? i + 1 : i] == QLatin1Char('/') ? -1 : 1;
            i = end + 1;
            continue;
        }
        // Checked after the tags, so a closing tag right behind the last permitted character is
        // still passed over and counted.
        if (shown == chars)
            break;
        ++shown;
        if (c == QLatin1Char('&')) {
            const qsizetype end = html.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? i + 1 : end + 1;
        } else if (c.isHighSurrogate() && i + 1 < n && html[i + 1].isLowSurrogate()) {
            i += 2;
        } else {
            ++i;
        }
    }
    if (i >= n)
        return html;
    QString out = html.left(i);
    // Every tag still open is closed as a font tag, the one kind that recordLine writes.
    for (; open > 0; --open)
        out += QStringLiteral("</font>");
    return out;
}

QString RollLog::escapeHtml(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe alone. With it added, the escaped characters are the
    // same five that unescapeHtml turns back.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

bool RollLog::isHexColor(const QString &colour)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(colour).hasMatch();
}

QString RollLog::recordLine(const QString &text, const QString &colour, bool showColors)
{
    const QString body = escapeHtml(oneLine(text).trimmed());
    const QString c = colour.trimmed();
    // The colour goes into the attribute as it is, so the hex check must come first. A colour that
    // fails it leaves the line uncoloured.
    if (showColors && isHexColor(c))
        return QStringLiteral("<font color=\"#") + c + QStringLiteral("\">") + body + QStringLiteral("</font>");
    return body;
}

namespace {
QString unescapeHtml(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand comes last, so that "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
}

QString RollLog::safeRemoteHtml(const QString &html)
{
    static const QRegularExpression font(QStringLiteral("^<font color=\"#([0-9A-Fa-f]{6})\">(.*)</font>$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QStringList lines = html.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        const QRegularExpressionMatch m = font.match(line);
        // Undoing the entities before escaping keeps escaped input from being escaped twice:
        // "&lt;" and a bare "<" both come out as "&lt;". Tags inside a matched colour tag are
        // shown as text, too.
        if (m.hasMatch())
            out.append(recordLine(unescapeHtml(m.captured(2)), m.captured(1), true));
        else
            out.append(escapeHtml(unescapeHtml(line)));
    }
    return out.join(QLatin1Char('\n'));
}

bool RollLog::isOpenableLink(const QString &url)
{
    const QString tutorial = QString::fromUtf8(TallowenConfig::tutorialLink);
    return !tutorial.isEmpty() && url == tutorial;
}

bool RollLog::takeReply(const QString &reply, bool showColors)
{
    using Kind = MessageProtocol::Kind;
    switch (MessageProtocol::classify(reply)) {
    case Kind::GreetingAnswer:
    case Kind::Share:
        return false;
    // Field 1 holds the log. Its codes are decoded before safeRemoteHtml, which works line by line
    // and needs the real breaks.
    case Kind::Log:
        // The server ends the log's lines with coded line breaks.
        replace(safeRemoteHtml(MessageProtocol::decodeLineReturns(reply.split(QLatin1Char('|')).value(1)).trimmed()));
        break;
    // Each record goes on top in turn, so the last one in the reply ends up first in the log. The
    // cut is made on the plain text, before escaping lengthens it.
    case Kind::Records:
        // A player's "%##%" is text: a roll never makes two lines of the log.
        for (const MessageProtocol::Record &r : MessageProtocol::records(reply))
            addTop(recordLine(cutText(r.text.trimmed(), maxEntryChars), r.colour, showColors));
        break;
    case Kind::Notice:
        appendToEnd(safeRemoteHtml(MessageProtocol::decodeLineReturns(reply).trimmed()));
        break;
    case Kind::Raw:
        addTop(escapeHtml(MessageProtocol::decodeLineReturns(reply).trimmed()));
        break;
    }
    return true;
}

QString RollLog::cutText(const QString &text, int chars)
{
    if (text.size() <= chars)
        return text;
    // When the last unit kept would be the first half of a surrogate pair, it is dropped as well:
    // a limit of 2000 then gives 1999. chars must be at least 1.
    return text.left(text[chars - 1].isHighSurrogate() ? chars - 1 : chars);
}
