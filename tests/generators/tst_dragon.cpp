/*
 * Builds whole dragons from scripted random draws and compares the finished stat block, so the
 * rule tables and the order of the draws are checked together. A test queues its draws in the
 * order the builder takes them: age, hit dice, hit points, band die, breath, band roll, spell
 * names, martial powers, unique powers, colour, alignment. It then runs the builder of one size
 * and, except with the stuck source, expects no draw to be left. A missing or extra draw shifts
 * the picks after it, so scripts must match the builder exactly. The last test looks at the
 * content tables alone.
 */
#include "classes/generators/CreateDragon.h"
#include "classes/generators/CreateDragonContent.h"
#include "classes/generators/SpellLists.h"
#include "support/ScriptedRandom.h"

#include <QSet>
#include <QtTest>

namespace {
// Scripts the draws up to the spells for a dragon of the given HD whose only spell is
// one level-1 name, and returns the builder to call. Each size reaches a spell band
// roll of 1 its own way.
QString (CreateDragon::*scriptToSpells(ScriptedRandom &rnd, int hd))()
{
    // A pointer to a member function: the caller supplies its own CreateDragon and calls
    // (dragon.*entry)().
    QString (CreateDragon::*entry)();
    // The builders' ranges overlap (noSpells makes a Small dragon of HD 3), so these limits only
    // decide which builder this helper uses for an HD. They cover HD 1 to 28; beyond that the
    // faces pushed below would leave their dice.
    if (hd <= 3) {
        rnd.pushRoll(1, 4, 1); // age row 1: band die 1d4
        rnd.pushRoll(1, 3, hd);
        entry = &CreateDragon::createDragonPseudo;
    } else if (hd <= 8) {
        rnd.pushRoll(1, 6, 1);
        // Solves the size's formula for the face: HD is 1d6 + 2 here, so HD 8 needs a 6. The next
        // two sizes use 1d8 + 4 and 1d10 + 6.
        rnd.pushRoll(1, 6, hd - 2);
        entry = &CreateDragon::createDragonSmall;
    } else if (hd <= 12) {
        rnd.pushRolls(1, 4, {1, 1}); // age row 2
        rnd.pushRoll(1, 8, hd - 4);
        entry = &CreateDragon::createDragonAverage;
    } else if (hd <= 16) {
        rnd.pushRolls(1, 4, {1, 1, 1}); // age row 3
        rnd.pushRoll(1, 10, hd - 6);
        entry = &CreateDragon::createDragonLarge;
    } else {
        rnd.pushRoll(1, 8, 1); // age row 5
        // HD is 3d6 + 10, so the rest is split over three dice. The - 2 and - 1 hold back one
        // point for each die still to come: HD 17 leaves 7 and gives 5, 1, 1, while HD 28 leaves
        // 18 and gives 6, 6, 6.
        const int rest = hd - 10;
        const int a = qMin(6, rest - 2), b = qMin(6, rest - a - 1);
        rnd.pushRolls(1, 6, {a, b, rest - a - b});
        entry = &CreateDragon::createDragonGodlike;
    }
    for (int i = 0; i < hd; ++i)
        rnd.pushRoll(1, 12, 6); // hit points
    // The band die sets the top of the band roll further down. These faces bring it to its lowest
    // useful value, which is 1 except for the godlike size, where the bonus of 2 makes it 3.
    if (hd <= 8) {
        rnd.pushRoll(1, 4, 1); // band die 1
    } else if (hd <= 12) {
        rnd.pushRoll(1, 6, 3); // 1d6 - 2 = 1
    } else if (hd <= 16) {
        rnd.pushRoll(1, 8, 2); // 1d8 - 1 = 1
    } else {
        rnd.pushRoll(1, 8, 1); // 1d8 + 2 = 3
    }
    rnd.pushRoll(1, 14, 1); // Fire
    // The range has to agree with the band die above. A range of 1 to 1 still uses up a draw, so
    // the second push cannot be left out.
    if (hd > 16)
        rnd.pushRoll(1, 3, 1);
    else
        rnd.pushRoll(1, 1, 1);
    // The caller goes on from here with powers, colour and alignment, in that order.
    rnd.pushRoll(0, 23, 0); // the one level-1 name
    return entry;
}

QStringList linesStarting(const QString &text, const QString &lead)
{
    QStringList found;
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(lead))
            found.append(line);
    }
    return found;
}

