/*
 * Rolls a random dragon and returns it as a text block. A size call picks an age roll, hit dice
 * and speed, and createDragon then fills members step by step: age gives natural attacks and a die
 * for spells, while hit dice give armor class, save DCs and the number of powers. Powers carry
 * their code as the first two characters of their text, which is how repeats are detected and side
 * effects chosen. Some powers change earlier results, so the stat block is composed last.
 */
#include "classes/generators/CreateDragon.h"

#include "classes/generators/CreateDragonContent.h"
#include "classes/generators/GeneratorRedraw.h"
#include "classes/generators/GeneratorText.h"
#include "classes/generators/SpellLists.h"

using GeneratorText::randRange;

namespace {
// A count of 0 gives 0; otherwise the sum lies between count and count times sides.
int roll(int count, int sides)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += randRange(1, sides);
    return sum;
}

QString n(int value)
{
    return QString::number(value);
}

// Reads the two-digit code in front, so "07" gives 7. Text without a number there gives 0, which
// matches no real code, so the power tables must keep this prefix.
int codeOf(const QString &power)
{
    return power.left(2).toInt();
}

// A redrawn pick that never settles falls back to the first code not yet taken.
int firstFreeCode(int last, const QList<int> &taken)
{
    return GeneratorRedraw::firstFree(1, last, [&](int code) { return taken.contains(code); });
}
}

// Size 0, hit dice 1 to 3. In the size calls age has its own variable because C++ leaves the
// evaluation order of arguments open; this fixes which roll comes first.
QString CreateDragon::createDragonPseudo()
{
    const int age = randRange(1, 4);
    return createDragon(0, age, randRange(1, 3), 30);
}

// Hit dice 3 to 8, age roll 1 to 6.
QString CreateDragon::createDragonSmall()
{
    const int age = randRange(1, 6);
    return createDragon(1, age, randRange(1, 6) + 2, 40);
}

// Hit dice 5 to 12, age roll 2 to 8.
QString CreateDragon::createDragonAverage()
{
    const int age = roll(2, 4);
    return createDragon(2, age, randRange(1, 8) + 4, 50);
}

// Hit dice 7 to 16, age roll 3 to 12.
QString CreateDragon::createDragonLarge()
{
    const int age = roll(3, 4);
    return createDragon(3, age, randRange(1, 10) + 6, 60);
}

// Hit dice 13 to 28, age roll 5 to 12, so such a dragon qualifies for every martial and unique
// power slot.
QString CreateDragon::createDragonGodlike()
{
    const int age = randRange(1, 8) + 4;
    return createDragon(4, age, roll(3, 6) + 10, 80);
}

QString CreateDragon::createDragon(int size, int ageRoll, int hd, int speed)
{
    // Hit dice must be set before the steps below, which read the member rather than the
    // parameter.
    dragonSize = size;
    dragonHD = hd;
    dragonHP = getDragonHP(hd);
    dragonSpeed = speed;
    // Must precede the spells, which need dieForSpells, and the martial powers, one of which adds
    // to the armor class assigned here.
    getDragonAgeStats(ageRoll);
    getDragonBreathWeapon(1);
    getDragonSpells();
    getDragonMartialPowers();
    getUniquePowers();
    return createDragonStatBlock();
}

int CreateDragon::getDragonHP(int hd)
{
    return roll(hd, 12);
}

void CreateDragon::getDragonAgeStats(int ageRoll)
{
    struct AgeRow
    {
        int sides, modifier, claw, bite, tailSlap, wingBuffet, crush;
    };
    static constexpr AgeRow rows[12] = {
        {4, 0, 1, 0, 0, 0, 0},  {6, -2, 1, 1, 0, 0, 0}, {8, -1, 1, 1, 0, 0, 0},  {8, 1, 2, 1, 0, 0, 0},
        {8, 2, 2, 1, 0, 0, 0},  {10, 2, 2, 1, 1, 0, 0}, {10, 4, 2, 1, 1, 0, 0},  {12, 4, 2, 1, 1, 1, 0},
        {14, 4, 3, 1, 1, 1, 1}, {16, 4, 4, 1, 1, 1, 1}, {10, 10, 4, 1, 1, 1, 1}, {12, 10, 1, 0, 0, 0, 0},
    };
    // Age rolls start at 1 and the table at 0. The clamp keeps any roll inside the twelve rows.
    const AgeRow &row = rows[qBound(1, ageRoll, 12) - 1];
    // The result is itself the size of a later die. A ninth-row dragon rolls 1d14 + 4, so its
    // spell roll has between 5 and 18 sides.
    dieForSpells = randRange(1, row.sides) + row.modifier;
    dragonAC = 10 + dragonHD;
    claw = row.claw;
    bite = row.bite;
    tailSlap = row.tailSlap;
    wingBuffet = row.wingBuffet;
    crush = row.crush;
}

