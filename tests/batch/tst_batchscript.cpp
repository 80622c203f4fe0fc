/*
 * Checks the batch script roller against scripted random draws: the result text, its validity, the
 * note, the line for the roll log, the trace and the number of draws used. The _data functions
 * list the cases, with draws mostly computed from the faces wanted; the test functions queue the
 * grid's draws, then the script's, roll once and compare. Draws are used up in order, so a row
 * also fixes which terms draw and which are refused before drawing. The grid, the shorthand and
 * the number test are also checked on their own.
 */
#include "classes/dice/BatchScript.h"
#include "platform/core/Trace.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

namespace {

// Draws that make randRange(1, sides) give each value in turn.
QList<double> dice(int sides, std::initializer_list<int> values)
{
    QList<double> draws;
    // Aims at the middle of the face's share of 0 to 1, away from rounding at the edges. For a 3
    // on a d6: (3 - 1 + 0.5) / 6 is about 0.417; times 6 is 2.5, cut down to 2, plus 1 gives 3.
    for (int v : values)
        draws.append((v - 1 + 0.5) / sides);
    return draws;
}

// The same for a range, which takes a single draw. For 7 in 2:12: 5.5 / 11 = 0.5; 0.5 * 11 is cut
// down to 5, plus 2 gives 7.
QList<double> range(int lo, int hi, int value)
{
    return {(value - lo + 0.5) / (hi - lo + 1)};
}

// These faces are the numbers in tenBrackets, so the two must change together.
QList<double> tenD6()
{
    return dice(6, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
}

// The grid's draws, all at the lowest face, then the script's own.
void scriptRoll(ScriptedRandom &random, const QList<double> &draws)
{
    for (int i = 0; i < BatchScript::gridDraws; ++i)
        random.push(0.0);
    for (double r : draws)
        random.push(r);
}

// Ten groups are the most that get rolled, so whatever a row appends is the eleventh.
const QString tenGroups = QStringLiteral("d6,d6,d6,d6,d6,d6,d6,d6,d6,d6");
const QString tenBrackets = QStringLiteral("(1) (2) (3) (4) (5) (6) (1) (2) (3) (4)");

} // namespace

class TestBatchScript : public QObject
{
    Q_OBJECT

private slots:
    // One roll of the batch panel per row: the grid takes the first draws, the script the
    // rest; every scripted draw must be used and none more.
    void roll_data()
    {
        // "line" is what was typed and "script" the same text after the shorthand is replaced.
        // "sent" is the line for the roll log, empty when there is nothing to share. The values of
        // a row must follow the order and types of these columns.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("traces");

        const QStringList none;
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        // Groups and their result text.
        row("3d6 for 11") << "3d6" << dice(6, {3, 4, 4}) << "3d6"
                          << "11" << true << "VRT Fan: (3d6)=11" << none;
        // Each run of three draws makes one group: 3+4+4=11, 2+3+4=9 and so on. With several
        // groups each sum stands in brackets; a single group shows its bare sum.
        row("six groups of 3d6") << "3d6,3d6,3d6,3d6,3d6,3d6"
                                 << dice(6, {3, 4, 4, 2, 3, 4, 4, 5, 5, 4, 4, 4, 2, 3, 3, 3, 4, 6})
                                 << "3d6,3d6,3d6,3d6,3d6,3d6"
                                 << "(11) (9) (14) (12) (8) (13)" << true
                                 << "VRT Fan: (3d6,3d6,3d6,3d6,3d6,3d6)=(11) (9) (14) (12) (8) (13)" << none;
        row("two groups") << "3d6,3d6" << dice(6, {1, 1, 1, 6, 6, 6}) << "3d6,3d6"
                          << "(3) (18)" << true << "VRT Fan: (3d6,3d6)=(3) (18)" << none;
        // The refused term "06" stands in the eleventh group, so it leaves no trace and the result
        // stays valid. The script and the shared line still show it.
        row("eleventh group not examined") << tenGroups + ",06" << tenD6() << tenGroups + ",06" << tenBrackets << true
                                           << "VRT Fan: (" + tenGroups + ",06)=" + tenBrackets << none;
        // One place earlier "06" is examined: it gives (0), a trace and an invalid result. The
        // shared line is then made of the nine groups that rolled, so the eleventh is missing from
        // it too.
        row("tenth group examined") << "d6,d6,d6,d6,d6,d6,d6,d6,d6,06,d6" << dice(6, {1, 2, 3, 4, 5, 6, 1, 2, 3})
                                    << "d6,d6,d6,d6,d6,d6,d6,d6,d6,06,d6"
                                    << "(1) (2) (3) (4) (5) (6) (1) (2) (3) (0)" << false
                                    << "VRT Fan: (d6,d6,d6,d6,d6,d6,d6,d6,d6)=(1) (2) (3) (4) (5) (6) (1) (2) (3)"
                                    << QStringList{"unrecognized: 06"};
        // Two groups that sum to 0 are shared, while the single "0d6" further down is not.
        row("groups of zero are sent") << "0d6,0d6" << QList<double>{} << "0d6,0d6"
                                       << "(0) (0)" << true << "VRT Fan: (0d6,0d6)=(0) (0)" << none;
        // A lone comma makes two empty groups, each traced as an empty term.
        row("empty groups count") << "," << QList<double>{} << ","
                                  << "(0) (0)" << false << "" << QStringList{"unrecognized: ", "unrecognized: "};
        // The bare 2 is a two-sided die, not a constant: 2 + 3 and a 2 drawn on the d2 make 7.
        row("terms add up") << "1d6 1d6 2" << dice(6, {2, 3}) + dice(2, {2}) << "1d6 1d6 2"
                            << "7" << true << "VRT Fan: (1d6 1d6 2)=7" << none;

        // Empty terms.
        row("empty script") << "" << QList<double>{} << ""
                            << "0" << false << "" << QStringList{"unrecognized: "};
        // The blank leaves an empty term behind it. That makes the result invalid, but the dice
        // before it are still rolled, counted and shared.
        row("trailing blank") << "3d6 " << dice(6, {2, 2, 2}) << "3d6 "
                              << "6" << false << "VRT Fan: (3d6)=6" << QStringList{"unrecognized: "};
        // Here the empty term opens the second group, and the 3d6 after it still counts.
        row("blank after comma") << "3d6, 3d6" << dice(6, {2, 2, 2, 1, 1, 1}) << "3d6, 3d6"
                                 << "(6) (3)" << false << "VRT Fan: (3d6,3d6)=(6) (3)" << QStringList{"unrecognized: "};
        row("two blanks") << "d6  d6" << dice(6, {5, 6}) << "d6  d6"
                          << "11" << false << "VRT Fan: (d6 d6)=11" << QStringList{"unrecognized: "};

        // Dice parts and the canonical-number test.
        row("d6") << "d6" << dice(6, {5}) << "d6"
                  << "5" << true << "VRT Fan: (d6)=5" << none;
        // A bare number gives the sides of one die.
        row("6 is one d6") << "6" << dice(6, {2}) << "6"
                           << "2" << true << "VRT Fan: (6)=2" << none;
        row("20 is one d20") << "20" << dice(20, {17}) << "20"
                             << "17" << true << "VRT Fan: (20)=17" << none;
        // randRange(1, -5) with r = 0.5: floor(0.5 * -5) + 1.
        row("-5 is one die") << "-5" << QList<double>{0.5} << "-5"
                             << "-2" << true << "VRT Fan: (-5)=-2" << none;
        // A bare number has to be written just as the number itself would print. "06", "+5", "+6"
        // and "6.0" fail that test and are refused without a draw.
        row("06") << "06" << QList<double>{} << "06"
                  << "0" << false << "" << QStringList{"unrecognized: 06"};
        row("+5") << "+5" << QList<double>{} << "+5"
                  << "0" << false << "" << QStringList{"unrecognized: +5"};
        row("+6") << "+6" << QList<double>{} << "+6"
                  << "0" << false << "" << QStringList{"unrecognized: +6"};
        row("6.0") << "6.0" << QList<double>{} << "6.0"
                   << "0" << false << "" << QStringList{"unrecognized: 6.0"};
        // Only a small d separates count from sides, so "3D6" is tested as one bare number and
        // fails.
        row("3D6") << "3D6" << QList<double>{} << "3D6"
                   << "0" << false << "" << QStringList{"unrecognized: 3D6"};
        // The other players see only what was rolled: no refused term, no group that rolled nothing.
        row("refused terms are not shared")
            << "3D6 1d20+5, 2d6-1" << dice(20, {9}) + dice(6, {3, 4}) << "3D6 1d20+5, 2d6-1"
            << "(14) (6)" << false << "VRT Fan: (1d20+5,2d6-1)=(14) (6)"
            << QStringList{"unrecognized: 3D6", "unrecognized: "};
        // The player sees (0) (7), but only one group rolled. The shared line therefore has that
        // group alone, its sum without brackets.
        row("group of refused terms left out")
            << "3D6,2d6" << dice(6, {3, 4}) << "3D6,2d6"
            << "(0) (7)" << false << "VRT Fan: (2d6)=7" << QStringList{"unrecognized: 3D6"};
        row("rejected term adds 0") << "2d6 3D6" << dice(6, {3, 4}) << "2d6 3D6"
                                    << "7" << false << "VRT Fan: (2d6)=7" << QStringList{"unrecognized: 3D6"};
        // The dice count 0, but the modifier of a rejected term is still added.
        row("rejected with modifier") << "06+2" << QList<double>{} << "06+2"
                                      << "2" << false << "" << QStringList{"unrecognized: 06+2"};
        // Splitting at each d gives "1", "6" and "6", hence the 3 in the trace.
        row("three d pieces") << "1d6d6" << QList<double>{} << "1d6d6"
                              << "0" << false << "" << QStringList{"wrong number of 'd' params: 3"};
        // Zero dice are a valid roll that uses no draw; a single group with result 0 is not
        // shared.
        row("0d6") << "0d6" << QList<double>{} << "0d6"
                   << "0" << true << "" << none;
        // A fractional count is rounded up: 2.5 rolls three dice.
        row("fractional count") << "2.5d6" << dice(6, {1, 2, 3}) << "2.5d6"
                                << "6" << true << "VRT Fan: (2.5d6)=6" << none;
        // A count that is no number rolls nothing, yet the term is not refused: the result is a
        // valid 0 with no trace.
        row("count no number") << "xd6" << QList<double>{} << "xd6"
                               << "0" << true << "" << none;
        // With a proper count but no proper sides, the three draws are still used and the term
        // gives 0.
        row("sides no number") << "3dx" << QList<double>{0.5, 0.5, 0.5} << "3dx"
                               << "0" << true << "" << none;

        // Modifiers and the 32-bit total.
        row("plus") << "1d6+2" << dice(6, {4}) << "1d6+2"
                    << "6" << true << "VRT Fan: (1d6+2)=6" << none;
        row("minus") << "1d6-2" << dice(6, {5}) << "1d6-2"
                     << "3" << true << "VRT Fan: (1d6-2)=3" << none;
        // What follows the plus must be a number, and "2d4" is not one. The three d6 are drawn,
        // but the term comes to 0 instead of 18, and no d4 is drawn.
        row("3d6+2d4") << "3d6+2d4" << dice(6, {6, 6, 6}) << "3d6+2d4"
                       << "0" << true << "" << none;
        // A term takes one modifier: "2-1" as a whole is no number, so the 6 already drawn is lost
        // as well.
        row("1d6+2-1") << "1d6+2-1" << dice(6, {6}) << "1d6+2-1"
                       << "0" << true << "" << none;
        // The zero stays within its own term; the 1d4 after it still adds its 3.
        row("later terms still add") << "3d6+2d4 1d4" << dice(6, {6, 6, 6}) + dice(4, {3}) << "3d6+2d4 1d4"
                                     << "3" << true << "VRT Fan: (3d6+2d4 1d4)=3" << none;
        // 1 + 2147483647 is one more than a signed 32-bit number can hold, and it wraps to the
        // lowest value.
        row("sum wraps") << "1d1+2147483647" << dice(1, {1}) << "1d1+2147483647"
                         << "-2147483648" << true << "VRT Fan: (1d1+2147483647)=-2147483648" << none;
        // 3 + 0.5 = 3.5 becomes 3.
        row("fraction cut toward zero, positive") << "1d4+0.5" << dice(4, {3}) << "1d4+0.5"
                                                  << "3" << true << "VRT Fan: (1d4+0.5)=3" << none;
        // 1 - 2.5 = -1.5 becomes -1; rounding down would give -2.
        row("fraction cut toward zero, negative") << "1d1-2.5" << dice(1, {1}) << "1d1-2.5"
                                                  << "-1" << true << "VRT Fan: (1d1-2.5)=-1" << none;

        // Ranges.
        row("2:12") << "2:12" << range(2, 12, 7) << "2:12"
                    << "7" << true << "VRT Fan: (2:12)=7" << none;
        // Unlike a term with two d, a range with too many parts is traced but stays valid.
        row("1:2:3") << "1:2:3" << QList<double>{} << "1:2:3"
                     << "0" << true << "" << QStringList{"wrong number of ':' params: 3"};
        // Ranges take no modifier: the upper bound is read as "6+2", which is no number. The draw
        // is used all the same and the result is 0.
        row("1:6+2") << "1:6+2" << QList<double>{0.5} << "1:6+2"
                     << "0" << true << "" << none;

        // Shorthand written back to the line.
        row("1d6&2") << "1d6&2" << dice(6, {4}) << "1d6+2"
                     << "6" << true << "VRT Fan: (1d6+2)=6" << none;
        // Only the first & is replaced, which leaves "2&3" as the modifier: no number, so the term
        // gives 0.
        row("1d6&2&3") << "1d6&2&3" << dice(6, {4}) << "1d6+2&3"
                       << "0" << true << "" << none;
        // The expanded text "d8" is what is rolled, returned as the script and shared.
        row("@8") << "@8" << dice(8, {8}) << "d8"
                  << "8" << true << "VRT Fan: (d8)=8" << none;

        // Nothing can stall the app: counts and sides are bounded, and Infinity is no number.
        row("1000 dice") << "1000d1" << QList<double>(1000, 0.0) << "1000d1"
                         << "1000" << true << "VRT Fan: (1000d1)=1000" << none;
        // One die past the limit refuses the whole term before any draw.
        row("1001 dice") << "1001d6" << QList<double>{} << "1001d6"
                         << "0" << false << "" << QStringList{"unrecognized: 1001d6"};
        // Rounded up, 1000.5 would be 1001 dice, so it is over the limit too.
        row("1000.5 dice") << "1000.5d6" << QList<double>{} << "1000.5d6"
                           << "0" << false << "" << QStringList{"unrecognized: 1000.5d6"};
        // 1e999 is too large for a double and turns into infinity, which is refused as a count.
        // The word "Infinity" further down is treated as no number instead.
        row("overflowing count") << "1e999d6" << QList<double>{} << "1e999d6"
                                 << "0" << false << "" << QStringList{"unrecognized: 1e999d6"};
        // The largest number of sides allowed; the draw for 999999 shows that high faces can be
        // reached.
        row("million sides") << "1d1000000" << range(1, 1000000, 999999) << "1d1000000"
                             << "999999" << true << "VRT Fan: (1d1000000)=999999" << none;
        row("too many sides") << "1d1000001" << QList<double>{} << "1d1000001"
                              << "0" << false << "" << QStringList{"unrecognized: 1d1000001"};
        // The limit on sides holds for a bare number as well.
        row("too many sides, bare") << "1000001" << QList<double>{} << "1000001"
                                    << "0" << false << "" << QStringList{"unrecognized: 1000001"};
        // Behaves like "xd6": a count that is no number, so no dice, a result of 0 and still
        // valid.
        row("Infinity count") << "Infinityd6" << QList<double>{} << "Infinityd6"
                              << "0" << true << "" << none;
        // Behaves like "3dx": both dice use their draws and the term gives 0.
        row("Infinity sides") << "2dInfinity" << QList<double>{0.5, 0.5} << "2dInfinity"
                              << "0" << true << "" << none;
        // A bare term must pass the canonical-number test, so here the word is refused, while as a
        // count or as sides it merely gives 0.
        row("Infinity bare") << "Infinity" << QList<double>{} << "Infinity"
                             << "0" << false << "" << QStringList{"unrecognized: Infinity"};
        row("NaN bare") << "NaN" << QList<double>{} << "NaN"
                        << "0" << false << "" << QStringList{"unrecognized: NaN"};
        // The die is drawn before the modifier spoils the term, so its draw must be scripted.
        row("Infinity modifier") << "1d6+Infinity" << dice(6, {6}) << "1d6+Infinity"
                                 << "0" << true << "" << none;
        row("Infinity bound") << "1:Infinity" << QList<double>{0.5} << "1:Infinity"
                              << "0" << true << "" << none;
    }

