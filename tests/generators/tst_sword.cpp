/*
 * Tests CreateSword by queueing its random draws and comparing the sword text, either whole or in
 * part. The draws follow a fixed order: kind, alignment, the tier roll for a found sword, bonus,
 * intelligence, banes, purposes with any bane they bring, mixed powers and last the greater
 * powers. Tiers without a die for one of these steps skip it. Tests that script every draw check
 * that none is left over, while those interested in the first few dice fill up the rest with
 * spread values. The content lists come from CreateSwordContent, so expected texts refer to
 * entries by index.
 */
#include "classes/generators/CreateSword.h"
#include "classes/generators/CreateSwordContent.h"
#include "platform/core/Trace.h"
#include "support/ScriptedRandom.h"

#include <QSet>
#include <QtTest>

#include <cmath>

namespace {
// Draws spread over [0, 1) for the parts of a sword a test does not look at.
void pushFiller(ScriptedRandom &rnd, int count = 400)
{
    // The first values are about 0.618, 0.236 and 0.854. Neighbouring draws differ, so re-draws
    // find something new, and every run sees the same values. Tests using this cannot ask for an
    // empty queue at the end.
    for (int i = 1; i <= count; ++i)
        rnd.push(std::fmod(i * 0.6180339887, 1.0));
}

// Counts lines opening with the lead. "Bane" matches numbered and unnumbered lines alike, while
// "Bane: " matches the unnumbered form only.
int countOf(const QString &text, const QString &lead)
{
    int n = 0;
    for (const QString &line : text.split(u'\n'))
        n += line.startsWith(lead) ? 1 : 0;
    return n;
}

// Filled before main runs and read-only from then on, so all tests can share them.
const QStringList t1 = CreateSwordContent::powerTable1();
const QStringList t2 = CreateSwordContent::powerTable2();
const QStringList t3 = CreateSwordContent::powerTable3();
const QStringList baneTypes = CreateSwordContent::baneTypes();
const QStringList effects = CreateSwordContent::baneEffects();
}

class TestSword : public QObject
{
    Q_OBJECT

private slots:
    // The tier shows in the communication, the bonus and the number of purposes.
    void tiers_data()
    {
        // With found set, the value is a d100 roll; otherwise it is the spell check handed to
        // createSword.
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("tier");
        // Pairs of value and tier, taken at both ends of each band.
        const QList<QPair<int, int>> foundRows{{1, 1},  {50, 1}, {51, 2}, {75, 2}, {76, 3}, {85, 3}, {86, 4}, {90, 4},
                                               {91, 5}, {94, 5}, {95, 6}, {96, 6}, {97, 7}, {98, 7}, {99, 8}, {100, 8}};
        for (const auto &row : foundRows)
            QTest::addRow("found %d", row.first) << true << row.first << row.second;
        // Below 1 and above 100 the result is tier 1, so 100 gives tier 8 but 101 gives tier 1.
        const QList<QPair<int, int>> checkRows{{-5, 1}, {0, 1},  {17, 1},  {18, 2},  {21, 2},  {22, 3}, {23, 3},
                                               {24, 4}, {26, 4}, {27, 5},  {31, 5},  {32, 6},  {33, 6}, {34, 7},
                                               {35, 7}, {36, 8}, {100, 8}, {101, 1}, {5000, 1}};
        for (const auto &row : checkRows)
            QTest::addRow("check %d", row.first) << false << row.first << row.second;
    }
    void tiers()
    {
        QFETCH(bool, found);
        QFETCH(int, value);
        QFETCH(int, tier);
        // Both arrays are indexed by tier - 1. Tiers 2 and 3 share their communication, as do 4
        // and 5, and the number of purposes tells them apart.
        static const char *communication[8] = {"None",    "Simple urges", "Simple urges", "Empathy",
                                               "Empathy", "Speech",       "Telepathy",    "Speech and telepathy"};
        static const int purposes[8] = {1, 1, 2, 1, 2, 3, 2, 2};
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 50);
        rnd.pushRoll(1, 100, 50); // Neutral: no purpose banes
        // A found sword rolls its tier as the third d100; a spell check rolls nothing for it.
        if (found)
            rnd.pushRoll(1, 100, value);
        pushFiller(rnd);
        const QString text = found ? CreateSword().createSword() : CreateSword().createSword(false, value);
        const QString header = found ? QStringLiteral("[Random Sword Roll: %1]\n\n").arg(value)
                                     : QStringLiteral("[Sword Magic Spell Check: %1]\n\n").arg(value);
        QVERIFY2(text.startsWith(header + "+"), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\nCommunication: %1\n").arg(communication[tier - 1])));
        // The header is followed by "+", so the digit of the bonus sits one character further on.
        const int plus = text.mid(header.size() + 1, 1).toInt();
        // Tiers 1 to 4 give +1, tiers 5 and 6 give +2, tier 7 gives +3 or +4, and tier 8 at least
        // +3.
        QVERIFY(tier <= 4 ? plus == 1 : tier <= 6 ? plus == 2 : tier == 7 ? (plus == 3 || plus == 4) : plus >= 3);
        QCOMPARE(countOf(text, "Special Purpose"), purposes[tier - 1]);
        if (tier == 1)
            QCOMPARE(countOf(text, "Bane"), 0);
        // Exactly one bane, in the unnumbered form.
        if (tier == 2)
            QCOMPARE(countOf(text, "Bane: "), 1);
    }

