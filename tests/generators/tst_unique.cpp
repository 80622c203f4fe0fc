/*
 * Checks the monster text that CreateUnique builds by queuing the random draws in advance and
 * comparing the result with rows taken from CreateUniqueContent. The queue has to follow the order
 * in which the generator draws: for a humanoid that is the skin, the weaponry, two d20 for the
 * appearance, a sub-choice where the row has one, and the unusual feature. A remaining count of
 * zero then shows that every queued draw was used. The last test checks the tables themselves,
 * since the others index them by fixed positions.
 */
#include "classes/generators/CreateUnique.h"
#include "classes/generators/CreateUniqueContent.h"
#include "support/ScriptedRandom.h"

#include <QSet>
#include <QtTest>

namespace {
// Filled before main runs, so skinColours() has to work without an application object.
const QStringList skins = CreateUniqueContent::skinColours();

// The weaponry, appearance (a plain row) and unusual-feature draws after the skin.
void pushRest(ScriptedRandom &rnd)
{
    // The arguments are the lowest face, the highest face and the one to come up, so this picks
    // weaponry()[7], the last of eight rows.
    rnd.pushRoll(0, 7, 7);
    // 10 + 11 = 21, and the table begins at sum 2, so the row sits at index 21 - 2 = 19. Sum 21
    // has no sub-choice, so no d4 has to be queued after it.
    rnd.pushRolls(1, 20, {10, 11}); // row 21
    rnd.pushRoll(0, 13, 0);
}

QString restText()
{
    return "Special Weaponry: " + CreateUniqueContent::weaponry()[7] +
           "\nAppearance: " + CreateUniqueContent::appearances()[19] +
           "\nUnusual Feature: " + CreateUniqueContent::unusualFeatures()[0] + "\n\n";
}
}