// "Name." of a power row: what its shown text starts with.
QString powerName(const QString &row)
{
    // Cuts the two-digit code and its blank, then stops at the first full stop, which section()
    // drops and the end of the line puts back. The rest of the row is left out because the
    // finished text has values where the row has %1.
    return row.mid(3).section(u'.', 0, 0) + u'.';
}
}

// QtTest runs each private slot as a test, and one with a _data partner once per row of that
// table.
class TestDragon : public QObject
{
    Q_OBJECT

private slots:
    // Pins the complete text of one dragon, and with it the punctuation, the order of the blocks
    // and the blank lines, which the other tests only sample.
    void averageExample()
    {
        ScriptedRandom rnd;
        rnd.pushRolls(1, 4, {3, 3});                       // age row 6
        // 1d8 + 4 = 9. This HD also decides how many d12 follow and that two martial and four
        // unique powers are drawn.
        rnd.pushRoll(1, 8, 5);                             // HD 9
        rnd.pushRolls(1, 12, {7, 7, 7, 7, 6, 6, 6, 6, 6}); // 58 hp
        rnd.pushRoll(1, 10, 8);                            // band die 10
        rnd.pushRoll(1, 14, 1);                            // Fire
        rnd.pushRoll(1, 10, 5);                            // band roll 5: two level 1, one level 2
        // Two names take three draws here: the second 0 repeats position 0 and is dropped, which
        // leaves positions 0 and 23.
        rnd.pushRolls(0, 23, {0, 0, 23});                  // a repeated name is drawn again
        rnd.pushRoll(0, 16, 16);
        // Five faces share a row: (11 - 1) / 5 + 1 = 3 and (36 - 1) / 5 + 1 = 8. Row 3 lifts AC
        // from 19 to 23 and row 8 lifts Ref from +9 to +13 in the expected text.
        rnd.pushRolls(1, 100, {11, 36});       // martial "03" and "08"
        rnd.pushRolls(1, 100, {1, 4, 97, 16}); // unique "01", "02", "32", "33"
        // Position 0 is red; position 1 of the three alignments is N.
        rnd.pushRoll(0, 29, 0);
        rnd.pushRoll(0, 2, 1);

        const QString text = CreateDragon().createDragonAverage();
        // Compared before the text, because a leftover draw points to a skipped roll more plainly
        // than a long text mismatch.
        QCOMPARE(rnd.remaining(), 0);

        // Names and powers come from the content tables, so rewording a row does not break this
        // test, but a changed mapping from face to row does.
        const QStringList l1 = SpellLists::demon(1), l2 = SpellLists::demon(2);
        const QStringList martial = CreateDragonContent::martialPowers();
        const QStringList unique = CreateDragonContent::uniquePowers();
        const QString expected =
            QStringLiteral("Average-sized red dragon; Init +9; Atk claw (x2) +10 melee (1d8); bite +10 melee (1d12); "
                           "tail slap +10 melee (1d20); AC 23; HD 9d12 (58 hp); MV 50; Act attacks 4d20, spells 1d20; "
                           "SP see below; SV Fort +9, Ref +13, Will +9; Al N.") +
            "\n\nBreath Weapon: Type (Fire); Save (Ref 19); Damage (damage equal to the dragon's hit points, "
            "half on a successful save); Shape (a line 5' wide and 90' long)" +
            "\n\nLevel 1 Spells: " + l1[0] + ", " + l1[23] + "\nLevel 2 Spells: " + l2[16] +
            "\n\nMartial Power 1: " + martial[2].mid(3) + "\nMartial Power 2: " + martial[7].mid(3) +
            "\n\nUnique Power 1: " + unique[0].mid(3) + "\nUnique Power 2: " + unique[1].mid(3) +
            "\nUnique Power 3: " + unique[31].mid(3) + "\nUnique Power 4: " + unique[32].mid(3);
        QCOMPARE(text, expected);
    }

