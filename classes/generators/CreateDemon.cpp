/*
 * Builds a random demon as text in two parts, a stat line and a description with the standard
 * features of its type. The six public calls differ just in the number ranges and action dice they
 * pass to createDemon, which rolls the figures and has both parts built. Traits and appearance are
 * drawn while the stat line is made, because movement depends on them, and stay in members for the
 * description. Draws from the content tables go through a helper that avoids repeats.
 */
#include "classes/generators/CreateDemon.h"

#include "classes/generators/CreateDemonContent.h"
#include "classes/generators/GeneratorRedraw.h"
#include "classes/generators/GeneratorText.h"
#include "classes/generators/SpellLists.h"
#include "platform/core/Trace.h"

#include <QStringList>

using GeneratorText::randRange;
using GeneratorText::stristr;

namespace {
QString n(int value)
{
    return QString::number(value);
}

// `count` different positions from first..last, in draw order.
QList<int> distinctPositions(int count, int first, int last)
{
    // Both lambdas see picks by reference, so each round tests against everything drawn so far. A
    // draw that keeps hitting taken positions falls back to the first free one, so count must not
    // exceed last - first + 1.
    QList<int> picks;
    auto taken = [&](int at) { return picks.contains(at); };
    for (int i = 0; i < count; ++i) {
        picks.append(GeneratorRedraw::pick([&] { return randRange(first, last); }, taken,
                                           [&] { return GeneratorRedraw::firstFree(first, last, taken); }));
    }
    return picks;
}

// Entries differ by position, not by text, so a table that lists the same text twice could yield
// it twice. The table needs at least count entries.
QStringList distinctEntries(const QStringList &table, int count)
{
    QStringList entries;
    for (int at : distinctPositions(count, 0, int(table.size()) - 1))
        entries.append(table[at]);
    return entries;
}

// Matches parts of words, so one short key can cover several entries: "Covered" finds both slime
// and quills, and "Bee" also finds "Beetle".
bool holdsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts) {
        if (stristr(text, QLatin1String(part)))
            return true;
    }
    return false;
}
}

// The ranges stand for hit dice, armor class, attack bonus, save DC, initiative and saves, in that
// order. They must not go below zero, and attack not below 1, because the stat line writes a
// literal "+" before these bonuses.
QString CreateDemon::createDemonType1()
{
    return createDemon(1, {1, 4}, {10, 15}, {2, 6}, {10, 14}, {0, 1}, {0, 4}, QStringLiteral("1d20"));
}

QString CreateDemon::createDemonType2()
{
    return createDemon(2, {4, 8}, {13, 18}, {6, 10}, {14, 18}, {2, 5}, {3, 8}, QStringLiteral("2d20"));
}

QString CreateDemon::createDemonType3()
{
    return createDemon(3, {6, 12}, {15, 20}, {8, 12}, {18, 20}, {3, 5}, {7, 11}, QStringLiteral("2d20"));
}

QString CreateDemon::createDemonType4()
{
    return createDemon(4, {8, 16}, {18, 23}, {10, 16}, {20, 22}, {5, 7}, {9, 13}, QStringLiteral("2d20"));
}

QString CreateDemon::createDemonType5()
{
    return createDemon(5, {10, 20}, {20, 25}, {12, 18}, {22, 24}, {6, 8}, {10, 15}, QStringLiteral("3d20"));
}

QString CreateDemon::createDemonType6()
{
    return createDemon(6, {15, 30}, {22, 28}, {20, 24}, {22, 24}, {10, 15}, {12, 18}, QStringLiteral("4d20"));
}

QString CreateDemon::createDemon(int type, Range hd, Range ac, Range attack, Range saveDC, Range init, Range saves,
                                 const QString &actionDice)
{
    const int hdValue = randRange(hd.low, hd.high);
    const int acValue = randRange(ac.low, ac.high);
    const int attackValue = randRange(attack.low, attack.high);
    const int dcValue = randRange(saveDC.low, saveDC.high);
    const int initValue = randRange(init.low, init.high);
    // The three saves share one range but are rolled separately, so they usually differ.
    const int fort = randRange(saves.low, saves.high);
    const int ref = randRange(saves.low, saves.high);
    const int will = randRange(saves.low, saves.high);
    // This has to be finished before createDemonPrintLine runs, since it fills the traits and
    // appearance printed there; joining both calls in one expression would hide that dependency.
    const QString statLine =
        createDemonStatBlock(type, hdValue, acValue, attackValue, dcValue, actionDice, initValue, fort, ref, will);
    return statLine + QStringLiteral("\n\n") + createDemonPrintLine(type);
}

