/*
 * Builds the description of one magic sword from a tier between 1 and 8. createSword records how
 * the sword came about, and createSwordDescription then draws type and alignment and calls
 * setSwordCharacteristics, which turns a d100 or the spell check into the tier. The tier sets the
 * bonus, the intelligence and how many banes, purposes and powers are drawn. Those land in
 * fixed-size lists whose unused slots hold "None", and the description skips such slots. Alignment
 * has to come before purposes, and banes before purposes, since a purpose can add a bane of its
 * own.
 */
#include "classes/generators/CreateSword.h"

#include "classes/generators/CreateSwordContent.h"
#include "classes/generators/GeneratorRedraw.h"
#include "classes/generators/GeneratorText.h"
#include "platform/core/Trace.h"

using GeneratorText::randRange;
using GeneratorText::stristr;

namespace {
// Marks an empty slot in the bane, purpose and power lists. No entry of the content tables may
// equal it, or that entry would vanish from the description.
const QString none = QStringLiteral("None");

// Sums separate rolls, so several dice favour the middle: dice(3, 4) runs from 3 to 12 and centres
// on 7 or 8, unlike one even roll over that range.
int dice(int count, int sides)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += randRange(1, sides);
    return sum;
}

// Finds the first threshold that is not below the value, so thresholds must ascend. A spell check
// of 24 passes 17, 21 and 23, stops at 26 and gives tier 4.
int tierOf(int value, const int (&thresholds)[8])
{
    for (int i = 0; i < 8; ++i) {
        if (value <= thresholds[i])
            return i + 1;
    }
    return 1;
}

// Fallback for the redraw helpers: searches in table order instead of at random. When everything
// is held it returns the first entry, a duplicate, so a caller that cares has to test the answer,
// as getMixedPower does. The table must not be empty.
QString firstFree(const QStringList &table, const QStringList &held)
{
    for (const QString &text : table) {
        if (!held.contains(text))
            return text;
    }
    return table.first();
}
}

QString CreateSword::createSword(bool found, int check)
{
    swordFound = found;
    swordCheck = found ? 0 : check;
    return createSwordDescription();
}

QString CreateSword::createSwordDescription()
{
    // Alignment is drawn ahead of the characteristics because the purpose table is chosen by it.
    // The heading is built after them, since swordRoll gets its value there.
    swordType = getSwordType();
    swordAlignment = getSwordAlignment();
    setSwordCharacteristics();

    QString text = swordFound ? QStringLiteral("[Random Sword Roll: ") + QString::number(swordRoll)
                              : QStringLiteral("[Sword Magic Spell Check: ") + QString::number(swordCheck);
    text += QStringLiteral("]\n\n+") + QString::number(swordPlus) + u' ' + swordType + QStringLiteral("\nAlignment: ") +
            swordAlignment + QStringLiteral("\nIntelligence: ") + QString::number(swordInt) +
            QStringLiteral("\nCommunication: ") + swordCommunication + u'\n';

    // Every entry begins with a line break, and the text so far ends with one, so each block is
    // set off by a blank line. Entries are numbered only when there are several: one bane reads
    // "Bane:", two read "Bane 1:" and "Bane 2:". An empty list adds nothing, not even the closing
    // break.
    auto block = [](const QStringList &entries, const QString &label, bool lineAfter) {
        QString out;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            out += u'\n' + label;
            if (entries.size() > 1)
                out += u' ' + QString::number(i + 1);
            out += QStringLiteral(": ") + entries[i];
        }
        if (lineAfter && !entries.isEmpty())
            out += u'\n';
        return out;
    };
    QStringList banes;
    // Slots 0 to 7 hold rolled banes and 8 to 10 those that come with a purpose. Gaps between them
    // are dropped here, so the printed numbers run on without holes.
    for (int slot = 0; slot < 11; ++slot) {
        if (swordBaneType[slot] != none)
            banes.append(swordBaneType[slot] + QStringLiteral(" (") + swordBaneEffect[slot] + u')');
    }
    QStringList purposes, powers;
    for (const QString &purpose : swordPurpose) {
        if (purpose != none)
            purposes.append(purpose);
    }
    for (const QString &power : swordPower) {
        if (power != none)
            powers.append(power);
    }
    text += block(banes, QStringLiteral("Bane"), true);
    text += block(purposes, QStringLiteral("Special Purpose"), true);
    text += block(powers, QStringLiteral("Power"), false);
    return text;
}

