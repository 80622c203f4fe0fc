/*
 * Checks the demon stat text, mostly by scripting the random draws in the order the builder makes
 * them: core numbers, traits and how many show, looks, natural attacks, movement, special attacks
 * with their spells, and how many of those show. Helpers queue the common stretches, so a test
 * spells out the part it is about. Draws are consumed in sequence, so one missing or extra draw
 * shifts what follows; most tests therefore also require an empty queue at the end. The others
 * check the text layout, a stuck random source and the wording rules of the content tables.
 */
#include "classes/generators/CreateDemon.h"
#include "classes/generators/CreateDemonContent.h"
#include "classes/generators/SpellLists.h"
#include "platform/core/Trace.h"
#include "support/ScriptedRandom.h"

#include <QSet>
#include <QtTest>

using Draws = QList<QList<int>>; // each {low, high, value}
Q_DECLARE_METATYPE(Draws)

namespace {
void pushDraws(ScriptedRandom &rnd, const Draws &draws)
{
    for (const QList<int> &d : draws)
        rnd.pushRoll(d[0], d[1], d[2]);
}

// Queues picks by name instead of index, so scripts survive a reordered table. A name given twice
// queues the same index twice, which is how a rejected repeat is scripted. An unknown name is
// reported and ends this helper only, leaving the later names unqueued.
void pushPicks(ScriptedRandom &rnd, const QStringList &table, const QStringList &names)
{
    for (const QString &name : names) {
        const int at = int(table.indexOf(name));
        QVERIFY2(at >= 0, qPrintable(name));
        rnd.pushRoll(0, int(table.size()) - 1, at);
    }
}

// A type-1 demon up to its movement: HD 3, AC 12, attack bonus 4, save DC 11,
// Init +1, saves +2/+3/+4, two plain natural attacks.
void scriptType1(ScriptedRandom &rnd, const QStringList &traits, int shown, const QStringList &looks, int hd = 3)
{
    pushDraws(rnd, {{1, 4, hd}, {10, 15, 12}, {2, 6, 4}, {10, 14, 11}, {0, 1, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}});
    pushPicks(rnd, CreateDemonContent::traits(), traits);
    // How many of the three traits, counted from the front, reach the text and affect movement.
    rnd.pushRoll(0, 3, shown);
    pushPicks(rnd, CreateDemonContent::appearances(), looks);
    // Natural attacks 0 and 1, a modifier of 0 for each, then 1 to list a single attack; a 2 there
    // lists both.
    pushDraws(rnd, {{0, 7, 0}, {0, 7, 1}, {-1, 1, 0}, {-1, 1, 0}, {1, 2, 1}});
}

// Ends a script after the movement draws: three different special attacks, a spell count and 0
// attacks shown. No spell positions follow the count, so this fits only while none of entries 0 to
// 2 is Spells.
void scriptNoSpecial(ScriptedRandom &rnd)
{
    pushDraws(rnd, {{0, 11, 0}, {0, 11, 1}, {0, 11, 2}, {1, 4, 1}, {0, 3, 0}});
}

QString moveOf(const QString &text)
{
    // Skips the five characters of the marker, so the result starts at the walking speed and keeps
    // alternatives such as "or fly 20'".
    const int from = int(text.indexOf("; MV ")) + 5;
    return text.mid(from, text.indexOf("; Act ") - from);
}

// None of these names affects movement, not even Bat, so a movement case adds only the draws for
// the names it swaps in.
const QStringList plainTraits{"Many Eyes", "Horned", "Hairless"};
const QStringList plainLooks{"Goat", "Bat", "Rat"};
}

