/*
 * Checks the occupation, weapon, equipment and lucky sign tables as plain data, without running a
 * generator on them. Rows arrive as comma-separated strings; split cuts them into title, weapon
 * and good, and countedWeapon turns the weapon field into a name to look up in the weapon table.
 * The occupation checks lean on the weapon table checks: a field can be matched by substring
 * because every weapon name is shown to find one row. Expected totals are written out by hand, so
 * a change to a table row usually needs a change here as well.
 */
#include "classes/generators/CharacterTables.h"
#include "classes/generators/OccupationTables.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// These keys go to OccupationTables::forKey. counts_data spells out the same five itself, so a new
// table has to be entered in both places.
const QStringList tableKeys{u"normal"_s, u"saltmarch"_s, u"hoarfell"_s, u"vask"_s, u"tessalon"_s};

// One occupation row after cutting. The good may hold commas of its own; title and weapon cannot.
struct Row
{
    QString title, weapon, good;
};

// Cuts at the first two commas and leaves later ones in the good: "A,B,C, D" gives A, B and "C,
// D". The row needs at least two commas, which rowAuthoring checks before it calls this.
Row split(const QString &row)
{
    const qsizetype a = row.indexOf(u',');
    const qsizetype b = row.indexOf(u',', a + 1);
    return {row.left(a), row.mid(a + 1, b - a - 1), row.mid(b + 1)};
}

// The weapon a field counts as, read the way the generator is meant to read it.
QString countedWeapon(const QString &field)
{
    QString name = field;
    if (field.contains(u'(')) {
        // The 4 skips the characters of "(as " and chopped drops the closing bracket, so
        // "Pitchfork (as spear)" leaves "spear".
        name = field.mid(field.indexOf(u"(as "_s) + 4).chopped(1);
        // The table search is case-sensitive and table names open with a capital: "two-handed
        // sword" has to become "Two-handed sword".
        name = name.left(1).toUpper() + name.mid(1).toLower();
    }
    // "Axe" with a capital occurs in no weapon name, since "Battleaxe" and "Handaxe" hold it in
    // lower case, so it is mapped by hand.
    return name == u"Axe" ? u"Handaxe"_s : name;
}

// Rejects angle brackets and bars outright, and an ampersand unless a blank follows it. "Salt &
// iron" passes; "&amp;" or a text ending in an ampersand fails.
bool markupFree(const QString &text)
{
    if (text.contains(u'<') || text.contains(u'>') || text.contains(u'|'))
        return false;
    for (qsizetype i = text.indexOf(u'&'); i >= 0; i = text.indexOf(u'&', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != u' ')
            return false;
    }
    return true;
}
}

