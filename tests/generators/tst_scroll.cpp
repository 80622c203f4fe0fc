/*
 * Runs CreateScroll against a scripted source of random numbers and compares the text it returns.
 * Each test queues the dice in the order the generator draws them: spell count, an extra d4 for
 * some faces, mechanism, trait, then one fraction per spell name. The script object is set up
 * before the call and is not passed to the generator. A check that nothing remains queued shows
 * that no scripted draw was left over. countsOf restates the spell-count table, so the generator
 * is measured against a second copy of it.
 */
#include "classes/generators/CreateScroll.h"
#include "classes/generators/SpellLists.h"
#include "support/ScriptedRandom.h"

#include <QSet>
#include <QtTest>

namespace {
// What one face of the count die yields. Index 0 of level stands for spell level 1.
struct Counts
{
    int level[5];
    // Set when that level's number comes from a d4. No row sets both flags, so at most one d4 is
    // rolled.
    bool dieOnLevel1;
    bool dieOnLevel2;
};

// The spell-count table, row by row.
Counts countsOf(int face)
{
    // The bounds rise, so the first one not below the face decides. Face 74 passes 73 and stops at
    // 78: one level 2 name, plus a d4 for level 1.
    if (face <= 30)
        return {{1, 0, 0, 0, 0}, false, false};
    if (face <= 45)
        return {{0, 1, 0, 0, 0}, false, false};
    if (face <= 55)
        return {{0, 0, 1, 0, 0}, false, false};
    if (face <= 60)
        return {{0, 0, 0, 1, 0}, false, false};
    if (face <= 63)
        return {{0, 0, 0, 0, 1}, false, false};
    if (face <= 73)
        return {{0, 0, 0, 0, 0}, true, false};
    if (face <= 78)
        return {{0, 1, 0, 0, 0}, true, false};
    if (face <= 85)
        return {{0, 0, 0, 0, 0}, false, true};
    if (face <= 90)
        return {{0, 0, 2, 0, 0}, false, false};
    if (face <= 93)
        return {{0, 1, 1, 0, 0}, true, false};
    if (face <= 95)
        return {{0, 1, 0, 1, 0}, false, false};
    if (face <= 97)
        return {{1, 1, 1, 1, 1}, false, false};
    if (face <= 99)
        return {{0, 0, 1, 1, 2}, false, false};
    // Reached by face 100 alone: two names on each level, ten in all.
    return {{2, 2, 2, 2, 2}, false, false};
}

// Collects the names printed for one level, in the order they appear, with the " * Level 1: " lead
// cut off.
QStringList spellLines(const QString &text, int level)
{
    QStringList names;
    const QString lead = QStringLiteral(" * Level %1: ").arg(level);
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(lead))
            names.append(line.mid(lead.size()));
    }
    return names;
}
}

