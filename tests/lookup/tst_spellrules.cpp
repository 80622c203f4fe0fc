/*
 * Checks the rules of casting a spell: the total of a roll, the result pages built from it, what a
 * failed cast costs, and how spells are read from XML. Most tests are tables, where a slot ending
 * in _data fills named columns and its namesake runs once for each row. Dice are scripted, so a
 * test fixes the faces beforehand and then compares the ranges that were asked for, which makes
 * the order of the draws part of what is checked. The helpers at the top build small spells and
 * tables afresh for each call, so a test may change its copy. One test reads the packaged data
 * instead and ties it to the failure rules.
 */
#include "classes/lookup/SpellCheck.h"
#include "classes/lookup/SpellFailure.h"
#include "classes/lookup/SpellFile.h"
#include "classes/lookup/TableFile.h"

#include "support/ScriptedDice.h"

#include <QtTest>

using SpellFailure::Flags;

namespace {
using Dice = ScriptedDice;

// The fixed description serves as filler: no expected failure text contains it, so it would show
// up if a resolution printed a table's description instead of the row rolled. infoPage() replaces
// it before comparing.
SpellFailure::BandTable bands(int sides, const QList<SpellFailure::Band> &rows)
{
    return {QStringLiteral("summary"), sides, rows};
}

// The text of each row names its table and its value, such as "Major 4" for value 4 of "Major
// Corruption". An expected string therefore shows both which table was chosen and which row the
// roll landed on.
SpellFailure::RootTables rootTables()
{
    SpellFailure::RootTables roots;
    for (const QString &title : {QStringLiteral("Minor Corruption"), QStringLiteral("Major Corruption"),
                                 QStringLiteral("Greater Corruption")}) {
        // Ten rows cover the whole range of a root roll, which rolls_data() holds between 1 and
        // 10.
        for (int v = 1; v <= 10; ++v)
            roots[title].append({v, QStringLiteral("%1 %2").arg(title.section(u' ', 0, 0)).arg(v)});
    }
    // Twenty rows match the limits of a disapproval roll, so every roll in disapproval_data()
    // finds a row.
    for (int v = 1; v <= 20; ++v)
        roots[QStringLiteral("Deity Disapproval")].append({v, QStringLiteral("disfavour %1").arg(v)});
    return roots;
}

// A wizard spell of three rows and a cleric spell with a failure band, as the
// file writes them.
SpellEntry wizardSpell()
{
    SpellEntry s;
    s.name = QStringLiteral("Ember Net");
    s.found = true;
    s.type = QStringLiteral("wizard");
    s.level = QStringLiteral("1");
    // Row 0 covers the total 1 alone, which is the row a failure text can replace. The
    // single-value row 14 is shown as "(14)", and an upper end of 99 is shown as open, "(15+)".
    s.rows = {{1, 1, QStringLiteral("failure text")},
              {2, 11, QStringLiteral("Lost.")},
              {12, 13, QStringLiteral("A net.")},
              {14, 14, QStringLiteral("A big net.")},
              {15, 99, QStringLiteral("Every net.")}};
    return s;
}
SpellEntry clericSpell()
{
    SpellEntry s;
    s.name = QStringLiteral("Mend Bone");
    s.found = true;
    s.type = QStringLiteral("cleric");
    s.level = QStringLiteral("1");
    // The failure band runs from 1 to 11, so a natural 1 and an ordinary failure fall into the
    // same row and the page has to tell them apart by the total.
    s.rows = {{1, 11, QStringLiteral("Failure.")}, {12, 99, QStringLiteral("Bone knits.")}};
    return s;
}

// The layout matters as well as the content: brokenFileGivesNothing_data() replaces exact pieces
// of this text, one of them across a line break, and a changed layout would leave those pieces
// unfound and the file whole. Ember Net stands twice with different types, Salt & Iron has two
// levels, and the disapproval table has two rows for the value 1; tests below count on each of
// these.
const char *spellFixture = R"(<?xml version="1.0"?>
<data>
<spells>
<spell><spellName>Ember Net</spellName><type>wizard</type><level>1</level><general>One.</general>
  <range>30'</range><corruption><description>Soot.</description><diceType>4</diceType>
  <result><min>1</min><max>4</max><description>soot</description></result></corruption>
  <result><a>1</a><b>1</b><c>fail</c></result><result><a>2</a><b>99</b><c>ok</c></result></spell>
<spell><spellName>Mend Bone</spellName><type>cleric</type><level>1</level></spell>
<spell><spellName>Turn Unholy</spellName><type>cleric</type><level>*</level></spell>
<spell><spellName>Glass Step</spellName><type>wizard</type><level>2</level></spell>
<spell><spellName>Ember Net</spellName><general>Two.</general><type>cleric</type><level>3</level>
  <result><a>5</a><b>6</b><c>more</c></result></spell>
<spell><spellName>Salt &amp; Iron</spellName><type>wizard</type><level>1</level><level>4</level></spell>
<spell><spellName>Ash Wind</spellName><type>wizard</type><level>1</level></spell>
</spells>
<table><name>Deity Disapproval</name><result><value>1</value><description>frown</description></result>
  <result><value>1</value><description>scowl</description></result></table>
</data>)";
// Gives the same data in two forms that take different ways through the reader. A table that loops
// over both holds the two ways to one set of expected values.
QList<std::pair<const char *, QByteArray>> forms()
{
    QByteArray commented(spellFixture);
    commented.replace("<spells>", "<spells><!-- hand edited -->");
    return {{"as written", QByteArray(spellFixture)}, {"with a comment", commented}};
}
} // namespace