void CreateDragon::getDragonBreathWeapon(int which)
{
    const int face = randRange(1, 14);
    // Two faces per kind, but Steam and Smoke have one each.
    const int kind = face <= 12 ? (face - 1) / 2 : face - 7;
    const CreateDragonContent::Breath breath = CreateDragonContent::breaths().at(kind);
    // The first slot is filled for every dragon; the second just when a martial power asks for it.
    if (which == 1) {
        breathType1 = breath.kind;
        breathSaveType1 = breath.save;
        breathSaveDC1 = dragonHD + 10;
        breathDamage1 = breath.damage;
        breathShape1 = breath.shape;
    } else {
        breathType2 = breath.kind;
        breathSaveType2 = breath.save;
        breathSaveDC2 = dragonHD + 10;
        breathDamage2 = breath.damage;
        breathShape2 = breath.shape;
    }
}

void CreateDragon::getDragonSpells()
{
    // A larger age die opens the higher bands. A result of 5, for example, grants two level 1
    // spells and one of level 2.
    const int band = randRange(1, dieForSpells);
    if (band <= 0) {
        spellActionDie = QStringLiteral("No spells");
    } else if (band <= 2) {
        spellActionDie = QStringLiteral("1d20");
        // A branch assigns just the counts it grants and leaves the others at the value they
        // already had.
        spell1 = 1;
    } else if (band <= 6) {
        spellActionDie = QStringLiteral("1d20");
        spell1 = 2;
        spell2 = 1;
    } else if (band == 7) {
        spellActionDie = QStringLiteral("1d24,1d20,1d16");
        spell1 = spell2 = spell3 = 3;
    } else if (band == 8) {
        spellActionDie = QStringLiteral("1d12");
        spell1 = 6;
    } else if (band <= 10) {
        spellActionDie = QStringLiteral("1d30");
        spell1 = spell2 = spell3 = 3;
    } else if (band <= 12) {
        spellActionDie = QStringLiteral("1d30,1d20");
        spell1 = spell2 = 2;
    } else if (band <= 14) {
        spellActionDie = QStringLiteral("1d20");
        spell1 = 3;
        spell2 = 2;
        spell3 = 1;
    } else if (band <= 18) {
        spellActionDie = QStringLiteral("1d20");
        spell1 = 4;
        spell2 = 3;
        spell3 = 2;
    } else {
        spellActionDie = QStringLiteral("1d20");
        spell1 = 5;
        spell2 = 4;
        spell3 = 3;
    }

    // The dragon casts from the same spells as a demon, levels 1 to 3.
    auto drawNames = [](const QStringList &names, int count) {
        QStringList drawn;
        for (int i = 0; i < count; ++i) {
            const int last = int(names.size()) - 1;
            // Compares names rather than positions, so a spell listed twice still appears once.
            // The list must hold at least count different names; a count of 0 gives an empty list.
            const int index = GeneratorRedraw::pick(
                [&] { return randRange(0, last); }, [&](int at) { return drawn.contains(names[at]); },
                [&] { return GeneratorRedraw::firstFree(0, last, [&](int at) { return drawn.contains(names[at]); }); });
            drawn.append(names[index]);
        }
        return drawn;
    };
    spellsLevel1Array = drawNames(SpellLists::demon(1), spell1);
    spellsLevel2Array = drawNames(SpellLists::demon(2), spell2);
    spellsLevel3Array = drawNames(SpellLists::demon(3), spell3);
}

QString CreateDragon::martialPowers()
{
    // Gives each of the 20 codes five faces of the hundred: a roll of 37 becomes 36 / 5 + 1 = 8.
    return composeMartialPower((randRange(1, 100) - 1) / 5 + 1);
}

