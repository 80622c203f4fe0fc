/*
 * Builds the text of one random monster by drawing rows from the CreateUniqueContent tables.
 * createUnique() settles the kind and hands over to the undead or the humanoid builder, and the
 * humanoid one joins four labelled parts in a fixed order. Nothing is kept between calls, so
 * either builder can also be called directly. Both end their text with a blank line, which keeps
 * joined results apart.
 */
#include "classes/generators/CreateUnique.h"

#include "classes/generators/CreateUniqueContent.h"
#include "classes/generators/GeneratorRedraw.h"
#include "classes/generators/GeneratorText.h"

#include <QStringList>

using GeneratorText::randRange;
using GeneratorText::stristr;

namespace {
// The table needs at least one row: for an empty one randRange() gives 0, a position that does not
// exist. With 8 rows the roll spans 0 to 7.
QString pickFrom(const QStringList &table)
{
    return table.at(randRange(0, int(table.size()) - 1));
}
}

QString CreateUnique::createUnique(const QString &kind)
{
    QString settled = kind;
    if (settled == QLatin1String("random"))
        settled = QStringList{QStringLiteral("undead"), QStringLiteral("humanoid")}.at(randRange(0, 1));
    if (settled == QLatin1String("undead"))
        return createUndeadDescription();
    if (settled == QLatin1String("humanoid"))
        return createHumanoidDescription();
    return QString();
}

QString CreateUnique::createUndeadDescription()
{
    const QString description = pickFrom(CreateUniqueContent::undeadDescriptions());
    const QString trait = pickFrom(CreateUniqueContent::undeadTraits());
    return QStringLiteral("Type:  Unique Undead\nDescription: ") + description + QStringLiteral("\nTrait: ") + trait +
           QStringLiteral("\n\n");
}

QString CreateUnique::createHumanoidDescription()
{
    QString text = QStringLiteral("Type:  Unique Humanoid\n");
    text += getHumanoidSkin();
    text += getHumanoidWeaponry();
    text += getHumanoidAppearance();
    text += getHumanoidUnusual();
    return text;
}

QString CreateUnique::getHumanoidSkin()
{
    const QStringList colours = CreateUniqueContent::skinColours();
    const int row = randRange(0, 19);
    if (row != 17 && row != 18)
        return QStringLiteral("Skin Color: ") + colours[row] + u'\n';

    // Both part colours must be real ones, so the two rows that ask for more rolls are barred.
    // That leaves 18 rows for the first colour and 17 for the second, which must also differ from
    // the first.
    auto rollAgain = [](int at) { return at == 17 || at == 18; };
    const int first = GeneratorRedraw::pick([] { return randRange(0, 19); }, rollAgain,
                                            [&] { return GeneratorRedraw::firstFree(0, 19, rollAgain); });
    auto takenSecond = [&](int at) { return rollAgain(at) || at == first; };
    // On a stuck random source firstFree() decides: row 1 if first is 0, otherwise row 0.
    const int second = GeneratorRedraw::pick([] { return randRange(0, 19); }, takenSecond,
                                             [&] { return GeneratorRedraw::firstFree(0, 19, takenSecond); });
    if (row == 17)
        return QStringLiteral("Torso Color: ") + colours[first] + QStringLiteral("\nLimb Color: ") + colours[second] +
               u'\n';
    return QStringLiteral("Head Color: ") + colours[first] + QStringLiteral("\nBody Color: ") + colours[second] + u'\n';
}

QString CreateUnique::getHumanoidWeaponry()
{
    return QStringLiteral("Special Weaponry: ") + pickFrom(CreateUniqueContent::weaponry()) + u'\n';
}

QString CreateUnique::getHumanoidAppearance()
{
    // Two dice favour the middle: of 400 throws 20 give 21, but only one gives 2 and one gives 40.
    // A sum of 8 reads position 6.
    const int sum = randRange(1, 20) + randRange(1, 20);
    const QString row = CreateUniqueContent::appearances().at(sum - 2);
    return QStringLiteral("Appearance: ") + unusualTraitCheck(row) + u'\n';
}

// Swaps a row that lists numbered options for one of them and returns other rows unchanged. The
// label must match exactly, case included; if it were reworded in appearances() alone, the raw
// option list would be printed.
QString CreateUnique::unusualTraitCheck(const QString &row)
{
    if (stristr(row, QStringLiteral("Unusual facial hair:")))
        return CreateUniqueContent::facialHair().at(randRange(1, 4) - 1);
    if (stristr(row, QStringLiteral("Blind:"))) {
        const int option = randRange(1, 4);
        if (option <= 3)
            return QStringLiteral("Blind: ") + CreateUniqueContent::blindness().at(option - 1);
        // Option 4 has no entry in blindness(), so it must not be used as a position there.
        return CreateUniqueContent::blindPhrase() + u' ' + CreateUniqueContent::senses().at(randRange(1, 4) - 1);
    }
    if (stristr(row, QStringLiteral("Horns:")))
        return QStringLiteral("Horns: ") + CreateUniqueContent::horns().at(randRange(1, 4) - 1);
    if (stristr(row, QStringLiteral("Unusual legs:")))
        return QStringLiteral("Unusual legs: ") + CreateUniqueContent::legs().at(randRange(1, 4) - 1);
    if (stristr(row, QStringLiteral("Unusual hair color:")))
        return QStringLiteral("Unusual hair color: ") + CreateUniqueContent::hairColours().at(randRange(1, 4) - 1);
    return row;
}

QString CreateUnique::getHumanoidUnusual()
{
    return QStringLiteral("Unusual Feature: ") + pickFrom(CreateUniqueContent::unusualFeatures()) +
           QStringLiteral("\n\n");
}