// Each test that draws builds its own ScriptedRandom, so no draw is carried over from one case to
// the next.
class TestUnique : public QObject
{
    Q_OBJECT

private slots:
    void undead()
    {
        ScriptedRandom rnd;
        // The last description and the first trait are drawn, so both ends of an index range are
        // touched. Swapping the two pushes would put the values against the wrong tables.
        rnd.pushRoll(0, 19, 19);
        rnd.pushRoll(0, 18, 0);
        QCOMPARE(CreateUnique().createUnique("undead"),
                 "Type:  Unique Undead\nDescription: " + CreateUniqueContent::undeadDescriptions()[19] +
                     "\nTrait: " + CreateUniqueContent::undeadTraits()[0] + "\n\n");
        QCOMPARE(rnd.remaining(), 0);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("start");
        QTest::newRow("random undead") << "random" << 0 << "Type:  Unique Undead\nDescription: ";
        QTest::newRow("random humanoid") << "random" << 1 << "Type:  Unique Humanoid\nSkin Color: ";
        QTest::newRow("humanoid") << "humanoid" << -1 << "Type:  Unique Humanoid\nSkin Color: ";
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, pick);
        QFETCH(QString, start);
        ScriptedRandom rnd;
        // A pick of -1 marks a kind that is named outright. Only "random" spends a draw on
        // choosing, where 0 gives the undead and 1 the humanoid.
        if (pick >= 0)
            rnd.pushRoll(0, 1, pick);
        // Both branches start with a draw from 20 rows, the description for the undead and the
        // skin for the humanoid, so one push serves either.
        rnd.pushRoll(0, 19, 0);
        if (pick != 0)
            pushRest(rnd);
        else
            rnd.pushRoll(0, 18, 0);
        const QString text = CreateUnique().createUnique(kind);
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY(text.startsWith(start));
        QVERIFY(text.endsWith("\n\n"));
        if (pick != 0) {
            QCOMPARE(text, "Type:  Unique Humanoid\nSkin Color: " + skins[0] + "\n" + restText());
            QCOMPARE(text.trimmed().split(u'\n').size(), 5);
        }
    }

    void otherKindGivesNull()
    {
        ScriptedRandom rnd;
        QVERIFY(CreateUnique().createUnique("dragon").isNull());
        // The kind is matched case-sensitively, and an unknown one is turned down before any draw
        // is made. The result is a null string, which is stricter than an empty one.
        QVERIFY(CreateUnique().createUnique("Undead").isNull());
        QCOMPARE(rnd.draws(), 0);
    }

    // Every skin row; the two roll-again rows draw two different single colours.
    void skinRows()
    {
        for (int row = 0; row < 20; ++row) {
            ScriptedRandom rnd;
            rnd.pushRoll(0, 19, row);
            QString lines;
            if (row == 17 || row == 18) {
                // The first colour skips 18 and 17, the roll-again rows, and takes 4. The second
                // skips 17, then 4 because it is already used, then 18, and takes 19. All seven
                // draws are needed, so a generator that accepted one too early would leave some
                // over.
                rnd.pushRolls(0, 19, {18, 17, 4, 17, 4, 18, 19});
                lines = (row == 17 ? "Torso Color: " : "Head Color: ") + skins[4] +
                        (row == 17 ? "\nLimb Color: " : "\nBody Color: ") + skins[19] + "\n";
            } else {
                lines = "Skin Color: " + skins[row] + "\n";
            }
            pushRest(rnd);
            const QString text = CreateUnique().createHumanoidDescription();
            QCOMPARE(rnd.remaining(), 0);
            QCOMPARE(text, "Type:  Unique Humanoid\n" + lines + restText());
            QCOMPARE(text.trimmed().split(u'\n').size(), row == 17 || row == 18 ? 6 : 5);
        }
    }

    // Every 2d20 sum names its own row; the sub-choice rows are never shown as they stand.
    void appearanceRows()
    {
        const QStringList rows = CreateUniqueContent::appearances();
        const QSet<int> subChoice{8, 11, 28, 29, 34};
        for (int sum = 2; sum <= 40; ++sum) {
            ScriptedRandom rnd;
            // Skin row 0 yields a single colour line, which keeps the appearance at index 3 when
            // the text is split below.
            rnd.pushRoll(0, 19, 0);
            rnd.pushRoll(0, 7, 0);
            // Splits the sum into two faces from 1 to 20: sum 2 gives 1 and 1, sum 30 gives 20 and
            // 10, sum 40 gives 20 and 20.
            const int first = qMin(20, sum - 1);
            rnd.pushRolls(1, 20, {first, sum - first});
            // A 2 suits all five sub-choices. On the blindness row a 4 would ask for a second d4,
            // which is not queued here.
            if (subChoice.contains(sum))
                rnd.pushRoll(1, 4, 2);
            rnd.pushRoll(0, 13, 0);
            const QString text = CreateUnique().createHumanoidDescription();
            QCOMPARE(rnd.remaining(), 0);
            const QString line = text.split(u'\n')[3];
            QVERIFY(line.startsWith("Appearance: "));
            if (subChoice.contains(sum))
                QVERIFY2(line != "Appearance: " + rows[sum - 2], qPrintable(line));
            else
                QCOMPARE(line, "Appearance: " + rows[sum - 2]);
        }
    }

    void subChoices_data()
    {
        QTest::addColumn<int>("sum");
        QTest::addColumn<QList<int>>("d4");
        QTest::addColumn<QString>("shown");
        const QStringList hair = CreateUniqueContent::facialHair();
        const QStringList blind = CreateUniqueContent::blindness();
        const QStringList senses = CreateUniqueContent::senses();
        for (int option = 1; option <= 4; ++option) {
            QTest::addRow("facial hair %d", option) << 8 << QList<int>{option} << hair[option - 1];
            if (option <= 3)
                QTest::addRow("blind %d", option) << 11 << QList<int>{option} << "Blind: " + blind[option - 1];
            // A 4 on the blindness row leads to a second d4 for the sense, hence two faces in the
            // list. {4, 2} shows the blind phrase, a space and senses[1].
            QTest::addRow("blind 4, sense %d", option)
                << 11 << QList<int>{4, option} << CreateUniqueContent::blindPhrase() + " " + senses[option - 1];
            QTest::addRow("horns %d", option)
                << 28 << QList<int>{option} << "Horns: " + CreateUniqueContent::horns()[option - 1];
            QTest::addRow("legs %d", option)
                << 29 << QList<int>{option} << "Unusual legs: " + CreateUniqueContent::legs()[option - 1];
            QTest::addRow("hair colour %d", option)
                << 34 << QList<int>{option} << "Unusual hair color: " + CreateUniqueContent::hairColours()[option - 1];
        }
    }
    void subChoices()
    {
        QFETCH(int, sum);
        QFETCH(QList<int>, d4);
        QFETCH(QString, shown);
        ScriptedRandom rnd;
        rnd.pushRoll(0, 19, 1);
        rnd.pushRoll(0, 7, 1);
        rnd.pushRolls(1, 20, {1, sum - 1});
        for (int face : d4)
            rnd.pushRoll(1, 4, face);
        rnd.pushRoll(0, 13, 13);
        const QString text = CreateUnique().createUnique("humanoid");
        QCOMPARE(rnd.remaining(), 0);
        QVERIFY2(text.contains("\nAppearance: " + shown + "\nUnusual Feature: "), qPrintable(text));
    }

    // A stuck source would repeat the first colour for ever as the second one.
    void stuckSourceEnds()
    {
        ScriptedRandom rnd;
        rnd.pushRoll(0, 19, 18);
        // With every draw at its lowest, the first colour is skins[0] and each retry for the
        // second hits it again. The generator has to give up after a limited number of tries and
        // settle on skins[1]. The queue is merely long enough for those tries, so what remains is
        // not checked.
        for (int i = 0; i < 3000; ++i)
            rnd.push(0.0);
        const QString text = CreateUnique().createHumanoidDescription();
        QVERIFY2(
            text.startsWith("Type:  Unique Humanoid\nHead Color: " + skins[0] + "\nBody Color: " + skins[1] + "\n"),
            qPrintable(text));
    }

    void content()
    {
        QCOMPARE(CreateUniqueContent::undeadDescriptions().size(), 20);
        QCOMPARE(CreateUniqueContent::undeadTraits().size(), 19);
        QCOMPARE(skins.size(), 20);
        QCOMPARE(CreateUniqueContent::weaponry().size(), 8);
        QCOMPARE(CreateUniqueContent::unusualFeatures().size(), 14);
        const QStringList rows = CreateUniqueContent::appearances();
        QCOMPARE(rows.size(), 39);
        const QMap<int, QString> keys{{8, "Unusual facial hair:"},
                                      {11, "Blind:"},
                                      {28, "Horns:"},
                                      {29, "Unusual legs:"},
                                      {34, "Unusual hair color:"}};
        // Rows are counted by their 2d20 sum, so the text is at row - 2. Each key must open its
        // own row and occur in no other, which catches a table shifted by one entry.
        for (int row = 2; row <= 40; ++row) {
            for (auto key = keys.begin(); key != keys.end(); ++key) {
                if (key.key() == row)
                    QVERIFY(rows[row - 2].startsWith(key.value()));
                else
                    QVERIFY2(!rows[row - 2].contains(key.value()), qPrintable(rows[row - 2]));
            }
        }
        for (const QStringList &options :
             {CreateUniqueContent::facialHair(), CreateUniqueContent::senses(), CreateUniqueContent::horns(),
              CreateUniqueContent::legs(), CreateUniqueContent::hairColours()})
            QCOMPARE(options.size(), 4);
        QCOMPARE(CreateUniqueContent::blindness().size(), 3);

        const QStringList all = CreateUniqueContent::undeadDescriptions() + CreateUniqueContent::undeadTraits() +
                                skins + CreateUniqueContent::weaponry() + rows +
                                CreateUniqueContent::unusualFeatures() + CreateUniqueContent::facialHair() +
                                CreateUniqueContent::blindness() + CreateUniqueContent::senses() +
                                CreateUniqueContent::horns() + CreateUniqueContent::legs() +
                                CreateUniqueContent::hairColours() + QStringList{CreateUniqueContent::blindPhrase()};
        // A line break inside an entry would upset the tests that count or index lines, and an
        // empty entry would leave a label with nothing after it.
        for (const QString &t : all)
            QVERIFY2(!t.isEmpty() && !t.contains(u'<') && !t.contains(u'>') && !t.contains(u'&') && !t.contains(u'|') &&
                         !t.contains(u'\n'),
                     qPrintable(t));
    }
};

// The tests need no application object or event loop. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestUnique)
#include "tst_unique.moc"