QString CreateDragon::composeMartialPower(int code)
{
    // Codes start at 1 and must match the row order of the table. This step just fills in text and
    // changes no member, so a candidate rejected as a repeat leaves no trace on the dragon.
    QString power = CreateDragonContent::martialPowers().at(code - 1);
    switch (code) {
    case 4: {
        const QStringList poisons = CreateDragonContent::poisons();
        power = power.arg(poisons.at(randRange(0, int(poisons.size()) - 1)));
        break;
    }
    case 6: {
        const int amount = randRange(1, 4);
        power = power.arg(n(amount) + (amount == 1 ? QStringLiteral(" point.") : QStringLiteral(" points.")));
        break;
    }
    case 9:
    case 11:
    case 15:
    case 18:
        // The number comes from the hit dice like the breath save: 8 HD gives 18.
        power = power.arg(dragonHD + 10);
        break;
    case 12: {
        const QStringList immunities = CreateDragonContent::immunities();
        power = power.arg(immunities.at(randRange(0, int(immunities.size()) - 1)));
        break;
    }
    case 16: {
        const int followers = randRange(5, 8);
        const int followerHD = randRange(3, 6);
        // Each arg call replaces the lowest numbered marker left, so the followers go in first and
        // their hit dice second.
        power = power.arg(followers).arg(followerHD);
        break;
    }
    default:
        break;
    }
    return power;
}

// Applies the lasting effects of a power and returns the text to store. It must run once per
// accepted power, because the armor class bonus adds up.
QString CreateDragon::processMartialPower(const QString &power)
{
    switch (codeOf(power)) {
    case 1:
        // The second breath has to be rolled first, since the returned text names its type.
        getDragonBreathWeapon(2);
        return CreateDragonContent::secondBreathPower().arg(breathType2);
    case 3:
        dragonAC += 4;
        break;
    case 4:
        specialAttack = 1;
        // Just a flag; createDragonAttacks turns it into an extra tail attack.
        break;
    case 8:
        refSaveBonus = 4;
        break;
    default:
        break;
    }
    return power;
}

void CreateDragon::getDragonMartialPowers()
{
    QList<int> taken;
    auto next = [&] {
        const QString power = GeneratorRedraw::pick([&] { return martialPowers(); },
                                                    [&](const QString &p) { return taken.contains(codeOf(p)); },
                                                    [&] { return composeMartialPower(firstFreeCode(20, taken)); });
        // The code is noted before processing, because the text that comes back for code 1 is a
        // different one.
        taken.append(codeOf(power));
        return processMartialPower(power);
    };
    // The slots open at 4, 8 and 12 hit dice, so a dragon with 9 gets two martial powers. Slots
    // fill in order, and unused ones stay unassigned.
    if (dragonHD > 3)
        martialPower1 = next();
    if (dragonHD > 7)
        martialPower2 = next();
    if (dragonHD > 11)
        martialPower3 = next();
}

QString CreateDragon::uniquePowers()
{
    const int face = randRange(1, 100);
    int code;
    if (face > 96)
        code = 32;
    else {
        // Three faces per band: faces 1 to 15 give codes 1 to 5, faces 16 to 18 give code 33, and
        // faces 19 to 96 give codes 6 to 31. Code 32 takes the last four faces, so all 33 codes
        // can occur.
        const int band = (face - 1) / 3;
        code = band < 5 ? band + 1 : band == 5 ? 33 : band;
    }
    return composeUniquePower(code);
}

QString CreateDragon::composeUniquePower(int code)
{
    const QString power = CreateDragonContent::uniquePowers().at(code - 1);
    const QStringList choices = CreateDragonContent::uniqueChoices(code);
    // A power without choices has nothing to fill in and is returned as it stands, which also
    // avoids drawing from an empty list.
    if (choices.isEmpty())
        return power;
    return power.arg(choices.at(randRange(0, int(choices.size()) - 1)));
}

void CreateDragon::getUniquePowers()
{
    QList<int> taken;
    auto next = [&] {
        const QString power = GeneratorRedraw::pick([&] { return uniquePowers(); },
                                                    [&](const QString &p) { return taken.contains(codeOf(p)); },
                                                    [&] { return composeUniquePower(firstFreeCode(33, taken)); });
        taken.append(codeOf(power));
        return power;
    };
    // The slots open at 3 and 6 hit dice, and 9 opens two at once, for up to four unique powers.
    if (dragonHD > 2)
        uniquePower1 = next();
    if (dragonHD > 5)
        uniquePower2 = next();
    if (dragonHD > 8) {
        uniquePower3 = next();
        uniquePower4 = next();
    }
}

QString CreateDragon::createDragonAttacks()
{
    // All attacks share one bonus, hit dice plus one.
    const QString b = n(dragonHD + 1);
    QString text = QStringLiteral("Atk ");
    if (claw == 1)
        text += QStringLiteral("claw +") + b + QStringLiteral(" melee (1d8);");
    else
        text += QStringLiteral("claw (x") + n(claw) + QStringLiteral(") +") + b + QStringLiteral(" melee (1d8);");
    if (bite != 0)
        text += QStringLiteral(" bite +") + b + QStringLiteral(" melee (1d12);");
    if (tailSlap != 0)
        text += QStringLiteral(" tail slap +") + b + QStringLiteral(" melee (1d20);");
    if (wingBuffet != 0)
        text += QStringLiteral(" wing buffet +") + b + QStringLiteral(" melee (2d12);");
    if (crush != 0)
        text += QStringLiteral(" crush +") + b + QStringLiteral(" melee (3d12);");
    // The flag comes from a martial power, so those must have been drawn before this text is
    // built.
    if (specialAttack == 1)
        text += QStringLiteral(" poison barbed tail +") + b + QStringLiteral(" melee (1d20 + poison);");
    return text;
}

