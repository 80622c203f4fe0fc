/*
 * Rolls up one spell scroll and returns it as text. createScroll clears what the last call left,
 * loads the spell lists, settles the class, then lets the setters fill fields with a spell count
 * per level, a mechanism and a trait. The counts decide how many names are drawn from the lists of
 * the chosen class, and createScrollDescription joins the fields into the result. Setters and
 * description meet only in those shared fields, so the order of calls matters and one object can
 * serve just one call at a time.
 */
#include "classes/generators/CreateScroll.h"

#include "classes/generators/GeneratorText.h"
#include "classes/generators/SpellLists.h"
#include "platform/core/Random.h"

#include <cmath>

using GeneratorText::randRange;

// The position of a sentence is its meaning here: setScrollMechanism picks by row number, so
// reordering the list changes the odds of each sentence.
QStringList CreateScroll::mechanisms()
{
    return {
        QStringLiteral("The reader makes a spell check as normal to cast the spell."),
        QStringLiteral("The reader makes the spell check at a +2 bonus, the words all but leaping "
                       "from the page."),
        QStringLiteral("The reader makes the spell check at a -2 penalty, for the script is "
                       "cramped and half faded."),
        QStringLiteral("The spell takes effect without a check at the lowest result that succeeds "
                       "for its level (12 for a level 1 spell, 14 for level 2, and so on)."),
        QStringLiteral("The spell takes effect without a check at one set result, rolled once when "
                       "the scroll is found or chosen by its maker."),
    };
}

// setScrollTrait draws an index from 0 to 11, so an added trait is never drawn, and a removed one
// leaves an index past the end, until that range is changed too.
QStringList CreateScroll::traits()
{
    return {
        QStringLiteral("The parchment is tanned human skin. Reading it aloud leaves the reader's "
                       "own skin itching for a day."),
        QStringLiteral("The ink glows a dull red in the dark, enough to read by but no more."),
        QStringLiteral("The scroll whispers each word a heartbeat before the reader speaks it."),
        QStringLiteral("Once read, the scroll crumbles into grey ash that smells of burnt honey."),
        QStringLiteral("It is warm to the touch and grows hot whenever a lie is spoken near it."),
        QStringLiteral("The letters crawl over the page like ants and must be pinned under a "
                       "finger to be read."),
        QStringLiteral("It is written on a strip of beaten gold, rolled around a bone rod carved "
                       "with teeth."),
        QStringLiteral("Whoever reads it hears a distant bell tolling for 1d6 rounds. Nobody else "
                       "hears it."),
        QStringLiteral("Its case is a hollow snake skeleton that coils tighter when anyone but its "
                       "owner touches it."),
        QStringLiteral("Fire cannot burn it. Flames only make its letters blaze brighter."),
        QStringLiteral("The last line is a curse: for a week the reader's shadow lags a step "
                       "behind."),
        QStringLiteral("It is written in blood that never dries and stains the reader's fingers "
                       "for a day."),
    };
}

QString CreateScroll::createScroll(const QString &casterClass)
{
    // The parameter hides the field of the same name, hence this-> here and below. The field is
    // the copy that "random" may overwrite.
    this->casterClass = casterClass;
    // setScrollSpellCount writes only the counts its band names, so without this reset a reused
    // object would carry spells over from the scroll before.
    spellCount1 = spellCount2 = spellCount3 = spellCount4 = spellCount5 = 0;
    mechanism.clear();
    trait.clear();
    level1.clear();
    level2.clear();
    level3.clear();
    level4.clear();
    level5.clear();
    level1ClericSpells = SpellLists::cleric(1);
    level2ClericSpells = SpellLists::cleric(2);
    level3ClericSpells = SpellLists::cleric(3);
    level4ClericSpells = SpellLists::cleric(4);
    level5ClericSpells = SpellLists::cleric(5);
    level1WizardSpells = SpellLists::wizard(1);
    level2WizardSpells = SpellLists::wizard(2);
    level3WizardSpells = SpellLists::wizard(3);
    level4WizardSpells = SpellLists::wizard(4);
    level5WizardSpells = SpellLists::wizard(5);

    // Settled before any list is chosen, so the branches below and the printed spell type see a
    // real class. The comparisons are case-sensitive: "Cleric" matches neither branch.
    if (this->casterClass == QLatin1String("random"))
        this->casterClass = randRange(1, 2) == 1 ? QStringLiteral("wizard") : QStringLiteral("cleric");

    setScrollSpellCount();
    setScrollMechanism();
    setScrollTrait();

    if (this->casterClass == QLatin1String("cleric")) {
        level1 = getRandomScrollNames(level1ClericSpells, spellCount1);
        level2 = getRandomScrollNames(level2ClericSpells, spellCount2);
        level3 = getRandomScrollNames(level3ClericSpells, spellCount3);
        level4 = getRandomScrollNames(level4ClericSpells, spellCount4);
        level5 = getRandomScrollNames(level5ClericSpells, spellCount5);
    } else if (this->casterClass == QLatin1String("wizard")) {
        level1 = getRandomScrollNames(level1WizardSpells, spellCount1);
        level2 = getRandomScrollNames(level2WizardSpells, spellCount2);
        level3 = getRandomScrollNames(level3WizardSpells, spellCount3);
        level4 = getRandomScrollNames(level4WizardSpells, spellCount4);
        level5 = getRandomScrollNames(level5WizardSpells, spellCount5);
    }
    return createScrollDescription();
}