// Has no fields, so nothing carries over from one slot to the next and each test can be run alone.
class TestSpellRules : public QObject
{
    Q_OBJECT

private slots:
    // --- the total of a cast ---
    void total_data()
    {
        // Values in each row below must follow the order and types of these columns, and QFETCH
        // finds a column by its exact name, so a renamed column needs the same change in total().
        QTest::addColumn<QString>("spell");
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("burn");
        QTest::addColumn<int>("total");
        QTest::newRow("plain") << "Ember Net" << 14 << 3 << 0 << 0 << 0 << 17;
        // The face decides alone here: 1+10+5+20 would be 36, but the total stays 1.
        QTest::newRow("natural 1 ignores the modifiers") << "Ember Net" << 1 << 10 << 4 << 5 << 20 << 1;
        // The floor of 2 does not lift a natural 1. The sum 1+1-5 is -3 and the total is still 1.
        QTest::newRow("natural 1 on a d30") << "Ember Net" << 1 << 1 << 0 << -5 << 0 << 1;
        // The sum 2+1-5 is -2 and is raised to 2, not to 1, because a total of 1 stands for a
        // natural 1 and would bring up the fumble.
        QTest::newRow("floor of 2") << "Ember Net" << 2 << 1 << 0 << -5 << 0 << 2;
        QTest::newRow("floor of 2 on 3") << "Ember Net" << 3 << 1 << 0 << -5 << 0 << 2;
        // 20+4+4=28: the level is counted once as usual and once more for the natural 20.
        QTest::newRow("natural 20 adds the level twice") << "Ember Net" << 20 << 4 << 0 << 0 << 0 << 28;
        // 5+20+4+4=33, so burning 20 earns the second level without a natural 20.
        QTest::newRow("spellburn 20 adds the level twice") << "Ember Net" << 5 << 4 << 0 << 0 << 20 << 33;
        // 20+20+4+4=48. The two reasons for a second level do not add up; a third level would give
        // 52.
        QTest::newRow("both add it only twice") << "Ember Net" << 20 << 4 << 0 << 0 << 20 << 48;
        QTest::newRow("luck does not count") << "Ember Net" << 10 << 1 << 4 << 0 << 0 << 11;
        QTest::newRow("Turn Unholy takes luck") << "Turn Unholy" << 10 << 1 << 4 << 0 << 0 << 15;
        // The name only has to contain "Turn Unholy" for luck to count: 10+1-4=7.
        QTest::newRow("Turn Unholy takes bad luck") << "Greater Turn Unholy" << 10 << 1 << -4 << 0 << 0 << 7;
        QTest::newRow("case counts") << "turn unholy" << 10 << 1 << 4 << 0 << 0 << 11;
    }
    void total()
    {
        QFETCH(QString, spell);
        QFETCH(int, face);
        QFETCH(int, level);
        QFETCH(int, luck);
        QFETCH(int, other);
        QFETCH(int, burn);
        QFETCH(int, total);
        // The modifiers are given by position as level, luck, other and burn. Swapping two of them
        // still compiles, since all are integers.
        QCOMPARE(SpellCheck::total(spell, face, {level, luck, other, burn}), total);
    }

    void actionDie()
    {
        // The argument is a position on the die wheel and not a number of sides: position 4 is the
        // d20.
        QCOMPARE(SpellCheck::actionDieSides(0), 10);
        QCOMPARE(SpellCheck::actionDieSides(4), 20);
        QCOMPARE(SpellCheck::actionDieSides(6), 30);
        // Hand-edited records with an index off the wheel still roll a real die.
        QCOMPARE(SpellCheck::actionDieSides(-3), 10);
        // Positions are held at both ends, so 99 gives the same die as 6, just as -3 gives the
        // same as 0.
        QCOMPARE(SpellCheck::actionDieSides(99), 30);
    }

