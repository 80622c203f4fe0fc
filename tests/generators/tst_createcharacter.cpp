/*
 * Checks the text that CreateCharacter returns by fixing its random draws in advance. A Script
 * names what one character should get, push turns it into queued draws in the order the generator
 * takes them, and make or a test slot runs the generator and compares the whole text or single
 * numbered lines. The order of the queue is part of what is tested, since a draw added, dropped or
 * moved in the generator shifts those after it. Each run must also leave the queue empty, which
 * pins the number of draws. abilityRolls, occupationModes and everyRow queue their draws directly,
 * without a Script.
 */
#include "classes/generators/CharacterTables.h"
#include "classes/generators/CreateCharacter.h"
#include "classes/generators/OccupationTables.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Every draw of one character, in the order the generator makes them.
struct Script
{
    // Passed to createCharacter as the occupation key and used by push to pick the occupation
    // table and equipment list, so row and equipment must be entries of the lists that belong to
    // this key.
    QString table = u"normal"_s;
    // Must equal a whole table entry, with title, weapon and trade good, because push finds it
    // with indexOf.
    QString row = u"Soldier,Spear,Shield"_s;
    QString sign = u"Raven at the cradle"_s; // a sign that moves no number
    QString equipment = u"Backpack (2 gp)"_s;
    QList<QPair<int, int>> extras; // crop, animal or cart draws: (table size, position)
    // Five d12, added up as copper pieces: the default five 1s show as 5cp.
    QList<int> funds{1, 1, 1, 1, 1};
    QList<int> scores{10, 10, 10, 10, 10, 10}; // each rolled as three d6
    // One entry for each die the hit-point mode throws: two for "twice", one per redraw for
    // "reroll", none for "max".
    QList<int> hp{2};                          // the hit-point dice
    int hpSides = 4;
};

// Queues one character's draws: row, sign, equipment, extras, funds, scores, then hit points. The
// sequence must stay in step with the generator. The QVERIFY2 checks need a void function, and a
// failed one records the failure and returns from push only, not from the test that called it.
void push(ScriptedRandom &rnd, const Script &s)
{
    const QStringList rows = OccupationTables::forKey(s.table);
    const qsizetype row = rows.indexOf(s.row);
    QVERIFY2(row >= 0, qPrintable(s.row));
    // The range ends at the last index, so it follows the size of the chosen table; the other
    // table ranges below are written out as numbers.
    rnd.pushRoll(0, int(rows.size()) - 1, int(row));

    // Entries carry their effect in brackets, as in "Harsh winter (every attack roll)". Matching
    // the name plus " (" lets a script give the name alone and still rules out a longer name that
    // merely begins the same way.
    const QStringList signs = CharacterTables::luckySigns();
    const auto sign =
        std::find_if(signs.begin(), signs.end(), [&](const QString &t) { return t.startsWith(s.sign + u" ("_s); });
    QVERIFY2(sign != signs.end(), qPrintable(s.sign));
    rnd.pushRoll(0, 29, int(sign - signs.begin()));

    // Only the saltmarch table has an equipment list of its own; the other keys share the default
    // one.
    const QStringList equipment =
        s.table == u"saltmarch" ? CharacterTables::saltmarchEquipment() : CharacterTables::defaultEquipment();
    QVERIFY2(equipment.contains(s.equipment), qPrintable(s.equipment));
    rnd.pushRoll(0, 23, int(equipment.indexOf(s.equipment)));

    // Follow-up draws that depend on the row come after the equipment and before the funds. With
    // no extras nothing is queued here.
    for (const auto &[size, position] : s.extras)
        rnd.pushRoll(0, size - 1, position);
    for (int d : s.funds)
        rnd.pushRoll(1, 12, d);
    for (int score : s.scores) {
        // Splits a score into three dice, filling the first ones as far as possible while keeping
        // at least 1 for each die still to come. A score of 10 gives 6, 3, 1; 18 gives 6, 6, 6; 3
        // gives 1, 1, 1. Only scores from 3 to 18 give three valid faces.
        const int a = std::min(6, score - 2);
        const int b = std::min(6, score - a - 1);
        rnd.pushRolls(1, 6, {a, b, score - a - b});
    }
    for (int d : s.hp)
        rnd.pushRoll(1, s.hpSides, d);
}

