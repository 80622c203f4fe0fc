/*
 * Checks the pure rules for critical and fumble tables: which row a total selects, how pages and
 * log lines are worded, and which dice are drawn. No screen, file or application object is
 * involved. Most tests are data driven: rows are made from bare thresholds, and dice come from a
 * scripted source that also records what it was asked for. Row choice is common to both kinds of
 * table, while headings, signs and the effect of luck differ between them.
 */
#include "classes/lookup/CriticalRules.h"
#include "classes/lookup/FumbleRules.h"
#include "classes/lookup/TableRows.h"

#include "support/ScriptedDice.h"

#include <QtTest>

using Kind = FumbleRules::Kind;

namespace {
// The size is read before the row is appended, so texts count from 0 and "row 2" is the row at
// index 2.
QList<TableRow> rowsOf(const QList<int> &thresholds)
{
    QList<TableRow> rows;
    for (int v : thresholds)
        rows.append({v, QStringLiteral("row %1").arg(rows.size())});
    return rows;
}

using Dice = ScriptedDice;
}

class TestTableRules : public QObject
{
    Q_OBJECT

private slots:
    void rowChoice_data()
    {
        // An exact threshold selects its row. Totals under the first or over the last are caught
        // by the end rows, and -1 means that no row applies.
        QTest::addColumn<QList<int>>("thresholds");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("chosen");
        QTest::newRow("equal") << QList<int>{1, 2, 3, 4} << 3 << 2;
        QTest::newRow("below the first") << QList<int>{1, 2, 3, 4} << -5 << 0;
        QTest::newRow("on the first") << QList<int>{1, 2, 3, 4} << 1 << 0;
        QTest::newRow("above the last") << QList<int>{1, 2, 3, 4} << 40 << 3;
        QTest::newRow("on the last") << QList<int>{1, 2, 3, 4} << 4 << 3;
        // Thresholds are not the start of a range: 7 between 5 and 10 finds nothing and is not
        // rounded down to 5.
        QTest::newRow("in a gap") << QList<int>{0, 5, 10} << 7 << -1;
        // Of two equal thresholds the later wins, index 2 here and not 1.
        QTest::newRow("equal thresholds: the later") << QList<int>{1, 3, 3, 5} << 3 << 2;
        QTest::newRow("one row, below") << QList<int>{10} << 2 << 0;
        QTest::newRow("one row, equal") << QList<int>{10} << 10 << 0;
        QTest::newRow("one row, above") << QList<int>{10} << 99 << 0;
        QTest::newRow("negative thresholds") << QList<int>{-3, -1, 0} << -2 << -1;
        // Total 1 lies below both rows, and the first one catches it; the preference for the later
        // row holds only for an exact match.
        QTest::newRow("first row caught twice") << QList<int>{5, 5} << 1 << 0;
        QTest::newRow("no rows") << QList<int>{} << 1 << -1;
    }
    void rowChoice()
    {
        QFETCH(QList<int>, thresholds);
        QFETCH(int, total);
        QTEST(TableRows::choose(rowsOf(thresholds), total), "chosen");
    }

    void labels()
    {
        const QList<TableRow> rows = rowsOf({-2, 4, 9});
        // The first row takes in everything below it and the last everything above it, so only the
        // rows between show a bare number.
        QCOMPARE(TableRows::label(rows, 0), QString("-2 or less"));
        QCOMPARE(TableRows::label(rows, 1), QString("4"));
        QCOMPARE(TableRows::label(rows, 2), QString("9+"));
        // A single row is first and last at once, and the wording for the first takes precedence.
        QCOMPARE(TableRows::label(rowsOf({7}), 0), QString("7 or less"));
    }