    // --- headings and bodies ---
    void pages_data()
    {
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("matched");
        QTest::addColumn<QStringList>("expected");
        // The modifier shown is worked out as total minus face, 12-9=3, and not passed in. The
        // pages that were not matched keep a plain heading with their range.
        QTest::newRow("roll matches a band")
            << false << 9 << 12 << 2
            << QStringList{"Natural 1... Fumble!(1) \n\nfailure text", "Result (2-11) \n\nLost.",
                           "Roll: 9+3=12  (12-13) \n\nA net.", "Result (14) \n\nA big net.",
                           "Result (15+) \n\nEvery net."};
        // The total 26 lies in the row from 15 to 99. A natural 20 changes the opening words of
        // the matched heading, while the sum and range stay: 26-20=6.
        QTest::newRow("natural 20 on an open band")
            << false << 20 << 26 << 4
            << QStringList{"Natural 1... Fumble!(1) \n\nfailure text", "Result (2-11) \n\nLost.",
                           "Result (12-13) \n\nA net.", "Result (14) \n\nA big net.",
                           "Natural 20! 20+6=26  (15+) \n\nEvery net."};
        // The plus sign is fixed and the difference is printed after it with its own sign, so
        // 14-16=-2 reads "16+-2".
        QTest::newRow("negative difference after the plus")
            << false << 16 << 14 << 3
            << QStringList{"Natural 1... Fumble!(1) \n\nfailure text", "Result (2-11) \n\nLost.",
                           "Result (12-13) \n\nA net.", "Roll: 16+-2=14  (14) \n\nA big net.",
                           "Result (15+) \n\nEvery net."};
        // At a total of 1 the text of row 0 gives way to the resolver's answer, and its heading
        // drops the range "(1)".
        QTest::newRow("natural 1 resolves row 0")
            << false << 1 << 1 << 0
            << QStringList{"Natural 1... Fumble!\n\nLOST", "Result (2-11) \n\nLost.", "Result (12-13) \n\nA net.",
                           "Result (14) \n\nA big net.", "Result (15+) \n\nEvery net."};
        // A lookup has no throw to describe, so the matched heading gives the number asked for and
        // says nothing of a fumble. The failure is resolved all the same.
        QTest::newRow("lookup of 1 resolves too")
            << true << 1 << 1 << 0
            << QStringList{"Result: 1  \n\nLOST", "Result (2-11) \n\nLost.", "Result (12-13) \n\nA net.",
                           "Result (14) \n\nA big net.", "Result (15+) \n\nEvery net."};
        // No row holds 0, so the match is -1 and each page keeps its unmatched form. Row 0 then
        // shows its own text from the file.
        QTest::newRow("lookup outside every row")
            << true << 0 << 0 << -1
            << QStringList{"Natural 1... Fumble!(1) \n\nfailure text", "Result (2-11) \n\nLost.",
                           "Result (12-13) \n\nA net.", "Result (14) \n\nA big net.", "Result (15+) \n\nEvery net."};
    }
    void pages()
    {
        QFETCH(bool, lookup);
        QFETCH(int, face);
        QFETCH(int, total);
        QFETCH(int, matched);
        QFETCH(QStringList, expected);
        const SpellEntry spell = wizardSpell();
        int resolved = 0;
        // The first callback counts its calls so that the test can tell when a failure is rolled
        // for. The second must not be reached for a wizard; it calls qFail() directly because the
        // QFAIL macro returns without a value, which a function returning a string cannot do.
        SpellCheck::Failures failures{[&] {
                                          ++resolved;
                                          return QStringLiteral("LOST");
                                      },
                                      [](int) {
                                          QTest::qFail("a wizard spell has no deity", __FILE__, __LINE__);
                                          return QString();
                                      }};
        QCOMPARE(SpellCheck::matchedRow(spell.rows, total), matched);
        QCOMPARE(SpellCheck::pages(spell, lookup, face, total, failures), expected);
        // The failure is resolved once for a total of 1 and otherwise not at all. With real dice a
        // needless call would throw again, and a second one could give a different result.
        QCOMPARE(resolved, total == 1 ? 1 : 0);
    }

    // A total of 7 lies in both 2-10 and 5-12. matchedRow() names the last such row, index 1,
    // while pages() gives the roll heading to both.
    void overlappingRowsAllTakeTheHeading()
    {
        SpellEntry s = wizardSpell();
        s.rows = {{2, 10, "a"}, {5, 12, "b"}, {13, 99, "c"}};
        // No callbacks are handed over, since a total of 7 on a wizard spell has no failure to
        // resolve.
        const QStringList pages = SpellCheck::pages(s, false, 6, 7, {});
        QCOMPARE(SpellCheck::matchedRow(s.rows, 7), 1);
        QCOMPARE(pages.at(0), QString("Roll: 6+1=7  (2-10) \n\na"));
        QCOMPARE(pages.at(1), QString("Roll: 6+1=7  (5-12) \n\nb"));
        QCOMPARE(pages.at(2), QString("Result (13+) \n\nc"));
    }