// QtTest runs each private slot as a test of its own. A slot ending in _data fills the rows for
// the slot of the same name.
class TestOccupationTables : public QObject
{
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("expected");
        // rows, distinct rows, titles with "Dwarven", "Halfling", "Elven", improvised weapons,
        // goods holding commas, "Farmer" titles, "Pushcart" goods
        QTest::newRow("normal") << "normal" << QList<int>{100, 79, 11, 10, 10, 38, 0, 9, 1};
        // The second figure falls below the first where rows repeat: here all 100 differ, while
        // the normal table has 21 repeats.
        QTest::newRow("saltmarch") << "saltmarch" << QList<int>{100, 100, 7, 10, 0, 44, 1, 0, 1};
        QTest::newRow("hoarfell") << "hoarfell" << QList<int>{99, 25, 5, 5, 5, 37, 3, 0, 0};
        QTest::newRow("vask") << "vask" << QList<int>{100, 100, 0, 0, 0, 88, 0, 0, 0};
        QTest::newRow("tessalon") << "tessalon" << QList<int>{694, 691, 1, 16, 1, 163, 0, 0, 0};
    }
    void counts()
    {
        QFETCH(QString, key);
        QFETCH(QList<int>, expected);
        const QStringList list = OccupationTables::forKey(key);
        // Same order as the expected list. The lists are compared whole, so a tenth figure needs a
        // new size here and a new entry in every data row.
        QList<int> got(9, 0);
        got[0] = int(list.size());
        got[1] = int(QSet<QString>(list.begin(), list.end()).size());
        int hens = 0;
        for (const QString &text : list) {
            const Row row = split(text);
            // A bool adds 0 or 1, so a title counts once however often it holds the word.
            got[2] += row.title.contains(u"Dwarven"_s);
            got[3] += row.title.contains(u"Halfling"_s);
            got[4] += row.title.contains(u"Elven"_s);
            got[5] += row.weapon.contains(u'(');
            got[6] += row.good.contains(u',');
            // The whole title must match, so a title with a race word before it is not counted
            // here.
            if (row.title == u"Farmer") {
                ++got[7];
                QCOMPARE(row.good, u"Hen"_s);
            }
            // Counted over all rows, farmers included, which is why it must end up equal to the
            // number of farmers.
            hens += row.good.contains(u"Hen"_s);
            got[8] += row.good.contains(u"Pushcart"_s);
        }
        QCOMPARE(got, expected);
        QCOMPARE(hens, got[7]); // no good but the farmers' holds the word
    }

    // The steps only trim fields at the front and find weapons by substring, so the rows
    // must be written to suit.
    void rowAuthoring_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : tableKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void rowAuthoring()
    {
        QFETCH(QString, key);
        const QStringList weapons = CharacterTables::weapons();
        for (const QString &text : OccupationTables::forKey(key)) {
            // Kept in a named variable so that the pointers handed to QVERIFY2 stay valid; a
            // failure then prints the offending row.
            const QByteArray where = text.toUtf8();
            // Must come before split, which relies on two commas being there.
            QVERIFY2(text.count(u',') >= 2, where.constData());
            // A blank before a comma would stay at the end of its field, because fields are
            // trimmed at the front only.
            QVERIFY2(!text.contains(u" ,"_s), where.constData());
            QVERIFY2(text == text.trimmed(), where.constData());
            QVERIFY2(markupFree(text), where.constData());
            const Row row = split(text);
            QVERIFY2(!row.title.isEmpty() && !row.weapon.isEmpty() && !row.good.isEmpty(), where.constData());
            // A race word, when there is one, opens the title.
            for (const QString &race : {u"Dwarven"_s, u"Halfling"_s, u"Elven"_s}) {
                if (row.title.contains(race))
                    QVERIFY2(row.title.startsWith(race + u" "_s), where.constData());
            }
            if (row.weapon.contains(u'(')) {
                // This is the exact shape countedWeapon cuts by position: one bracket, opened by "
                // (as " and closed at the very end.
                QVERIFY2(row.weapon.count(u'(') == 1 && row.weapon.contains(u" (as "_s) && row.weapon.endsWith(u')'),
                         where.constData());
                const QString inner = row.weapon.mid(row.weapon.indexOf(u"(as "_s) + 4).chopped(1);
                QVERIFY2(inner == inner.toLower(), where.constData());
            }
            const QString counted = countedWeapon(row.weapon);
            const auto matches =
                std::count_if(weapons.begin(), weapons.end(), [&](const QString &w) { return w.contains(counted); });
            // No match means an unknown weapon and two an ambiguous one: "Short" would find both
            // "Shortbow" and "Short sword".
            QVERIFY2(matches == 1, where.constData());
        }
    }

    // Each title ends in a bracketed district name. The test groups the rows by that name and
    // compares the group sizes.
    void tessalonDistricts()
    {
        QMap<QString, int> districts;
        for (const QString &text : OccupationTables::tessalon()) {
            const QString title = split(text).title;
            QVERIFY2(title.endsWith(u')') && title.count(u'(') == 1, qPrintable(text));
            const qsizetype open = title.indexOf(u'(');
            QCOMPARE(title[open - 1], u' ');
            ++districts[title.mid(open + 1).chopped(1)];
        }
        QList<int> sizes = districts.values();
        // The map yields its counts in order of district name; sorting by size makes the
        // comparison independent of the names.
        std::sort(sizes.begin(), sizes.end(), std::greater<int>());
        // Thirteen districts, whose sizes add up to 694, the row count that counts expects for
        // this table.
        QCOMPARE(sizes, (QList<int>{100, 92, 90, 68, 58, 51, 47, 39, 38, 33, 29, 27, 22}));
        // The race words are searched in the whole title, district included, so a district holding
        // one would upset both counts and rowAuthoring.
        for (const QString &name : districts.keys()) {
            for (const QString &race : {u"Dwarven"_s, u"Halfling"_s, u"Elven"_s})
                QVERIFY2(!name.contains(race), qPrintable(name));
        }
    }

    void weaponTable()
    {
        const QStringList weapons = CharacterTables::weapons();
        // Names and damage are parallel lists in table order: entry 8 pairs "Garrote" with "1",
        // entry 11 "Lance" with "1d12".
        const QStringList names{u"Battleaxe"_s, u"Blackjack"_s,        u"Blowgun"_s,  u"Club"_s,
                                u"Crossbow"_s,  u"Dagger"_s,           u"Dart"_s,     u"Flail"_s,
                                u"Garrote"_s,   u"Handaxe"_s,          u"Javelin"_s,  u"Lance"_s,
                                u"Longbow"_s,   u"Longsword"_s,        u"Mace"_s,     u"Polearm"_s,
                                u"Shortbow"_s,  u"Short sword"_s,      u"Sling"_s,    u"Spear"_s,
                                u"Staff"_s,     u"Two-handed sword"_s, u"Warhammer"_s};
        const QStringList damage{u"1d10"_s, u"1d3"_s, u"1d3"_s, u"1d4"_s,  u"1d6"_s, u"1d4"_s,  u"1d4"_s, u"1d6"_s,
                                 u"1"_s,    u"1d6"_s, u"1d6"_s, u"1d12"_s, u"1d6"_s, u"1d8"_s,  u"1d6"_s, u"1d10"_s,
                                 u"1d6"_s,  u"1d6"_s, u"1d4"_s, u"1d8"_s,  u"1d4"_s, u"1d10"_s, u"1d8"_s};
        const QStringList ranged{u"Blowgun"_s, u"Crossbow"_s, u"Dagger"_s,   u"Dart"_s, u"Handaxe"_s,
                                 u"Javelin"_s, u"Longbow"_s,  u"Shortbow"_s, u"Sling"_s};
        // Checked first, because the loop below indexes all 23 rows.
        QCOMPARE(weapons.size(), 23);
        for (int i = 0; i < 23; ++i) {
            // split keeps empty parts, so a weapon without ranges still has four columns, the last
            // one empty.
            const QStringList columns = weapons[i].split(u',');
            QCOMPARE(columns.size(), 4);
            QCOMPARE(columns[0], names[i]);
            QCOMPARE(columns[1], damage[i]);
            QVERIFY(!columns[2].isEmpty());
            QVERIFY(!weapons[i].contains(u" ,"_s));
            // Two slashes that do not touch mean three parts with something in the middle. The 14
            // weapons outside the ranged list must leave the column empty.
            if (ranged.contains(names[i]))
                QVERIFY2(columns[3].count(u'/') == 2 && !columns[3].contains(u"//"_s), qPrintable(weapons[i]));
            else
                QVERIFY2(columns[3].isEmpty(), qPrintable(weapons[i]));
            // Every name finds its own row and no other.
            QCOMPARE(
                std::count_if(weapons.begin(), weapons.end(), [&](const QString &w) { return w.contains(names[i]); }),
                1);
        }
    }

    void equipmentAndShortLists()
    {
        for (const QStringList &list : {CharacterTables::defaultEquipment(), CharacterTables::saltmarchEquipment()}) {
            QCOMPARE(list.size(), 24);
            QCOMPARE(int(QSet<QString>(list.begin(), list.end()).size()), 24);
            for (const QString &entry : list)
                QVERIFY2(markupFree(entry) && entry == entry.trimmed(), qPrintable(entry));
        }
        // An index above 0 demands some text before the bracket.
        const auto priced = [](const QString &entry) { return entry.endsWith(u')') && entry.indexOf(u" ("_s) > 0; };
        const QStringList plain = CharacterTables::defaultEquipment();
        QVERIFY(std::all_of(plain.begin(), plain.end(), priced));
        const QStringList salt = CharacterTables::saltmarchEquipment();
        // One of the 24 entries has no closing bracket note, unlike the default list, where all
        // have one.
        QCOMPARE(std::count_if(salt.begin(), salt.end(), priced), 23);
        QVERIFY(QSet<QString>(plain.begin(), plain.end()).intersect(QSet<QString>(salt.begin(), salt.end())).isEmpty());

        QCOMPARE(CharacterTables::crops().size(), 8);
        const QStringList animals = CharacterTables::animals();
        QCOMPARE(animals.size(), 7);
        // The same word counts demands as the good of every "Farmer" row.
        QCOMPARE(animals[0], u"Hen"_s);
        QCOMPARE(CharacterTables::cartLoads().size(), 6);
        for (const QStringList &list : {CharacterTables::crops(), animals, CharacterTables::cartLoads()}) {
            QCOMPARE(int(QSet<QString>(list.begin(), list.end()).size()), int(list.size()));
            for (const QString &entry : list)
                QVERIFY2(markupFree(entry) && !entry.isEmpty(), qPrintable(entry));
        }
    }

    void luckySigns()
    {
        const QStringList signs = CharacterTables::luckySigns();
        QCOMPARE(signs.size(), 30);
        QCOMPARE(int(QSet<QString>(signs.begin(), signs.end()).size()), 30);
        for (const QString &sign : signs) {
            // A name, a blank and one parenthesised note.
            QVERIFY2(sign.endsWith(u')') && sign.count(u'(') == 1 && sign.indexOf(u" ("_s) > 0 && markupFree(sign),
                     qPrintable(sign));
        }
        const QStringList keys{u"Harsh winter"_s,        u"The bull"_s,
                               u"Fortunate date"_s,      u"Born on the battlefield"_s,
                               u"Path of the bear"_s,    u"Hawkeye"_s,
                               u"Pack hunter"_s,         u"Lucky sign"_s,
                               u"Struck by lightning"_s, u"Lived through famine"_s,
                               u"Resisted temptation"_s, u"Charmed house"_s,
                               u"Speed of the cobra"_s,  u"Bountiful harvest"_s,
                               u"Wild child"_s};
        int keyed = 0;
        for (const QString &sign : signs) {
            // Counts how many keys this sign holds. With at most one per sign and 15 in total, 15
            // signs carry a key and the other 15 carry none.
            const auto held =
                std::count_if(keys.begin(), keys.end(), [&](const QString &k) { return sign.contains(k); });
            QVERIFY2(held <= 1, qPrintable(sign));
            keyed += int(held);
        }
        QCOMPARE(keyed, 15);
        for (const QString &key : keys)
            QCOMPARE(std::count_if(signs.begin(), signs.end(), [&](const QString &s) { return s.contains(key); }), 1);
    }
};

// Supplies a main without an application object. The moc file is included at the end because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestOccupationTables)
#include "tst_occupationtables.moc"
