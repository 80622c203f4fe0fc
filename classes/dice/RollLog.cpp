#include "classes/dice/RollLog.h"

#include "tallowen_config.h"

#include <QRegularExpression>

int RollLog::entryCount() const
{
    return log.isEmpty() ? 0 : int(log.count(QLatin1Char('\n'))) + 1;
}

void RollLog::addTop(const QString &line)
{
    log = line.trimmed() + QLatin1Char('\n') + log;
    capAndTrim();
}

void RollLog::appendToEnd(const QString &html)
{
    log += html.trimmed();
    capAndTrim();
}

void RollLog::replace(const QString &html)
{
    log = html;
    capAndTrim();
}

void RollLog::capAndTrim()
{
    log = log.trimmed();
    // The newest lines are at the top: cut everything after the last line kept.
    qsizetype at = -1;
    for (int n = 0; n < maxEntries; ++n) {
        at = log.indexOf(QLatin1Char('\n'), at + 1);
        if (at < 0)
            return;
    }
    log.truncate(at);
    log = log.trimmed();
}

QString RollLog::displayHtml() const
{
    QString html = log;
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QString RollLog::escapeHtml(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

bool RollLog::isHexColor(const QString &colour)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(colour).hasMatch();
}

QString RollLog::recordLine(const QString &text, const QString &colour, bool showColors)
{
    const QString body = escapeHtml(text.trimmed());
    const QString c = colour.trimmed();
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