    void criticalHeadings_data()
    {
        QTest::addColumn<QList<int>>("thresholds");
        QTest::addColumn<bool>("rolled");
        QTest::addColumn<int>("roll");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("headings");
        // Two trailing spaces mark the page that the total selects; the others have none.
        QTest::newRow("lookup below the first")
            << QList<int>{1, 2, 3} << false << -4 << -4
            << QStringList{"Critical Result: 1 or less  ", "Critical Result: 2", "Critical Result: 3+"};
        QTest::newRow("lookup above the last")
            << QList<int>{1, 2, 3} << false << 30 << 30
            << QStringList{"Critical Result: 1 or less", "Critical Result: 2", "Critical Result: 3+  "};
        // The term after the plus is total minus roll, so a roll of 1 with total 2 gives "1+1=2".
        // On a rolled page this replaces the threshold label.
        QTest::newRow("roll with modifiers")
            << QList<int>{1, 2, 3} << true << 1 << 2
            << QStringList{"Critical Result: 1 or less", "Critical Roll: 1+1=2  ", "Critical Result: 3+"};
        // A negative difference keeps the plus sign, "5+-3=2". Fumble headings write the same case
        // differently.
        QTest::newRow("roll with a negative difference")
            << QList<int>{1, 2, 3} << true << 5 << 2
            << QStringList{"Critical Result: 1 or less", "Critical Roll: 5+-3=2  ", "Critical Result: 3+"};
        // Here the page headings go further than the row choice: both rows with threshold 2 carry
        // the roll, although choose() would name only the later.
        QTest::newRow("equal thresholds both show the roll")
            << QList<int>{1, 2, 2, 3} << true << 2 << 2
            << QStringList{"Critical Result: 1 or less", "Critical Roll: 2+0=2  ", "Critical Roll: 2+0=2  ",
                           "Critical Result: 3+"};
        // Total 5 lies between 0 and 10, so neither page is marked and the roll does not appear at
        // all.
        QTest::newRow("a gap shows no roll")
            << QList<int>{0, 10} << true << 4 << 5 << QStringList{"Critical Result: 0 or less", "Critical Result: 10+"};
    }
    void criticalHeadings()
    {
        QFETCH(QList<int>, thresholds);
        QFETCH(bool, rolled);
        QFETCH(int, roll);
        QFETCH(int, total);
        QFETCH(QStringList, headings);
        const QList<TableRow> rows = rowsOf(thresholds);
        const QStringList pages = CriticalRules::pages(rows, rolled, roll, total);
        QCOMPARE(pages.size(), headings.size());
        // A page is its heading, an empty line and the text of the row, in the order of the rows.
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages.at(i), headings.at(i) + "\n\n" + rows.at(i).text);
    }

    void criticalLine_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("dice");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("other");
        QTest::addColumn<QString>("line");
        // "Crit" is put in front of the title only if the title lacks it. The search respects
        // case, so "critters" still gets the prefix.
        QTest::newRow("title with Crit") << "Crit III: Warriors" << 1 << 2 << 3
                                         << "Ann Crit III: Warriors: 1d12+2+3=20";
        QTest::newRow("title without") << "Beasts" << 3 << 0 << 0 << "Ann Crit Beasts: 3d12+0+0=20";
        QTest::newRow("small crit does not count") << "critters" << 2 << 0 << 0 << "Ann Crit critters: 2d12+0+0=20";
        QTest::newRow("negative modifiers") << "Crit M" << 2 << -3 << -10 << "Ann Crit M: 2d12+-3+-10=20";
        // The title contains "%1" and "%2" itself. They must come out unchanged, which means that
        // later values may not be filled into text already inserted.
        QTest::newRow("title with format markers") << "%1 Crit %2" << 1 << 0 << 0 << "Ann %1 Crit %2: 1d12+0+0=20";
    }
    void criticalLine()
    {
        QFETCH(QString, title);
        QFETCH(int, dice);
        QFETCH(int, luck);
        QFETCH(int, other);
        // Die size 12 and total 20 are fixed. The line prints the total it is given and does not
        // add up the terms, which is why every row ends in 20.
        QTEST(CriticalRules::rollLine("Ann", title, dice, 12, luck, other, 20), "line");
    }

    void dieWheels()
    {
        // Pictures and sizes are parallel lists read by the same wheel position, so they must have
        // equal length.
        QCOMPARE(CriticalRules::diePictures().size(), CriticalRules::dieSizes().size());
        QCOMPARE(CriticalRules::dieSizes().size(), 13);
        QCOMPARE(CriticalRules::dieSize(1), 4);
        // Positions count from 0, so 12 is the last of the thirteen.
        QCOMPARE(CriticalRules::dieSize(12), 30);
        QCOMPARE(CriticalRules::diePictures().at(12), QString("d30_g_static"));
        QCOMPARE(FumbleRules::diePictures().size(), FumbleRules::dieSizes().size());
        QCOMPARE(FumbleRules::dieSizes().size(), 11);
        QCOMPARE(FumbleRules::dieSize(10), 20);
        // This wheel ends at position 10. One step beyond gives the fallback 4 instead of reading
        // past the list.
        QCOMPARE(FumbleRules::dieSize(11), 4); // no d24 on this wheel
    }

    void fumbleDice_data()
    {
        // The title decides the die, the number of dice and the sign of luck. Luck 3 is subtracted
        // for fumbles, 6-3-2=1, but added for minor corruption, 4+3-2=5.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("disapprovalDice");
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<int>("sides");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("line");
        // Luck 3, other -2 and a d7 on the fumble wheel throughout.
        QTest::newRow("fumble: luck lowers") << "Fumbles" << 5 << QList<int>{6} << 7 << 1 << "Bo Fumble: 6+-3+-2=1";
        QTest::newRow("minor corruption: luck raises")
            << "Minor Corruption" << 5 << QList<int>{4} << 10 << 5 << "Bo Min Corrupt: 4+3+-2=5";
        QTest::newRow("major corruption")
            << "Major Corruption" << 5 << QList<int>{10} << 10 << 11 << "Bo Maj Corrupt: 10+3+-2=11";
        QTest::newRow("greater corruption")
            << "Greater Corruption" << 5 << QList<int>{1} << 10 << 2 << "Bo Gtr Corrupt: 1+3+-2=2";
        // Neither modifier counts here: the d8's 8 is the total, and the line shows both terms as
        // 0.
        QTest::newRow("misfire ignores the wheels")
            << "Generic Spell Misfire" << 5 << QList<int>{8} << 8 << 8 << "Bo Misfire: 8+0+0=8";
        QTest::newRow("disapproval, one die")
            << "Deity Disapproval" << 1 << QList<int>{4} << 4 << -1 << "Bo Disapproval: 4+-3+-2=-1";
        // Twenty d4 showing 4 make 80, and 80-3-2=75. Luck lowers the total as it does for
        // fumbles.
        QTest::newRow("disapproval, twenty dice")
            << "Deity Disapproval" << 20 << QList<int>(20, 4) << 4 << 75 << "Bo Disapproval: 80+-3+-2=75";
    }
    void fumbleDice()
    {
        QFETCH(QString, title);
        QFETCH(int, disapprovalDice);
        QFETCH(QList<int>, faces);
        QFETCH(int, sides);
        // The number of faces is also the expected number of draws. It is 1 for the other kinds
        // even though five disapproval dice are set, so that setting must not affect them.
        const qsizetype count = faces.size();
        Dice dice{faces, {}};
        const Kind kind = FumbleRules::kindOf(title);
        const FumbleRules::Roll r = FumbleRules::roll(kind, 7, disapprovalDice, 3, -2, dice.draw());
        // Compares every request in order, each for the range 1 to sides, so a die too many or of
        // the wrong size is noticed.
        QCOMPARE(dice.asked, (QList<QPair<int, int>>(count, {1, sides})));
        QTEST(r.total, "total");
        // The terms hold the signs as applied, so a plain sum must give the total whichever way
        // luck works.
        QCOMPARE(r.roll + r.luckTerm + r.otherTerm, r.total);
        QTEST(FumbleRules::rollLine("Bo", kind, r), "line");
    }

    void unknownTitlesRollNothing()
    {
        Dice dice;
        QCOMPARE(FumbleRules::kindOf("fumbles"), Kind::Unknown); // titles match exactly
        // A d20, three dice and modifiers of 2 and 2 are offered, yet no die is asked for and the
        // total stays 0: the modifiers alone must not produce a result.
        const FumbleRules::Roll r = FumbleRules::roll(Kind::Unknown, 20, 3, 2, 2, dice.draw());
        QVERIFY(dice.asked.isEmpty());
        QCOMPARE(r.total, 0);
    }

    void fumbleHeadings_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("rolled");
        QTest::addColumn<int>("roll");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("headings");
        // Fumble pages write a negative difference with its own sign, "2-3=-1", and a positive one
        // with a plus, "1+1=2".
        QTest::newRow("fumble, negative difference: one minus sign")
            << "Fumbles" << true << 2 << -1
            << QStringList{"Fumble Roll: 2-3=-1  ", "Fumble Result: 0", "Fumble Result: 2+"};
        QTest::newRow("fumble, positive difference")
            << "Fumbles" << true << 1 << 2
            << QStringList{"Fumble Result: -1 or less", "Fumble Result: 0", "Fumble Roll: 1+1=2  "};
        QTest::newRow("corruption, no difference")
            << "Minor Corruption" << true << 0 << 0
            << QStringList{"Minor Corruption Result: -1 or less", "Minor Corruption Roll: 0+0=0  ",
                           "Minor Corruption Result: 2+"};
        // Nothing was rolled, so the threshold label stays. Total 9 goes to the last row, which
        // shows in its trailing spaces.
        QTest::newRow("disapproval looked up")
            << "Deity Disapproval" << false << 9 << 9
            << QStringList{"Deity Disapproval Result: -1 or less", "Deity Disapproval Result: 0",
                           "Deity Disapproval Result: 2+  "};
        // Misfire pages show plain numbers, without "or less" or "+", and mark no page, although
        // total 0 equals the middle threshold.
        QTest::newRow("misfire rolled: bare thresholds")
            << "Generic Spell Misfire" << true << 0 << 0
            << QStringList{"Spell Misfire Result: -1", "Spell Misfire Result: 0", "Spell Misfire Result: 2"};
        QTest::newRow("misfire looked up")
            << "Generic Spell Misfire" << false << -7 << -7
            << QStringList{"Spell Misfire Result: -1", "Spell Misfire Result: 0", "Spell Misfire Result: 2"};
    }
    void fumbleHeadings()
    {
        QFETCH(QString, title);
        QFETCH(bool, rolled);
        QFETCH(int, roll);
        QFETCH(int, total);
        QFETCH(QStringList, headings);
        // The same three rows serve every case, with a gap at 1, a negative first threshold and a
        // last one that is open upwards.
        const QList<TableRow> rows = rowsOf({-1, 0, 2});
        const QStringList pages = FumbleRules::pages(FumbleRules::kindOf(title), rows, rolled, roll, total);
        QCOMPARE(pages.size(), headings.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages.at(i), headings.at(i) + "\n\n" + rows.at(i).text);
    }
};

// No application object is created, which suffices because the rules need neither an event loop
// nor a screen.
QTEST_APPLESS_MAIN(TestTableRules)
#include "tst_tablerules.moc"