    void roll()
    {
        QFETCH(QString, line);
        QFETCH(QList<double>, draws);
        QFETCH(QString, script);
        QFETCH(QString, result);
        QFETCH(bool, valid);
        QFETCH(QString, sent);
        QFETCH(QStringList, traces);

        ScriptedRandom random;
        // Everything has to be queued before the call, as roll() draws the grid first and then the
        // script.
        scriptRoll(random, draws);
        // Started just before the roll, so the lines compared are the roll's own. The whole list
        // is compared, and an unexpected extra line fails the row too.
        Trace::Capture trace;

        const BatchScript::Roll r = BatchScript::roll(line, QStringLiteral("VRT Fan"));

        QCOMPARE(r.script, script);
        QCOMPARE(r.result.text, result);
        QCOMPARE(r.result.valid, valid);
        QCOMPARE(r.rollLogLine, sent);
        QCOMPARE(trace.lines(), traces);
        // A draw left over means that a term rolled fewer dice than its row says.
        QCOMPARE(random.remaining(), 0);
    }

    // The note under the result says why a term, or the whole script, was not rolled.
    void notesSayWhy_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("traces");

        const QStringList none;
        // A one-sided die shows 1 whatever is drawn, so each sum equals the number of dice rolled.
        const QString thousand = QStringLiteral("1000d1");
        // Joined with commas these are ten groups, joined with blanks ten terms of one group;
        // either way they hold 10,000 dice, the most a script may have.
        QStringList tenThousands;
        for (int i = 0; i < 10; ++i)
            tenThousands << thousand;

