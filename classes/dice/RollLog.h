#pragma once

#include <QString>

// The roll log: HTML lines separated by line breaks, newest first, never more than
// maxEntries lines, and no white space at either end after any change.
//
// Everything that enters it from the network passes through the builders below, so
// that another player's text is always shown as text: it is HTML-escaped, and a colour
// is used only when it is six hex digits.
class RollLog
{
public:
    static constexpr int maxEntries = 1000;

    const QString &text() const { return log; }
    int entryCount() const;

    // Puts a line (already safe HTML) on top.
    void addTop(const QString &line);
    // Appends safe HTML to the end of the last line, without a line break.
    void appendToEnd(const QString &html);
    // The whole log replaced by safe HTML lines.
    void replace(const QString &html);

    // For an HTML text field, which folds line breaks into blanks.
    QString displayHtml() const;

    static QString escapeHtml(const QString &text);
    static bool isHexColor(const QString &colour);
    // One relayed record's line: its plain text escaped, coloured when asked and the
    // colour is six hex digits.
    static QString recordLine(const QString &text, const QString &colour, bool showColors);
    // HTML lines from the server made safe: a whole-line colour tag is kept when its
    // colour is six hex digits; all other markup is shown as text.
    static QString safeRemoteHtml(const QString &html);

    // The only address a link in the log may open: the tutorial link.
    static bool isOpenableLink(const QString &url);

private:
    void capAndTrim();

    QString log;
};