class TestDemon : public QObject
{
    Q_OBJECT

private slots:
    void type2Example()
    {
        ScriptedRandom rnd;
        // In order: HD 7, AC 15, attack bonus 8, save DC 16, Init 3, then saves 5, 3 and 8.
        pushDraws(rnd, {{4, 8, 7}, {13, 18, 15}, {6, 10, 8}, {14, 18, 16}, {2, 5, 3}, {3, 8, 5}, {3, 8, 3}, {3, 8, 8}});
        pushPicks(rnd, CreateDemonContent::traits(), {"Horned", "Horned", "Tall", "Tiny"}); // a repeat is drawn again
        // With 0 traits shown, Tall and Tiny cause no speed draw and the line reads "Trait: None".
        rnd.pushRoll(0, 3, 0);
        pushPicks(rnd, CreateDemonContent::appearances(), {"Goat", "Owl", "Ice"});
        // The second 2 is a repeat and is drawn again, so the attacks are entries 2 and 7.
        // Modifier 1 makes the first 8 + 1 = +9, and the closing 1 lists only that one.
        pushDraws(rnd, {{0, 7, 2}, {0, 7, 2}, {0, 7, 7}, {-1, 1, 1}, {-1, 1, -1}, {1, 2, 1}});
        rnd.pushRoll(1, 2, 2); // 40'
        pushPicks(rnd, CreateDemonContent::specialAttacks(), {"Fear Aura", "Spells", "Life Drain"});
        rnd.pushRoll(1, 4, 2);
        // Four spell positions are drawn because Spells was picked, although only the first
        // attack, Fear Aura, is shown in the end.
        pushDraws(rnd, {{42, 72, 42}, {42, 72, 72}, {42, 72, 50}, {42, 72, 60}});
        rnd.pushRoll(0, 3, 1);

        const QString text = CreateDemon().createDemonType2();
        QCOMPARE(rnd.remaining(), 0);
        const CreateDemonContent::Features f = CreateDemonContent::features(2);
        QCOMPARE(text,
                 QStringLiteral("Type 2 demon: Init +3; Atk Gore +9 melee; AC 15; HD 7d12; MV 40'; Act 2d20; "
                                "SP Fear Aura +8, Target Save 16, demon traits; SV Fort +5, Ref +3, Will +8, AL C.") +
                     "\n\nAppearance: Goat, Owl, Ice\nTrait: None\n\nStandard Type 2 Demon Features\nCommunication: " +
                     f.communication + "\nAbilities: " + f.abilities + "\nImmunities: " + f.immunities +
                     "\nProjection: " + f.projection + "\nCrit Threat Range: 19-20");
    }