QString CreateSword::getSwordType()
{
    const int roll = randRange(1, 100);
    if (roll <= 15)
        return QStringLiteral("Dagger");
    if (roll <= 30)
        return QStringLiteral("Short sword");
    if (roll <= 80)
        return QStringLiteral("Long sword");
    return QStringLiteral("Two-handed sword");
}

// These words double as keys for CreateSwordContent::purposes and must match its comparisons
// exactly. The odds are 40% chaotic, 20% neutral and 40% lawful.
QString CreateSword::getSwordAlignment()
{
    const int roll = randRange(1, 100);
    if (roll <= 40)
        return QStringLiteral("Chaotic");
    if (roll <= 60)
        return QStringLiteral("Neutral");
    return QStringLiteral("Lawful");
}

void CreateSword::setSwordCharacteristics()
{
    // Upper ends of the tiers. A found sword has a 50% chance of tier 1 and 2% each for tiers 6, 7
    // and 8; a forged one reaches tier 8 from a check of 36.
    static constexpr int foundThresholds[8] = {50, 75, 85, 90, 94, 96, 98, 100};
    static constexpr int checkThresholds[8] = {17, 21, 23, 26, 31, 33, 35, 100};
    int tier;
    if (swordFound) {
        swordRoll = randRange(1, 100);
        tier = tierOf(swordRoll, foundThresholds);
    } else {
        swordRoll = 0;
        tier = tierOf(swordCheck, checkThresholds);
    }

    int baneCount = 0;
    switch (tier) {
    case 1:
        swordPlus = 1;
        swordInt = dice(1, 6);
        swordCommunication = QStringLiteral("None");
        baneCount = 0;
        break;
    case 2:
        swordPlus = 1;
        swordInt = dice(1, 6) + 2;
        swordCommunication = QStringLiteral("Simple urges");
        baneCount = 1;
        break;
    case 3:
        swordPlus = 1;
        swordInt = dice(3, 4);
        swordCommunication = QStringLiteral("Simple urges");
        baneCount = dice(1, 3) - 1;
        break;
    case 4:
        swordPlus = 1;
        swordInt = dice(2, 6);
        swordCommunication = QStringLiteral("Empathy");
        baneCount = dice(1, 4) - 1;
        break;
    case 5:
        swordPlus = 2;
        swordInt = dice(2, 6) + 2;
        swordCommunication = QStringLiteral("Empathy");
        baneCount = dice(1, 4);
        break;
    case 6:
        swordPlus = 2;
        swordInt = dice(3, 6);
        swordCommunication = QStringLiteral("Speech");
        baneCount = dice(1, 3) + 1;
        break;
    case 7:
        swordPlus = randRange(1, 4) <= 3 ? 3 : 4;
        swordInt = dice(3, 6) + 2;
        swordCommunication = QStringLiteral("Telepathy");
        baneCount = dice(1, 4) + 1;
        break;
    // Tier 8. Its 2d4 banes can reach 8, which is exactly the number of slots set aside for rolled
    // banes.
    default: {
        const int roll = randRange(1, 100);
        swordPlus = roll <= 50 ? 3 : roll <= 85 ? 4 : 5;
        swordInt = dice(3, 6) + 4;
        swordCommunication = QStringLiteral("Speech and telepathy");
        baneCount = dice(2, 4);
        break;
    }
    }
    // This call resets all bane slots, including those a purpose writes to, so running it after
    // setSpecialPurpose would wipe the purpose's bane.
    setSwordBanes(baneCount);
    setSpecialPurpose(tier);
    setSwordPowers(tier);
}

void CreateSword::initBaneArray()
{
    swordBaneType = QStringList(11, none);
    swordBaneEffect = QStringList(11, QString(""));
}