// One d100 picks a band, and counts the band does not name stay 0. A single spell takes up rolls 1
// to 63; several spells or mixed levels share the rest. A roll of 76, for example, gives 1 to 4
// level 1 spells and one of level 2, while 100 gives two of every level, ten in all.
void CreateScroll::setScrollSpellCount()
{
    const int roll = randRange(1, 100);
    if (roll <= 30) {
        spellCount1 = 1;
    } else if (roll <= 45) {
        spellCount2 = 1;
    } else if (roll <= 55) {
        spellCount3 = 1;
    } else if (roll <= 60) {
        spellCount4 = 1;
    } else if (roll <= 63) {
        spellCount5 = 1;
    } else if (roll <= 73) {
        spellCount1 = randRange(1, 4);
    } else if (roll <= 78) {
        spellCount1 = randRange(1, 4);
        spellCount2 = 1;
    } else if (roll <= 85) {
        spellCount2 = randRange(1, 4);
    } else if (roll <= 90) {
        spellCount3 = 2;
    } else if (roll <= 93) {
        spellCount1 = randRange(1, 4);
        spellCount2 = 1;
        spellCount3 = 1;
    } else if (roll <= 95) {
        spellCount2 = 1;
        spellCount4 = 1;
    } else if (roll <= 97) {
        spellCount1 = spellCount2 = spellCount3 = spellCount4 = spellCount5 = 1;
    } else if (roll <= 99) {
        spellCount3 = 1;
        spellCount4 = 1;
        spellCount5 = 2;
    } else {
        spellCount1 = spellCount2 = spellCount3 = spellCount4 = spellCount5 = 2;
    }
}

void CreateScroll::setScrollMechanism()
{
    const int roll = randRange(1, 100);
    // The d100 bands are 1-75, 76-85, 86-90, 91-95 and 96-100, so the plain spell check turns up
    // three times in four. A roll of 88 gives row 2, the check at a penalty.
    const int row = roll <= 75 ? 0 : roll <= 85 ? 1 : roll <= 90 ? 2 : roll <= 95 ? 3 : 4;
    mechanism = mechanisms().at(row);
}

void CreateScroll::setScrollTrait()
{
    trait = traits().at(randRange(0, 11));
}

QStringList CreateScroll::getRandomScrollNames(const QStringList &list, int count)
{
    // Taking each pick out of a copy keeps the names apart without re-drawing.
    QStringList left = list;
    // Names come out in the order drawn. A count above the size of the list yields the whole list
    // shuffled, and a count of 0 yields nothing.
    QStringList names;
    for (int i = 0; i < count && !left.isEmpty(); ++i) {
        // With 20 names left and a draw of 0.37, 7.4 is floored to index 7. The index stays inside
        // the list only because the draw is below 1.
        const int at = int(std::floor(double(left.size()) * Random::uniform()));
        names.append(left.takeAt(at));
    }
    return names;
}

QString CreateScroll::createScrollDescription()
{
    QString text = QStringLiteral("Spell Type: ") + GeneratorText::titleCase(casterClass) +
                   QStringLiteral("\nScribed on the Scroll:\n");
    // Pointers let one loop walk the five separate fields without copying them. Index 0 holds
    // level 1, hence the + 1 in the printed label; an empty level prints no line.
    const QStringList *levels[5] = {&level1, &level2, &level3, &level4, &level5};
    for (int level = 0; level < 5; ++level) {
        for (const QString &name : *levels[level])
            text += QStringLiteral(" * Level ") + QString::number(level + 1) + QStringLiteral(": ") + name + u'\n';
    }
    text +=
        QStringLiteral("Mechanism: ") + mechanism + QStringLiteral("\nUnique Trait: ") + trait + QStringLiteral("\n\n");
    return text;
}