        QTest::newRow("all rolled") << "3d6" << dice(6, {1, 2, 3}) << "6"
                                    << ""
                                    << "VRT Fan: (3d6)=6" << none;
        // The note opens with the term it is about, then gives the limit that was broken.
        QTest::newRow("too many dice in a term") << "100000d6" << QList<double>{} << "0"
                                                 << "100000d6: at most 1,000 dice in a term"
                                                 << "" << QStringList{"unrecognized: 100000d6"};
        QTest::newRow("too many sides") << "2d2000000" << QList<double>{} << "0"
                                        << "2d2000000: at most 1,000,000 sides"
                                        << "" << QStringList{"unrecognized: 2d2000000"};
        QTest::newRow("upper-case D") << "3D6" << QList<double>{} << "0"
                                      << "3D6: not dice (write 3d6, d6 or 6)"
                                      << "" << QStringList{"unrecognized: 3D6"};
        QTest::newRow("two d") << "1d6d6" << QList<double>{} << "0"
                               << "1d6d6: one d in a term"
                               << "" << QStringList{"wrong number of 'd' params: 3"};
        // An empty line, an empty term and an empty group leave the same trace, but each has a
        // note of its own, as this row and the next two show.
        QTest::newRow("empty line") << "" << QList<double>{} << "0"
                                    << "nothing to roll: type dice, such as 3d6"
                                    << "" << QStringList{"unrecognized: "};
        QTest::newRow("trailing blank") << "d6 " << dice(6, {4}) << "4"
                                        << "an empty term: a blank too many"
                                        << "VRT Fan: (d6)=4" << QStringList{"unrecognized: "};
        // The result keeps a (0) in the place of the empty group, while the shared line leaves
        // that group out.
        QTest::newRow("empty group") << "d6,,d6" << dice(6, {4, 5}) << "(4) (0) (5)"
                                     << "an empty group between commas"
                                     << "VRT Fan: (d6,d6)=(4) (5)" << QStringList{"unrecognized: "};
        // The note quotes the first refused term, cut to eleven characters and an ellipsis, and
        // counts the other two as "+2 more". The trace names all three in full.
        QTest::newRow("first of several, long term cut")
            << "123456789012345D6 06 +5" << QList<double>{} << "0"
            << QString("12345678901\u2026: not dice (write 3d6, d6 or 6) (+2 more)") << ""
            << QStringList{"unrecognized: 123456789012345D6", "unrecognized: 06", "unrecognized: +5"};