void CreateSword::setSwordBanes(int count)
{
    initBaneArray();
    // The bound of 8 keeps rolled banes out of slots 8 to 10, whatever count is passed.
    for (int slot = 0; slot < count && slot < 8; ++slot) {
        // pick gets a draw, a test for types already held and a fallback. With 29 types and at
        // most 8 slots, the fallback can still find a free one. Effects are drawn without such a
        // test, so two banes may share one.
        swordBaneType[slot] = GeneratorRedraw::pick(
            [&] { return getBaneType(); }, [&](const QString &type) { return swordBaneType.contains(type); },
            [&] { return firstFree(CreateSwordContent::baneTypes(), swordBaneType); });
        swordBaneEffect[slot] = getBaneEffect();
    }
}

QString CreateSword::getBaneType()
{
    const QStringList types = CreateSwordContent::baneTypes();
    return types.at(randRange(0, int(types.size()) - 1));
}

QString CreateSword::getBaneEffect()
{
    const QStringList effects = CreateSwordContent::baneEffects();
    return effects.at(randRange(0, int(effects.size()) - 1));
}

// Tier 1 rolls d12 - 6, and results of 0 or less are later raised to row 0, so half of those
// swords have no purpose. Where a tier has d6 and d6 + 6, the rows are 1-6 and 7-12 and cannot
// collide. Tier 8 can reach 16, which is lowered to 15.
QList<QList<int>> CreateSword::getSpecialPurposeRolls(int tier)
{
    // Per purpose slot: the die's sides and what is added to it.
    switch (tier) {
    case 1:
        return {{12, -6}};
    case 2:
        return {{6, 0}};
    case 3:
        return {{6, 0}, {6, 6}};
    case 4:
        return {{12, 0}};
    case 5:
        return {{8, 0}, {14, 0}};
    case 6:
        return {{14, 0}, {14, 0}, {14, 0}};
    case 7:
        return {{6, 0}, {6, 6}};
    default:
        return {{6, 0}, {6, 10}};
    }
}

// Returns the text of a row and, for a "Slay" purpose, also writes the matching bane. It runs once
// per draw, even for a draw then rejected as a duplicate; that does no more than reroll the
// effect, because the held purpose has already filled the same slot.
QString CreateSword::getSpecialPurpose(int row)
{
    const QString purpose = CreateSwordContent::purposes(swordAlignment).at(qBound(0, row, 15));
    struct Key
    {
        const char *key;
        int slot;
        const char *type;
    };
    // Lawful and chaotic keys share slots 8 to 10, as one sword has one alignment. The keys are
    // looked up in the purpose text, so rewording a "Slay" purpose silently loses its bane.
    static constexpr Key keys[6] = {
        {"Slay chaotic creatures", 8, "Chaotic Creatures"}, {"Slay chaotic dragons", 9, "Chaotic Dragons"},
        {"Slay chaotic demons", 10, "Chaotic Demons"},      {"Slay lawful creatures", 8, "Lawful Creatures"},
        {"Slay lawful dragons", 9, "Lawful Dragons"},       {"Slay lawful outsiders", 10, "Lawful Outsiders"},
    };
    for (const Key &key : keys) {
        if (stristr(purpose, QLatin1String(key.key))) {
            swordBaneType[key.slot] = QLatin1String(key.type);
            swordBaneEffect[key.slot] = getBaneEffect();
        }
    }
    return purpose;
}

void CreateSword::setSpecialPurpose(int tier)
{
    swordPurpose = QStringList(3, none);
    const QList<QList<int>> rolls = getSpecialPurposeRolls(tier);
    for (int slot = 0; slot < int(rolls.size()); ++slot) {
        const int sides = rolls[slot][0], plus = rolls[slot][1];
        swordPurpose[slot] = GeneratorRedraw::pick(
            [&] { return getSpecialPurpose(randRange(1, sides) + plus); },
            [&](const QString &purpose) { return swordPurpose.contains(purpose); },
            [&] {
                const QStringList table = CreateSwordContent::purposes(swordAlignment);
                // The fallback searches just the rows this die could have given, with the same
                // clamping: d6 + 10 covers rows 11 to 15. It then goes through getSpecialPurpose,
                // so that the bane is still set.
                const int row = GeneratorRedraw::firstFree(qBound(0, 1 + plus, 15), qBound(0, sides + plus, 15),
                                                           [&](int at) { return swordPurpose.contains(table[at]); });
                return getSpecialPurpose(row);
            });
    }
}

