/*
 * Runs BattleRules through its text formats and its arithmetic: foe and party lines are parsed,
 * initiative rolled, fighters sorted, fields edited and changed hit points written back into the
 * party lines. Most tests come as a pair, a _data slot that fills a table and a slot of the same
 * name that Qt Test runs once for each row. Where a test rolls, a ScriptedRandom is set up before
 * the call, so the expected initiative is an exact sum. Parsed fighters are compared as the flat
 * strings describe() makes, which also tell an integer initiative from a text one.
 */
#include "classes/dice/BattleRules.h"
#include "support/Combatants.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

#include <optional>

namespace {

// "name|initMod|init|hp|hpMax", the initiative as "#n" when it is the integer
// marker and as the text itself otherwise; a missing text shows as "~".
QString describe(const Combatant &c)
{
    // The type decides, not the value: a text "-99" prints as -99 and an integer -99 as #-99. A
    // total that happens to be -99 thus stays distinct from the marker of a fighter who never
    // rolls.
    const QString init =
        c.init.typeId() == QMetaType::QString ? c.init.toString() : QStringLiteral("#") + c.init.toString();
    // Null and empty differ here, although QString's == calls them equal. The foe line "Ghost,1,"
    // has an empty hit point field and ends in "||", while the party line "Cat" has no such field
    // and ends in "|~|~".
    auto text = [](const QString &s) { return s.isNull() ? QStringLiteral("~") : s; };
    return QStringList{text(c.name), QString::number(c.initMod), init, text(c.hp), text(c.hpMax)}.join(u'|');
}

// Keeps the order of the list, so comparing two results checks the order of the fighters as well
// as their fields.
QStringList describe(const CombatantList &list)
{
    QStringList out;
    for (const CombatantRef &c : list)
        out << describe(*c);
    return out;
}

} // namespace