// Runs one scripted character with 3d6 abilities and returns its text. The hit-point mode must fit
// the number and sides of the dice in the script.
QString make(const Script &s, const QString &hpMode = u"normal"_s)
{
    // The queue is not handed to createCharacter, so it has to exist before the generator runs and
    // stay alive until it has finished.
    ScriptedRandom rnd;
    push(rnd, s);
    const QString text = CreateCharacter().createCharacter(s.table, u"3d6"_s, hpMode);
    // QVERIFY and QCOMPARE leave through a bare return, which a function returning QString cannot
    // have. Calling qVerify directly records a failure and still lets the text be returned.
    QTest::qVerify(rnd.remaining() == 0, "rnd.remaining() == 0", "scripted draws left over", __FILE__, __LINE__);
    return text;
}

// Line numbers start at 1: occupation on 1, the abilities on 2 to 7, combat on 9, movement on 10,
// equipment on 12, trade good on 13, funds on 14, sign on 15, languages on 16 and racial traits on
// 17. A number past the end gives an empty string, so a missing line shows up as a failed
// comparison.
QString line(const QString &text, int n)
{
    return text.split(u'\n').value(n - 1);
}
}

class TestCreateCharacter : public QObject
{
    Q_OBJECT

private slots:
    void wholeText_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("expected");
        // Luck 16 gives +2, which the sign adds to the Strength bonus of +3 for Warhammer +5,
        // while the damage keeps +3 alone. Agility 3 takes the AC from 10 to 7 and also sets Init
        // and Ref. The funds are 1+2+3+4+5 = 15.
        QTest::newRow("dwarf, harsh winter") << 0
                                             << u"Occupation: Dwarven stonemason\n"
                                                "Strength: 18 (+3)\nAgility: 3 (-3)\nStamina: 12 (0)\nPersonality: 15 "
                                                "(+1)\nIntelligence: 8 (-1)\nLuck: 16 (+2)\n"
                                                "\n"
                                                "AC: 7; HP: 3; Weapon: Warhammer +5 (1d8+3)\n"
                                                "Speed: 20; Init: -3; Ref: -3; Fort: 0; Will: 1\n"
                                                "\n"
                                                "Equipment: Hooded lantern (10 gp)\n"
                                                "Trade good: Block of fine granite\n"
                                                "Starting Funds: 15cp\n"
                                                "Lucky sign: Harsh winter (every attack roll)\n"
                                                "Languages: Common, Dwarven\n"
                                                "Racial Traits: Dwarven ability: Infravision\n"_s;
        // A crop is drawn to complete the title, and the Hen of the row is replaced by a drawn
        // animal, here a Goose. Hit points are 3 - 2 = 1, and five 12s make 60cp. The language
        // sign with Luck -1 leaves Common in place.
        QTest::newRow("farmer, crop and animal") << 1
                                                 << u"Occupation: Barley Farmer\n"
                                                    "Strength: 5 (-2)\nAgility: 9 (0)\nStamina: 4 (-2)\nPersonality: "
                                                    "13 (+1)\nIntelligence: 17 (+2)\nLuck: 7 (-1)\n"
                                                    "\n"
                                                    "AC: 10; HP: 1; Weapon: Spear -2 (1d8-2)\n"
                                                    "Speed: 30; Init: 0; Ref: 0; Fort: -2; Will: 1\n"
                                                    "\n"
                                                    "Equipment: Bedroll (1 sp)\n"
                                                    "Trade good: Goose\n"
                                                    "Starting Funds: 60cp\n"
                                                    "Lucky sign: Salt on the tongue (number of languages known)\n"
                                                    "Languages: Common\n"_s;
    }
    void wholeText()
    {
        QFETCH(int, which);
        QFETCH(QString, expected);
        Script s;
        // The number selects the script that belongs to the expected text, so the two branches
        // must stay matched with the rows of wholeText_data.
        if (which == 0) {
            s.row = u"Dwarven stonemason,Hammer (as warhammer),Block of fine granite"_s;
            s.sign = u"Harsh winter"_s;
            s.equipment = u"Hooded lantern (10 gp)"_s;
            s.funds = {1, 2, 3, 4, 5};
            s.scores = {18, 3, 12, 15, 8, 16};
            s.hp = {3};
        } else {
            s.row = u"Farmer,Pitchfork (as spear),Hen"_s;
            s.sign = u"Salt on the tongue"_s;
            s.equipment = u"Bedroll (1 sp)"_s;
            // The crop draw comes before the animal draw. Positions are looked up by name, so
            // reordering either list does not disturb the test, while the sizes 8 and 7 are fixed
            // here.
            s.extras = {{8, int(CharacterTables::crops().indexOf(u"Barley"_s))},
                        {7, int(CharacterTables::animals().indexOf(u"Goose"_s))}};
            s.funds = {12, 12, 12, 12, 12};
            s.scores = {5, 9, 4, 13, 17, 7};
            s.hp = {3};
        }
        ScriptedRandom rnd;
        push(rnd, s);
        // Called without arguments on purpose of the defaults: the queue only fits the normal
        // table, three d6 per ability and a single d4 for hit points.
        QCOMPARE(CreateCharacter().createCharacter(), expected);
        QCOMPARE(rnd.remaining(), 0);
    }

    void abilityRolls_data()
    {
        QTest::addColumn<QString>("rollMode");
        QTest::addColumn<QList<int>>("dice");
        QTest::addColumn<QString>("shown");
        // Four dice are drawn and the lowest is left out, wherever it stands: 1, 6, 6, 6 gives 18.
        QTest::newRow("4d6 drops a 1") << "4d6" << QList<int>{1, 6, 6, 6} << "18 (+3)";
        // Only one die is dropped even when several tie for lowest: 1, 1, 1, 2 keeps 1+1+2 = 4.
        QTest::newRow("4d6 drops one of three 1s") << "4d6" << QList<int>{1, 1, 1, 2} << "4 (-2)";
        QTest::newRow("4d6 low die last") << "4d6" << QList<int>{6, 5, 4, 2} << "15 (+1)";
        QTest::newRow("4d6 low die in the middle") << "4d6" << QList<int>{5, 3, 6, 5} << "16 (+2)";
        QTest::newRow("3d6") << "3d6" << QList<int>{6, 6, 6} << "18 (+3)";
        // Modes other than the exact text "4d6" fall back to three dice. The next row shows that
        // the comparison is case-sensitive.
        QTest::newRow("empty mode rolls three") << "" << QList<int>{4, 4, 4} << "12 (0)";
        QTest::newRow("4D6 is not 4d6") << "4D6" << QList<int>{1, 1, 1} << "3 (-3)";
    }
    void abilityRolls()
    {
        QFETCH(QString, rollMode);
        QFETCH(QList<int>, dice);
        QFETCH(QString, shown);
        ScriptedRandom rnd;
        // The Soldier row calls for no crop, animal or cart draw, so the funds follow straight
        // after the equipment.
        rnd.pushRoll(0, 99, int(OccupationTables::normal().indexOf(u"Soldier,Spear,Shield"_s)));
        rnd.pushRolls(0, 29, {15});
        rnd.pushRolls(0, 23, {0});
        rnd.pushRolls(1, 12, {1, 1, 1, 1, 1});
        for (int i = 0; i < 6; ++i) {
            // All six abilities get the same dice, so one expected text serves for every ability
            // line. A mode that took three dice where four are queued, or the reverse, would throw
            // the queue out of step.
            for (int d : dice)
                rnd.pushRoll(1, 6, d);
        }
        rnd.pushRoll(1, 4, 2);
        const QString text = CreateCharacter().createCharacter(u"normal"_s, rollMode);
        QCOMPARE(rnd.remaining(), 0);
        const QStringList labels{u"Strength"_s,    u"Agility"_s,      u"Stamina"_s,
                                 u"Personality"_s, u"Intelligence"_s, u"Luck"_s};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(line(text, 2 + i), labels[i] + u": "_s + shown);
    }

    void modifierTable()
    {
        // Indexed by score - 3, with sixteen entries for the scores 3 to 18: index 0 is -3,
        // indexes 6 to 9 (scores 9 to 12) are 0, and index 15 is +3. Zero is shown without a sign.
        const QStringList mods{u"-3"_s, u"-2"_s, u"-2"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"0"_s,  u"0"_s,
                               u"0"_s,  u"0"_s,  u"+1"_s, u"+1"_s, u"+1"_s, u"+2"_s, u"+2"_s, u"+3"_s};
        for (int score = 3; score <= 18; ++score) {
            Script s;
            s.scores = {score, score, score, score, score, score};
            s.hp = {4};
            const QString text = make(s);
            // Only the Luck line is read here; abilityRolls checks that the six abilities print a
            // score alike.
            QCOMPARE(line(text, 7), u"Luck: %1 (%2)"_s.arg(score).arg(mods[score - 3]));
        }
    }

    void hitPoints_data()
    {
        QTest::addColumn<QString>("hpMode");
        QTest::addColumn<QList<int>>("dice");
        QTest::addColumn<int>("stamina");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("hp");
        const QString plain = u"Raven at the cradle"_s;
        const QString harvest = u"Bountiful harvest"_s;
        QTest::newRow("normal 1d4") << "normal" << QList<int>{3} << 10 << plain << 10 << 3;
        // The die shows 1 and Stamina takes 3 off, giving -2, which is raised to the minimum of 1.
        QTest::newRow("normal, Stamina -3 floors at 1") << "normal" << QList<int>{1} << 3 << plain << 10 << 1;
        QTest::newRow("normal, Stamina +3") << "normal" << QList<int>{4} << 18 << plain << 10 << 7;
        // An unrecognised mode behaves like "normal". The capital letter matters, because "max"
        // would give 4 without a draw.
        QTest::newRow("unknown mode rolls 1d4") << "Max" << QList<int>{2} << 10 << plain << 10 << 2;
        // Every 1 is thrown again until another face comes up, so this run uses four draws.
        QTest::newRow("reroll redraws 1s") << "reroll" << QList<int>{1, 1, 1, 2} << 10 << plain << 10 << 2;
        QTest::newRow("reroll keeps 4") << "reroll" << QList<int>{4} << 10 << plain << 10 << 4;
        // A two-sided die plus 2, so the result is 3 or 4 before modifiers.
        QTest::newRow("d2 low") << "d2" << QList<int>{1} << 10 << plain << 10 << 3;
        QTest::newRow("d2 high") << "d2" << QList<int>{2} << 10 << plain << 10 << 4;
        // Both dice are always drawn and the higher one counts; the next row puts the higher one
        // first.
        QTest::newRow("twice 2 then 4") << "twice" << QList<int>{2, 4} << 10 << plain << 10 << 4;
        QTest::newRow("twice 3 then 1") << "twice" << QList<int>{3, 1} << 10 << plain << 10 << 3;
        // A d4 plus 2: 4 gives 6. In the next row 1 + 2 - 2 = 1.
        QTest::newRow("snake") << "snake" << QList<int>{4} << 10 << plain << 10 << 6;
        QTest::newRow("snake, Stamina -2") << "snake" << QList<int>{1} << 5 << plain << 10 << 1;
        // Takes the full 4 without a draw, then adds the Stamina modifier: 4 + 1 = 5.
        QTest::newRow("max rolls nothing") << "max" << QList<int>{} << 13 << plain << 10 << 5;
        QTest::newRow("harvest, Luck +3") << "normal" << QList<int>{1} << 10 << harvest << 18 << 4;
        // The Luck modifier goes in before the minimum is applied: 2 - 3 = -1 becomes 1.
        QTest::newRow("harvest, Luck -3 floors at 1") << "normal" << QList<int>{2} << 10 << harvest << 3 << 1;
        QTest::newRow("harvest before the floor") << "max" << QList<int>{} << 3 << harvest << 16 << 3;
    }
    void hitPoints()
    {
        QFETCH(QString, hpMode);
        QFETCH(QList<int>, dice);
        QFETCH(int, stamina);
        QFETCH(QString, sign);
        QFETCH(int, luck);
        QFETCH(int, hp);
        Script s;
        s.sign = sign;
        s.scores = {10, 10, stamina, 10, 10, luck};
        s.hp = dice;
        // Only "d2" draws from 1 to 2. The other modes that draw use a d4, even those that add to
        // the result afterwards.
        s.hpSides = hpMode == u"d2" ? 2 : 4;
        ScriptedRandom rnd;
        push(rnd, s);
        const QString text = CreateCharacter().createCharacter(u"normal"_s, u"3d6"_s, hpMode);
        QCOMPARE(rnd.remaining(), 0);
        // Takes the second part of "AC: 10; HP: 3; Weapon: ...", so a change in AC or weapon does
        // not affect this test.
        QCOMPARE(line(text, 9).section(u"; "_s, 1, 1), u"HP: %1"_s.arg(hp));
    }

    // Strength +2, Agility +1, Stamina 0, Personality -1, Luck +3 (or -3 where named).
    void luckKeys_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("luck");
        QTest::addColumn<QString>("combat");
        QTest::addColumn<QString>("movement");
        const QString spear = u"Soldier,Spear,Shield"_s;
        const QString bow = u"Hunter,Shortbow,Deer pelt"_s;
        const QString sling = u"Trapper,Sling,Badger pelt"_s;
        const QString dart = u"Scribe,Dart,Sheaf of parchment"_s;
        const QString none = u"Raven at the cradle"_s;
        // The movement line when the sign touches neither speed, initiative nor saves: Init and
        // Ref show Agility, Fort shows Stamina and Will shows Personality.
        const QString still = u"Speed: 30; Init: 1; Ref: 1; Fort: 0; Will: -1"_s;
        QTest::newRow("melee, no key") << none << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)" << still;
        // A bow attacks with Agility (+1) and adds no ability modifier to its damage, unlike the
        // spear, which uses Strength (+2) for both.
        QTest::newRow("shortbow, no key") << none << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +1 (1d6)" << still;
        // Thrown and slung weapons mix the two: Agility for the attack, Strength for the damage.
        QTest::newRow("sling adds Strength")
            << none << sling << 18 << "AC: 11; HP: 2; Weapon: Sling +1 (1d4+2)" << still;
        QTest::newRow("dart adds Strength") << none << dart << 18 << "AC: 11; HP: 2; Weapon: Dart +1 (1d4+2)" << still;
        // From here on each sign is tried where it should add the Luck modifier and, where it is
        // limited to melee or missile, also where it should not. This one covers both kinds of
        // attack: 2 + 3 = 5 with the spear and 1 + 3 = 4 with the bow.
        QTest::newRow("harsh winter, melee")
            << "Harsh winter" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +5 (1d8+2)" << still;
        QTest::newRow("harsh winter, missile")
            << "Harsh winter" << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +4 (1d6)" << still;
        QTest::newRow("the bull, melee") << "The bull" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +5 (1d8+2)"
                                         << still;
        QTest::newRow("the bull, missile")
            << "The bull" << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +1 (1d6)" << still;
        QTest::newRow("fortunate date, missile")
            << "Fortunate date" << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +4 (1d6)" << still;
        QTest::newRow("fortunate date, melee")
            << "Fortunate date" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)" << still;
        // Adds to the damage of both kinds of weapon and leaves the attack alone. The bow, which
        // has no damage modifier of its own, goes to 1d6+3.
        QTest::newRow("battlefield, melee")
            << "Born on the battlefield" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+5)" << still;
        QTest::newRow("battlefield, missile")
            << "Born on the battlefield" << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +1 (1d6+3)" << still;
        QTest::newRow("bear, melee") << "Path of the bear" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+5)"
                                     << still;
        QTest::newRow("bear, missile") << "Path of the bear" << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +1 (1d6)"
                                       << still;
        QTest::newRow("hawkeye, missile")
            << "Hawkeye" << bow << 18 << "AC: 11; HP: 2; Weapon: Shortbow +1 (1d6+3)" << still;
        QTest::newRow("hawkeye, melee") << "Hawkeye" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                                        << still;
        QTest::newRow("pack hunter") << "Pack hunter" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +5 (1d8+5)"
                                     << still;
        // A negative Luck modifier counts as well: attack and damage both become 2 - 3 = -1.
        QTest::newRow("pack hunter, bad luck")
            << "Pack hunter" << spear << 3 << "AC: 11; HP: 2; Weapon: Spear -1 (1d8-1)" << still;
        // Luck 5 is -2 and cancels the Strength bonus. An attack of zero still prints "+0", while
        // in the next row a damage modifier of zero is left out, giving plain "1d8".
        QTest::newRow("harsh winter, zero total")
            << "Harsh winter" << spear << 5 << "AC: 11; HP: 2; Weapon: Spear +0 (1d8+2)" << still;
        QTest::newRow("bear, zero damage")
            << "Path of the bear" << spear << 5 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8)" << still;
        // Luck goes to all three saves but not to Init: Ref 1 + 3, Fort 0 + 3, Will -1 + 3. The
        // three rows after it raise or lower one save each.
        QTest::newRow("lucky sign") << "Lucky sign" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                                    << "Speed: 30; Init: 1; Ref: 4; Fort: 3; Will: 2";
        QTest::newRow("lightning") << "Struck by lightning" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                                   << "Speed: 30; Init: 1; Ref: 4; Fort: 0; Will: -1";
        QTest::newRow("famine") << "Lived through famine" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                                << "Speed: 30; Init: 1; Ref: 1; Fort: 3; Will: -1";
        QTest::newRow("temptation") << "Resisted temptation" << spear << 3 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                                    << "Speed: 30; Init: 1; Ref: 1; Fort: 0; Will: -4";
        QTest::newRow("charmed house") << "Charmed house" << spear << 18 << "AC: 14; HP: 2; Weapon: Spear +2 (1d8+2)"
                                       << still;
        QTest::newRow("cobra") << "Speed of the cobra" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                               << "Speed: 30; Init: 4; Ref: 1; Fort: 0; Will: -1";
        QTest::newRow("harvest") << "Bountiful harvest" << spear << 18 << "AC: 11; HP: 5; Weapon: Spear +2 (1d8+2)"
                                 << still;
        // Each point of the Luck modifier is worth 5 feet of speed: 30 + 3 * 5 = 45, and with -3
        // it is 15.
        QTest::newRow("wild child, human") << "Wild child" << spear << 18 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
                                           << "Speed: 45; Init: 1; Ref: 1; Fort: 0; Will: -1";
        QTest::newRow("wild child, human, bad luck")
            << "Wild child" << spear << 3 << "AC: 11; HP: 2; Weapon: Spear +2 (1d8+2)"
            << "Speed: 15; Init: 1; Ref: 1; Fort: 0; Will: -1";
        // Dwarves and halflings start from 20, so -3 leaves 20 - 15 = 5, and in the next row +3
        // gives 35.
        QTest::newRow("wild child, dwarf, bad luck")
            << "Wild child"
            << "Dwarven rat-catcher,Club,Net full of squirming rats" << 3 << "AC: 11; HP: 2; Weapon: Club +2 (1d4+2)"
            << "Speed: 5; Init: 1; Ref: 1; Fort: 0; Will: -1";
        QTest::newRow("wild child, halfling")
            << "Wild child"
            << "Halfling vagrant,Club,Begging bowl" << 18 << "AC: 11; HP: 2; Weapon: Club +2 (1d4+2)"
            << "Speed: 35; Init: 1; Ref: 1; Fort: 0; Will: -1";
    }
    void luckKeys()
    {
        QFETCH(QString, sign);
        QFETCH(QString, row);
        QFETCH(int, luck);
        QFETCH(QString, combat);
        QFETCH(QString, movement);
        Script s;
        s.row = row;
        s.sign = sign;
        // Luck is the only score that changes between rows, so differences in the results come
        // from the sign, the weapon or the race.
        s.scores = {16, 13, 12, 6, 10, luck};
        s.hp = {2};
        const QString text = make(s);
        QCOMPARE(line(text, 9), combat);
        QCOMPARE(line(text, 10), movement);
    }

    void raceWords_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("intelligence");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("traits");
        // The racial language needs an Intelligence of at least 8. Scores 7 and 8 share the
        // modifier -1, so this row and the next show that the score itself decides. The racial
        // traits appear either way.
        QTest::newRow("dwarf, Int 7") << "normal"
                                      << "Dwarven herder,Staff,Sow with a notched ear" << 7 << 20 << "Languages: Common"
                                      << "Racial Traits: Dwarven ability: Infravision";
        QTest::newRow("dwarf, Int 8") << "normal"
                                      << "Dwarven herder,Staff,Sow with a notched ear" << 8 << 20
                                      << "Languages: Common, Dwarven"
                                      << "Racial Traits: Dwarven ability: Infravision";
        QTest::newRow("halfling") << "saltmarch"
                                  << "Halfling smuggler,Sling,Keg of untaxed brandy" << 12 << 20
                                  << "Languages: Common, Halfling"
                                  << "Racial Traits: Halfling ability: Infravision";
        // Elves move 30 like humans, and an Intelligence of 18 still brings just the one racial
        // language.
        QTest::newRow("elf") << "hoarfell"
                             << "Elven snow-scout,Longbow,White fox cloak" << 18 << 30 << "Languages: Common, Elven"
                             << "Racial Traits: Elven traits: Heightened senses, iron vulnerability";
        QTest::newRow("elf, Int 3") << "normal"
                                    << "Elven sage,Dagger,Quill pen and a pot of ink" << 3 << 30 << "Languages: Common"
                                    << "Racial Traits: Elven traits: Heightened senses, iron vulnerability";
        QTest::newRow("city halfling") << "tessalon"
                                       << "Halfling baker (Thimble Lanes),Rolling pin (as club),Basket of seed cakes"
                                       << 9 << 20 << "Languages: Common, Halfling"
                                       << "Racial Traits: Halfling ability: Infravision";
        // High Intelligence gives a human no further language, and the empty traits column means
        // that no traits line may appear.
        QTest::newRow("human") << "vask"
                               << "Poacher,Snare wire (as garrote),Brace of rabbits" << 18 << 30 << "Languages: Common"
                               << "";
    }
    void raceWords()
    {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(int, intelligence);
        QFETCH(int, speed);
        QFETCH(QString, languages);
        QFETCH(QString, traits);
        Script s;
        s.table = table;
        s.row = row;
        // For this table push looks the item up in the saltmarch list, so the script has to name
        // an entry of that list.
        if (table == u"saltmarch")
            s.equipment = u"Crab pot (1 gp)"_s;
        s.scores = {10, 10, 10, 10, intelligence, 10};
        const QString text = make(s);
        QVERIFY(line(text, 10).startsWith(u"Speed: %1;"_s.arg(speed)));
        QCOMPARE(line(text, 16), languages);
        // Checking the end of the text shows that nothing follows the languages for a human, not
        // even an empty traits line.
        if (traits.isEmpty()) {
            QVERIFY(text.endsWith(languages + u"\n"_s));
            QVERIFY(!text.contains(u"Racial Traits"_s));
        } else {
            QVERIFY(text.endsWith(languages + u"\n"_s + traits + u"\n"_s));
        }
    }

    // A key chooses both tables; anything else is the normal table with the default equipment.
    void occupationModes_data()
    {
        QTest::addColumn<QString>("occMode");
        QTest::addColumn<QString>("table");
        // Each known key serves as row name, mode and expected table, since it selects its own
        // table.
        for (const char *key : {"normal", "saltmarch", "hoarfell", "vask", "tessalon"})
            QTest::newRow(key) << key << key;
        QTest::newRow("empty") << ""
                               << "normal";
        QTest::newRow("other case") << "Saltmarch"
                                    << "normal";
        QTest::newRow("unknown") << "atlantis"
                                 << "normal";
    }
    void occupationModes()
    {
        QFETCH(QString, occMode);
        QFETCH(QString, table);
        // Looks up the expected table by its resolved key, while createCharacter below gets the
        // raw mode. For "atlantis" the rows come from "normal".
        const QStringList rows = OccupationTables::forKey(table);
        const QStringList equipment =
            table == u"saltmarch" ? CharacterTables::saltmarchEquipment() : CharacterTables::defaultEquipment();
        // The last row and the last entry: a table of another size would read another row.
        const QString row = rows.last();
        ScriptedRandom rnd;
        rnd.pushRoll(0, int(rows.size()) - 1, int(rows.size()) - 1);
        rnd.pushRoll(0, 29, 20);
        rnd.pushRoll(0, 23, 23);
        // If the chosen last row has a hen as its trade good, the generator makes an animal draw
        // here, before the funds. Section 2 onwards keeps commas inside the trade good.
        if (row.section(u',', 2).contains(u"Hen"_s))
            rnd.pushRoll(0, 6, 0);
        rnd.pushRolls(1, 12, {1, 1, 1, 1, 1});
        // Six abilities of three dice each, all 3, so every score is 9.
        for (int i = 0; i < 18; ++i)
            rnd.pushRoll(1, 6, 3);
        rnd.pushRoll(1, 4, 1);
        const QString text = CreateCharacter().createCharacter(occMode);
        QCOMPARE(rnd.remaining(), 0);
        QCOMPARE(line(text, 1), u"Occupation: "_s + row.section(u',', 0, 0));
        QCOMPARE(line(text, 12), u"Equipment: "_s + equipment.last());
    }

    // Every row of every table, drawn through the generator: title, counted weapon with its
    // damage, and good.
    void everyRow_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *key : {"normal", "saltmarch", "hoarfell", "vask", "tessalon"})
            QTest::newRow(key) << key;
    }
    void everyRow()
    {
        QFETCH(QString, table);
        const QStringList rows = OccupationTables::forKey(table);
        const QStringList weapons = CharacterTables::weapons();
        for (int i = 0; i < rows.size(); ++i) {
            const QString &row = rows[i];
            const QString title = row.section(u',', 0, 0);
            const QString field = row.section(u',', 1, 1);
            QString good = row.section(u',', 2);
            // A fresh queue for each row, so that one row's draws cannot run on into the next.
            ScriptedRandom rnd;
            rnd.pushRoll(0, int(rows.size()) - 1, i);
            rnd.pushRoll(0, 29, 0);
            rnd.pushRoll(0, 23, 0);
            QString shownTitle = title;
            // Only the exact title "Farmer" gets a crop draw. Position 7 is the last of eight
            // crops, and its name goes in front of the title.
            if (title == u"Farmer") {
                rnd.pushRoll(0, 7, 7);
                shownTitle = CharacterTables::crops().last() + u" Farmer"_s;
            }
            // The drawn animal replaces the entire trade good, whatever else the field says.
            // Position 0 of the animals is the Hen itself.
            if (good.contains(u"Hen"_s)) {
                rnd.pushRoll(0, 6, 0);
                good = u"Hen"_s;
            }
            // A pushcart is replaced by one of six loads, drawn after any crop or animal.
            if (good.contains(u"Pushcart"_s)) {
                rnd.pushRoll(0, 5, 2);
                good = CharacterTables::cartLoads()[2];
            }
            rnd.pushRolls(1, 12, {1, 1, 1, 1, 1});
            for (int d = 0; d < 18; ++d)
                rnd.pushRoll(1, 6, 3); // every score 9: no modifier anywhere
            rnd.pushRoll(1, 4, 4);
            const QString text = CreateCharacter().createCharacter(table);
            QCOMPARE(rnd.remaining(), 0);

            // Works out the weapon name apart from the generator: "Hammer (as warhammer)" becomes
            // "warhammer)", then "warhammer", then "Warhammer". A field without brackets is used
            // as it stands.
            QString weapon = field.contains(u'(') ? field.section(u"(as "_s, 1).chopped(1) : field;
            weapon = weapon.left(1).toUpper() + weapon.mid(1);
            // The weapon table lists no plain axe to fight with, so both "Axe" and "(as axe)"
            // count as a handaxe.
            if (weapon == u"Axe")
                weapon = u"Handaxe"_s;
            // The comma after the name makes the match cover the whole first field, so a name that
            // only begins the same way is not taken. A row whose weapon is not in the table fails
            // here with its text.
            const auto found = std::find_if(weapons.begin(), weapons.end(),
                                            [&](const QString &w) { return w.startsWith(weapon + u","_s); });
            QVERIFY2(found != weapons.end(), qPrintable(row));
            const QString damage = found->section(u',', 1, 1);
            QCOMPARE(line(text, 1), u"Occupation: "_s + shownTitle);
            QCOMPARE(line(text, 9), u"AC: 10; HP: 4; Weapon: "_s + weapon + u" +0 ("_s + damage + u")"_s);
            QCOMPARE(line(text, 13), u"Trade good: "_s + good);
        }
    }

    void garroteAndAxes()
    {
        // A fixed damage of 1 takes the modifier like a die does; a bare "Axe" and "(as axe)"
        // both fight as a handaxe.
        Script s;
        s.table = u"vask"_s;
        s.row = u"Strangler of the crossroads,Garrote,Purse with another man's name stitched on it"_s;
        // Strength 13 gives +1, which shows in the attack and as "1+1" in the damage. With
        // Strength 10 below, the damage is a bare 1.
        s.scores = {13, 10, 10, 10, 10, 10};
        QCOMPARE(line(make(s), 9), u"AC: 10; HP: 2; Weapon: Garrote +1 (1+1)"_s);
        s.scores = {10, 10, 10, 10, 10, 10};
        QCOMPARE(line(make(s), 9), u"AC: 10; HP: 2; Weapon: Garrote +0 (1)"_s);
        // Starts again from the defaults, which also returns to the normal table that holds the
        // next two rows.
        s = Script();
        s.row = u"Woodcutter,Axe,Bundle of firewood"_s;
        QCOMPARE(line(make(s), 9), u"AC: 10; HP: 2; Weapon: Handaxe +0 (1d6)"_s);
        s.row = u"Boatwright,Adze (as axe),Bundle of oak pegs"_s;
        QCOMPARE(line(make(s), 9), u"AC: 10; HP: 2; Weapon: Handaxe +0 (1d6)"_s);
        s.table = u"hoarfell"_s;
        // Only the first two commas separate fields, so the trade good keeps its own comma.
        s.row = u"Trapper,Shortbow,Marten pelts, a wolf tail and a snare"_s;
        const QString text = make(s);
        QCOMPARE(line(text, 13), u"Trade good: Marten pelts, a wolf tail and a snare"_s);
        QCOMPARE(line(text, 14), u"Starting Funds: 5cp"_s);
    }
};

// Runs without creating an application object, so the tests here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestCreateCharacter)
#include "tst_createcharacter.moc"
