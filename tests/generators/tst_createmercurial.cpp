/*
 * Checks the text that createMercurial builds from a d100 roll plus a bonus. The dice are
 * scripted: a test queues values in a ScriptedRandom, runs the builder, compares the whole text
 * and checks that no queued value is left. The 98 row texts are first read through the builder
 * itself with bonus 0, and the later tests compose their expected strings from them. Totals of 99
 * and 100 are the special cases, each joining two rows under one heading.
 */
#include "classes/generators/CreateMercurial.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestCreateMercurial : public QObject
{
    Q_OBJECT

    QStringList rows; // rows[n - 1] is the text of result n, read through the builder

    static QString heading(int roll, bool twice)
    {
        return u"Mercurial Magic Result "_s + QString::number(roll) + (twice ? u" (roll twice):\n\n"_s : u":\n\n"_s);
    }

private slots:
    // QtTest skips the other tests if this one fails, so they can index rows up to 97 without
    // checking its size.
    void initTestCase()
    {
        // With bonus 0 the scripted d100 is the result number itself. 99 and 100 are left out
        // because they have no row of their own.
        for (int n = 1; n <= 98; ++n) {
            ScriptedRandom rnd;
            rnd.pushRoll(1, 100, n);
            const QString text = CreateMercurial().createMercurial(0);
            const QString head = heading(n, false);
            QVERIFY2(text.startsWith(head), qPrintable(text));
            QVERIFY(text.endsWith(u"\n\n\n"_s));
            // Cuts off the heading and the three closing newlines, leaving the bare row.
            rows.append(text.mid(head.size(), text.size() - head.size() - 3));
            QCOMPARE(rnd.remaining(), 0);
        }
    }

    void tableAuthoring()
    {
        // The middle band is one text; every other row has its own.
        for (int n = 41; n <= 60; ++n)
            QCOMPARE(rows[n - 1], rows[40]);
        // Seeded with the shared text of 41 to 60, so the loop adds 78 more rows and the set ends
        // at 79.
        QSet<QString> seen{rows[40]};
        for (int n = 1; n <= 98; ++n) {
            const QString &row = rows[n - 1];
            QVERIFY2(!row.isEmpty(), qPrintable(QString::number(n)));
            if (n < 41 || n > 60) {
                QVERIFY2(!seen.contains(row), qPrintable(u"row %1 repeats"_s.arg(n)));
                seen.insert(row);
            }
            // One paragraph with a short title ending in a full stop; no markup.
            QVERIFY2(!row.contains(u'\n') && !row.contains(u'<') && !row.contains(u'>') && !row.contains(u'|'),
                     qPrintable(row));
            const qsizetype stop = row.indexOf(u". "_s);
            QVERIFY2(stop > 0 && stop < 40, qPrintable(row));
            QVERIFY2(row.endsWith(u'.'), qPrintable(row));
            // An ampersand must be followed by a space, which rules out character entities.
            for (qsizetype i = row.indexOf(u'&'); i >= 0; i = row.indexOf(u'&', i + 1))
                QVERIFY2(i + 1 < row.size() && row[i + 1] == u' ', qPrintable(row));
        }
        QCOMPARE(seen.size(), 79);
    }

    void headingForEveryRoll_data()
    {
        QTest::addColumn<int>("bonus");
        for (int bonus : {-30, -20, -10, 0, 10, 20, 30})
            QTest::addRow("%+d", bonus) << bonus;
    }
    void headingForEveryRoll()
    {
        QFETCH(int, bonus);
        int ones = 0;
        int twice = 0;
        for (int d = 1; d <= 100; ++d) {
            ScriptedRandom rnd;
            rnd.pushRoll(1, 100, d);
            // Bonus -30 turns a 5 into -25, held at 1; bonus +10 turns a 95 into 105, held at 100.
            const int roll = std::clamp(d + bonus, 1, 100);
            QString expected;
            if (roll == 99) {
                // The bonus counts again in the second stage, so it is taken off here: with +30
                // the dice show 40 and 41.
                rnd.pushRolls(1, 100, {70 - bonus, 71 - bonus}); // second-stage results 70 and 71
                expected = heading(99, true) + rows[69] + u"\n\n"_s + rows[70];
            } else if (roll == 100) {
                rnd.pushRolls(1, 20, {10, 10, 10, 10, 1, 2, 3, 4}); // 40 and 10, each plus half the bonus
                expected = heading(100, true) + rows[40 + bonus / 2 - 1] + u"\n\n"_s + rows[10 + bonus / 2 - 1];
            } else {
                expected = heading(roll, false) + rows[roll - 1];
            }
            QCOMPARE(CreateMercurial().createMercurial(bonus), expected + u"\n\n\n"_s);
            QCOMPARE(rnd.remaining(), 0);
            ones += roll == 1;
            twice += roll >= 99;
        }
        // With bonus -30 the dice 1 to 31 all end at 1, and 1 - bonus is 31.
        QCOMPARE(ones, bonus <= 0 ? 1 - bonus : 0);
        QCOMPARE(twice, bonus < 0 ? 0 : bonus + 2); // +30: 32 chances in 100
    }

    void twoResults_data()
    {
        // Each draw is written sides * 1000 + value: 100005 is a d100 showing 5, 20017 a d20 showing 17.
        QTest::addColumn<int>("bonus");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // A second-stage 99 or 100 is drawn again until it fits the table.
        QTest::newRow("99: redraws above 98")
            << 0 << QList<int>{100099, 100099, 100005, 100100, 100098} << 99 << 5 << 98;
        QTest::newRow("99: same number twice") << 0 << QList<int>{100099, 100017, 100017} << 99 << 17 << 17;
        QTest::newRow("99: redraw below 1 counts 1") << -1 << QList<int>{100100, 100001, 100002} << 99 << 1 << 1;
        // 70 + 30 reaches 100, then 80 + 15 = 95 and 4 + 15 = 19.
        QTest::newRow("100: 4d20 highest +15")
            << 30 << QList<int>{100070, 20020, 20020, 20020, 20020, 20001, 20001, 20001, 20001} << 100 << 95 << 19;
        QTest::newRow("100: below the single range")
            << 10 << QList<int>{100090, 20001, 20001, 20001, 20001, 20001, 20001, 20001, 20002} << 100 << 9 << 10;
        QTest::newRow("100: both standard")
            << 20 << QList<int>{100085, 20010, 20010, 20010, 20010, 20012, 20012, 20012, 20012} << 100 << 50 << 58;
        // Above 97 the bonus is held at 97, so the redraws end (98 is reached from a 1).
        QTest::newRow("bonus 500 held at 97, 99")
            << 500 << QList<int>{100002, 100005, 100001, 100001} << 99 << 98 << 98;
        // 3 + 97 is 100. The sum 80 + 48 = 128 misses the table and is replaced by a d100 draw, 1
        // + 97 = 98; then 4 + 48 = 52.
        QTest::newRow("bonus 500 held at 97, 100: 4d20 + 48 redrawn")
            << 500 << QList<int>{100003, 20020, 20020, 20020, 20020, 100001, 20001, 20001, 20001, 20001} << 100 << 98
            << 52;
    }
    void twoResults()
    {
        QFETCH(int, bonus);
        QFETCH(QList<int>, draws);
        QFETCH(int, heading);
        QFETCH(int, first);
        QFETCH(int, second);
        ScriptedRandom rnd;
        for (int draw : draws)
            rnd.pushRoll(1, draw / 1000, draw % 1000);
        // The fetched int named heading hides the member function, hence this->.
        const QString expected =
            this->heading(heading, true) + rows[first - 1] + u"\n\n"_s + rows[second - 1] + u"\n\n\n"_s;
        QCOMPARE(CreateMercurial().createMercurial(bonus), expected);
        QCOMPARE(rnd.remaining(), 0);
    }

    void extremeBonuses()
    {
        ScriptedRandom rnd;
        // Even the highest die must end at 1 here, without the sum wrapping round.
        rnd.pushRoll(1, 100, 100);
        QCOMPARE(CreateMercurial().createMercurial(std::numeric_limits<int>::min()),
                 heading(1, false) + rows[0] + u"\n\n\n"_s);
        // 2 + 97 = 99, then 1 + 97 = 98 twice.
        rnd.pushRolls(1, 100, {2, 1, 1});
        QCOMPARE(CreateMercurial().createMercurial(std::numeric_limits<int>::max()),
                 heading(99, true) + rows[97] + u"\n\n"_s + rows[97] + u"\n\n\n"_s);
        QCOMPARE(rnd.remaining(), 0);
    }
};

QTEST_APPLESS_MAIN(TestCreateMercurial)
#include "tst_createmercurial.moc"