// Holds no state between tests: each slot builds its own random source, texts and fighters, so the
// slots can run alone or in any order.
class TestBattleRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row scripts the d20 rolls the line takes (one per valid line).
    void foeLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("rolls");
        QTest::addColumn<QStringList>("foes");
        // Blanks around the fields are trimmed, and the roll plus the bonus gives the initiative:
        // 10 + 2 = 12.
        QTest::newRow("three fields: hit points as max")
            << " Goblin , 2 , 5 " << QList<int>{10} << QStringList{"Goblin|2|12|5|5"};
        QTest::newRow("four fields") << "Ogre,-1,20,25" << QList<int>{4} << QStringList{"Ogre|-1|3|20|25"};
        // A count above 1 numbers the names from 1. The line still rolls once, so both ogres share
        // the initiative 1 + 0 = 1.
        QTest::newRow("max empty") << "Ogre,0,20,,2" << QList<int>{1}
                                   << QStringList{"Ogre 1|0|1|20|20", "Ogre 2|0|1|20|20"};
        QTest::newRow("max blank") << "Ogre,0,20,  " << QList<int>{1} << QStringList{"Ogre|0|1|20|20"};
        // Zero is judged as a number, not as the text "0": "0.0" also falls back to the hit
        // points, 20.
        QTest::newRow("max zero") << "Ogre,0,20,0.0" << QList<int>{1} << QStringList{"Ogre|0|1|20|20"};
        QTest::newRow("max not validated") << "Ogre,0,20, lots " << QList<int>{1} << QStringList{"Ogre|0|1|20|lots"};
        QTest::newRow("count 5") << "Rat,1,2,2,5" << QList<int>{7}
                                 << QStringList{"Rat 1|1|8|2|2", "Rat 2|1|8|2|2", "Rat 3|1|8|2|2", "Rat 4|1|8|2|2",
                                                "Rat 5|1|8|2|2"};
        // A fraction in the count adds one more foe, so 2.5 gives three.
        QTest::newRow("count 2.5 gives three")
            << "Rat,0,2,2,2.5" << QList<int>{3} << QStringList{"Rat 1|0|3|2|2", "Rat 2|0|3|2|2", "Rat 3|0|3|2|2"};
        QTest::newRow("count 1") << "Rat,0,2,2,1" << QList<int>{3} << QStringList{"Rat|0|3|2|2"};
        // A count of 0 does not remove the foe. Like 1 or a text that is no number, it gives a
        // single foe without a number after its name.
        QTest::newRow("count 0") << "Rat,0,2,2,0" << QList<int>{3} << QStringList{"Rat|0|3|2|2"};
        QTest::newRow("count no number") << "Rat,0,2,2,many" << QList<int>{3} << QStringList{"Rat|0|3|2|2"};
        // The count is read only when the line has exactly five fields. A sixth makes it one foe,
        // even though the fifth field says 5.
        QTest::newRow("count on six fields") << "Rat,0,2,2,5,x" << QList<int>{3} << QStringList{"Rat|0|3|2|2"};
        QTest::newRow("hex count") << "Rat,0,2,2,0x2" << QList<int>{3} << QStringList{"Rat 1|0|3|2|2", "Rat 2|0|3|2|2"};
        // The marker needs the field to be exactly "-99". It is then stored as an integer and no
        // roll is scripted, while the next row's leading blank makes it an ordinary bonus: 20 - 99
        // = -79.
        QTest::newRow("-99 exact never rolls")
            << "Statue,-99,40" << QList<int>{} << QStringList{"Statue|-99|#-99|40|40"};
        QTest::newRow("' -99' rolls") << "Statue, -99,40" << QList<int>{20} << QStringList{"Statue|-99|-79|40|40"};
        QTest::newRow("empty bonus is 0") << "Imp,,3" << QList<int>{5} << QStringList{"Imp|0|5|3|3"};
        QTest::newRow("blank bonus is 0") << "Imp,  ,3" << QList<int>{5} << QStringList{"Imp|0|5|3|3"};
        // The fraction is cut toward zero, not rounded: -1.7 becomes -1, and 5 - 1 = 4.
        QTest::newRow("fraction bonus truncated") << "Imp,-1.7,3" << QList<int>{5} << QStringList{"Imp|-1|4|3|3"};
        // An empty hit point field is accepted and kept empty, because the field exists. "Imp,1"
        // further down has no third field and gives no foe.
        QTest::newRow("empty hit points") << "Ghost,1," << QList<int>{5} << QStringList{"Ghost|1|6||"};
        // A name that reads as a number refuses the whole line, in hex too. Refused lines have no
        // roll scripted.
        QTest::newRow("name that is a number") << "12,1,3" << QList<int>{} << QStringList{};
        QTest::newRow("name in hex") << "0x1F,1,3" << QList<int>{} << QStringList{};
        QTest::newRow("empty name") << " ,1,3" << QList<int>{} << QStringList{};
        QTest::newRow("bonus missing") << "Imp" << QList<int>{} << QStringList{};
        QTest::newRow("hit points missing") << "Imp,1" << QList<int>{} << QStringList{};
        QTest::newRow("bonus no number") << "Imp,fast,3" << QList<int>{} << QStringList{};
        QTest::newRow("hit points no number") << "Imp,1,lots" << QList<int>{} << QStringList{};
        QTest::newRow("title line") << "#The Crypt" << QList<int>{} << QStringList{};
        QTest::newRow("blank line") << "" << QList<int>{} << QStringList{};
    }
    void foeLines()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, rolls);
        ScriptedRandom rnd;
        for (int r : rolls)
            rnd.pushRoll(1, 20, r);
        const QStringList foes = describe(BattleRules::parseFoeLines({line}, 20));
        QTEST(foes, "foes");
        // A line that rolled less often than its row says would leave rolls behind here.
        QCOMPARE(rnd.remaining(), 0);
        // Counted before anything is made, without rolling.
        QCOMPARE(BattleRules::countFoes({line}), foes.size());
    }

    // Feeds a whole text with three kinds of line end, a title and a line that is no foe. On a d6
    // the Troll gets 2 + 1 = 3 and the Horde 6 + 0 = 6.
    void foeTextKeepsValidLinesAndCapsCounts()
    {
        ScriptedRandom rnd;
        rnd.pushRolls(1, 6, {2, 6});
        const QString text = "#Bridge\r\nTroll,1,30\rnot a foe\nHorde,0,1,1,1000000000\n";
        const CombatantList foes = BattleRules::parseFoeText(text, 6);
        // One Troll plus the capped Horde. The count of 1000000000 must be cut before fighters are
        // made, or the parser would try to build them all.
        QCOMPARE(foes.size(), 1 + BattleRules::maxFoesPerLine);
        // countFoes has to apply the same cap and skip the same lines as the parser, so that a
        // caller can rely on the number beforehand.
        QCOMPARE(BattleRules::countFoes(BattleRules::textLines(text)), foes.size());
        QCOMPARE(describe(*foes.first()), QString("Troll|1|3|30|30"));
        QCOMPARE(describe(*foes.last()), QString("Horde 100|0|6|1|1"));
        QCOMPARE(rnd.remaining(), 0);
    }

    void partyCombatants_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("rolls");
        QTest::addColumn<QString>("member");
        QTest::newRow("four fields") << "Hero,2,8,10" << QList<int>{1} << "Hero|2|3|8|10";
        QTest::newRow("three fields: max is hp") << "Thief,1,6" << QList<int>{20} << "Thief|1|21|6|6";
        // Unlike foe lines, party lines keep the blanks in the name and hit points, and only the
        // numbers ignore them: 5 + 1 = 6.
        QTest::newRow("blanks kept in texts") << " Mage , 1 , 4 " << QList<int>{5} << " Mage |1|6| 4 | 4 ";
        QTest::newRow("-99 never rolls") << "Golem,-99,30,30" << QList<int>{} << "Golem|-99|#-99|30|30";
        // Here the marker is recognised with blanks around it, where a foe line would roll.
        QTest::newRow("' -99 ' never rolls") << "Golem, -99 ,30" << QList<int>{} << "Golem|-99|#-99|30|30";
        // A bonus that is no number counts as 0 and the member stays, while a foe line with such a
        // bonus is dropped.
        QTest::newRow("bonus no number") << "Elf,quick,5,5" << QList<int>{4} << "Elf|0|4|5|5";
        // Missing hit points stay null, shown as "~", so they can be told from a field that is
        // present but empty.
        QTest::newRow("two fields") << "Dog,3" << QList<int>{4} << "Dog|3|7|~|~";
        QTest::newRow("one field") << "Cat" << QList<int>{4} << "Cat|0|4|~|~";
        QTest::newRow("only blanks") << "   " << QList<int>{4} << "   |0|4|~|~";
    }
    void partyCombatants()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, rolls);
        ScriptedRandom rnd;
        for (int r : rolls)
            rnd.pushRoll(1, 20, r);
        const CombatantList members = BattleRules::partyCombatants({line}, 20);
        // Every row expects one member, even the line of blanks: party lines are not filtered the
        // way foe lines are.
        QCOMPARE(members.size(), 1);
        QTEST(describe(*members.first()), "member");
        QCOMPARE(rnd.remaining(), 0);
    }

    void initiativeDieZeroAlwaysRollsOne()
    {
        ScriptedRandom rnd{0.99};
        // A die of 0 sides still adds 1, so the result is 1 + 2 = 3, returned as text.
        QCOMPARE(BattleRules::rollInitiative(2, 0), QString("3"));
    }

    void partyTextRoundTrip()
    {
        const QStringList party{"Hero,1,8,8", "  ", "Wizard,1,8,4"};
        // Lines are joined by a bare "\r" with none after the last one.
        QCOMPARE(BattleRules::partyText(party), QString("Hero,1,8,8\r  \rWizard,1,8,4"));
        // Reading back drops empty lines, both the one between two "\r" and the one after the
        // last, but keeps a line of two blanks. An empty text gives an empty list, not a list with
        // one empty line.
        QCOMPARE(BattleRules::partyLinesFromText("Hero,1,8,8\r\r  \rWizard,1,8,4\r"),
                 QStringList({"Hero,1,8,8", "  ", "Wizard,1,8,4"}));
        QCOMPARE(BattleRules::partyLinesFromText(""), QStringList());
    }

    void titles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("no title") << "Rat,1,2\n" << QStringList{};
        QTest::newRow("titles in order") << "#Crypt\nRat,1,2\n\n#Tower\nImp,0,3\n" << QStringList{"Crypt", "Tower"};
        // Only the first slash and the first backslash are taken out; later ones stay.
        // extractBlock has to find titles in this shortened form too, as the last rows of
        // blocks_data show.
        QTest::newRow("first slash and backslash go") << "#A/B/C\\D\\E\n" << QStringList{"AB/CD\\E"};
        // A hash anywhere makes the line a title, and the line's first character is what gets cut,
        // here the "R".
        QTest::newRow("hash inside a line") << "Rat #2,1,2\n" << QStringList{"at #2,1,2"};
        QTest::newRow("crlf line ends") << "#Crypt\r\nRat,1,2\r\n\r\n#Tower\r\n" << QStringList{"Crypt", "Tower"};
    }
    void titles()
    {
        QFETCH(QString, text);
        QTEST(BattleRules::parseTitles(text), "titles");
    }

    void blocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("lines");
        const QString two = "#Crypt\nRat,1,2\nBat,2,1\n\n#Tower\nImp,0,3\nOwl,1,1\n";
        QTest::newRow("first block") << two << "Crypt" << true << QStringList{"Rat,1,2", "Bat,2,1"};
        QTest::newRow("last block, final line end") << two << "Tower" << true << QStringList{"Imp,0,3", "Owl,1,1"};
        // chopped(1) takes off only the final "\n", so the last block has to end at the end of the
        // text as well as at a line end.
        QTest::newRow("last block, no final line end")
            << two.chopped(1) << "Tower" << true << QStringList{"Imp,0,3", "Owl,1,1"};
        // "Wolf" already matches the start of "#Wolf Den", which comes first, so that block is
        // returned and not the exact title below it.
        QTest::newRow("earlier occurrence wins") << "#Wolf Den\nWolf,1,5\n\n#Wolf\nCub,0,2\n"
                                                 << "Wolf" << true << QStringList{"Wolf,1,5"};
        // A title with nothing under it is found and gives an empty list. An unknown title gives
        // no value at all, and callers must keep the two apart.
        QTest::newRow("title on the last line") << "#Crypt\nRat,1,2\n\n#Empty\n"
                                                << "Empty" << true << QStringList{};
        QTest::newRow("title ends the text") << "Rat,1,2\n#Empty"
                                             << "Empty" << true << QStringList{};
        QTest::newRow("crlf blocks end at the blank line") << "#Crypt\r\nRat,1,2\r\n\r\n#Tower\r\nImp,0,3\r\n"
                                                           << "Crypt" << true << QStringList{"Rat,1,2"};
        QTest::newRow("title not in the text") << two << "Keep" << false << QStringList{};
        // Listed without their first "/" and "\\", such titles are found by their line.
        QTest::newRow("listed without its slash") << "#Crypt\nRat,1,2\n\n#Hall/West\nImp,0,3\n"
                                                  << "HallWest" << true << QStringList{"Imp,0,3"};
        QTest::newRow("listed without slash and backslash") << "#Gate\\North\r\nOrc,1,6\r\n\r\n#A/B/C\r\nBat,0,1\r\n"
                                                            << "AB/C" << true << QStringList{"Bat,0,1"};
        QTest::newRow("cleaned title ends the text") << "Rat,1,2\n#Up/Stairs"
                                                     << "UpStairs" << true << QStringList{};
    }
    void blocks()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, found);
        const std::optional<QStringList> block = BattleRules::extractBlock(text, title);
        QCOMPARE(block.has_value(), found);
        // The lines column is compared only for a block that was found; dereferencing an empty
        // optional would be undefined.
        if (block)
            QTEST(*block, "lines");
    }

    void sortByInit_data()
    {
        QTest::addColumn<QVariantList>("inits");
        QTest::addColumn<QList<int>>("order"); // indexes of the input, highest first
        // Compared as texts, "9" would come before "12". As numbers the order is 12, 9, 0, -3,
        // which is the input indexes 1, 0, 3, 2.
        QTest::newRow("as numbers, not texts") << QVariantList{"9", "12", "-3", "0"} << QList<int>{1, 0, 3, 2};
        QTest::newRow("marker last") << QVariantList{-99, "2", "-98"} << QList<int>{1, 2, 0};
        // The text "-99" is a number like any other and goes ahead of the unreadable ones. Those
        // keep their input order: 0, 2, 4.
        QTest::newRow("unreadable after every number")
            << QVariantList{"fast", "-99", QVariant(), "5", "x"} << QList<int>{3, 1, 0, 2, 4};
        QTest::newRow("empty reads as 0") << QVariantList{"", "1", "-1"} << QList<int>{1, 0, 2};
    }
    void sortByInit()
    {
        QFETCH(QVariantList, inits);
        QFETCH(QList<int>, order);
        CombatantList list;
        // The name carries the input index, so the sorted names can be read back as the order.
        for (int i = 0; i < inits.size(); ++i)
            list << combatant(QString::number(i), 0, inits.at(i), "1", "1");
        BattleRules::sortByInit(list);
        QList<int> got;
        for (const CombatantRef &c : list)
            got << c->name.toInt();
        QCOMPARE(got, order);
    }

    void equalInitiativesAllStay()
    {
        CombatantList list;
        // Alternates the text "7" with the integer 7, so that equal values of both types meet in
        // the sort.
        for (int i = 0; i < 50; ++i)
            list << combatant(QString::number(i), 0, i % 2 ? QVariant("7") : QVariant(7), "1", "1");
        list << combatant("top", 0, "8", "1", "1");
        BattleRules::sortByInit(list);
        QCOMPARE(list.first()->name, QString("top"));
        QSet<QString> names;
        for (const CombatantRef &c : list)
            names << c->name;
        // The 50 equal fighters and "top" make 51 distinct names. A sort that merged equal
        // initiatives would leave fewer.
        QCOMPARE(names.size(), 51);
    }

    void fighterFields_data()
    {
        QTest::addColumn<int>("initMod");
        QTest::addColumn<QVariant>("init");
        QTest::addColumn<QString>("hpField");
        QTest::addColumn<QString>("initField");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<QString>("newInit");
        QTest::newRow("up: fields taken") << 2 << QVariant("14") << "7"
                                          << "15"
                                          << "7"
                                          << "15";
        // At 0 hit points or less the initiative field is ignored. The new initiative is the bonus
        // if that is negative, otherwise 0: -2 here, and 0 for the bonus of 3 in the next row.
        QTest::newRow("down, negative bonus") << -2 << QVariant("14") << "-25"
                                              << "15"
                                              << "-25"
                                              << "-2";
        QTest::newRow("down, positive bonus") << 3 << QVariant("14") << "0"
                                              << "15"
                                              << "0"
                                              << "0";
        QTest::newRow("never rolls, up") << -99 << QVariant(-99) << "5"
                                         << "-99"
                                         << "5"
                                         << "-99";
        QTest::newRow("never rolls, down") << -99 << QVariant(-99) << "0"
                                           << "-99"
                                           << "0"
                                           << "-99";
        // An empty hit point field becomes "0", which counts as down, so the bonus of 1 gives
        // initiative 0.
        QTest::newRow("empty fields") << 1 << QVariant("9") << ""
                                      << ""
                                      << "0"
                                      << "0";
        QTest::newRow("hit points no number is down") << -1 << QVariant("9") << "abc"
                                                      << "9"
                                                      << "abc"
                                                      << "-1";
        // Read as a 32-bit integer this value would not fit and the fighter could pass for down,
        // with initiative -1. It must count as up and keep its text.
        QTest::newRow("past 32 bits is up") << -1 << QVariant("9") << "3000000000"
                                            << "12"
                                            << "3000000000"
                                            << "12";
        QTest::newRow("empty initiative, up") << 1 << QVariant("9") << "4"
                                              << ""
                                              << "4"
                                              << "0";
    }
    void fighterFields()
    {
        QFETCH(int, initMod);
        QFETCH(QVariant, init);
        QFETCH(QString, hpField);
        QFETCH(QString, initField);
        CombatantRef c = combatant("Hero", initMod, init, "5", "8");
        BattleRules::applyFighterFields(*c, hpField, initField);
        QTEST(c->hp, "hp");
        // The result is a text even when the fighter came in with the integer marker -99.
        QCOMPARE(c->init.typeId(), int(QMetaType::QString));
        QTEST(c->init.toString(), "newInit");
    }

    void syncParty_data()
    {
        QTest::addColumn<QStringList>("party");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<QString>("hpMax");
        QTest::addColumn<QStringList>("synced");
        // The line is found by name and maximum, and its hit points are replaced. The fighter in
        // syncParty() always has bonus 1, which is why changed lines show a 1.
        QTest::newRow("member written back") << QStringList{"Hero,1,8,8", "Thief,2,6,6"} << "Hero"
                                             << "3"
                                             << "8" << QStringList{"Hero,1,3,8", "Thief,2,6,6"};
        // A line of three fields has its hit points as maximum, so it matches 8 and gains the
        // fourth field when written.
        QTest::newRow("three-field member") << QStringList{"Hero,1,8"} << "Hero"
                                            << "-4"
                                            << "8" << QStringList{"Hero,1,-4,8"};
        QTest::newRow("blanks match and go") << QStringList{"Hero, 1 ,8 , 8"} << "Hero"
                                             << "2"
                                             << " 8" << QStringList{"Hero,1,2,8"};
        // The maximum 9 is not 8, so Hero's hit points stay, yet lines with three or more fields
        // are still rewritten: +1.5 becomes 1, 0x2 becomes 2, a missing maximum is added and extra
        // fields go. Shorter lines stay as they are.
        QTest::newRow("other max: normal form only")
            << QStringList{"Hero, +1.5 , 8 ,9,extra", "Thief,0x2,6", "Dog,3", "Cat"} << "Hero"
            << "2"
            << "8" << QStringList{"Hero,1, 8 ,9", "Thief,2,6,6", "Dog,3", "Cat"};
        // The bonus is no part of the match: the line's 0 is overwritten by the fighter's 1.
        QTest::newRow("foe matching a member") << QStringList{"Ogre,0,20,20"} << "Ogre"
                                               << "11"
                                               << "20" << QStringList{"Ogre,1,11,20"};
        QTest::newRow("two lines alike") << QStringList{"Twin,1,5,5", "Twin,1,5,5"} << "Twin"
                                         << "1"
                                         << "5" << QStringList{"Twin,1,1,5", "Twin,1,1,5"};
        QTest::newRow("hit points past 32 bits held") << QStringList{"Giant,0,9,9"} << "Giant"
                                                      << "3000000000"
                                                      << "9" << QStringList{"Giant,1,2147483647,9"};
        // The null maximum matches the line's missing one, and both hit point fields are written
        // as 0.
        QTest::newRow("short line, no hit points") << QStringList{"Dog,3"} << "Dog"
                                                   << "0" << QString() << QStringList{"Dog,1,0,0"};
    }
    void syncParty()
    {
        QFETCH(QStringList, party);
        QFETCH(QString, name);
        QFETCH(QString, hp);
        QFETCH(QString, hpMax);
        CombatantRef c = combatant(name, 1, "5", hp, hpMax);
        QTEST(BattleRules::syncParty(party, *c), "synced");
    }

    void fieldSteps_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::newRow("keypad -30") << "5" << -30 << "-25";
        QTest::newRow("+1 on -99") << "-99" << 1 << "-98";
        QTest::newRow("empty") << "" << 23 << "23";
        QTest::newRow("no number counts 0") << "abc" << -1 << "-1";
        // Held at the ends of the 32-bit range, never wrapped to the other end.
        QTest::newRow("top held") << "2147483647" << 1 << "2147483647";
        QTest::newRow("past the top held") << "3000000000" << 1 << "2147483647";
        QTest::newRow("just under the top") << "2147483640" << 23 << "2147483647";
        QTest::newRow("bottom held") << "-2147483648" << -30 << "-2147483648";
        QTest::newRow("far past the bottom") << "-1e12" << -1 << "-2147483648";
        // The field is held to the range before the step is added: 2147483647 - 30 = 2147483617.
        // Adding first would still leave a value far above the top.
        QTest::newRow("back from the top") << "99999999999" << -30 << "2147483617";
    }
    void fieldSteps()
    {
        QFETCH(QString, field);
        QFETCH(int, step);
        QTEST(BattleRules::addToField(field, step), "result");
    }
};

// Runs with a core application and no GUI. The moc include below is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(TestBattleRules)
#include "tst_battlerules.moc"