        // A script of more than 10,000 dice is refused whole, before any draw.
        QTest::newRow("10,000 dice") << tenThousands.join(',') << QList<double>(10000, 0.0)
                                     << "(1000) (1000) (1000) (1000) (1000) (1000) (1000) (1000) (1000) (1000)"
                                     << ""
                                     << "VRT Fan: (" + tenThousands.join(',') +
                                            ")=(1000) (1000) (1000) (1000) (1000) "
                                            "(1000) (1000) (1000) (1000) (1000)"
                                     << none;
        // The added "1" is one die of one side, the 10,001st. The result is then a message instead
        // of a number, and nothing is shared.
        QTest::newRow("10,001 dice") << tenThousands.join(' ') + " 1" << QList<double>{} << "too many dice"
                                     << "at most 10,000 dice in one script, not 10,001"
                                     << "" << QStringList{"batch script refused: 10001 dice, at most 10000"};
        // The total is taken from rounded counts: 999.5 counts as 1000, so 1000 + 9 * 1000 + 10 =
        // 10,010. Without rounding it would be 10,005.5.
        QTest::newRow("fractions count whole")
            << "1000d1 " + QStringList(9, "999.5d1").join(' ') + " 10d6" << QList<double>{} << "too many dice"
            << "at most 10,000 dice in one script, not 10,010"
            << "" << QStringList{"batch script refused: 10010 dice, at most 10000"};
        // Refused terms are left out of the total. With the 1001 dice of "1001d6" the script would
        // be over the limit; as it is, exactly 10,000 dice are rolled.
        QTest::newRow("rejected terms draw nothing")
            << tenThousands.join(' ') + " 1001d6 3D6" << QList<double>(10000, 0.0) << "10000"
            << "1001d6: at most 1,000 dice in a term (+1 more)"
            << "VRT Fan: (" + tenThousands.join(' ') + ")=10000"
            << QStringList{"unrecognized: 1001d6", "unrecognized: 3D6"};
        // The eleventh group would bring the total to 11,000, but it is not rolled and so not
        // counted. As no term was refused, the shared line keeps the full text.
        QTest::newRow("groups past the tenth are not counted")
            << tenThousands.join(',') + ",1000d6" << QList<double>(10000, 0.0)
            << "(1000) (1000) (1000) (1000) (1000) (1000) (1000) (1000) (1000) (1000)"
            << ""
            << "VRT Fan: (" + tenThousands.join(',') +
                   ",1000d6)=(1000) (1000) (1000) (1000) (1000) (1000) (1000) "
                   "(1000) (1000) (1000)"
            << none;
    }