QString CreateSword::getSwordPowerType1()
{
    const QStringList table = CreateSwordContent::powerTable1();
    return table.at(randRange(0, int(table.size()) - 1));
}

QString CreateSword::getSwordPowerType2()
{
    const QStringList table = CreateSwordContent::powerTable2();
    return table.at(randRange(0, int(table.size()) - 1));
}

QString CreateSword::getSwordPowerType3()
{
    // Upper ends of the d100 bands, one per row of powerTable3. A roll of 45 is above 39 and
    // within 51, so it gives row 6, Regeneration, which has the widest band at 12%.
    static constexpr int bounds[15] = {7, 14, 20, 25, 30, 39, 51, 58, 65, 75, 84, 90, 94, 97, 100};
    const int roll = randRange(1, 100);
    Trace::write(QString::number(roll));
    int row = 14;
    for (int i = 0; i < 15; ++i) {
        if (roll <= bounds[i]) {
            row = i;
            break;
        }
    }
    return CreateSwordContent::powerTable3().at(row);
}

QString CreateSword::getMixedPower()
{
    return GeneratorRedraw::pick([&] { return randRange(1, 2) == 2 ? getSwordPowerType1() : getSwordPowerType2(); },
                                 [&](const QString &power) { return swordPower.contains(power); },
                                 [&] {
                                     // If table 1 is used up, firstFree hands back a power already
                                     // held; the contains test notices this and turns to table 2.
                                     const QString first = firstFree(CreateSwordContent::powerTable1(), swordPower);
                                     return swordPower.contains(first)
                                                ? firstFree(CreateSwordContent::powerTable2(), swordPower)
                                                : first;
                                 });
}

void CreateSword::setSwordPowers(int tier)
{
    swordPower = QStringList(10, none);
    // The table passed in has to be the one draw reads from, so that the fallback stays within the
    // same kind of power.
    auto newPower = [&](auto draw, const QStringList &table) {
        return GeneratorRedraw::pick(
            draw, [&](const QString &power) { return swordPower.contains(power); },
            [&] { return firstFree(table, swordPower); });
    };
    switch (tier) {
    case 1:
        if (randRange(1, 2) == 1)
            swordPower[1] = getSwordPowerType1();
        break;
    case 2:
        if (randRange(1, 4) <= 3)
            swordPower[1] = getSwordPowerType1();
        break;
    case 3:
        swordPower[1] = getSwordPowerType1();
        if (randRange(1, 2) == 1)
            swordPower[2] = getSwordPowerType2();
        break;
    case 4: {
        const int count = randRange(1, 3);
        for (int slot = 0; slot < count; ++slot)
            swordPower[slot] = newPower([&] { return getSwordPowerType2(); }, CreateSwordContent::powerTable2());
        if (randRange(1, 4) <= 3)
            swordPower[4] = getSwordPowerType2();
        break;
    }
    case 5: {
        const int count = randRange(1, 4);
        for (int slot = 0; slot < count; ++slot)
            swordPower[slot] = getMixedPower();
        if (randRange(1, 2) == 1)
            swordPower[5] = getSwordPowerType3();
        break;
    }
    case 6:
    case 7: {
        const int count = randRange(1, 4) + 1;
        for (int slot = 0; slot < count; ++slot)
            swordPower[slot] = getMixedPower();
        // At most five mixed powers fill slots 0 to 4, which leaves slot 5 free for the greater
        // one. Tier 7 always gets it, tier 6 three times in four.
        if (tier == 7 || randRange(1, 4) <= 3)
            swordPower[5] = getSwordPowerType3();
        break;
    }
    default: {
        const int count = randRange(1, 4) + 2;
        for (int slot = 0; slot < count; ++slot)
            swordPower[slot] = getMixedPower();
        const int greater = randRange(1, 3);
        // Three to six mixed powers end at slot 5 at the latest, and up to three greater ones take
        // 7 to 9, the last slot of the list.
        for (int i = 0; i < greater; ++i)
            swordPower[7 + i] = newPower([&] { return getSwordPowerType3(); }, CreateSwordContent::powerTable3());
        break;
    }
    }
}