QString CreateDragon::createDragonActions()
{
    // Adds up the natural attacks: two claws, a bite and a tail slap read "4d20".
    QString text =
        QStringLiteral("Act attacks ") + n(claw + bite + tailSlap + wingBuffet + crush) + QStringLiteral("d20");
    // The text doubles as a marker and must stay identical to the one set in getDragonSpells.
    if (spellActionDie != QLatin1String("No spells"))
        text += QStringLiteral(", spells ") + spellActionDie;
    return text;
}

QString CreateDragon::createDragonStatBlock()
{
    const QStringList colours = CreateDragonContent::colours();
    const QString colour = colours.at(randRange(0, int(colours.size()) - 1));
    // The fixed bounds expect at least three alignments in the table.
    const QString alignment = CreateDragonContent::alignments().at(randRange(0, 2));

    QString text = CreateDragonContent::sizeTitles().at(dragonSize) + u' ' + colour +
                   QStringLiteral(" dragon; Init +") + n(dragonHD) + QStringLiteral("; ") + createDragonAttacks() +
                   QStringLiteral(" AC ") + n(dragonAC) + QStringLiteral("; HD ") + n(dragonHD) +
                   QStringLiteral("d12 (") + n(dragonHP) + QStringLiteral(" hp); MV ") + n(dragonSpeed) +
                   QStringLiteral("; ") + createDragonActions() + QStringLiteral("; SP see below; SV Fort +") +
                   n(dragonHD) + QStringLiteral(", Ref +") + n(dragonHD + refSaveBonus) + QStringLiteral(", Will +") +
                   n(dragonHD) + QStringLiteral("; Al ") + alignment + u'.';

    auto breathBlock = [](const QString &lead, const QString &type, const QString &save, int dc, const QString &damage,
                          const QString &shape) {
        return lead + type + QStringLiteral("); Save (") + save + u' ' + n(dc) + QStringLiteral("); Damage (") +
               damage + QStringLiteral("); Shape (") + shape + u')';
    };
    text += QStringLiteral("\n\n") + breathBlock(QStringLiteral("Breath Weapon: Type ("), breathType1, breathSaveType1,
                                                 breathSaveDC1, breathDamage1, breathShape1);
    // Any type other than "none" counts as a second breath, so no breath kind may carry that name.
    if (breathType2 != QLatin1String("none"))
        text += QStringLiteral("\n\n") + breathBlock(QStringLiteral("Breath Weapon 2: Type ("), breathType2,
                                                     breathSaveType2, breathSaveDC2, breathDamage2, breathShape2);

    // Every band that grants spells sets spell1, so this count alone decides whether the section
    // appears.
    if (spell1 > 0) {
        QStringList lines;
        const QStringList *levels[3] = {&spellsLevel1Array, &spellsLevel2Array, &spellsLevel3Array};
        const int counts[3] = {spell1, spell2, spell3};
        for (int level = 0; level < 3; ++level) {
            if (counts[level] > 0)
                lines.append(QStringLiteral("Level ") + n(level + 1) + QStringLiteral(" Spells: ") +
                             levels[level]->join(QStringLiteral(", ")));
        }
        text += QStringLiteral("\n\n") + lines.join(u'\n');
    }

    auto powerBlock = [](const QString &lead, const QStringList &powers) {
        QStringList lines;
        for (const QString &power : powers) {
            // An unfilled slot is a null string and is skipped. Numbering follows the lines kept
            // so far, so it has no gaps, and mid(3) drops the two-digit code with the character
            // after it.
            if (!power.isNull())
                lines.append(lead + n(int(lines.size()) + 1) + QStringLiteral(": ") + power.mid(3));
        }
        return lines.isEmpty() ? QString() : QStringLiteral("\n\n") + lines.join(u'\n');
    };
    text += powerBlock(QStringLiteral("Martial Power "), {martialPower1, martialPower2, martialPower3});
    text += powerBlock(QStringLiteral("Unique Power "), {uniquePower1, uniquePower2, uniquePower3, uniquePower4});
    return text;
}