    void clericFailures_data()
    {
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("expected");
        // Holds the numbers of dice handed to the disapproval callback, one entry for each
        // expected call.
        QTest::addColumn<QList<int>>("diceAsked");
        const QString fail = "\n\nFailure.\n\nIf roll is below disapproval range, "
                             "Diety Disapproval:\n";
        // The number of dice is the face, 7, and not the total, 9.
        QTest::newRow("failure band matched")
            << false << 7 << 9 << QStringList{"Roll: 7+2=9  " + fail + "D7", "Result (12+) \n\nBone knits."}
            << QList<int>{7};
        // The failure page is filled in even though the roll succeeded, so the callback is asked
        // with 14 here too. Its heading has no range, unlike other unmatched pages.
        QTest::newRow("failure shown when another row matched")
            << false << 14 << 16 << QStringList{"Result " + fail + "D14", "Roll: 14+2=16  (12+) \n\nBone knits."}
            << QList<int>{14};
        // The disapproval takes the place of the row's "Failure." text instead of following it,
        // and the face of 1 means one die.
        QTest::newRow("natural 1 is disapproval with one die")
            << false << 1 << 1
            << QStringList{"Natural 1... Fumble!\n\nDiety Disapproval!\n\nD1", "Result (12+) \n\nBone knits."}
            << QList<int>{1};
        // A total of 0 matches neither row, yet the failure page still asks for its disapproval,
        // with 0 dice. The callback therefore has to cope with zero.
        QTest::newRow("lookup of 0 rolls no dice")
            << true << 0 << 0 << QStringList{"Result " + fail + "D0", "Result (12+) \n\nBone knits."} << QList<int>{0};
    }
    void clericFailures()
    {
        QFETCH(bool, lookup);
        QFETCH(int, face);
        QFETCH(int, total);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, diceAsked);
        QList<int> asked;
        // The first callback is null, so a cleric's pages must be built without using it. The
        // second returns the number it was given, which makes that number visible in the page.
        SpellCheck::Failures failures{nullptr, [&](int dice) {
                                          asked << dice;
                                          return QStringLiteral("D%1").arg(dice);
                                      }};
        QCOMPARE(SpellCheck::pages(clericSpell(), lookup, face, total, failures), expected);
        // Comparing the whole list checks the count of calls along with the number of dice, so a
        // disapproval rolled twice would fail.
        QCOMPARE(asked, diceAsked);
    }

    void untypedSpellGetsDisapprovalOnANatural1()
    {
        // With the type cleared the spell is neither wizard nor cleric, but a natural 1 is still
        // treated as disapproval with one die.
        SpellEntry s = clericSpell();
        s.type.clear();
        const QStringList pages =
            SpellCheck::pages(s, false, 1, 1, {nullptr, [](int dice) { return QStringLiteral("D%1").arg(dice); }});
        QCOMPARE(pages.at(0), QString("Natural 1... Fumble!\n\nDiety Disapproval!\n\nD1"));
        // No "Failure." handling without the cleric type.
        const QStringList other = SpellCheck::pages(s, false, 5, 7, {});
        // The total 7 lies in the failure band, and the row's text comes out as it stands. No
        // callback is given because none is needed.
        QCOMPARE(other.at(0), QString("Roll: 5+2=7  (1-11) \n\nFailure."));
    }

    void rollLineAndShare()
    {
        // The line lists level, other and burn in that order and leaves out the luck of 3, zero
        // and negative values included as they are. The total is printed as handed in.
        QCOMPARE(SpellCheck::rollLine("Ysolde", "Ember Net", 20, {2, 3, -1, 0}, 15),
                 QString("Ysolde Ember Net: 1d20+2+-1+0=15"));
        // Luck is left out of the line for Turn Unholy as well, although total() counts it for
        // that spell.
        QCOMPARE(SpellCheck::rollLine("VRT Fan", "Turn Unholy", 30, {10, -4, 5, 20}, 60),
                 QString("VRT Fan Turn Unholy: 1d30+10+5+20=60"));
        QCOMPARE(SpellCheck::shareText("Ember Net", "Roll: 9+3=12  (12-13) \n\nA net."),
                 QString("Ember Net\nRoll: 9+3=12  (12-13) \n\nA net."));
    }

    void infoPage()
    {
        SpellEntry s = wizardSpell();
        s.general = {"First.", "Second."};
        s.range = {"30'"};
        s.duration = {"1 round"};
        s.castingTime = {"1 action"};
        s.save = {"Will"};
        // No rows are needed, because the page takes only the description of each table.
        s.corruption = {bands(6, {})};
        s.misfire = {bands(4, {})};
        s.corruption[0].description = "Soot.";
        s.misfire[0].description = "Sparks.";
        s.manifestation = {"A glow."};
        // Range, duration, casting time and save share one block of lines, while the other parts
        // are set apart by blank lines. The string is compared whole, so the order and the closing
        // blank line count too.
        QCOMPARE(SpellCheck::infoPage(s), QString("Ember Net\n\nFirst.\n\nSecond.\n\nRange: 30'\nDuration: "
                                                  "1 round\nCasting Time: 1 action\n"
                                                  "Save: Will\n\nCorruption: Soot.\n\nMisfire: "
                                                  "Sparks.\n\nManifestation: A glow.\n\n"));
        // A cleric's page leaves out what only wizards suffer.
        s.type = "cleric";
        QVERIFY(!SpellCheck::infoPage(s).contains("Corruption:"));
        // A field without content leaves out its label as well, so a spell with nothing but a name
        // gives the name and a blank line.
        SpellEntry bare;
        bare.name = "Nothing Known";
        QCOMPARE(SpellCheck::infoPage(bare), QString("Nothing Known\n\n"));
    }

    // --- failure rules ---
    void flags_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("flags");
        // Every rule at the edges of its bands, down to luck -4 on a 1 and up to
        // luck +4 on a 6.
        const QList<std::tuple<int, QList<std::pair<int, QString>>>> table{
            {1, {{-3, "CMP"}, {0, "CMP"}, {1, "C"}, {2, "P"}, {3, "M"}, {10, "M"}}},
            {2, {{-3, "CMP"}, {0, "CMP"}, {1, "C"}, {2, "C"}, {3, "P"}, {4, "M"}, {10, "M"}}},
            {3, {{0, "CMP"}, {1, "C"}, {3, "C"}, {4, "P"}, {5, "M"}, {10, "M"}}},
            {4, {{0, "CMP"}, {1, "C"}, {4, "C"}, {5, "P"}, {6, "M"}, {10, "M"}}},
            {5, {{-3, "CP"}, {3, "CP"}, {4, "C"}, {5, "C"}, {6, "P"}, {10, "P"}}},
            {6, {{-3, "C"}, {1, "C"}, {2, "M"}, {10, "M"}}},
            {7, {{-3, "CM"}, {0, "CM"}, {1, "C"}, {2, "M"}, {10, "M"}}},
            {8, {{0, "CM"}, {1, "C"}, {2, "C"}, {3, "M"}, {10, "M"}}},
            {9, {{0, "CMP"}, {1, "C"}, {2, "C"}, {3, "M"}, {10, "M"}}},
            {10, {{-3, "CP"}, {0, "CP"}, {1, "C"}, {4, "C"}, {5, "P"}, {10, "P"}}},
            {11, {{-3, "M"}, {10, "M"}}},
            {12, {{-3, "CM"}, {10, "CM"}}},
            {13, {{-3, "CP"}, {10, "CP"}}},
            {0, {{1, ""}, {6, ""}}},
        };
        // Every pair becomes a row of its own, named by rule and v, so a failing edge can be read
        // off the report.
        for (const auto &[rule, cases] : table)
            for (const auto &[v, flags] : cases)
                QTest::addRow("rule %d, v %d", rule, v) << rule << v << flags;
    }
    void flags()
    {
        QFETCH(int, rule);
        QFETCH(int, v);
        QFETCH(QString, flags);
        const Flags f = SpellFailure::flagsFor(rule, v);
        // The letters are added in the fixed order C, M, P. The expected strings must keep that
        // order, as "PC" would not equal "CP" even with the right flags.
        QString got;
        if (f.corruption)
            got += 'C';
        if (f.misfire)
            got += 'M';
        if (f.patron)
            got += 'P';
        QCOMPARE(got, flags);
    }

    void packagedFailureTexts()
    {
        const std::optional<SpellFailure::Recognition> known = SpellFailure::Recognition::load();
        QVERIFY(known);
        // This number is tied to the grouping at the end of the test, whose counts also add up to
        // 18. A text added to the packaged list changes both.
        QCOMPARE(known->size(), 18);
        // Each wizard spell's natural-1 row must be one of them, exactly.
        const std::optional<QByteArray> xml = TableFile::read(SpellFile::fileName());
        QVERIFY(xml);
        // Counts distinct texts for each rule and not spells, since several spells may share one
        // failure text; the list of texts already seen keeps a repeat from being counted.
        QMap<int, int> perRule;
        QStringList seen;
        for (int level = 1; level <= 5; ++level) {
            const QStringList names = *SpellFile::names(*xml, QStringLiteral("w%1").arg(level));
            QVERIFY(!names.isEmpty());
            for (const QString &name : names) {
                const SpellEntry s = SpellFile::find(*xml, name)->spell;
                // The first row has to end at 1. A wider row would place the failure text under
                // totals that are not a natural 1.
                QVERIFY2(!s.rows.isEmpty() && s.rows.first().high == 1, qPrintable(name));
                const int rule = known->ruleOf(s.rows.first().text);
                // ruleOf() answers 0 for a text it does not know, and such a spell would show the
                // notice for unrecognised texts instead of a failure.
                QVERIFY2(rule > 0, qPrintable(name + ": " + s.rows.first().text));
                if (!seen.contains(s.rows.first().text)) {
                    seen << s.rows.first().text;
                    ++perRule[rule];
                }
                // Without these tables a failure could only say that the spell lists no misfire or
                // no corruption.
                QVERIFY2(!s.misfire.isEmpty() && !s.corruption.isEmpty(), qPrintable(name));
            }
        }
        // Since the counts add up to the number of known texts, each known text must also be used
        // by some packaged spell; one that no spell carries would leave its rule short.
        const QMap<int, int> grouping{{1, 2}, {2, 3}, {3, 1},  {4, 1},  {5, 1},  {6, 1}, {7, 1},
                                      {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 2}, {13, 2}};
        QCOMPARE(perRule, grouping);
    }

    void recognitionIsExact()
    {
        const std::optional<SpellFailure::Recognition> known = SpellFailure::Recognition::load();
        QVERIFY(known);
        const QString text = "Lost. The spell misfires.";
        QCOMPARE(known->ruleOf(text), 11);
        // One space more, another case or a missing last character is enough to lose the match,
        // and so is the opening sentence by itself.
        for (const QString &near : {text + " ", " " + text, text.toLower(), text.chopped(1), QString("Lost.")})
            QCOMPARE(known->ruleOf(near), 0);
        // The rule before the cut is complete, but unfinished XML yields no recognition at all
        // rather than a partial one.
        QVERIFY(!SpellFailure::Recognition::fromXml("<xml><failures><failure><rule>1</rule>"));
    }

    void textsOfRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter up") << "the caster glows"
                                         << "The caster glows";
        // Everything is lowered before the first letter is raised, so names written in capitals
        // within a row lose them as well.
        QTest::newRow("capitals lowered") << "THE Caster GLOWS"
                                          << "The caster glows";
        // The semicolon is dropped with nothing put in its place, and later ones stay. A doubled
        // one therefore leaves one behind, as in the "SMOKE;; AND ASH" row of wizardResolution().
        QTest::newRow("first semicolon only") << "ash; soot; smoke"
                                              << "Ash soot; smoke";
        QTest::newRow("empty") << ""
                               << "";
    }
    void textsOfRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, shown);
        QCOMPARE(SpellFailure::rowText(row), shown);
    }

    void rolls_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("sidesOrLevel");
        QTest::addColumn<int>("corruption");
        QTest::addColumn<int>("root");
        // Luck works in opposite directions: the corruption row is face minus luck, 4-2=2, and the
        // root row is face plus luck minus level, 4+2-1=5.
        QTest::newRow("good luck picks a lower row, a higher root") << 4 << 2 << 1 << 2 << 5;
        QTest::newRow("bad luck picks a higher row") << 4 << -2 << 1 << 6 << 1;
        QTest::newRow("held at 1") << 2 << 4 << 1 << 1 << 5;
        // 6+4=10 is held at the die's 6, and 6-4-6=-4 is held at 1.
        QTest::newRow("held at the die") << 6 << -4 << 6 << 6 << 1;
        // Even the highest face gives 10-4-5=1, so no throw can do better at this level and luck.
        QTest::newRow("level 5, luck -4 always root 1") << 10 << -4 << 5 << 6 << 1;
        QTest::newRow("level 1, luck +4 at least 4") << 1 << 4 << 1 << 1 << 4;
        // 10+4-1=13 is held at 10, the last row of a root table.
        QTest::newRow("root held at 10") << 10 << 4 << 1 << 6 << 10;
    }
    void rolls()
    {
        QFETCH(int, face);
        QFETCH(int, luck);
        QFETCH(int, sidesOrLevel);
        QFETCH(int, corruption);
        QFETCH(int, root);
        // The corruption die is fixed at six sides here. The column sidesOrLevel reaches
        // rootRoll() alone, as the level.
        QCOMPARE(SpellFailure::corruptionRoll(face, luck, 6), corruption);
        QCOMPARE(SpellFailure::rootRoll(face, luck, sidesOrLevel), root);
    }

    // One resolution for each result text, with the dice each asks for in their
    // order.
    void wizardResolution_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("luck");
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("sides");
        // The draws come as d6 for the rule, d4 for the misfire, d6 for the corruption and d10 for
        // the root. The first gives v=3-4=-1, which is all three under rule 1. Misfire 4 is the
        // sparks row, corruption is 2+4=6, a major one, and the root is 9-4-1=4, hence "Major 4".
        QTest::newRow("all three") << 1 << -4 << QList<int>{3, 4, 2, 9}
                                   << QString("Lost spell! Misfire AND Corruption AND Patron "
                                              "Taint!\n\nMisfire: Sparks fly everywhere\n\n"
                                              "Corruption: (Major)\nMajor 4")
                                   << QList<int>{6, 4, 6, 10};
        // The d10 is drawn although "eyes of coal" names no degree and the 7 goes unused. Leaving
        // out that draw would shift every later face of a scripted sequence.
        QTest::newRow("misfire and corruption") << 12 << 0 << QList<int>{3, 1, 3, 7}
                                                << QString("Lost spell! Misfire AND Corruption!\n\nMisfire: Smoke; and "
                                                           "ash\n\nCorruption: Eyes of coal")
                                                << QList<int>{6, 4, 6, 10};
        // Without a misfire no d4 is asked for. Corruption is 2-1=1, a minor one, and the root is
        // 3+1-1=3.
        QTest::newRow("corruption and taint") << 13 << 1 << QList<int>{2, 2, 3}
                                              << QString("Lost spell! Corruption AND Patron Taint!\n\nCorruption: "
                                                         "(Minor)\nMinor 3")
                                              << QList<int>{6, 6, 10};
        // The 4 is read as thrown. If luck were taken off as it is for corruption, the roll would
        // drop to the smoke row.
        QTest::newRow("misfire ignores luck")
            << 11 << 4 << QList<int>{6, 4} << QString("Lost spell and Misfire!\n\nMisfire: Sparks fly everywhere")
            << QList<int>{6, 4};
        QTest::newRow("corruption") << 6 << -2 << QList<int>{2, 1, 1}
                                    << QString("Lost spell and Corruption!\n\nCorruption: Eyes of coal")
                                    << QList<int>{6, 6, 10};
        // Taint alone still rolls a corruption, which the text offers to a caster without a
        // patron. The root is 10+0-1=9.
        QTest::newRow("patron taint") << 5 << 0 << QList<int>{6, 1, 10}
                                      << QString("Lost spell and Patron Taint!\n(Or corruption if no "
                                                 "patron)\n\nCorruption: (Minor)\nMinor 9")
                                      << QList<int>{6, 6, 10};
        // The d6 for the rule is drawn before the text is found to be unknown, so one die is used
        // up.
        QTest::newRow("unknown text") << 0 << 0 << QList<int>{4} << SpellFailure::unrecognisedNotice() << QList<int>{6};
    }
    void wizardResolution()
    {
        QFETCH(int, rule);
        QFETCH(int, luck);
        QFETCH(QList<int>, faces);
        QFETCH(QString, text);
        QFETCH(QList<int>, sides);
        SpellFailure::WizardSpell spell;
        // The level is taken off the root roll, so the root rows expected in the table hold for
        // level 1 only.
        spell.level = 1;
        spell.misfire = bands(4, {{1, 2, "SMOKE;; AND ASH"}, {3, 4, "sparks fly EVERYWHERE"}});
        // Rows 1-2 name a minor degree in capitals, 5-6 a major one (the first
        // degree named wins).
        spell.corruption =
            bands(6, {{1, 2, "MINOR corruption; or major"}, {3, 4, "eyes of coal"}, {5, 6, "a Major; corruption"}});
        Dice dice{faces, {}};
        QCOMPARE(SpellFailure::resolveWizard(rule, luck, spell, rootTables(), dice.draw()), text);
        QList<int> asked;
        // Each request is kept as a pair of lowest and highest face, and the highest alone tells
        // the die.
        for (const auto &range : dice.asked)
            asked << range.second;
        QCOMPARE(asked, sides);
        // Together with the ranges compared above, this shows that each scripted face was used and
        // none was left over.
        QVERIFY(dice.faces.isEmpty());
    }

    void missingTablesAreTold()
    {
        SpellFailure::WizardSpell spell;
        spell.level = 3;
        Dice dice{{1}, {}};
        // Rule 12 needs both tables; neither exists, so nothing more is drawn.
        QCOMPARE(SpellFailure::resolveWizard(12, 0, spell, {}, dice.draw()),
                 QString("Lost spell! Misfire AND Corruption!\n\nMisfire: (this "
                         "spell lists no misfire)\n\n"
                         "Corruption: (this spell lists no corruption)"));
        // The rows stop at 2 on a six-sided table, so the rolls of 5 and 6 fall outside them. The
        // text then names the roll, and no root follows, which is why three faces are enough.
        spell.misfire = bands(6, {{1, 2, "a"}});
        spell.corruption = bands(6, {{1, 2, "minor"}});
        Dice gaps{{1, 5, 6}, {}};
        QCOMPARE(SpellFailure::resolveWizard(12, 0, spell, {}, gaps.draw()),
                 QString("Lost spell! Misfire AND Corruption!\n\nMisfire: (no "
                         "misfire is listed for a roll of 5)\n\n"
                         "Corruption: (no corruption is listed for a roll of 6)"));
        // A root table without the row keeps the spell's own text.
        Dice noRoot{{1, 3, 1, 4}, {}};
        // The rows now cover the whole die, so misfire and corruption are found. The root roll is
        // 4+0-3=1, but there are no root tables to look in.
        spell.misfire = bands(6, {{1, 6, "a"}});
        spell.corruption = bands(6, {{1, 6, "minor"}});
        QCOMPARE(SpellFailure::resolveWizard(12, 0, spell, {}, noRoot.draw()),
                 QString("Lost spell! Misfire AND Corruption!\n\nMisfire: "
                         "A\n\nCorruption: Minor"));
    }

    void disapproval_data()
    {
        QTest::addColumn<int>("dice");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("face"); // every die shows it
        QTest::addColumn<int>("roll");
        // The sum is 0 and is raised to 1, the first row of the disapproval table.
        QTest::newRow("no dice, held at 1") << 0 << 0 << 0 << 1 << 1;
        // Luck is taken off and the other modifiers are added: 0+2+3=5.
        QTest::newRow("no dice with other modifiers") << 0 << -2 << 3 << 1 << 5;
        // 4-4-5=-5 is held at 1.
        QTest::newRow("one die, good luck, bad mods") << 1 << 4 << -5 << 4 << 1;
        QTest::newRow("one die, bad luck") << 1 << -4 << 5 << 3 << 12;
        // Thirty ones give 30-4-5=21, which is held at 20, the last row.
        QTest::newRow("thirty dice held at 20") << 30 << 4 << -5 << 1 << 20;
        QTest::newRow("five dice") << 5 << 1 << 0 << 2 << 9;
    }
    void disapproval()
    {
        QFETCH(int, dice);
        QFETCH(int, luck);
        QFETCH(int, other);
        QFETCH(int, face);
        QFETCH(int, roll);
        // The round brackets matter: they make a list of as many equal faces as there are dice,
        // while braces would make a list of the two numbers.
        Dice d{QList<int>(dice, face), {}};
        QCOMPARE(SpellFailure::disapprovalRoll(dice, luck, other, d.draw()), roll);
        // Every die is a d4 and there is one request for each, so zero dice must ask for nothing.
        QCOMPARE(d.asked, (QList<QPair<int, int>>(dice, {1, 4})));
        QCOMPARE(SpellFailure::disapprovalText(roll, rootTables()), QString("disfavour %1").arg(roll));
    }

    void disapprovalTakesTheLastRowAndToldWhenMissing()
    {
        SpellFailure::RootTables roots;
        // Two rows share the value 1 and the later one counts, so the search must not stop at the
        // first match.
        roots["Deity Disapproval"] = {{1, "frown"}, {1, "scowl"}};
        QCOMPARE(SpellFailure::disapprovalText(1, roots), QString("scowl"));
        QCOMPARE(SpellFailure::disapprovalText(2, roots), QString("(no deity disapproval is listed for a roll of 2)"));
    }

    // --- reading the file ---
    // The file as the app writes it is read by its tags; one with a comment (or any
    // other form) is parsed whole. Both must read alike.
    void listsOfCodes_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("names");
        for (const auto &[form, xml] : forms()) {
            // The names keep the order of the file. Salt & Iron is missing although its first
            // level is 1, because a later level replaces it.
            QTest::addRow("%s, w1", form) << xml << "w1" << QStringList{"Ember Net", "Ash Wind"};
            QTest::addRow("%s, w2", form) << xml << "w2" << QStringList{"Glass Step"};
            QTest::addRow("%s, c1", form) << xml << "c1" << QStringList{"Mend Bone"};
            // Lists look at each spell element by itself, so Ember Net stands in both w1 and c3.
            // SpellFile::find() instead joins the elements of one name.
            QTest::addRow("%s, c3", form) << xml << "c3" << QStringList{"Ember Net"};
            QTest::addRow("%s, w4: the last level counts, entities read", form)
                << xml << "w4" << QStringList{"Salt & Iron"};
            QTest::addRow("%s, t/u", form) << xml << "t/u" << QStringList{"Turn Unholy"};
            QTest::addRow("%s, w5 empty", form) << xml << "w5" << QStringList{};
            QTest::addRow("%s, favourites are the caller's", form) << xml << "**" << QStringList{};
            // An unknown code gives an empty list and not a failure; no value at all is kept for a
            // file that cannot be read.
            QTest::addRow("%s, unknown code", form) << xml << "x9" << QStringList{};
        }
    }
    void listsOfCodes()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, code);
        QFETCH(QStringList, names);
        const std::optional<QStringList> got = SpellFile::names(xml, code);
        QVERIFY(got);
        QCOMPARE(*got, names);
    }

    void spellsOfOneNameReadTogether_data()
    {
        QTest::addColumn<QByteArray>("xml");
        for (const auto &[form, xml] : forms())
            QTest::newRow(form) << xml;
    }
    void spellsOfOneNameReadTogether()
    {
        QFETCH(QByteArray, xml);
        QCOMPARE(SpellFile::find(xml, "Salt & Iron")->spell.level, QString("4"));
        const std::optional<SpellDocument> doc = SpellFile::find(xml, "Ember Net");
        QVERIFY(doc && doc->spell.found);
        const SpellEntry &s = doc->spell;
        QCOMPARE(s.type, QString("cleric")); // the last one
        QCOMPARE(s.level, QString("3"));
        // Texts and rows of both elements are collected in the order of the file, while type and
        // level hold one value and take the last.
        QCOMPARE(s.general, (QStringList{"One.", "Two."}));
        QCOMPARE(s.range, QStringList{"30'"});
        QCOMPARE(s.corruption.size(), 1);
        QCOMPARE(s.corruption[0].diceType, 4);
        QCOMPARE(s.corruption[0].rows.size(), 1);
        QCOMPARE(s.corruption[0].rows[0].description, QString("soot"));
        // Two rows come from the first element and one from the second, which is appended at index
        // 2 even though its range 5-6 lies within 2-99.
        QCOMPARE(s.rows.size(), 3);
        QCOMPARE(s.rows[1].high, 99);
        QCOMPARE(s.rows[2].text, QString("more"));
        // The root tables come along with the spell, and both rows for the value 1 are kept;
        // disapprovalText() does the choosing between them.
        QCOMPARE(doc->roots.value("Deity Disapproval").size(), 2);
        // A part of a name does not match. The document is still returned with found unset, which
        // sets a missing spell apart from an unreadable file.
        const std::optional<SpellDocument> none = SpellFile::find(xml, "Ember");
        QVERIFY(none && !none->spell.found && none->spell.rows.isEmpty());
    }

    // A spell is found by its name as the reader gives it: spaces around it trimmed,
    // entities decoded, letters beyond ASCII as they are, case and every other
    // letter counted.
    void spellsFoundByTheirReadName_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // The first name sits between a line break and a tab, so finding it depends on trimming
        // every kind of white space and not just blanks.
        const QByteArray named = R"(<?xml version="1.0"?>