    void specialAttackLines_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("sp");
        const QStringList n = SpellLists::demonAll();
        // Four spells are drawn, but the count of 3 lists only the first three, so position 40 is
        // left out. The check modifier is the HD, 3.
        const QString spells = "Spells (" + n[25] + ", " + n[63] + ", " + n[26] + " | spell check mod: 3)";
        // With no attack shown the save DC is left out too; otherwise it stands once, after the
        // last attack.
        QTest::newRow("none") << 0 << "; SP None, demon traits; SV Fort +2";
        QTest::newRow("one") << 1 << "; SP Fire Breath +4, Target Save 11, demon traits;";
        QTest::newRow("two") << 2 << "; SP Fire Breath +4; " + spells + " +4, Target Save 11, demon traits;";
        QTest::newRow("three") << 3
                               << "; SP Fire Breath +4; " + spells +
                                      " +4, Blinding Flash +4, Target Save 11, demon traits;";
    }
    void specialAttackLines()
    {
        QFETCH(int, shown);
        QFETCH(QString, sp);
        ScriptedRandom rnd;
        scriptType1(rnd, plainTraits, 3, plainLooks);
        rnd.pushRoll(1, 2, 1);
        pushPicks(rnd, CreateDemonContent::specialAttacks(), {"Fire Breath", "Spells", "Blinding Flash"});
        rnd.pushRoll(1, 4, 3);
        // The second 63 is a repeat and is drawn again, giving 25, 63, 26 and 40.
        pushDraws(rnd, {{25, 63, 25}, {25, 63, 63}, {25, 63, 63}, {25, 63, 26}, {25, 63, 40}});
        rnd.pushRoll(0, 3, shown);
        const QString text = CreateDemon().createDemonType1();
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY2(text.contains(sp), qPrintable(text));
        // The bar stands only inside the spell list, so it appears once Spells, the second pick,
        // is shown.
        QCOMPARE(text.count(u'|'), shown >= 2 ? 1 : 0);
        QVERIFY(text.contains("Atk Claw +4 melee; AC 12; HD 3d12; MV 20';"));
        QVERIFY(text.contains("\nTraits: Many Eyes, Horned, Hairless\n"));
    }

    // The band of spell positions by HD, both ends reachable.
    void spellBands_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("hd");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The band changes between HD 2 and 3 and between HD 6 and 7. It follows HD, not type:
        // type 1 with HD 3 and type 2 with HD 6 share 25 to 63.
        QTest::newRow("type 1 HD 1") << 1 << 1 << 0 << 42;
        QTest::newRow("type 1 HD 2") << 1 << 2 << 0 << 42;
        QTest::newRow("type 1 HD 3") << 1 << 3 << 25 << 63;
        QTest::newRow("type 2 HD 6") << 2 << 6 << 25 << 63;
        QTest::newRow("type 2 HD 7") << 2 << 7 << 42 << 72;
        QTest::newRow("type 3 HD 12") << 3 << 12 << 42 << 72;
        QTest::newRow("type 6 HD 30") << 6 << 30 << 42 << 72;
    }
    void spellBands()
    {
        QFETCH(int, type);
        QFETCH(int, hd);
        QFETCH(int, first);
        QFETCH(int, last);
        // Lowest and highest value of each core number by type, in drawing order: HD, AC, attack
        // bonus, save DC, Init, Fort, Ref, Will. They have to equal the ranges the builder draws
        // from, or a scripted value would not come out as meant.
        static const int rows[6][8][2] = {
            {{1, 4}, {10, 15}, {2, 6}, {10, 14}, {0, 1}, {0, 4}, {0, 4}, {0, 4}},
            {{4, 8}, {13, 18}, {6, 10}, {14, 18}, {2, 5}, {3, 8}, {3, 8}, {3, 8}},
            {{6, 12}, {15, 20}, {8, 12}, {18, 20}, {3, 5}, {7, 11}, {7, 11}, {7, 11}},
            {{8, 16}, {18, 23}, {10, 16}, {20, 22}, {5, 7}, {9, 13}, {9, 13}, {9, 13}},
            {{10, 20}, {20, 25}, {12, 18}, {22, 24}, {6, 8}, {10, 15}, {10, 15}, {10, 15}},
            {{15, 30}, {22, 28}, {20, 24}, {22, 24}, {10, 15}, {12, 18}, {12, 18}, {12, 18}},
        };
        ScriptedRandom rnd;
        rnd.pushRoll(rows[type - 1][0][0], rows[type - 1][0][1], hd);
        // Only HD varies; the other seven sit at the top of their range.
        for (int i = 1; i < 8; ++i)
            rnd.pushRoll(rows[type - 1][i][0], rows[type - 1][i][1], rows[type - 1][i][1]);
        pushPicks(rnd, CreateDemonContent::traits(), plainTraits);
        rnd.pushRoll(0, 3, 0);
        pushPicks(rnd, CreateDemonContent::appearances(), plainLooks);
        pushDraws(rnd, {{0, 7, 0}, {0, 7, 1}, {-1, 1, 1}, {-1, 1, 1}, {1, 2, 2}});
        rnd.pushRoll(1, 2, 1);
        pushPicks(rnd, CreateDemonContent::specialAttacks(), {"Spells", "Spells", "Fear Aura", "Soul Scream"});
        rnd.pushRoll(1, 4, 4);
        // Both ends of the band and their inner neighbours: for HD 3 these are 25, 63, 26 and 62.
        pushDraws(rnd, {{first, last, first}, {first, last, last}, {first, last, first + 1}, {first, last, last - 1}});
        rnd.pushRoll(0, 3, 1);
        CreateDemon demon;
        const QString text = type == 1   ? demon.createDemonType1()
                             : type == 2 ? demon.createDemonType2()
                             : type == 3 ? demon.createDemonType3()
                                         : demon.createDemonType6();
        QCOMPARE(rnd.remaining(), 0);
        const QStringList n = SpellLists::demonAll();
        // The four names fill %1 to %4 in one call; the next two calls take the lowest markers
        // left, %5 for HD and %6 for the attack bonus.
        QVERIFY2(text.contains(QStringLiteral("; SP Spells (%1, %2, %3, %4 | spell check mod: %5) +%6, Target Save")
                                   .arg(n[first], n[last], n[first + 1], n[last - 1])
                                   .arg(hd)
                                   .arg(rows[type - 1][2][1])),
                 qPrintable(text));
        // The modifier counts for natural attacks only: type 1 has Claw +7 while its Spells stay
        // at +6.
        QVERIFY(text.contains(QStringLiteral("Atk Claw +%1 melee and Bite +%1 melee;").arg(rows[type - 1][2][1] + 1)));
    }

    // Movement as a truth table over the trait line and the appearance.
    void movement_data()
    {
        // How to read the draws: the first 1-to-2 draw gives a base of 20' or 30', a 0-to-2 draw
        // is a chance to change speed by 10' that fails on 0, and further 1-to-2 draws settle
        // flying or swimming.
        QTest::addColumn<QStringList>("traits");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("looks");
        QTest::addColumn<Draws>("draws"); // from the base speed on
        QTest::addColumn<QString>("move");
        const QStringList none = plainLooks;
        QTest::newRow("plain 20") << plainTraits << 3 << none << Draws{{1, 2, 1}} << "20'";
        QTest::newRow("plain 30") << plainTraits << 3 << none << Draws{{1, 2, 2}} << "30'";
        QTest::newRow("Tall faster") << QStringList{"Tall", "Horned", "Hairless"} << 1 << none
                                     << Draws{{1, 2, 2}, {0, 2, 2}} << "40'";
        QTest::newRow("Tall no luck") << QStringList{"Tall", "Horned", "Hairless"} << 1 << none
                                      << Draws{{1, 2, 2}, {0, 2, 0}} << "30'";
        // Only the first trait shows, and that is Horned, so Tall causes no draw.
        QTest::newRow("Tall not shown") << QStringList{"Horned", "Tall", "Hairless"} << 1 << none << Draws{{1, 2, 2}}
                                        << "30'";
        QTest::newRow("no trait shown") << QStringList{"Wings", "Tall", "Tiny"} << 0 << none << Draws{{1, 2, 1}}
                                        << "20'";
        QTest::newRow("Wolf faster") << plainTraits << 3 << QStringList{"Goat", "Wolf", "Rat"}
                                     << Draws{{1, 2, 1}, {0, 2, 1}} << "30'";
        // Enormous and Lion both make it faster, but they share one draw and one 10' step.
        QTest::newRow("Enormous Lion") << QStringList{"Enormous", "Horned", "Hairless"} << 2
                                       << QStringList{"Lion", "Bat", "Rat"} << Draws{{1, 2, 1}, {0, 2, 1}} << "30'";
        // 20' is the floor, even when the slowing draw succeeds.
        QTest::newRow("Tiny at 20 stays 20")
            << QStringList{"Tiny", "Horned", "Hairless"} << 1 << none << Draws{{1, 2, 1}, {0, 2, 1}} << "20'";
        QTest::newRow("Tiny slower") << QStringList{"Tiny", "Horned", "Hairless"} << 1 << none
                                     << Draws{{1, 2, 2}, {0, 2, 2}} << "20'";
        QTest::newRow("Obese no luck") << QStringList{"Obese", "Horned", "Hairless"} << 1 << none
                                       << Draws{{1, 2, 2}, {0, 2, 0}} << "30'";
        QTest::newRow("Covered slower") << QStringList{"Horned", "Covered in Slime", "Hairless"} << 2 << none
                                        << Draws{{1, 2, 2}, {0, 2, 1}} << "20'";
        QTest::newRow("Zombie slower") << plainTraits << 3 << QStringList{"Zombie", "Bat", "Rat"}
                                       << Draws{{1, 2, 2}, {0, 2, 1}} << "20'";
        QTest::newRow("slower and faster")
            << QStringList{"Tiny", "Tall", "Hairless"} << 2 << none << Draws{{1, 2, 2}, {0, 2, 1}, {0, 2, 1}} << "30'";
        // The steps down and up cancel out. Holding the speed at 20' before adding the faster step
        // would give 30'.
        QTest::newRow("slower and faster at 20")
            << QStringList{"Tiny", "Tall", "Hairless"} << 2 << none << Draws{{1, 2, 1}, {0, 2, 1}, {0, 2, 1}} << "20'";
        // Fixes the order: the slower draw comes first and fails, then the faster one succeeds, 30
        // + 10 = 40.
        QTest::newRow("faster only of both")
            << QStringList{"Tiny", "Tall", "Hairless"} << 2 << none << Draws{{1, 2, 2}, {0, 2, 0}, {0, 2, 2}} << "40'";
        QTest::newRow("Wings fly 20") << QStringList{"Wings", "Horned", "Hairless"} << 1 << none << Draws{{1, 2, 2}}
                                      << "30' or fly 20'";
        // The slowing 1 takes walking from 30' to 20' and comes with fly 40'; in the next row a 0
        // leaves 30' and fly 20'.
        QTest::newRow("Wings Tiny fly 40")
            << QStringList{"Wings", "Tiny", "Hairless"} << 2 << none << Draws{{1, 2, 2}, {0, 2, 1}} << "20' or fly 40'";
        QTest::newRow("Wings Tiny Obese fly 20")
            << QStringList{"Wings", "Tiny", "Obese"} << 3 << none << Draws{{1, 2, 2}, {0, 2, 0}} << "30' or fly 20'";
        // The flight draw comes before the slower one; 1 flies and 2 does not.
        QTest::newRow("Beetle flies quick") << plainTraits << 3 << QStringList{"Beetle", "Bat", "Rat"}
                                            << Draws{{1, 2, 2}, {1, 2, 1}, {0, 2, 1}} << "20' or fly 40'";
        QTest::newRow("Beetle walks") << plainTraits << 3 << QStringList{"Beetle", "Bat", "Rat"}
                                      << Draws{{1, 2, 2}, {1, 2, 2}, {0, 2, 1}} << "20'";
        QTest::newRow("Bee and Ant fly 20") << plainTraits << 3 << QStringList{"Bee", "Ant", "Rat"}
                                            << Draws{{1, 2, 2}, {1, 2, 1}, {0, 2, 0}} << "30' or fly 20'";
        // Wings alone need no draw, but a Wasp still draws for flight, and a 2 takes it away even
        // with Wings.
        QTest::newRow("Wings Wasp grounded")
            << QStringList{"Wings", "Horned", "Hairless"} << 1 << QStringList{"Goat", "Wasp", "Rat"}
            << Draws{{1, 2, 2}, {1, 2, 2}} << "30'";
        QTest::newRow("Fire Elemental flies") << plainTraits << 3 << QStringList{"Goat", "Bat", "Fire Elemental"}
                                              << Draws{{1, 2, 1}, {1, 2, 1}} << "20' or fly 20'";
        QTest::newRow("Amphibious swim 20") << QStringList{"Amphibious", "Horned", "Hairless"} << 1 << none
                                            << Draws{{1, 2, 2}, {1, 2, 1}} << "30' or swim 20'";
        QTest::newRow("Fins swim 30") << QStringList{"Horned", "Fins", "Hairless"} << 2 << none
                                      << Draws{{1, 2, 1}, {1, 2, 2}} << "20' or swim 30'";
        // A flier gets no swim draw although Scaled is shown, so the base speed is the only draw.
        QTest::newRow("Scaled flier no swim")
            << QStringList{"Scaled", "Wings", "Hairless"} << 2 << none << Draws{{1, 2, 2}} << "30' or fly 20'";
        // Frog first draws whether it swims, 1 for yes, then the swim speed, 2 for 30'. Amphibious
        // and Fins above go straight to the speed.
        QTest::newRow("Frog swims") << plainTraits << 3 << QStringList{"Frog", "Bat", "Rat"}
                                    << Draws{{1, 2, 2}, {1, 2, 1}, {1, 2, 2}} << "30' or swim 30'";
        // The 2 says no for Toad, which also cancels the swimming from Fins and drops the speed
        // draw.
        QTest::newRow("Fins Toad dry") << QStringList{"Fins", "Horned", "Hairless"} << 1
                                       << QStringList{"Toad", "Bat", "Rat"} << Draws{{1, 2, 2}, {1, 2, 2}} << "30'";
        QTest::newRow("Turtle Snake swims") << plainTraits << 3 << QStringList{"Turtle", "Snake", "Rat"}
                                            << Draws{{1, 2, 1}, {1, 2, 1}, {1, 2, 1}} << "20' or swim 20'";
        QTest::newRow("Spider climbs") << plainTraits << 3 << QStringList{"Spider", "Bat", "Rat"} << Draws{{1, 2, 1}}
                                       << "20' or climb 10'";
        QTest::newRow("teleport") << QStringList{"Teleportation", "Horned", "Hairless"} << 1 << none << Draws{{1, 2, 2}}
                                  << "30' or teleport";
        // The parts come in a fixed order. Climbing and teleporting take no draw of their own.
        QTest::newRow("all parts") << QStringList{"Wings", "Teleportation", "Hairless"} << 2
                                   << QStringList{"Spider", "Bat", "Rat"} << Draws{{1, 2, 2}}
                                   << "30' or fly 20' or climb 10' or teleport";
    }
    void movement()
    {
        QFETCH(QStringList, traits);
        QFETCH(int, shown);
        QFETCH(QStringList, looks);
        QFETCH(Draws, draws);
        QFETCH(QString, move);
        ScriptedRandom rnd;
        scriptType1(rnd, traits, shown, looks);
        pushDraws(rnd, draws);
        scriptNoSpecial(rnd);
        // Has to exist before the builder runs, so that it catches the trace lines.
        Trace::Capture trace;
        const QString text = CreateDemon().createDemonType1();
        QCOMPARE(rnd.remaining(), 0);
        QCOMPARE(moveOf(text), move);
        QVERIFY(text.contains("\nAppearance: " + looks.join(", ") + "\n"));
        QCOMPARE(trace.lines().size(), 2);
        QVERIFY(trace.lines().first().startsWith("Trait"));
        QCOMPARE(trace.lines().last(), "Returning " + move);
    }

    void featureBlocks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("crit");
        QTest::addColumn<QString>("darkness");
        QTest::newRow("1") << 1 << "20"
                           << "+4 check";
        QTest::newRow("2") << 2 << "19-20"
                           << "+8 check";
        QTest::newRow("3") << 3 << "18-20"
                           << "+12 check";
        QTest::newRow("4") << 4 << "17-20"
                           << "+16 check";
        QTest::newRow("5") << 5 << "16-20"
                           << "+20 check";
        QTest::newRow("6") << 6 << "16-20"
                           << "+20 check";
    }
    void featureBlocks()
    {
        QFETCH(int, type);
        QFETCH(QString, crit);
        QFETCH(QString, darkness);
        ScriptedRandom rnd;
        // The fractional parts jump about, starting 0.62, 0.24, 0.85, so neighbouring draws seldom
        // pick the same entry. How many values are used depends on the picks, so the leftover
        // count is not checked.
        for (int i = 1; i <= 200; ++i) // spread over [0, 1) so that re-draws end soon
            rnd.push(std::fmod(i * 0.6180339887, 1.0));
        CreateDemon demon;
        QString (CreateDemon::*builders[6])() = {&CreateDemon::createDemonType1, &CreateDemon::createDemonType2,
                                                 &CreateDemon::createDemonType3, &CreateDemon::createDemonType4,
                                                 &CreateDemon::createDemonType5, &CreateDemon::createDemonType6};
        const QString text = (demon.*builders[type - 1])();
        QVERIFY(text.startsWith(QStringLiteral("Type %1 demon: Init +").arg(type)));
        const QStringList lines = text.split(u'\n');
        // A headline, two blank separators, the looks and trait lines, a title and five feature
        // lines make 11.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[1], QString());
        QVERIFY(lines[2].startsWith("Appearance: "));
        QVERIFY(lines[3].startsWith("Trait"));
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines[5], QStringLiteral("Standard Type %1 Demon Features").arg(type));
        QVERIFY(lines[6].startsWith("Communication: "));
        QVERIFY(lines[7].startsWith("Abilities: Infravision") && lines[7].contains("darkness (" + darkness + ")"));
        QVERIFY(lines[8].startsWith("Immunities: "));
        QVERIFY(lines[9].startsWith("Projection: "));
        QCOMPARE(lines[10], "Crit Threat Range: " + crit);
    }

    // A source stuck on one value: every re-draw still ends, with distinct picks.
    void stuckSourceEnds()
    {
        ScriptedRandom rnd;
        // Every draw gives the low end of its range: HD 1, AC 10, and attack bonus 2 with modifier
        // -1 makes +1. Drawing again cannot bring a new pick, so three distinct looks show that
        // the builder settles on another entry by itself.
        for (int i = 0; i < 20000; ++i)
            rnd.push(0.0);
        const QString text = CreateDemon().createDemonType1();
        QVERIFY2(
            text.startsWith("Type 1 demon: Init +0; Atk Claw +1 melee; AC 10; HD 1d12; MV 20'; Act 1d20; SP None,"),
            qPrintable(text));
        QVERIFY(text.contains("\nAppearance: Dog, Wolf, Coyote\nTrait: None\n"));
    }

    void content()
    {
        const QStringList looks = CreateDemonContent::appearances();
        const QStringList traits = CreateDemonContent::traits();
        QCOMPARE(looks.size(), 43);
        QCOMPARE(traits.size(), 33);
        // 8 and 12 also match the literal ranges 0 to 7 and 0 to 11 that the scripts above use for
        // attacks.
        QCOMPARE(CreateDemonContent::naturalAttacks().size(), 8);
        QCOMPARE(CreateDemonContent::specialAttacks().size(), 12);
        QCOMPARE(CreateDemonContent::specialAttacks().count("Spells"), 1);

        const QStringList lookKeys{"Dog",    "Wolf", "Coyote",         "Lion", "Horse", "Beetle", "Bee",   "Ant",
                                   "Zombie", "Wasp", "Fire Elemental", "Frog", "Toad",  "Turtle", "Snake", "Spider"};
        for (const QString &key : lookKeys)
            QVERIFY2(looks.contains(key), qPrintable(key));
        for (const QString &look : looks) {
            for (const QString &key : lookKeys) {
                // Beetle holding Bee is the one accepted overlap. A new look such as Antelope
                // would fail, because it holds Ant.
                const bool allowed = look == key || (look == "Beetle" && key == "Bee");
                QVERIFY2(allowed || !look.contains(key), qPrintable(look + " holds " + key));
            }
            QVERIFY(look.split(u' ').size() <= 2);
        }
        const QStringList traitKeys{"Enormous", "Tall",       "Tiny", "Obese",  "Covered",
                                    "Wings",    "Amphibious", "Fins", "Scaled", "Teleportation"};
        int keyed = 0;
        for (const QString &trait : traits) {
            // Counts the keys inside one trait. It may hold one at most, and must then be the key
            // itself unless it starts with Covered, as "Covered in Slime" does.
            int held = 0;
            for (const QString &key : traitKeys)
                held += trait.contains(key) ? 1 : 0;
            QVERIFY2(held <= 1, qPrintable(trait));
            QVERIFY2(held == 0 || traitKeys.contains(trait) || trait.startsWith("Covered"), qPrintable(trait));
            keyed += held;
            QVERIFY(trait.split(u' ').size() <= 3);
        }
        // Nine exact keys plus two Covered traits would give 11, so adding or losing one keyed
        // trait shows up here.
        QCOMPARE(keyed, 11);
        for (const QString &attack : CreateDemonContent::naturalAttacks())
            QVERIFY(!attack.contains(u' '));

        QStringList all = looks + traits + CreateDemonContent::naturalAttacks() + CreateDemonContent::specialAttacks();
        // A name repeated within or across the tables makes the set smaller than the list. The
        // feature texts join the list only afterwards, so they may repeat and are held just to the
        // character rule below.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
        for (int block = 1; block <= 5; ++block) {
            const auto f = CreateDemonContent::features(block);
            all << f.communication << f.abilities << f.immunities << f.projection;
        }
        // The bar is kept out because it separates the spell names from the check modifier in the
        // SP part.
        for (const QString &t : all)
            QVERIFY2(!t.contains(u'<') && !t.contains(u'>') && !t.contains(u'&') && !t.contains(u'|') &&
                         !t.contains(u'\n'),
                     qPrintable(t));
    }
};

QTEST_APPLESS_MAIN(TestDemon)
#include "tst_demon.moc"
