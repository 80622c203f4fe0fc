/*
 * Checks the dice table's free functions: which row a swipe picks, which dice a row holds, how a
 * roll is written to the log, and which colours and sizes are looked up. They are called directly
 * with no app running. Where a roll needs more random numbers, ScriptedRandom supplies them, so
 * each expected line can be worked out by hand.
 */
#include "classes/dice/DiceTable.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

using namespace DiceTable;

class TestDiceTable : public QObject
{
    Q_OBJECT

private slots:
    void rowFromTheSwipesStart_data()
    {
        QTest::addColumn<double>("startY");
        QTest::addColumn<int>("row");
        // H = 800: limits 187, 268, 351, 432, 515, 600 (start + 30 is compared).
        QTest::newRow("top") << 0.0 << 1;
        // 157 + 30 = 187 equals the first limit and still counts as row 1, so a limit belongs to
        // the row above it; 157.5 gives 187.5 and falls into row 2.
        QTest::newRow("at the first limit") << 157.0 << 1;
        QTest::newRow("just past it") << 157.5 << 2;
        QTest::newRow("at the second") << 238.0 << 2;
        QTest::newRow("row 3") << 300.0 << 3;
        QTest::newRow("at the fourth") << 402.0 << 4;
        QTest::newRow("row 5") << 450.0 << 5;
        QTest::newRow("at the last") << 570.0 << 6;
        // 571 + 30 = 601 passes the last limit, so six limits divide the height into seven rows.
        QTest::newRow("past the last") << 571.0 << 7;
        QTest::newRow("bottom") << 800.0 << 7;
    }
    void rowFromTheSwipesStart()
    {
        QFETCH(double, startY);
        QCOMPARE(gyCoords(800), (QList<int>{187, 268, 351, 432, 515, 600}));
        QTEST(rowForSwipe(startY, gyCoords(800)), "row");
    }

    void rowsHoldTheirDice()
    {
        // The flag picks one of the two dice in a row.
        QCOMPARE(dieOfRow(1, true), 3);
        QCOMPARE(dieOfRow(1, false), 4);
        QCOMPARE(dieOfRow(6, true), 24);
        QCOMPARE(dieOfRow(6, false), 30);
        QCOMPARE(dieOfRow(7, true), 20);
        QCOMPARE(dieOfRow(7, false), 100);
        QCOMPARE(dice().size(), 14);
        QCOMPARE(yCoords(800), (QList<int>{54, 144, 233, 324, 413, 503, 593}));
    }

    void rollLines_data()
    {
        QTest::addColumn<int>("sides");
        QTest::addColumn<int>("face");
        QTest::addColumn<double>("delay");
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("multiple");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label");
        // Without a modifier or a multiple the face already rolled is logged, nothing is drawn and
        // the label stays empty.
        QTest::newRow("plain") << 20 << 14 << 0.0 << 0 << 1 << QList<int>{} << "VRT Fan: 1d20=14"
                               << "";
        // A modifier makes the roll draw afresh: the face 3 is dropped and 9 + -2 = 7 is logged,
        // with the minus kept after the plus.
        QTest::newRow("negative modifier") << 20 << 3 << 0.0 << -2 << 1 << QList<int>{9} << "VRT Fan: 1d20+-2=7"
                                           << "(1d20+-2=7)";
        // Three new draws are summed, 1 + 6 + 4 = 11; the face 2 is not among them.
        QTest::newRow("multiple") << 6 << 2 << 0.0 << 0 << 3 << QList<int>{1, 6, 4} << "VRT Fan: 3d6=11"
                                  << "(3d6=11)";
        QTest::newRow("both") << 8 << 5 << 0.0 << 19 << 2 << QList<int>{8, 8} << "VRT Fan: 2d8+19=35"
                              << "(2d8+19=35)";
        // 1 + -5 = -4 is logged as it is, not raised to 1.
        QTest::newRow("below one") << 3 << 1 << 0.0 << -5 << 1 << QList<int>{1} << "VRT Fan: 1d3+-5=-4"
                                   << "(1d3+-5=-4)";
        // A delay above 0 marks the die as locked: the line gets a star, and both the modifier 5
        // and the multiple 3 are left out.
        QTest::newRow("locked ignores its modifier") << 4 << 2 << 0.3 << 5 << 3 << QList<int>{} << "VRT Fan: *1d4=2"
                                                     << "";
        QTest::newRow("d100 at 100 logs 100") << 100 << 100 << 0.0 << 0 << 1 << QList<int>{} << "VRT Fan: 1d100=100"
                                              << "";
        QTest::newRow("locked d100") << 100 << 100 << 0.8 << 0 << 1 << QList<int>{} << "VRT Fan: *1d100=100"
                                     << "";
        // 5 * 20 + 2147483647 = 2147483747 does not fit a 32-bit int, so the sum needs a wider
        // type.
        QTest::newRow("sum past 32 bits") << 20 << 5 << 0.0 << 2147483647 << 5 << QList<int>{20, 20, 20, 20, 20}
                                          << "VRT Fan: 5d20+2147483647=2147483747"
                                          << "(5d20+2147483647=2147483747)";
        QTest::newRow("fresh 100 counts 100") << 100 << 7 << 0.0 << 1 << 1 << QList<int>{100} << "VRT Fan: 1d100+1=101"
                                              << "(1d100+1=101)";
    }
    void rollLines()
    {
        QFETCH(int, sides);
        QFETCH(int, face);
        QFETCH(double, delay);
        QFETCH(int, mod);
        QFETCH(int, multiple);
        QFETCH(QList<int>, draws);
        ScriptedRandom rnd;
        for (int d : draws)
            rnd.pushRoll(1, sides, d);
        const Roll r = rollLine("VRT Fan", sides, face, delay, mod, multiple);
        QTEST(r.line, "line");
        QTEST(r.label, "label");
        // A draw left over would mean that fewer dice were rolled than the row expects.
        QCOMPARE(rnd.remaining(), 0);
    }

    void colours()
    {
        QCOMPARE(getHexColor(0), QString("FFE9B3"));
        QCOMPARE(getHexColor(19), QString("FFCC00"));
        // An index without a colour of its own falls back to the same hex value as index 0,
        // whereas colour() returns an empty result.
        QCOMPARE(getHexColor(30), QString("FFE9B3"));
        QVERIFY(!colour(22));
        QVERIFY(!colour(-1));
        QCOMPARE(colour(16)->amount, 0.55);
        QCOMPARE(colour(21)->tint, QColor(0x00FFFF));
    }

    void lockNames()
    {
        QCOMPARE(sizeOfLockName("mc_d20_bm"), QString("20"));
        QCOMPARE(sizeOfLockName("mc_d100_bm"), QString("100"));
    }
};

QTEST_APPLESS_MAIN(TestDiceTable)
#include "tst_dicetable.moc"
