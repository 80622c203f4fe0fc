/*
 * Random ranges and small text rules for the generators; the text functions return a new string
 * and leave their argument unchanged.
 */
#include "classes/generators/GeneratorText.h"

#include "platform/core/Random.h"

#include <QLocale>
#include <QStringList>

namespace GeneratorText {

int randRange(double min, double max)
{
    return Random::randRange(min, max);
}

bool stristr(const QString &text, const QString &part)
{
    return text.contains(part, Qt::CaseSensitive);
}

QString trim(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == u'|'))
        ++i;
    return text.mid(i);
}

QString titleCase(const QString &text)
{
    QStringList pieces = text.split(u' ');
    const QLocale locale;
    // A run of blanks splits into empty pieces; they are kept as they are, so the join restores
    // the same spacing.
    for (QString &piece : pieces) {
        if (!piece.isEmpty())
            piece = locale.toUpper(piece.left(1)) + piece.mid(1);
    }
    return pieces.join(u' ');
}

QString upperCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

}
