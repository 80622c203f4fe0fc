#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// The wording drawn into a symbol's art, its lines joined by blanks; empty when the art
// cannot be read.
inline QString drawnWords(const QString &className)
{
    QFile drawn(QStringLiteral(":/assets/symbols/") + className + QStringLiteral(".svg"));
    if (!drawn.open(QIODevice::ReadOnly))
        return QString();
    QStringList lines;
    static const QRegularExpression textElement(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (auto it = textElement.globalMatch(QString::fromUtf8(drawn.readAll())); it.hasNext();)
        lines << it.next().captured(1);
    return lines.join(QLatin1Char(' '));
}