class TestScroll : public QObject
{
    Q_OBJECT

private slots:
    void wholeText()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(1, 100, 74); // 1d4 level-1 names and one of level 2
        // The d4 comes straight after the face that calls for it, so three level 1 names follow.
        rnd.pushRoll(1, 4, 3);
        rnd.pushRoll(1, 100, 80); // +2 bonus
        rnd.pushRoll(0, 11, 11);
        rnd.push(0.0);   // first of 26
        // 0.999 of 25 is 24.975, so position 24 is taken. With the first name already gone, that
        // is entry 25 of the full list.
        rnd.push(0.999); // last of the 25 left
        rnd.push(0.0);   // first of the 24 left
        rnd.push(0.5);   // level 2: position 11 of 23
        const QString text = CreateScroll().createScroll("wizard");
        QCOMPARE(rnd.remaining(), 0);
        const QStringList w1 = SpellLists::wizard(1), w2 = SpellLists::wizard(2);
        QCOMPARE(text, "Spell Type: Wizard\nScribed on the Scroll:\n * Level 1: " + w1[0] + "\n * Level 1: " + w1[25] +
                           "\n * Level 1: " + w1[1] + "\n * Level 2: " + w2[11] + "\nMechanism: " +
                           CreateScroll::mechanisms()[1] + "\nUnique Trait: " + CreateScroll::traits()[11] + "\n\n");
    }

    void countsOverAllFaces()
    {
        for (int face = 1; face <= 100; ++face) {
            const Counts counts = countsOf(face);
            int expected[5];
            // Copied because a d4 result replaces an entry below.
            std::copy(counts.level, counts.level + 5, expected);
            ScriptedRandom rnd;
            rnd.pushRoll(1, 100, face);
            if (counts.dieOnLevel1 || counts.dieOnLevel2) {
                rnd.pushRoll(1, 4, 4);
                // Replacing loses nothing: in every row with a d4, that level's fixed number is 0.
                expected[counts.dieOnLevel1 ? 0 : 1] = 4;
            }
            rnd.pushRoll(1, 100, 1);
            rnd.pushRoll(0, 11, 0);
            int total = 0;
            for (int n : expected)
                total += n;
            // One fraction is used per name, so faces 91 to 93 need six: one of level 2, one of
            // level 3 and four from the die.
            for (int i = 0; i < total; ++i)
                rnd.push(0.5);
            const QString text = CreateScroll().createScroll("cleric");
            QCOMPARE(rnd.remaining(), 0);
            for (int level = 1; level <= 5; ++level) {
                const QStringList names = spellLines(text, level);
                QCOMPARE(names.size(), qsizetype(expected[level - 1]));
                // A set as large as the list means no name was scribed twice on one level.
                QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
                for (const QString &name : names)
                    QVERIFY2(SpellLists::cleric(level).contains(name), qPrintable(name));
            }
        }
    }

    void mechanismOverAllFaces()
    {
        const QStringList texts = CreateScroll::mechanisms();
        for (int face = 1; face <= 100; ++face) {
            // The rows end at faces 75, 85, 90, 95 and 100.
            const int row = face <= 75 ? 0 : face <= 85 ? 1 : face <= 90 ? 2 : face <= 95 ? 3 : 4;
            ScriptedRandom rnd;
            // Face 1 asks for a single level 1 name, hence the single fraction at the end of the
            // script.
            rnd.pushRoll(1, 100, 1);
            rnd.pushRoll(1, 100, face);
            rnd.pushRoll(0, 11, 5);
            rnd.push(0.0);
            const QString text = CreateScroll().createScroll("wizard");
            // Matching both lines in one piece also fixes their order.
            QVERIFY(
                text.contains("\nMechanism: " + texts[row] + "\nUnique Trait: " + CreateScroll::traits()[5] + "\n"));
        }
    }

    void randomSettlesTheClass_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("word");
        QTest::newRow("1 wizard") << 1 << "Wizard";
        QTest::newRow("2 cleric") << 2 << "Cleric";
    }
    void randomSettlesTheClass()
    {
        QFETCH(int, face);
        QFETCH(QString, word);
        ScriptedRandom rnd;
        // The word "random" costs one more roll, a d2 drawn ahead of all the others.
        rnd.pushRoll(1, 2, face);
        rnd.pushRoll(1, 100, 100); // two names on every level
        rnd.pushRoll(1, 100, 1);
        rnd.pushRoll(0, 11, 0);
        for (int i = 0; i < 10; ++i)
            rnd.push(0.999);
        const QString text = CreateScroll().createScroll("random");
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY(text.startsWith("Spell Type: " + word + "\nScribed on the Scroll:\n"));
        for (int level = 1; level <= 5; ++level) {
            const QStringList list = face == 1 ? SpellLists::wizard(level) : SpellLists::cleric(level);
            // 0.999 picks the last name left each time: first the last of the list, then, with
            // that one gone, the one before it.
            QCOMPARE(spellLines(text, level), (QStringList{list.last(), list[list.size() - 2]}));
        }
    }

    // Another class word: the counts are still drawn, but no spells are scribed.
    void otherClassWord()
    {
        ScriptedRandom rnd;
        // This face calls for ten names, yet no fractions are queued, since this class word draws
        // none.
        rnd.pushRoll(1, 100, 100);
        rnd.pushRoll(1, 100, 96);
        rnd.pushRoll(0, 11, 3);
        const QString text = CreateScroll().createScroll("elf lord");
        QCOMPARE(rnd.remaining(), 0);
        // Each word of the class is capitalised in the output, and the heading for the spells
        // stays even with no lines under it.
        QCOMPARE(text, "Spell Type: Elf Lord\nScribed on the Scroll:\nMechanism: " + CreateScroll::mechanisms()[4] +
                           "\nUnique Trait: " + CreateScroll::traits()[3] + "\n\n");
    }

    // A reused instance starts afresh.
    void secondCallResets()
    {
        ScriptedRandom rnd;
        CreateScroll scroll;
        rnd.pushRoll(1, 100, 100);
        rnd.pushRoll(1, 100, 1);
        rnd.pushRoll(0, 11, 0);
        for (int i = 0; i < 10; ++i)
            rnd.push(0.0);
        scroll.createScroll("wizard");
        // Face 31 gives one level 2 name. Counts kept from the first call would print more than
        // one line.
        rnd.pushRoll(1, 100, 31);
        rnd.pushRoll(1, 100, 1);
        rnd.pushRoll(0, 11, 0);
        rnd.push(0.0);
        const QString text = scroll.createScroll("wizard");
        QCOMPARE(text.count(" * Level "), 1);
        // The first call also took the first level 2 name; getting it again shows that the list of
        // names starts out full.
        QCOMPARE(spellLines(text, 2), QStringList{SpellLists::wizard(2).first()});
    }

    void content()
    {
        QCOMPARE(CreateScroll::mechanisms().size(), 5);
        QCOMPARE(CreateScroll::traits().size(), 12);
        const QStringList all = CreateScroll::mechanisms() + CreateScroll::traits();
        // The two lists are joined first, so a mechanism may not equal a trait either.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
        // A line break inside an entry would upset the output, which is read line by line.
        for (const QString &t : all)
            QVERIFY2(!t.contains(u'<') && !t.contains(u'>') && !t.contains(u'&') && !t.contains(u'|') &&
                         !t.contains(u'\n'),
                     qPrintable(t));
    }
};

QTEST_APPLESS_MAIN(TestScroll)
#include "tst_scroll.moc"