    void powerCountsByHD_data()
    {
        QTest::addColumn<int>("hd");
        QTest::addColumn<int>("martial");
        QTest::addColumn<int>("unique");
        // Runs from the smallest dragon to the largest, 10 + 18. Martial powers grow by one at HD
        // 4, 8 and 12; unique powers go to one at HD 3, two at 6 and four at 9.
        for (int hd = 1; hd <= 28; ++hd) {
            const int martial = hd >= 12 ? 3 : hd >= 8 ? 2 : hd >= 4 ? 1 : 0;
            const int unique = hd >= 9 ? 4 : hd >= 6 ? 2 : hd >= 3 ? 1 : 0;
            QTest::addRow("HD %d", hd) << hd << martial << unique;
        }
    }
    void powerCountsByHD()
    {
        QFETCH(int, hd);
        QFETCH(int, martial);
        QFETCH(int, unique);
        ScriptedRandom rnd;
        auto entry = scriptToSpells(rnd, hd);
        // The rows also differ from one another, so none is drawn again and each power costs
        // exactly one draw.
        const int martialFaces[3] = {6, 21, 31};   // "02", "05", "07": no values, no effects
        const int uniqueFaces[4] = {1, 4, 10, 13}; // "01", "02", "04", "05"
        for (int i = 0; i < martial; ++i)
            rnd.pushRoll(1, 100, martialFaces[i]);
        for (int i = 0; i < unique; ++i)
            rnd.pushRoll(1, 100, uniqueFaces[i]);
        // The last position of each list: smoke-black and C.
        rnd.pushRoll(0, 29, 29);
        rnd.pushRoll(0, 2, 2);

        CreateDragon dragon;
        const QString text = (dragon.*entry)();
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY2(text.contains(QStringLiteral("; HD %1d12 (%2 hp)").arg(hd).arg(6 * hd)), qPrintable(text));
        QCOMPARE(linesStarting(text, "Martial Power ").size(), martial);
        QCOMPARE(linesStarting(text, "Unique Power ").size(), unique);
        QVERIFY(text.contains("smoke-black dragon") && text.contains("; Al C."));
        // Without powers the spells block closes the text.
        if (martial + unique == 0)
            QVERIFY(text.endsWith("Level 1 Spells: " + SpellLists::demon(1).first()));
    }