<data><spells>
<spell><spellName>
  Ash Wind	</spellName><type>wizard</type><level>1</level></spell>
<spell><spellName>Über Frost</spellName><type>wizard</type><level>1</level></spell>
<spell><spellName>&#x201C;Ember&#x201D;</spellName><type>wizard</type><level>1</level></spell>
<spell><spellName>Ashen Veil </spellName><type>wizard</type><level>1</level></spell>
<spell><spellName></spellName><type>wizard</type><level>1</level></spell>
</spells></data>)";
        QByteArray commented = named;
        commented.replace("<spells>", "<spells><!-- hand edited -->");
        for (const auto &[form, xml] : {std::pair{"as written", named}, std::pair{"with a comment", commented}}) {
            QTest::addRow("%s, spaces around", form) << xml << "Ash Wind" << true;
            QTest::addRow("%s, a prefix", form) << xml << "Ash" << false;
            QTest::addRow("%s, other case", form) << xml << "ash wind" << false;
            QTest::addRow("%s, beyond ASCII", form) << xml << QString::fromUtf8("Über Frost") << true;
            QTest::addRow("%s, beyond ASCII, other letter", form) << xml << "Uber Frost" << false;
            // The file spells the quotation marks as numeric references, and the search uses the
            // characters themselves, so the references must be decoded before names are compared.
            QTest::addRow("%s, character references", form) << xml << QString::fromUtf8("\u201CEmber\u201D") << true;
            QTest::addRow("%s, a no-break space is trimmed", form) << xml << "Ashen Veil" << true;
            QTest::addRow("%s, an empty name", form) << xml << "" << true;
        }
    }
    void spellsFoundByTheirReadName()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, name);
        QFETCH(bool, found);
        const std::optional<SpellDocument> doc = SpellFile::find(xml, name);
        QVERIFY(doc);
        QCOMPARE(doc->spell.found, found);
    }

    // A file that does not parse gives nothing. Where only one spell's markup is
    // broken, the lists may still be read, but that spell is not.
    void brokenFileGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("listsToo");
        const QByteArray whole(spellFixture);
        QTest::newRow("cut short") << whole.left(600) << true;
        // All spells are whole in this case, but the tables after them are cut. The spell is
        // refused anyway, because its document also carries those tables.
        QTest::newRow("cut in the root tables") << whole.left(whole.size() - 40) << true;
        // Dropping one closing tag leaves Glass Step nested inside the spell before it, so it must
        // not be taken for a spell of its own.
        QTest::newRow("a spell not closed")
            << QByteArray(whole).replace("</spell>\n<spell><spellName>Glass", "<spell><spellName>Glass") << true;
        // The mismatched tag lies inside Glass Step alone. A list may or may not be given here, so
        // the second column is false and names() is left unchecked.
        QTest::newRow("broken markup in a spell")
            << QByteArray(whole).replace("<level>2</level>", "<level>2</levl>") << false;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void brokenFileGivesNothing()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, listsToo);
        // Glass Step is the spell asked for because the damaged markup in the last cases touches
        // it; another name could miss the effect.
        QVERIFY(!SpellFile::find(xml, "Glass Step"));
        if (listsToo)
            QVERIFY(!SpellFile::names(xml, "w1"));
    }
};

// Runs the slots under a core application, without a window system. The moc output is included
// after the class because Q_OBJECT stands in a source file and the generated code needs the full
// class definition.
QTEST_GUILESS_MAIN(TestSpellRules)
#include "tst_spellrules.moc"