    void notesSayWhy()
    {
        QFETCH(QString, line);
        QFETCH(QList<double>, draws);
        ScriptedRandom random;
        scriptRoll(random, draws);
        Trace::Capture trace;

        const BatchScript::Roll r = BatchScript::roll(line, QStringLiteral("VRT Fan"));

        // QTEST compares with the column of that name in the current row, so these four need no
        // QFETCH.
        QTEST(r.result.text, "result");
        QTEST(r.result.note, "note");
        QTEST(r.rollLogLine, "sent");
        QTEST(trace.lines(), "traces");
        // The refused flag must be set in the rows that show "too many dice" and in no others.
        QCOMPARE(r.result.refused, r.result.text == QLatin1String("too many dice"));
        if (r.result.refused)
            QVERIFY(!r.result.valid);
        // Holds for refused scripts as well: they draw nothing themselves, but the grid before
        // them still uses its share.
        QCOMPARE(random.remaining(), 0);
    }

    // The grid rolls its fields in order, each die a draw of its own.
    void gridOrder()
    {
        ScriptedRandom random;
        // Each size has three fields, for one, two and three dice: 1 + 2 + 3 = 6 draws.
        const QList<int> sizes{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 24, 30};
        QStringList names;
        QList<int> sums;
        for (int sides : sizes) {
            // One die shows 1; two show 1 and 2; three show 1, 2 and the highest face.
            random.pushRolls(1, sides, {1, 1, 2, 1, 2, sides});
            names << QStringLiteral("d%1_1").arg(sides) << QStringLiteral("d%1_2").arg(sides)
                  << QStringLiteral("d%1_3").arg(sides);
            // The sums of one, two and three dice. For a d8 they are 1, 1+2=3 and 1+2+8=11; the
            // highest face in the last one shows that the die has the right number of sides.
            sums << 1 << 3 << 3 + sides;
        }
        // The two d20 and the two d100 are single dice. Different values within each pair reveal
        // fields that were swapped.
        random.pushRolls(1, 20, {20, 7});
        random.pushRolls(1, 100, {100, 1});
        names << "d20_a"
              << "d20_b"
              << "d100_a"
              << "d100_b";
        sums << 20 << 7 << 100 << 1;

        const QList<BatchScript::GridField> grid = BatchScript::rollGrid();

        // Twelve sizes with six draws each and four single dice make 76. The other tests fill up
        // with gridDraws zeros, so this count must be exact or their script draws would shift.
        QCOMPARE(random.draws(), BatchScript::gridDraws);
        QCOMPARE(random.remaining(), 0);
        QStringList gotNames;
        QList<int> gotSums;
        for (const BatchScript::GridField &f : grid) {
            gotNames << f.name;
            gotSums << f.value;
        }
        // Names and sums are compared as lists, so the order of the fields counts, not just their
        // values.
        QCOMPARE(gotNames, names);
        QCOMPARE(gotSums, sums);
    }