    void ageRows_data()
    {
        // The faces add up to the age row, as in 3 + 3 + 3 = 9.
        QTest::addColumn<QList<int>>("age");
        QTest::addColumn<QString>("attacks");
        // Counts single attacks: three claws, bite, tail slap, wing buffet and crush make 7, and a
        // fourth claw makes 8.
        QTest::addColumn<int>("dice");
        QTest::newRow("row 9") << QList<int>{3, 3, 3}
                               << "Atk claw (x3) +9 melee (1d8); bite +9 melee (1d12); tail slap +9 melee (1d20); "
                                  "wing buffet +9 melee (2d12); crush +9 melee (3d12); AC 18;"
                               << 7;
        QTest::newRow("row 10") << QList<int>{4, 3, 3} << "Atk claw (x4) +9 melee (1d8); bite" << 8;
        QTest::newRow("row 11") << QList<int>{4, 4, 3} << "Atk claw (x4) +9 melee (1d8); bite" << 8;
        // The last row is no further step up: one claw attack and one die remain. The AC right
        // after the claw shows that nothing else is listed.
        QTest::newRow("row 12") << QList<int>{4, 4, 4} << "Atk claw +9 melee (1d8); AC 18;" << 1;
    }
    void ageRows()
    {
        QFETCH(QList<int>, age);
        QFETCH(QString, attacks);
        QFETCH(int, dice);
        ScriptedRandom rnd;
        for (int face : age)
            rnd.pushRoll(1, 4, face);
        // 1d10 + 6 = 8. Attacks are then HD + 1 = +9, AC and the breath save 10 + HD = 18, and two
        // powers of each sort follow.
        rnd.pushRoll(1, 10, 2); // HD 8
        for (int i = 0; i < 8; ++i)
            rnd.pushRoll(1, 12, 1);
        rnd.pushRoll(1, 10, 1);  // band die 1d10 + 10 or 1d1x + 4: at least 5
        rnd.pushRoll(1, 14, 14); // Smoke
        // A raw 0.0 gives the low end of a range whatever its top is. pushRoll would need the top,
        // which differs between these rows.
        rnd.push(0.0);           // band roll 1: one level-1 name
        rnd.pushRoll(0, 23, 5);
        // Neither row changes attacks or AC, so the compared numbers come from age and HD alone.
        rnd.pushRolls(1, 100, {6, 21}); // martial "02", "05"
        rnd.pushRolls(1, 100, {1, 4});
        rnd.pushRoll(0, 29, 3);
        rnd.pushRoll(0, 2, 0);
        const QString text = CreateDragon().createDragonLarge();
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY2(text.contains(attacks), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("; Act attacks %1d20, spells 1d20;").arg(dice)), qPrintable(text));
        QVERIFY(text.contains("Breath Weapon: Type (Smoke); Save (n/a 18); Damage ("));
    }

    void noSpells()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 6, 2); // age row 2
        // 1d6 + 2 = 3, one short of the first martial power and just enough for the first unique
        // one.
        rnd.pushRoll(1, 6, 1); // HD 3
        rnd.pushRolls(1, 12, {1, 2, 3});
        rnd.pushRoll(1, 6, 1);   // band die 1d6 - 2 = -1
        rnd.pushRoll(1, 14, 9);  // Poison gas
        // floor(0.5 * -1) + 1 = 0, so no name is drawn afterwards. The value matters: 0.0 would
        // give 1 instead.
        rnd.push(0.5);           // randRange(1, -1): 0
        // (7 - 1) / 3 + 1 = 3. The row's choice is drawn at once, before the colour; position 5 is
        // the last of its six, the great lizards.
        rnd.pushRoll(1, 100, 7); // unique "03" with its choice
        rnd.pushRoll(0, 5, 5);
        rnd.pushRoll(0, 29, 1);
        rnd.pushRoll(0, 2, 0);
        const QString text = CreateDragon().createDragonSmall();
        QCOMPARE(rnd.remaining(), 0);
        // With no spells, the Act part also ends after the attack dice, without "spells 1d20".
        QVERIFY2(text.startsWith("Small black dragon; Init +3; Atk claw +4 melee (1d8); bite +4 melee (1d12); "
                                 "AC 13; HD 3d12 (6 hp); MV 40; Act attacks 2d20; SP see below; SV Fort +3, "
                                 "Ref +3, Will +3; Al L.\n\nBreath Weapon: Type (Poison gas); Save (Fort 13)"),
                 qPrintable(text));
        QVERIFY(!text.contains("Spells:"));
        QVERIFY(!text.contains("Martial Power"));
        QVERIFY(text.endsWith("\n\nUnique Power 1: Beast-master. Creatures of one kind serve it and gather at "
                              "its call: great lizards."));
    }

    // Each martial row with a value or an effect, on a Small dragon of HD 4.
    void martialEffects_data()
    {
        QTest::addColumn<int>("face");
        // Raw draws that the row takes right after its face; they are pushed as they stand, so
        // each must be a fraction from 0 to below 1.
        QTest::addColumn<QList<double>>("extra");
        QTest::addColumn<QStringList>("expected");
        // Midpoints of a slot, clear of rounding at its edges: 14.5 / 15 * 15 floors to 14, the
        // last of 15 poisons, and 0.5 / 4 and 3.5 / 4 give 1 and 4 on 1d4.
        const double last14 = 14.5 / 15, one = 0.5 / 4, four = 3.5 / 4;
        QTest::newRow("01 second breath")
            << 1 << QList<double>{12.5 / 14}
            << QStringList{"Martial Power 1: Second breath weapon. A second breath of Steam burns in its throat.",
                           "\n\nBreath Weapon 2: Type (Steam); Save (Fort 14); Damage (half the dragon's hit points, "
                           "a quarter on a successful save); Shape (a cloud 20' across, centred up to 60' away)\n\n"};
        // The second breath may repeat the first: scriptToSpells has already made that one Fire,
        // and 0.5 / 14 is face 1, Fire again.
        QTest::newRow("01 same kind") << 2 << QList<double>{0.5 / 14}
                                      << QStringList{"of Fire burns", "Breath Weapon: Type (Fire)",
                                                     "Breath Weapon 2: Type (Fire); Save (Ref 14)"};
        QTest::newRow("03 scales") << 15 << QList<double>{} << QStringList{"; AC 18; HD 4d12"};
        // The tail joins the attack line, yet the attack dice stay at 1d20.
        QTest::newRow("04 barbed tail")
            << 20 << QList<double>{last14}
            << QStringList{"Atk claw +5 melee (1d8); poison barbed tail +5 melee (1d20 + poison); AC 14;",
                           "Act attacks 1d20,", "drips with ashblood."};
        QTest::newRow("06 one point") << 26 << QList<double>{one} << QStringList{"less damage by 1 point.\n"};
        QTest::newRow("06 four points") << 30 << QList<double>{four} << QStringList{"less damage by 4 points.\n"};
        QTest::newRow("08 quick") << 40 << QList<double>{} << QStringList{"SV Fort +4, Ref +8, Will +4;"};
        QTest::newRow("09 DC") << 41 << QList<double>{} << QStringList{"Will save (DC 14) or flee"};
        QTest::newRow("12 first immunity")
            << 56 << QList<double>{0.0} << QStringList{"No harm comes to it from fire\n"};
        QTest::newRow("12 last immunity")
            << 60 << QList<double>{11.5 / 12} << QStringList{"No harm comes to it from disease\n"};
        // The one row with two draws, one for each of its two numbers.
        QTest::newRow("16 followers") << 80 << QList<double>{0.0, 0.999}
                                      << QStringList{"served by 5 lesser drakes of 6 HD each"};
        QTest::newRow("18 DC") << 90 << QList<double>{} << QStringList{"Ref save (DC 14) or fall prone"};
    }
    void martialEffects()
    {
        QFETCH(int, face);
        QFETCH(QList<double>, extra);
        QFETCH(QStringList, expected);
        ScriptedRandom rnd;
        auto entry = scriptToSpells(rnd, 4);
        rnd.pushRoll(1, 100, face);
        // These belong between the martial face and the unique face, because a row's values are
        // drawn before the next power.
        for (double r : extra)
            rnd.push(r);
        rnd.pushRoll(1, 100, 1); // unique "01"
        rnd.pushRoll(0, 29, 0);
        rnd.pushRoll(0, 2, 0);
        CreateDragon dragon;
        const QString text = (dragon.*entry)();
        QCOMPARE(rnd.remaining(), 0);
        for (const QString &part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + " in\n" + text));
        if (face > 2)
            QVERIFY(!text.contains("Breath Weapon 2"));
        // Faces 36 to 40 are row 08, which raises Ref by 4. For the other rows here all three
        // saves must stay equal to HD.
        if (face < 36 || face > 40)
            QVERIFY(text.contains("SV Fort +4, Ref +4, Will +4;"));
    }

    // Every face of the 1d14 and both d100 power tables, run through a whole dragon.
    void breathFaces()
    {
        // Indexed by face - 1. Twelve faces go in pairs, while 13 and 14 have a kind to
        // themselves.
        const QStringList kinds{"Fire",      "Fire",        "Cold",        "Cold",       "Acid",
                                "Acid",      "Electricity", "Electricity", "Poison gas", "Poison gas",
                                "Sleep gas", "Sleep gas",   "Steam",       "Smoke"};
        const QStringList saves{"Ref", "Ref",  "Fort", "Fort", "Fort", "Fort", "Ref",
                                "Ref", "Fort", "Fort", "Fort", "Fort", "Fort", "n/a"};
        for (int face = 1; face <= 14; ++face) {
            // HD 1 keeps the script short: one hit point die and no powers, so the colour follows
            // the spell name directly. The save is 10 + 1 = 11, printed even where no save
            // applies.
            ScriptedRandom rnd;
            rnd.pushRoll(1, 4, 1);
            rnd.pushRoll(1, 3, 1);
            rnd.pushRoll(1, 12, 12);
            rnd.pushRoll(1, 4, 1);
            rnd.pushRoll(1, 14, face);
            rnd.push(0.0);
            rnd.pushRoll(0, 23, 0);
            rnd.pushRoll(0, 29, 0);
            rnd.pushRoll(0, 2, 0);
            const QString text = CreateDragon().createDragonPseudo();
            QCOMPARE(rnd.remaining(), 0);
            QVERIFY2(text.contains("\n\nBreath Weapon: Type (" + kinds[face - 1] + "); Save (" + saves[face - 1] +
                                   " 11); Damage ("),
                     qPrintable(text));
        }
    }

    void martialFaces()
    {
        const QStringList rows = CreateDragonContent::martialPowers();
        for (int face = 1; face <= 100; ++face) {
            const int code = (face - 1) / 5 + 1;
            ScriptedRandom rnd;
            auto entry = scriptToSpells(rnd, 4);
            rnd.pushRoll(1, 100, face);
            // Draws taken by the row itself. Other rows with a placeholder need none; row 9, for
            // one, shows a DC of 10 + HD.
            const int extra = (code == 1 || code == 4 || code == 6 || code == 12) ? 1 : code == 16 ? 2 : 0;
            for (int i = 0; i < extra; ++i)
                rnd.push(0.0);
            rnd.pushRoll(1, 100, 1);
            rnd.pushRoll(0, 29, 0);
            rnd.pushRoll(0, 2, 0);
            CreateDragon dragon;
            const QString text = (dragon.*entry)();
            QCOMPARE(rnd.remaining(), 0);
            QVERIFY2(text.contains("\n\nMartial Power 1: " + powerName(rows[code - 1])), qPrintable(text));
        }
    }

    void uniqueFaces()
    {
        const QStringList rows = CreateDragonContent::uniquePowers();
        const QSet<int> withChoice{3, 10, 18, 25, 27};
        QMap<int, int> facesOfCode;
        for (int face = 1; face <= 100; ++face) {
            // Three faces to a row up to 96, but faces 16 to 18 go to row 33 and push the later
            // rows back by one: face 19 gives 18 / 3 + 1 = 7, hence row 6, and face 96 gives 32,
            // hence row 31. Row 32 has 97 to 100.
            int code = face > 96 ? 32 : (face - 1) / 3 + 1;
            if (face <= 96 && code == 6)
                code = 33;
            else if (face <= 96 && code > 6)
                code -= 1;
            ++facesOfCode[code];
            ScriptedRandom rnd;
            rnd.pushRoll(1, 4, 1);
            // HD 3 brings exactly one unique power and no martial one, so the face under test is
            // the only power draw.
            rnd.pushRoll(1, 3, 3);
            rnd.pushRolls(1, 12, {1, 1, 1});
            rnd.pushRoll(1, 4, 1);
            rnd.pushRoll(1, 14, 1);
            rnd.push(0.0);
            rnd.pushRoll(0, 23, 0);
            rnd.pushRoll(1, 100, face);
            if (withChoice.contains(code))
                rnd.push(0.0);
            rnd.pushRoll(0, 29, 0);
            rnd.pushRoll(0, 2, 0);
            const QString text = CreateDragon().createDragonPseudo();
            QCOMPARE(rnd.remaining(), 0);
            QVERIFY2(text.contains("\n\nUnique Power 1: " + powerName(rows[code - 1])), qPrintable(text));
            if (withChoice.contains(code)) {
                // The draw of 0.0 takes the first choice, and the unique power is the last block,
                // so the text must end with it.
                const QString first = CreateDragonContent::uniqueChoices(code).first();
                QVERIFY2(text.endsWith(" " + first + "."), qPrintable(text));
            }
        }
        // Guards the mapping above: 32 rows of three faces and one of four make 100.
        QCOMPARE(facesOfCode.size(), 33);
        QCOMPARE(facesOfCode.value(32), 4);
        QCOMPARE(facesOfCode.value(33), 3);
        QCOMPARE(facesOfCode.value(6), 3);
    }

    // A stuck random source gives the same pick for ever; the re-draws still end,
    // with distinct powers and names.
    void stuckSourceEnds()
    {
        ScriptedRandom rnd;
        // A large supply, because the re-draws use up an amount that is not fixed here; for the
        // same reason remaining() is not checked.
        for (int i = 0; i < 20000; ++i)
            rnd.push(0.0);
        const QString text = CreateDragon().createDragonGodlike();
        // Three dice of 1 plus 10 give HD 13, and each hit die gives 1 point. That HD calls for
        // three martial and four unique powers.
        QVERIFY(text.contains("; HD 13d12 (13 hp);"));
        QCOMPARE(linesStarting(text, "Martial Power ").size(), 3);
        // The source keeps offering face 1, so these names show that further rows are filled in
        // once the re-draws are given up.
        QVERIFY(text.contains("Martial Power 2: Thundering roar."));
        QVERIFY(text.contains("Martial Power 3: Iron scales."));
        QVERIFY(text.contains("Unique Power 4: Hoard-sense."));
        QVERIFY(text.contains("Breath Weapon 2: Type (Fire)"));
    }

    void content()
    {
        QCOMPARE(CreateDragonContent::colours().size(), 30);
        const QStringList colours = CreateDragonContent::colours();
        // A set drops duplicates, so an equal size means that all 30 colours differ. The builder's
        // colour roll, 0 to 29, relies on that number.
        QCOMPARE(QSet<QString>(colours.begin(), colours.end()).size(), 30);
        for (const QString &c : colours)
            QCOMPARE(c, c.toLower());
        QCOMPARE(CreateDragonContent::poisons().size(), 15);
        QCOMPARE(CreateDragonContent::immunities().size(), 12);

        const auto breaths = CreateDragonContent::breaths();
        QCOMPARE(breaths.size(), 8);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(breaths[i].damage, breaths[0].damage);
        QCOMPARE(breaths[7].shape, breaths[4].shape);
        QCOMPARE(breaths[6].shape, breaths[5].shape);

        const QStringList martial = CreateDragonContent::martialPowers();
        QCOMPARE(martial.size(), 20);
        // Rows that must hold %1. The check runs both ways: a placeholder in any other row fails
        // too.
        const QSet<int> valued{4, 6, 9, 11, 12, 15, 16, 18};
        for (int i = 0; i < 20; ++i) {
            QVERIFY(martial[i].startsWith(QStringLiteral("%1 ").arg(i + 1, 2, 10, QLatin1Char('0'))));
            QCOMPARE(martial[i].contains("%1"), valued.contains(i + 1));
        }
        QVERIFY(martial[15].contains("%2"));
        QVERIFY(CreateDragonContent::secondBreathPower().startsWith("01 "));

        const QStringList unique = CreateDragonContent::uniquePowers();
        QCOMPARE(unique.size(), 33);
        // Row number to number of choices. For a row not listed, value() gives 0, so uniqueChoices
        // must then return an empty list.
        const QMap<int, int> choices{{3, 6}, {10, 10}, {18, 6}, {25, 8}, {27, 4}};
        for (int i = 0; i < 33; ++i) {
            QVERIFY(unique[i].startsWith(QStringLiteral("%1 ").arg(i + 1, 2, 10, QLatin1Char('0'))));
            QCOMPARE(unique[i].endsWith("%1."), choices.contains(i + 1));
            QCOMPARE(CreateDragonContent::uniqueChoices(i + 1).size(), qsizetype(choices.value(i + 1)));
        }

        QStringList all =
            colours + CreateDragonContent::poisons() + CreateDragonContent::immunities() + martial + unique;
        for (const auto &b : breaths)
            all << b.damage << b.shape;
        for (int code : choices.keys())
            all += CreateDragonContent::uniqueChoices(code);
        // Keeps the texts free of characters that markup would give a meaning to.
        for (const QString &t : all)
            QVERIFY2(!t.contains(u'<') && !t.contains(u'>') && !t.contains(u'&') && !t.contains(u'|'), qPrintable(t));
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TestDragon)
#include "tst_dragon.moc"