    // One face serves both dice, so a single loop covers the kind and the alignment tables. Face
    // 35, for example, is a Chaotic long sword.
    void kindAndAlignmentFaces()
    {
        for (int face = 1; face <= 100; ++face) {
            const QString kind = face <= 15   ? "Dagger"
                                 : face <= 30 ? "Short sword"
                                 : face <= 80 ? "Long sword"
                                              : "Two-handed sword";
            const QString alignment = face <= 40 ? "Chaotic" : face <= 60 ? "Neutral" : "Lawful";
            ScriptedRandom rnd;
            rnd.pushRoll(1, 100, face);
            rnd.pushRoll(1, 100, face);
            pushFiller(rnd);
            // 17 is the highest check that still gives tier 1, where the bonus is fixed at +1.
            const QString text = CreateSword().createSword(false, 17);
            QVERIFY2(
                text.startsWith("[Sword Magic Spell Check: 17]\n\n+1 " + kind + "\nAlignment: " + alignment + "\n"),
                qPrintable(text));
        }
    }

    void tier8BonusFaces()
    {
        for (int face = 1; face <= 100; ++face) {
            ScriptedRandom rnd;
            // Face 90 lies above 80, which makes it a two-handed sword.
            rnd.pushRoll(1, 100, 90);
            rnd.pushRoll(1, 100, 50);
            // At tier 8 the bonus has a d100 of its own, rolled right after the alignment.
            rnd.pushRoll(1, 100, face);
            pushFiller(rnd);
            const QString text = CreateSword().createSword(false, 36);
            const int plus = face <= 50 ? 3 : face <= 85 ? 4 : 5;
            QVERIFY(
                text.startsWith(QStringLiteral("[Sword Magic Spell Check: 36]\n\n+%1 Two-handed sword\n").arg(plus)));
        }
    }

    // Every face of the greater-power d100, on a tier-7 sword with one greater power.
    void greaterPowerFaces()
    {
        // The highest face of each of the 15 greater-power rows.
        static const int bounds[15] = {7, 14, 20, 25, 30, 39, 51, 58, 65, 75, 84, 90, 94, 97, 100};
        for (int face = 1; face <= 100; ++face) {
            int row = 0;
            // Stops at the first bound not below the face: 15 passes 7 and 14 and ends at 20, row
            // 2. The last bound is 100, so the loop cannot run past the array.
            while (face > bounds[row])
                ++row;
            ScriptedRandom rnd;
            rnd.pushRoll(1, 100, 50);       // Long sword
            rnd.pushRoll(1, 100, 50);       // Neutral
            rnd.pushRoll(1, 4, 4);          // +4
            // The dice add up to 6 and the sword shows 8, so this tier adds 2.
            rnd.pushRolls(1, 6, {1, 2, 3}); // Intelligence 8
            rnd.pushRoll(1, 4, 1);          // two banes
            // Each bane takes a type out of 29 and then an effect out of 25.
            rnd.pushRoll(0, 28, 0);
            rnd.pushRoll(0, 24, 0);
            rnd.pushRolls(0, 28, {0, 28}); // a repeated bane type is drawn again
            rnd.pushRoll(0, 24, 24);
            // The first d6 is read as the row itself, giving purpose 2; the second has 6 added to
            // it.
            rnd.pushRoll(1, 6, 2);
            rnd.pushRoll(1, 6, 6); // row 12
            rnd.pushRoll(1, 4, 1); // two mixed powers
            // The d2 chooses the table: 2 leads to the first, with rows 0 to 19, and 1 to the
            // second, with rows 0 to 20.
            rnd.pushRoll(1, 2, 2);
            rnd.pushRoll(0, 19, 19);
            rnd.pushRoll(1, 2, 1);
            rnd.pushRoll(0, 20, 0);
            rnd.pushRoll(1, 100, face);
            // Has to exist before the sword is made, so that the greater-power roll is captured.
            Trace::Capture trace;
            const QString text = CreateSword().createSword(false, 35);
            QCOMPARE(rnd.remaining(), 0);
            QCOMPARE(trace.lines(), QStringList{QString::number(face)});
            const QStringList neutral = CreateSwordContent::purposes("Neutral");
            QCOMPARE(text, "[Sword Magic Spell Check: 35]\n\n+4 Long sword\nAlignment: Neutral\nIntelligence: 8\n"
                           "Communication: Telepathy\n\nBane 1: Orcs (" +
                               effects[0] + ")\nBane 2: Slavers (" + effects[24] +
                               ")\n\nSpecial Purpose 1: " + neutral[2] + "\nSpecial Purpose 2: " + neutral[12] +
                               "\n\nPower 1: " + t1[19] + "\nPower 2: " + t2[0] + "\nPower 3: " + t3[row]);
        }
    }