    void shorthand_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("script");
        QTest::newRow("none") << "3d6+1"
                              << "3d6+1";
        // The second & stays as typed; a plus there must be typed as such.
        QTest::newRow("first & only") << "1d6&2&3"
                                      << "1d6+2&3";
        QTest::newRow("first @ only") << "@8 @6"
                                      << "d8 @6";
        QTest::newRow("both") << "2@6&1"
                              << "2d6+1";
        // Each sign is replaced once, independently of the other: the first @ becomes d, the first
        // & becomes a plus, and the second pair is untouched.
        QTest::newRow("@ before &") << "@&@&"
                                    << "d+@&";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Works on text alone, so no random draws have to be scripted.
    void shorthand()
    {
        QFETCH(QString, line);
        QFETCH(QString, script);
        QCOMPARE(BatchScript::expandShorthand(line), script);
    }

    void canonical_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canonical");
        QTest::newRow("6") << "6" << true;
        QTest::newRow("20") << "20" << true;
        // A minus sign is allowed, which is why "-5" can be rolled as a single die in the rows of
        // roll().
        QTest::newRow("-5") << "-5" << true;
        QTest::newRow("1.5") << "1.5" << true;
        QTest::newRow("06") << "06" << false;
        QTest::newRow("+6") << "+6" << false;
        QTest::newRow("6.0") << "6.0" << false;
        QTest::newRow("empty") << "" << false;
        // Negative zero is refused because the number zero is written "0".
        QTest::newRow("-0") << "-0" << false;
        // Both words are turned down as numbers, so as bare terms they are refused.
        QTest::newRow("NaN") << "NaN" << false;
        QTest::newRow("Infinity") << "Infinity" << false;
    }

    void canonical()
    {
        QFETCH(QString, text);
        QFETCH(bool, canonical);
        QCOMPARE(BatchScript::isCanonicalNumber(text), canonical);
    }
};

QTEST_MAIN(TestBatchScript)
#include "tst_batchscript.moc"