QString CreateDemon::createDemonStatBlock(int type, int hd, int ac, int attackBonus, int saveDC,
                                          const QString &actionDice, int init, int fort, int ref, int will)
{
    // Both texts are set before the line is composed because createDemonMove searches them for
    // movement clues.
    traits = createDemonTraits();
    appearance = createDemonAppearance();
    QString line = QStringLiteral("Type ") + n(type) + QStringLiteral(" demon: Init +") + n(init) +
                   QStringLiteral("; Atk ") + createDemonAttacks(attackBonus);
    line += QStringLiteral("; AC ") + n(ac) + QStringLiteral("; HD ") + n(hd) + QStringLiteral("d12; MV ") +
            createDemonMove(type, traits, appearance);
    line += QStringLiteral("; Act ") + actionDice + QStringLiteral("; SP ") +
            createDemonSpecialAttacks(hd, attackBonus, saveDC);
    line += QStringLiteral(", demon traits; SV Fort +") + n(fort) + QStringLiteral(", Ref +") + n(ref) +
            QStringLiteral(", Will +") + n(will) + QStringLiteral(", AL C.");
    return line;
}

QString CreateDemon::createDemonTraits()
{
    // Three traits are drawn whatever the number shown. The hidden ones never reach the returned
    // text, so they cannot affect movement either. With shown at 2 the result reads like "Traits:
    // Tall, Fins".
    const QStringList drawn = distinctEntries(CreateDemonContent::traits(), 3);
    const int shown = randRange(0, 3);
    if (shown == 0)
        return QStringLiteral("Trait: None");
    if (shown == 1)
        return QStringLiteral("Trait: ") + drawn[0];
    return QStringLiteral("Traits: ") + drawn.mid(0, shown).join(QStringLiteral(", "));
}

QString CreateDemon::createDemonAppearance()
{
    return distinctEntries(CreateDemonContent::appearances(), 3).join(QStringLiteral(", "));
}

QString CreateDemon::createDemonAttacks(int attackBonus)
{
    const QStringList names = distinctEntries(CreateDemonContent::naturalAttacks(), 2);
    // Both attacks vary by one around the shared bonus: 6 becomes 5, 6 or 7 for each of them.
    const int bonus1 = attackBonus + randRange(-1, 1);
    const int bonus2 = attackBonus + randRange(-1, 1);
    QString text = names[0] + QStringLiteral(" +") + n(bonus1) + QStringLiteral(" melee");
    if (randRange(1, 2) == 2)
        text += QStringLiteral(" and ") + names[1] + QStringLiteral(" +") + n(bonus2) + QStringLiteral(" melee");
    return text;
}