    // One entry in a block is not numbered; a tier-1 sword without power ends after its purpose.
    void unnumberedBlocks()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 1);
        rnd.pushRoll(1, 100, 100);
        rnd.pushRoll(1, 100, 60); // tier 2
        // The d6 shows 4 and this tier adds 2.
        rnd.pushRoll(1, 6, 4);    // Intelligence 6
        rnd.pushRoll(0, 28, 5);
        rnd.pushRoll(0, 24, 3);
        rnd.pushRoll(1, 6, 3);
        rnd.pushRoll(1, 4, 2);
        rnd.pushRoll(0, 19, 0);
        // Uses up the first script before the second sword is queued on the same source.
        QCOMPARE(
            CreateSword().createSword(),
            "[Random Sword Roll: 60]\n\n+1 Dagger\nAlignment: Lawful\nIntelligence: 6\nCommunication: Simple urges\n"
            "\nBane: Undead (" +
                effects[3] + ")\n\nSpecial Purpose: " + CreateSwordContent::purposes("Lawful")[3] +
                "\n\nPower: " + t1[0]);

        rnd.pushRoll(1, 100, 20);
        rnd.pushRoll(1, 100, 10);
        // Tier 1 adds nothing to the die.
        rnd.pushRoll(1, 6, 1);
        rnd.pushRoll(1, 12, 6); // 6 - 6: row 0
        rnd.pushRoll(1, 2, 2);  // no power
        // Without a power the text closes with a line break after the purpose; with powers there
        // is none after the last one.
        QCOMPARE(CreateSword().createSword(false, 10),
                 "[Sword Magic Spell Check: 10]\n\n+1 Short sword\nAlignment: Chaotic\nIntelligence: 1\n"
                 "Communication: None\n\nSpecial Purpose: " +
                     CreateSwordContent::purposes("Chaotic")[0] + "\n");
        QCOMPARE(rnd.remaining(), 0);
    }

    // A slaying purpose adds its bane after the regular ones; a repeated purpose still
    // adds its bane before it is drawn again. Tier 6: two regular banes, three purposes.
    void purposeBanes_data()
    {
        QTest::addColumn<int>("alignmentFace");
        QTest::addColumn<QList<int>>("rolls"); // d14 results of the three slots, re-draws included
        QTest::addColumn<QString>("banes");
        const QString regular = "\nBane 1: Orcs (" + effects[0] + ")\nBane 2: Goblins (" + effects[0] + ")";
        // Row 10 is the dragon purpose and brings the third bane; rows 1 and 2 bring none.
        QTest::newRow("lawful dragons") << 100 << QList<int>{10, 1, 2}
                                        << regular + "\nBane 3: Chaotic Dragons (" + effects[1] + ")\n";
        // Effects 1, 2 and 3 are drawn in the order of the rolls 11, 10, 9, but the banes are
        // printed in row order 9, 10, 11, so the effects appear as 3, 2, 1.
        QTest::newRow("lawful all three")
            << 61 << QList<int>{11, 10, 9}
            << regular + "\nBane 3: Chaotic Creatures (" + effects[3] + ")\nBane 4: Chaotic Dragons (" + effects[2] +
                   ")\nBane 5: Chaotic Demons (" + effects[1] + ")\n";
        // Both elevens draw an effect, but only one bane line appears, holding the later effect,
        // number 2. Four rolls are needed to fill three slots.
        QTest::newRow("chaotic repeat") << 1 << QList<int>{11, 11, 3, 4}
                                        << regular + "\nBane 3: Lawful Outsiders (" + effects[2] + ")\n";
        // The neutral table has no slaying purposes, so the same rows bring no bane.
        QTest::newRow("neutral none") << 50 << QList<int>{9, 10, 11} << regular + "\n";
    }
    void purposeBanes()
    {
        QFETCH(int, alignmentFace);
        QFETCH(QList<int>, rolls);
        QFETCH(QString, banes);
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 50);
        rnd.pushRoll(1, 100, alignmentFace);
        rnd.pushRolls(1, 6, {1, 1, 1}); // Intelligence 3
        rnd.pushRoll(1, 3, 1);          // 2 banes
        rnd.pushRolls(0, 28, {0});
        rnd.pushRoll(0, 24, 0);
        rnd.pushRolls(0, 28, {1});
        rnd.pushRoll(0, 24, 0);
        // Numbers the effects of purpose banes in the order drawn. It starts at 1 because both
        // regular banes use effect 0.
        int effect = 1;
        for (int roll : rolls) {
            rnd.pushRoll(1, 14, roll);
            // The effect is drawn straight after its purpose roll, before the next one. Face 50 is
            // the neutral case, which draws none.
            if (alignmentFace != 50 && roll >= 9 && roll <= 11)
                rnd.pushRoll(0, 24, effect++);
        }
        rnd.pushRoll(1, 4, 1); // two mixed powers
        rnd.pushRoll(1, 2, 2);
        rnd.pushRoll(0, 19, 0);
        rnd.pushRoll(1, 2, 2);
        rnd.pushRoll(0, 19, 1);
        rnd.pushRoll(1, 4, 4); // no greater power
        const QString text = CreateSword().createSword(false, 33);
        QCOMPARE(rnd.remaining(), 0);
        // The expected banes end in a line break, so the one added here makes the blank line
        // before the purposes.
        QVERIFY2(text.contains("\nCommunication: Speech\n" + banes + "\nSpecial Purpose 1: "), qPrintable(text));
        // The blank at the end of the lead restricts the count to numbered lines.
        QCOMPARE(countOf(text, "Special Purpose "), 3);
        QVERIFY(text.endsWith("\n\nPower 1: " + t1[0] + "\nPower 2: " + t1[1]));
    }

    // A purpose bane makes a single regular bane a numbered block.
    void purposeBaneNumbersBlock()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 50);
        rnd.pushRoll(1, 100, 70);    // Lawful
        rnd.pushRolls(1, 6, {2, 2}); // Intelligence 6
        rnd.pushRoll(1, 4, 1);       // one bane
        rnd.pushRoll(0, 28, 6);
        rnd.pushRoll(0, 24, 4);
        // The first purpose comes from a d8, the second from a d14, and both results are used as
        // the row itself.
        rnd.pushRoll(1, 8, 5);
        rnd.pushRoll(1, 14, 10); // Slay chaotic dragons
        // Effect 9 belongs to the bane brought by the slaying purpose, and is drawn before the
        // powers.
        rnd.pushRoll(0, 24, 9);
        rnd.pushRoll(1, 4, 1); // one mixed power
        rnd.pushRoll(1, 2, 1);
        rnd.pushRoll(0, 20, 20);
        rnd.pushRoll(1, 2, 2); // no greater power
        const QString text = CreateSword().createSword(false, 27);
        QCOMPARE(rnd.remaining(), 0);
        const QStringList lawful = CreateSwordContent::purposes("Lawful");
        // The numbering of a block depends on its own size: banes and purposes are numbered here,
        // the single power is not.
        QVERIFY2(text.endsWith("Communication: Empathy\n\nBane 1: Dragons (" + effects[4] +
                               ")\nBane 2: Chaotic Dragons (" + effects[9] + ")\n\nSpecial Purpose 1: " + lawful[5] +
                               "\nSpecial Purpose 2: " + lawful[10] + "\n\nPower: " + t2[20]),
                 qPrintable(text));
    }

    // Tier 8: d6 + 10 reaches 16, read as row 15; greater powers come last, in slots 7-9.
    void tier8()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 50);
        rnd.pushRoll(1, 100, 50);       // Neutral
        rnd.pushRoll(1, 100, 86);       // +5
        // The dice add up to 18 and this tier adds 4.
        rnd.pushRolls(1, 6, {6, 6, 6}); // Intelligence 22
        // Two dice of 1 add up to the two banes.
        rnd.pushRolls(1, 4, {1, 1});    // 2 banes
        rnd.pushRolls(0, 28, {27});
        rnd.pushRoll(0, 24, 1);
        rnd.pushRolls(0, 28, {28});
        rnd.pushRoll(0, 24, 2);
        rnd.pushRoll(1, 6, 6);
        rnd.pushRoll(1, 6, 6); // 16: row 15
        rnd.pushRoll(1, 4, 1); // three mixed powers, one repeat drawn again
        rnd.pushRoll(1, 2, 1);
        rnd.pushRoll(0, 20, 3);
        rnd.pushRoll(1, 2, 1);
        // Row 3 of the same table is a repeat, so both the d2 and the row are rolled again.
        rnd.pushRoll(0, 20, 3);
        rnd.pushRoll(1, 2, 2);
        // Row 3 once more, but of the other table, so it counts as a new power.
        rnd.pushRoll(0, 19, 3);
        rnd.pushRoll(1, 2, 1);
        rnd.pushRoll(0, 20, 4);
        rnd.pushRoll(1, 3, 3); // three greater powers, one repeat
        // Faces 100, 1 and 50 lead to rows 14, 0 and 6; the second 100 is a repeat and costs a
        // fourth roll.
        rnd.pushRolls(1, 100, {100, 1, 100, 50});
        Trace::Capture trace;
        const QString text = CreateSword().createSword(false, 100);
        QCOMPARE(rnd.remaining(), 0);
        // The rejected repeat is traced as well, so the trace has four lines for three greater
        // powers.
        QCOMPARE(trace.lines(), (QStringList{"100", "1", "100", "50"}));
        const QStringList neutral = CreateSwordContent::purposes("Neutral");
        // Numbering runs on through both kinds of power: three mixed ones, then the greater ones
        // as 4 to 6.
        QCOMPARE(text, "[Sword Magic Spell Check: 100]\n\n+5 Long sword\nAlignment: Neutral\nIntelligence: 22\n"
                       "Communication: Speech and telepathy\n\nBane 1: Witches (" +
                           effects[1] + ")\nBane 2: Slavers (" + effects[2] + ")\n\nSpecial Purpose 1: " + neutral[6] +
                           "\nSpecial Purpose 2: " + neutral[15] + "\n\nPower 1: " + t2[3] + "\nPower 2: " + t1[3] +
                           "\nPower 3: " + t2[4] + "\nPower 4: " + t3[14] + "\nPower 5: " + t3[0] +
                           "\nPower 6: " + t3[6]);
    }

    // Tier 4's extra power is drawn once and may repeat an earlier one.
    void tier4ExtraPowerRepeats()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 50);
        rnd.pushRoll(1, 100, 50);
        rnd.pushRolls(1, 6, {1, 1});
        rnd.pushRoll(1, 4, 1); // no bane
        rnd.pushRoll(1, 12, 12);
        rnd.pushRoll(1, 3, 2);
        // The second 7 repeats the first and is drawn again, which gives 8.
        rnd.pushRolls(0, 20, {7, 7, 8});
        rnd.pushRoll(1, 4, 3);
        // The extra power draws 7 as well, and this time it stays: powers 1 and 3 are the same.
        rnd.pushRoll(0, 20, 7);
        const QString text = CreateSword().createSword(false, 26);
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY2(text.endsWith(
                     "\nCommunication: Empathy\n\nSpecial Purpose: " + CreateSwordContent::purposes("Neutral")[12] +
                     "\n\nPower 1: " + t2[7] + "\nPower 2: " + t2[8] + "\nPower 3: " + t2[7]),
                 qPrintable(text));
    }

    // A source stuck on one value: the re-draws end all the same.
    void stuckSourceEnds()
    {
        ScriptedRandom rnd;
        // More values than the sword uses up, which is why this test does not check for an empty
        // queue.
        for (int i = 0; i < 20000; ++i)
            rnd.push(0.0);
        const QString text = CreateSword().createSword(false, 100);
        // A source of zeros gives every die its lowest face. Where only repeats come up, an unused
        // entry is taken in the end: Goblins after Orcs, and the first two rows of the first table
        // after the second table's row 0. The second purpose is 1 + 10, row 11, a slaying purpose
        // that adds bane 3.
        QCOMPARE(text, "[Sword Magic Spell Check: 100]\n\n+3 Dagger\nAlignment: Chaotic\nIntelligence: 7\n"
                       "Communication: Speech and telepathy\n\nBane 1: Orcs (" +
                           effects[0] + ")\nBane 2: Goblins (" + effects[0] + ")\nBane 3: Lawful Outsiders (" +
                           effects[0] + ")\n\nSpecial Purpose 1: " + CreateSwordContent::purposes("Chaotic")[1] +
                           "\nSpecial Purpose 2: Slay lawful outsiders\n\n"
                           "Power 1: " +
                           t2[0] + "\nPower 2: " + t1[0] + "\nPower 3: " + t1[1] + "\nPower 4: " + t3[0]);
    }

    void content()
    {
        // The sizes fit the ranges scripted in the other tests: 20 rows for 0 to 19, 21 for 0 to
        // 20, 29 bane types for 0 to 28 and 25 effects for 0 to 24.
        QCOMPARE(t1.size(), 20);
        QCOMPARE(t2.size(), 21);
        QCOMPARE(t3.size(), 15);
        QCOMPARE(baneTypes.size(), 29);
        QCOMPARE(effects.size(), 25);
        const QStringList powers = t1 + t2 + t3;
        // Taken over all three tables together, so a power may not occur in two of them.
        QCOMPARE(QSet<QString>(powers.begin(), powers.end()).size(), powers.size());
        QCOMPARE(QSet<QString>(baneTypes.begin(), baneTypes.end()).size(), 29);
        QCOMPARE(QSet<QString>(effects.begin(), effects.end()).size(), 25);

        // The first three belong to the lawful table and the last three to the chaotic one, in row
        // order.
        const QStringList keys{"Slay chaotic creatures", "Slay chaotic dragons", "Slay chaotic demons",
                               "Slay lawful creatures",  "Slay lawful dragons",  "Slay lawful outsiders"};
        const QStringList lawful = CreateSwordContent::purposes("Lawful");
        const QStringList neutral = CreateSwordContent::purposes("Neutral");
        const QStringList chaotic = CreateSwordContent::purposes("Chaotic");
        // A word that is not an alignment gives the chaotic table.
        QCOMPARE(CreateSwordContent::purposes("anything"), chaotic);
        // Pointers avoid copying the lists and let the loop further down recognise the neutral
        // table by its address.
        for (const QStringList *table : {&lawful, &neutral, &chaotic}) {
            QCOMPARE(table->size(), 16);
            QCOMPARE(QSet<QString>(table->begin(), table->end()).size(), 16);
            // Row 0 is the same in all three tables.
            QCOMPARE(table->at(0), lawful[0]);
        }
        QCOMPARE(lawful.mid(9, 3), keys.mid(0, 3));
        QCOMPARE(chaotic.mid(9, 3), keys.mid(3, 3));
        for (const QStringList *table : {&lawful, &neutral, &chaotic}) {
            for (int row = 0; row < 16; ++row) {
                // Rows 9 to 11 of the lawful and chaotic tables may hold a slaying key. No other
                // row may, not even inside a longer text, and the neutral table has no exception.
                const bool fixed = (table != &neutral) && row >= 9 && row <= 11;
                for (const QString &key : keys)
                    QVERIFY2(fixed || !table->at(row).contains(key), qPrintable(table->at(row)));
            }
        }
        const QStringList all = powers + lawful + neutral + chaotic + baneTypes + effects;
        // A line break inside an entry would split its line, and countOf goes by how lines begin.
        for (const QString &t : all)
            QVERIFY2(t != "None" && !t.contains(u'<') && !t.contains(u'>') && !t.contains(u'&') && !t.contains(u'|') &&
                         !t.contains(u'\n'),
                     qPrintable(t));
    }
};

QTEST_APPLESS_MAIN(TestSword)
#include "tst_sword.moc"
