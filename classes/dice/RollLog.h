#pragma once

#include <QString>
#include <QStringList>

// The roll log: HTML lines, newest first, never more than maxEntries lines of at most
// maxEntryChars shown characters each, and no white space at either end after any change.
//
// Everything that enters it from the network passes through the builders below, so
// that another player's text is always shown as text: it is HTML-escaped, and a colour
// is used only when it is six hex digits.
class RollLog
{
public:
    static constexpr int maxEntries = 1000;
    // What one line may show; a longer line is cut when it enters the log.
    static constexpr int maxEntryChars = 2000;

    // The whole log, its lines joined by line breaks.
    const QString &text() const;
    const QStringList &entries() const { return lines; }
    int entryCount() const { return int(lines.size()); }

    // Puts safe HTML on top (one line, or several in their order).
    void addTop(const QString &html);
    // Appends safe HTML to the end of the last line, without a line break.
    void appendToEnd(const QString &html);
    // The whole log replaced by safe HTML lines.
    void replace(const QString &html);
    // What one reply of the message server does to the log: a whole log, new records, a
    // notice or a raw line, each made safe. False, and the log untouched, for a reply
    // that is not the log's (the greeting's answer, a shared result).
    bool takeReply(const QString &reply, bool showColors);

    // Plain text cut to at most `chars` UTF-16 units, never inside a surrogate pair.
    static QString cutText(const QString &text, int chars);

    static QString escapeHtml(const QString &text);
    static bool isHexColor(const QString &colour);
    // One relayed record's line: its plain text escaped, on one line, coloured when
    // asked and the colour is six hex digits.
    static QString recordLine(const QString &text, const QString &colour, bool showColors);
    // HTML lines from the server made safe: a whole-line colour tag is kept when its
    // colour is six hex digits; all other markup is shown as text.
    static QString safeRemoteHtml(const QString &html);
    // A line of safe HTML cut after its first `chars` shown characters, its colour tags
    // closed again. A character and its entity count as one; a pair of surrogates is
    // never split.
    static QString cutHtml(const QString &html, int chars);

    // The only address a link in the log may open: the tutorial link.
    static bool isOpenableLink(const QString &url);

private:
    void trimEnds();
    void cap();
    void changed() { stale = true; }

    QStringList lines;
    mutable QString joined;
    mutable bool stale = false;
};