QString CreateDemon::createDemonMove(int type, const QString &traitLine, const QString &appearanceText)
{
    Trace::write(traitLine);
    // With the coin flip below, type 1 starts at 20 or 30, types 2 and 3 at 30 or 40, and higher
    // types at 40 or 50.
    const int slow = type == 1 ? 20 : type <= 3 ? 30 : 40;
    int land = randRange(1, 2) == 1 ? slow : slow + 10;

    bool faster = false, slower = false, quickFlier = false, flier = false, swimmer = false, teleporter = false;
    if (holdsAny(traitLine, {"Enormous", "Tall"}) ||
        holdsAny(appearanceText, {"Dog", "Wolf", "Coyote", "Lion", "Horse"}))
        faster = true;
    if (stristr(traitLine, QStringLiteral("Tiny")) || holdsAny(appearanceText, {"Beetle", "Bee"})) {
        slower = true;
        quickFlier = true;
    }
    // Comes after the Tiny check so that a heavy body cancels the quick flight granted there; the
    // slower flag stays.
    if (holdsAny(traitLine, {"Obese", "Covered"}) || holdsAny(appearanceText, {"Ant", "Zombie"})) {
        slower = true;
        quickFlier = false;
    }
    if (stristr(traitLine, QStringLiteral("Wings")))
        flier = true;
    // The flip assigns the flag, so for these looks it also replaces what a Wings trait set. The
    // swimming check below works the same way.
    if (holdsAny(appearanceText, {"Bee", "Wasp", "Beetle", "Fire Elemental"}))
        flier = randRange(1, 2) == 1;
    if (holdsAny(traitLine, {"Amphibious", "Fins", "Scaled"}))
        swimmer = true;
    if (holdsAny(appearanceText, {"Frog", "Toad", "Turtle", "Snake"}))
        swimmer = randRange(1, 2) == 1;
    if (stristr(traitLine, QStringLiteral("Teleportation")))
        teleporter = true;

    int fly = 0, swim = 0;
    // Flight takes precedence: a demon that both flies and swims shows just its flying speed.
    if (flier)
        fly = quickFlier ? 40 : 20;
    else if (swimmer)
        swim = randRange(1, 2) == 1 ? 20 : 30;

    // A slow or fast body takes effect two times out of three. Both can apply, and then they
    // cancel out.
    if (slower && randRange(0, 2) != 0)
        land -= 10;
    if (faster && randRange(0, 2) != 0)
        land += 10;
    // A type 1 demon at 20 that loses 10 comes back to 20, so slowness shows just from 30 upwards.
    land = qMax(land, 20);

    QString text = n(land) + u'\'';
    if (fly > 0)
        text += QStringLiteral(" or fly ") + n(fly) + u'\'';
    else if (swim > 0)
        text += QStringLiteral(" or swim ") + n(swim) + u'\'';
    if (stristr(appearanceText, QStringLiteral("Spider")))
        text += QStringLiteral(" or climb 10'");
    if (teleporter)
        text += QStringLiteral(" or teleport");
    Trace::write(QStringLiteral("Returning ") + text);
    return text;
}

QString CreateDemon::createDemonSpecialAttacks(int hd, int attackBonus, int saveDC)
{
    QStringList attacks = distinctEntries(CreateDemonContent::specialAttacks(), 3);
    const int spellCount = randRange(1, 4);
    // Hit dice choose an overlapping window of the spell list: 0 to 42 up to 2 HD, 25 to 63 up to
    // 6 HD, and 42 to 72 above. The list must hold at least 73 names and keep its order, or the
    // windows shift.
    const int first = hd <= 2 ? 0 : hd <= 6 ? 25 : 42;
    const int last = hd <= 2 ? 42 : hd <= 6 ? 63 : 72;
    // The reference lets the bare "Spells" entry be replaced in place. At 5 HD with two spells it
    // ends in "| spell check mod: 5)". This must happen before the text is assembled below.
    for (QString &attack : attacks) {
        if (attack != QLatin1String("Spells"))
            continue;
        const QStringList names = SpellLists::demonAll();
        QStringList chosen;
        for (int at : distinctPositions(4, first, last).mid(0, spellCount))
            chosen.append(names[at]);
        attack = QStringLiteral("Spells (") + chosen.join(QStringLiteral(", ")) +
                 QStringLiteral(" | spell check mod: ") + n(hd) + u')';
    }

    const int shown = randRange(0, 3);
    if (shown == 0)
        return QStringLiteral("None");
    const QString bonus = QStringLiteral(" +") + n(attackBonus);
    QString text = attacks[0] + bonus;
    if (shown >= 2)
        text += QStringLiteral("; ") + attacks[1] + bonus;
    if (shown == 3)
        text += QStringLiteral(", ") + attacks[2] + bonus;
    return text + QStringLiteral(", Target Save ") + n(saveDC);
}

QString CreateDemon::createDemonPrintLine(int type)
{
    // The trait text already carries its own "Trait:" or "Traits:" label, so just the appearance
    // gets one here.
    return QStringLiteral("Appearance: ") + appearance + u'\n' + traits + QStringLiteral("\n\n") +
           createDemonTypeStats(type);
}

QString CreateDemon::createDemonTypeStats(int type)
{
    // Type 6 borrows the fifth block, yet the heading still prints its own number.
    const CreateDemonContent::Features block = CreateDemonContent::features(qMin(type, 5));
    return QStringLiteral("Standard Type ") + n(type) + QStringLiteral(" Demon Features\nCommunication: ") +
           block.communication + QStringLiteral("\nAbilities: ") + block.abilities + QStringLiteral("\nImmunities: ") +
           block.immunities + QStringLiteral("\nProjection: ") + block.projection +
           QStringLiteral("\nCrit Threat Range: ") + block.critRange;
}
