/*
 * Pins the sizes, order and spelling of the spell lists for wizard, cleric and demon. The demon
 * lists are checked as cut-down wizard lists, so moving a wizard spell can break the demon tests
 * too.
 */
#include "classes/generators/SpellLists.h"

#include <QSet>
#include <QtTest>

class TestSpellLists : public QObject
{
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("wizard");
        QTest::addColumn<int>("cleric");
        QTest::addColumn<int>("demon");
        // The demon count is the wizard count less the dropped positions: 26 - 2, 23 - 6 and 25 -
        // 4 on the first three levels, and equal on the last two.
        QTest::newRow("1") << 1 << 26 << 11 << 24;
        QTest::newRow("2") << 2 << 23 << 11 << 17;
        QTest::newRow("3") << 3 << 25 << 7 << 21;
        QTest::newRow("4") << 4 << 6 << 4 << 6;
        QTest::newRow("5") << 5 << 5 << 3 << 5;
    }
    void counts()
    {
        QFETCH(int, level);
        QFETCH(int, wizard);
        QFETCH(int, cleric);
        QFETCH(int, demon);
        QCOMPARE(SpellLists::wizard(level).size(), wizard);
        QCOMPARE(SpellLists::cleric(level).size(), cleric);
        QCOMPARE(SpellLists::demon(level).size(), demon);
    }

    // The demon keeps the wizard order, less the named positions.
    void demonDerivedFromWizard()
    {
        const QStringList demon = SpellLists::demonAll();
        QCOMPARE(demon.size(), 73);
        // The full list is the levels joined in order, 24 + 17 + 21 + 6 + 5 names, so level 4
        // starts at 62 and level 5 at 68.
        QCOMPARE(demon.mid(0, 24), SpellLists::demon(1));
        QCOMPARE(demon.mid(68, 5), SpellLists::wizard(5));
        QCOMPARE(demon.mid(62, 6), SpellLists::wizard(4));

        const QStringList w1 = SpellLists::wizard(1);
        const QStringList d1 = SpellLists::demon(1);
        QVERIFY(!d1.contains(w1[7]));
        QVERIFY(!d1.contains(w1[18]));
        QCOMPARE(d1.first(), w1.first());
        // With position 7 gone, the names behind it move up by one.
        QCOMPARE(d1[7], w1[8]);
        QCOMPARE(SpellLists::demon(2), SpellLists::wizard(2).mid(6));
        const QStringList w3 = SpellLists::wizard(3);
        QStringList d3 = w3;
        // The positions are those of the wizard list, so the highest goes first; removing a low
        // one earlier would shift the rest.
        d3.removeAt(20);
        d3.removeAt(16);
        d3.removeAt(15);
        d3.removeAt(0);
        QCOMPARE(SpellLists::demon(3), d3);
    }

    void namesDistinctAndPlain()
    {
        const QStringList all = SpellLists::all();
        // 85 wizard names and 36 cleric names. The next check makes them distinct across both
        // classes.
        QCOMPARE(all.size(), 85 + 36);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
        for (const QString &name : all) {
            QVERIFY2(!name.trimmed().isEmpty() && name == name.trimmed(), qPrintable(name));
            for (QChar c : {u'<', u'>', u'&', u'|', u','})
                QVERIFY2(!name.contains(c), qPrintable(name));
        }
        // A level outside 1 to 5 gives an empty list.
        QCOMPARE(SpellLists::wizard(0), QStringList());
        QCOMPARE(SpellLists::cleric(6), QStringList());
    }
};

QTEST_APPLESS_MAIN(TestSpellLists)
#include "tst_spelllists.moc"
