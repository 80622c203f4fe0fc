// Reads the shipped data files the way the table tabs, the spells tab and the rules
// reference read them, and checks what those readers take for granted: the element
// names and positions, thresholds without gaps, complete root tables, recognised
// failure texts and every spell name a generator can write.
#include "classes/generators/SpellLists.h"
#include "tallowen_config.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <optional>

namespace {

// Builds the path from the configured source directory, so the working directory of the test run
// is not consulted.
QString dataPath(const QString &name)
{
    return QString::fromUtf8(TallowenConfig::sourceDir) + QStringLiteral("/data/") + name;
}

// A file that cannot be opened gives the same empty array as an empty one. wellFormed() turns that
// into a failure; load() only warns when the parser refuses it.
QByteArray readData(const QString &name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Direct children only: the readers walk one level at a time, never recursively.
QList<QDomElement> childElements(const QDomElement &parent, const QString &tag = {})
{
    // With no tag given, Qt's element functions accept every element, so one loop serves both
    // uses. Text and comments between elements are skipped either way, and a null parent gives an
    // empty list.
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        out.append(e);
    return out;
}

// A missing element is a null QDomElement whose text is empty, so callers test for a missing and a
// blank element with one isEmpty().
QString text(const QDomElement &e)
{
    return e.text().trimmed();
}

// Stricter than toInt alone, which also takes a leading "+" and blanks around the number. The
// caller's value is left untouched when the pattern fails and set to 0 when the digits overflow an
// int; only the return value tells whether it may be used.
bool readInt(const QString &s, int *value)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    if (!decimal.match(s).hasMatch())
        return false;
    bool ok = false;
    *value = s.toInt(&ok);
    return ok;
}

// A criticals/fumbles table: a name, then rows of exactly (value, text), each value
// one above the last so that every total between the ends lands on a row (the first
// and last rows take whatever lies beyond). `first` and `last`, when given, pin the
// ends for tables that are looked up by exact value.
QString valueTableFault(const QDomElement &table, const QString &textTag = {}, std::optional<int> first = {},
                        std::optional<int> last = {})
{
    // Every fault function here returns an empty string when all is well and otherwise the first
    // fault it meets, as text ready for the failure message.
    const QList<QDomElement> kids = childElements(table);
    if (kids.isEmpty() || kids.first().tagName() != QLatin1String("name") || text(kids.first()).isEmpty())
        return QStringLiteral("table without a leading name");
    const QString title = text(kids.first());
    const QList<QDomElement> rows = childElements(table, QStringLiteral("result"));
    if (rows.isEmpty())
        return title + QStringLiteral(": no rows");
    // The name comes first, so all other children must be rows: a table with 11 children needs 10
    // rows. A second name or a misspelt row tag breaks the sum.
    if (rows.size() != kids.size() - 1)
        return title + QStringLiteral(": stray elements beside the rows");
    int previous = 0;
    // The index in the messages counts from 0, so "row 1" is the second row.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QList<QDomElement> cells = childElements(rows[i]);
        const QString where = QStringLiteral("%1, row %2").arg(title).arg(i);
        if (cells.size() != 2)
            return where + QStringLiteral(": needs exactly two children");
        int value = 0;
        if (cells[0].tagName() != QLatin1String("value") || !readInt(text(cells[0]), &value))
            return where + QStringLiteral(": first child must be an integer <value>");
        // An empty textTag accepts any element name for the text, as the tables of criticals.xml
        // and fumbles.xml are checked.
        if (!textTag.isEmpty() && cells[1].tagName() != textTag)
            return where + QStringLiteral(": text element must be <%1>").arg(textTag);
        if (text(cells[1]).isEmpty())
            return where + QStringLiteral(": empty text");
        // Only the first row is held against the given start. Later rows follow from the step rule
        // below, so start, step and end together fix every value.
        if (i == 0 && first && value != *first)
            return where + QStringLiteral(": starts at %1, not %2").arg(value).arg(*first);
        // One test catches gaps, repeats and wrong order: after 0 only 1 is accepted, so a 2 is
        // reported as "threshold 2 after 0".
        if (i > 0 && value != previous + 1)
            return where + QStringLiteral(": threshold %1 after %2").arg(value).arg(previous);
        previous = value;
    }
    // After the loop previous holds the last row's value, and the row check above guarantees there
    // was one.
    if (last && previous != *last)
        return title + QStringLiteral(": ends at %1, not %2").arg(previous).arg(*last);
    return {};
}

// The 18 texts a wizard spell's natural-1 row may hold, with the rule each selects.
// The spells tab recognises them by exact equality, so these are its keys.
const QList<QPair<QString, int>> &failureTexts()
{
    // Built once on the first call and handed out by reference. Texts that differ only in wording
    // or punctuation, not in their bands, share a number: three texts select 2. Since the match is
    // exact, a changed comma in spells.xml needs the same change here.
    static const QList<QPair<QString, int>> texts = {
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron "
                        "taint; (1) corruption; (2) patron taint (or corruption with no patron); (3+) misfire."),
         1},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) misfire, corruption and patron "
                        "taint; (1) corruption; (2) patron taint (or corruption with no patron); (3+) misfire."),
         1},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron "
                        "taint; (1-2) corruption; (3) patron taint (or corruption with no patron); (4+) misfire."),
         2},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) patron taint, corruption and "
                        "misfire; (1-2) corruption; (3) patron taint (or corruption with no patron); (4+) misfire."),
         2},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) misfire, corruption and patron "
                        "taint, (1-2) corruption, (3) patron taint (or corruption with no patron), (4+) misfire."),
         2},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron "
                        "taint; (1-3) corruption; (4) patron taint (or corruption with no patron); (5+) misfire."),
         3},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron "
                        "taint; (1-4) corruption; (5) patron taint (or corruption with no patron); (6+) misfire."),
         4},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (3 or less) corruption and patron taint; "
                        "(4-5) corruption; (6+) patron taint (or corruption with no patron)."),
         5},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (1 or less) corruption; (2+) misfire."), 6},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption and misfire; (1) "
                        "corruption; (2+) misfire."),
         7},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption and misfire; (1-2) "
                        "corruption; (3+) misfire."),
         8},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron "
                        "taint; (1-2) corruption; (3+) misfire."),
         9},
        {QStringLiteral("Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption and patron taint; "
                        "(1-4) corruption; (5+) patron taint (or corruption with no patron)."),
         10},
        {QStringLiteral("Lost. The spell misfires."), 11},
        {QStringLiteral("The spell misfires and corrupts its caster."), 12},
        {QStringLiteral("Lost. The spell misfires and corrupts its caster."), 12},
        {QStringLiteral("Lost for the day. Corruption and patron taint."), 13},
        {QStringLiteral("Lost for a month, not merely a day. Corruption and patron taint."), 13},
    };
    return texts;
}

// A spell's rows of (lowest, highest, text), read by position as the spells tab reads
// them: from 1 upward, each starting one above the last, the last open-ended (99).
QString checkRowsFault(const QDomElement &spell, QStringList *texts)
{
    const QList<QDomElement> rows = childElements(spell, QStringLiteral("result"));
    if (rows.isEmpty())
        return QStringLiteral("no spell-check rows");
    // expectedLow is the total the next row must start at. high stays outside the loop because the
    // last row's end is tested after it.
    int expectedLow = 1;
    int high = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QList<QDomElement> cells = childElements(rows[i]);
        if (cells.size() != 3)
            return QStringLiteral("row %1 needs exactly three children").arg(i);
        int low = 0;
        if (!readInt(text(cells[0]), &low) || !readInt(text(cells[1]), &high))
            return QStringLiteral("row %1 has a non-integer total").arg(i);
        // Gaps and overlaps both show up as a wrong start. After a row 1-1 the next must start at
        // 2, so a row 3-99 is refused, and high < low refuses a range turned round.
        if (low != expectedLow || high < low)
            return QStringLiteral("row %1 covers %2-%3, expected to start at %4")
                .arg(i)
                .arg(low)
                .arg(high)
                .arg(expectedLow);
        if (text(cells[2]).isEmpty())
            return QStringLiteral("row %1 has no text").arg(i);
        // Stored untrimmed on purpose, unlike the emptiness test above: spellFault() compares
        // these texts by exact equality, so a stray blank in the data has to show.
        texts->append(cells[2].text());
        expectedLow = high + 1;
    }
    // Only the last row can end at 99. A row after it would have to start at 100 and so could not
    // end at 99 itself.
    if (high != 99)
        return QStringLiteral("last row ends at %1, not 99").arg(high);
    return {};
}

// A wizard spell's misfire or corruption element: a summary, a die, and min/max bands
// that together cover every face of that die exactly once.
QString bandTableFault(const QDomElement &spell, const QString &tag, QStringList *texts)
{
    // Exactly one table is required: none would leave the misfire or corruption roll without rows,
    // and a second would go unread by the lookup of the first.
    const QList<QDomElement> tables = childElements(spell, tag);
    if (tables.size() != 1)
        return tag + QStringLiteral(": needs exactly one");
    const QDomElement table = tables.first();
    if (text(table.firstChildElement(QStringLiteral("description"))).isEmpty())
        return tag + QStringLiteral(": no summary");
    int die = 0;
    // A missing diceType reads as an empty text, which readInt refuses, so it needs no test of its
    // own. A die of 0, 1 or less is refused too.
    if (!readInt(text(table.firstChildElement(QStringLiteral("diceType"))), &die) || die < 2)
        return tag + QStringLiteral(": no usable diceType");
    int expected = 1;
    // Cells are fetched by name here, so their order in the row does not matter, unlike in
    // checkRowsFault().
    for (const QDomElement &row : childElements(table, QStringLiteral("result"))) {
        int min = 0, max = 0;
        if (!readInt(text(row.firstChildElement(QStringLiteral("min"))), &min) ||
            !readInt(text(row.firstChildElement(QStringLiteral("max"))), &max))
            return tag + QStringLiteral(": row without integer min and max");
        // The bands must join without gap or overlap: after 1-2 the next has to start at 3.
        if (min != expected || max < min)
            return tag + QStringLiteral(": band %1-%2 where %3 was due").arg(min).arg(max).arg(expected);
        const QString description = text(row.firstChildElement(QStringLiteral("description")));
        if (description.isEmpty())
            return tag + QStringLiteral(": row without description");
        // Trimmed, because these texts are only searched for degree words and not compared whole.
        texts->append(description);
        expected = max + 1;
    }
    // expected is now one above the last face covered. A single band 1-3 on a d4 leaves it at 4
    // where 5 is needed, and a table without rows leaves it at 1, so both are reported.
    if (expected != die + 1)
        return tag + QStringLiteral(": bands end at %1 on a d%2").arg(expected - 1).arg(die);
    return {};
}

// The spells tab replaces a corruption row by a root-table row when the row names a
// degree; a degree word anywhere else would send the caster to the wrong table.
QString degreeWordFault(const QString &row)
{
    // Has no word boundaries, so it also counts a degree inside a longer word such as "majority".
    // The stricter pattern below then refuses such a row.
    static const QRegularExpression degree(QStringLiteral("minor|major|greater"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression choice(QStringLiteral("\\b(minor|major|greater) corruption\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Counts occurrences, not different degrees: a row naming the same degree twice is refused as
    // well, since only one may choose the table.
    const int words = int(row.count(degree));
    if (words == 0)
        return {};
    if (words > 1)
        return QStringLiteral("names more than one degree: ") + row;
    // Exactly one degree word is left at this point. "Greater corruption." passes; "A major scar
    // across the cheek." does not, because the word is not followed by "corruption".
    if (!choice.match(row).hasMatch())
        return QStringLiteral("degree word that chooses no root table: ") + row;
    return {};
}

// Checks the fields all spells share first, then splits by type: a cleric spell is finished after
// its own checks, and a wizard spell goes on to its failure text and its misfire and corruption
// tables.
QString spellFault(const QDomElement &spell)
{
    const QString name = text(spell.firstChildElement(QStringLiteral("spellName")));
    const QString type = text(spell.firstChildElement(QStringLiteral("type")));
    const QString level = text(spell.firstChildElement(QStringLiteral("level")));
    if (name.isEmpty())
        return QStringLiteral("spell without a name");
    const QString where = name + QStringLiteral(": ");
    if (type != QLatin1String("wizard") && type != QLatin1String("cleric"))
        return where + QStringLiteral("type is '%1'").arg(type);
    static const QStringList levels = {"1", "2", "3", "4", "5"};
    // "*" stands in place of a level and is accepted for cleric spells only.
    if (!levels.contains(level) && !(type == QLatin1String("cleric") && level == QLatin1String("*")))
        return where + QStringLiteral("level is '%1'").arg(level);
    // Several elements of one name are allowed, but the first must hold text.
    for (const char *tag : {"general", "range", "duration", "castingTime", "save", "manifestation"}) {
        const QList<QDomElement> found = childElements(spell, QString::fromLatin1(tag));
        if (found.isEmpty() || text(found.first()).isEmpty())
            return where + QStringLiteral("no %1").arg(QString::fromLatin1(tag));
    }
    QStringList rows;
    if (const QString fault = checkRowsFault(spell, &rows); !fault.isEmpty())
        return where + fault;
    if (type == QLatin1String("cleric")) {
        // The exact text "Failure." may be in any row, while a wizard spell's failure text has to
        // be the first.
        if (!rows.contains(QStringLiteral("Failure.")))
            return where + QStringLiteral("no \"Failure.\" row");
        if (spell.firstChildElement(QStringLiteral("misfire")).isElement() ||
            spell.firstChildElement(QStringLiteral("corruption")).isElement())
            return where + QStringLiteral("a cleric spell with wizard failure tables");
        return {};
    }
    bool known = false;
    // rows.first() is valid here: checkRowsFault() has already refused a spell without rows and
    // added one text for each row.
    for (const auto &entry : failureTexts())
        known = known || entry.first == rows.first();
    if (!known)
        return where + QStringLiteral("first row is no known failure text: ") + rows.first();
    QStringList misfires, corruptions;
    if (const QString fault = bandTableFault(spell, QStringLiteral("misfire"), &misfires); !fault.isEmpty())
        return where + fault;
    if (const QString fault = bandTableFault(spell, QStringLiteral("corruption"), &corruptions); !fault.isEmpty())
        return where + fault;
    // Only corruption rows choose a root table by a degree word, so the misfire texts are
    // collected but not put through this check.
    for (const QString &row : corruptions) {
        if (const QString fault = degreeWordFault(row); !fault.isEmpty())
            return where + fault;
    }
    return {};
}

} // namespace

class TestDataFiles : public QObject
{
    Q_OBJECT

    QDomDocument load(const QString &name)
    {
        // A parse error gives a warning and not a failure. The test goes on with whatever document
        // is left and fails at its own checks for tables or spells, with the warning naming the
        // file and line.
        QDomDocument doc;
        QString message;
        int line = 0;
        if (!doc.setContent(readData(name), &message, &line))
            qWarning("%s: line %d: %s", qPrintable(name), line, qPrintable(message));
        return doc;
    }

    // Reads and parses spells.xml anew on each call, so a test that looks up many names keeps the
    // list. The elements may outlive the local document, as each is a counted reference to its
    // node.
    QList<QDomElement> spells()
    {
        const QDomDocument doc = load(QStringLiteral("spells.xml"));
        return childElements(doc.documentElement().firstChildElement(QStringLiteral("spells")),
                             QStringLiteral("spell"));
    }

    // Gives the first spell whose trimmed name is equal, case included, or a null element, which
    // callers detect with isElement(). That the first is the only one is checked by
    // everySpellComplete().
    QDomElement spellNamed(const QList<QDomElement> &all, const QString &name)
    {
        for (const QDomElement &s : all) {
            if (text(s.firstChildElement(QStringLiteral("spellName"))) == name)
                return s;
        }
        return {};
    }

private slots:
    void wellFormed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("container");
        QTest::newRow("criticals") << "criticals.xml"
                                   << "criticals";
        QTest::newRow("fumbles") << "fumbles.xml"
                                 << "fumbles";
        QTest::newRow("spells") << "spells.xml"
                                << "spells";
        QTest::newRow("notes") << "notes.xml"
                               << "notes";
    }
    void wellFormed()
    {
        QFETCH(QString, file);
        QFETCH(QString, container);
        // Reads the bytes itself instead of using load(): the "|" check needs the raw file, and a
        // parse error has to fail the test here, not just warn.
        const QByteArray bytes = readData(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file + " is missing or empty"));
        // Shared results go to the message server in "|"-separated fields, unescaped.
        QVERIFY2(!bytes.contains('|'), qPrintable(file + " contains '|'"));
        QDomDocument doc;
        QString message;
        int line = 0;
        QVERIFY2(doc.setContent(bytes, &message, &line),
                 qPrintable(QStringLiteral("%1 line %2: %3").arg(file).arg(line).arg(message)));
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("xml"));
        // Other tests reach the container with firstChildElement(), which would pass over a second
        // one without a word.
        QCOMPARE(childElements(doc.documentElement(), container).size(), 1);
    }

    void criticalTables()
    {
        const QDomDocument doc = load(QStringLiteral("criticals.xml"));
        const QList<QDomElement> tables =
            childElements(doc.documentElement().firstChildElement(QStringLiteral("criticals")));
        // The loop below proves nothing on an empty list, so a wrong container name has to fail
        // here.
        QVERIFY2(tables.size() >= 6, "a game master needs a table per kind of combatant");
        QSet<QString> titles;
        for (const QDomElement &table : tables) {
            QCOMPARE(table.tagName(), QStringLiteral("table"));
            // No ends are given: a table may start at any value as long as its rows are
            // consecutive.
            const QString fault = valueTableFault(table);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            const QString title = text(table.firstChildElement(QStringLiteral("name")));
            QVERIFY2(!titles.contains(title), qPrintable("title twice: " + title)); // a lookup would merge them
            titles.insert(title);
        }
    }

    void fumbleTables_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // -1: any consecutive run serves, the end rows take the rest.
        QTest::newRow("fumbles") << "Fumbles" << -1 << -1;
        QTest::newRow("minor") << "Minor Corruption" << 1 << 10;
        QTest::newRow("major") << "Major Corruption" << 1 << 10;
        QTest::newRow("greater") << "Greater Corruption" << 1 << 10;
        QTest::newRow("misfire") << "Generic Spell Misfire" << 1 << 8; // its headings show bare values
        QTest::newRow("disapproval") << "Deity Disapproval" << 1 << 20;
    }
    void fumbleTables()
    {
        QFETCH(QString, title);
        QFETCH(int, first);
        QFETCH(int, last);
        const QDomDocument doc = load(QStringLiteral("fumbles.xml"));
        const QList<QDomElement> tables =
            childElements(doc.documentElement().firstChildElement(QStringLiteral("fumbles")));
        // Six tables in the file and six rows above, each title found exactly once: together this
        // rules out a table under any other title.
        QCOMPARE(tables.size(), 6);
        // Collects all tables with the title instead of stopping at the first, so a title used
        // twice fails as well as a missing one.
        QList<QDomElement> found;
        for (const QDomElement &table : tables) {
            if (text(table.firstChildElement(QStringLiteral("name"))) == title)
                found.append(table);
        }
        QCOMPARE(found.size(), 1);
        // Passing -1 on would demand a table that starts at -1, so the free run leaves both ends
        // out.
        const QString fault =
            first < 0 ? valueTableFault(found.first()) : valueTableFault(found.first(), {}, first, last);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void notes()
    {
        const QDomDocument doc = load(QStringLiteral("notes.xml"));
        const QList<QDomElement> all = childElements(doc.documentElement().firstChildElement(QStringLiteral("notes")));
        QSet<QString> categories;
        for (const QDomElement &note : all) {
            QCOMPARE(note.tagName(), QStringLiteral("note"));
            // The pager reads the three children by position.
            const QList<QDomElement> kids = childElements(note);
            QCOMPARE(kids.size(), 3);
            QCOMPARE(kids[0].tagName(), QStringLiteral("type"));
            QCOMPARE(kids[1].tagName(), QStringLiteral("name"));
            QCOMPARE(kids[2].tagName(), QStringLiteral("description"));
            QVERIFY2(!text(kids[1]).isEmpty() && !text(kids[2]).isEmpty(), qPrintable(text(kids[1])));
            categories.insert(text(kids[0]));
        }
        // The sets must be equal: an unknown or blank category fails, and so does a category left
        // without a single note.
        QCOMPARE(categories, (QSet<QString>{"classes", "combat", "general"}));
    }

    void rootTables_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("last");
        QTest::newRow("disapproval") << "Deity Disapproval" << 20;
        QTest::newRow("minor") << "Minor Corruption" << 10;
        QTest::newRow("major") << "Major Corruption" << 10;
        QTest::newRow("greater") << "Greater Corruption" << 10;
    }
    void rootTables()
    {
        QFETCH(QString, title);
        QFETCH(int, last);
        const QDomDocument doc = load(QStringLiteral("spells.xml"));
        QList<QDomElement> found;
        // These tables are direct children of the root in spells.xml, beside the spells container
        // and not inside it.
        for (const QDomElement &table : childElements(doc.documentElement(), QStringLiteral("table"))) {
            if (text(table.firstChildElement(QStringLiteral("name"))) == title)
                found.append(table);
        }
        QCOMPARE(found.size(), 1);
        // Looked up by exact value, so every value from 1 to the top needs its row.
        const QString fault = valueTableFault(found.first(), QStringLiteral("description"), 1, last);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void everySpellComplete()
    {
        const QList<QDomElement> all = spells();
        // Without this an unreadable file would give no spells, and the loop would pass without
        // checking one.
        QVERIFY(!all.isEmpty());
        QSet<QString> names;
        for (const QDomElement &spell : all) {
            const QString fault = spellFault(spell);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            const QString name = text(spell.firstChildElement(QStringLiteral("spellName")));
            // All spells of one name are read together: a second one would mix tables.
            QVERIFY2(!names.contains(name), qPrintable("name twice: " + name));
            names.insert(name);
        }
    }

    void everyFailureTextInUse()
    {
        QSet<QString> used;
        for (const QDomElement &spell : spells()) {
            // Takes the third child of the first row, the same cell checkRowsFault() reads as
            // cells[2], and untrimmed for the same exact match. Cleric spells have no such text.
            if (text(spell.firstChildElement(QStringLiteral("type"))) == QLatin1String("wizard"))
                used.insert(spell.firstChildElement(QStringLiteral("result"))
                                .firstChildElement()
                                .nextSiblingElement()
                                .nextSiblingElement()
                                .text());
        }
        for (const auto &entry : failureTexts())
            QVERIFY2(used.contains(entry.first), qPrintable("unused failure text: " + entry.first));
        // With every listed text found above, equal sizes mean that no wizard spell starts with a
        // text outside the list. The sizes can only agree while the listed texts are all
        // different.
        QCOMPARE(used.size(), failureTexts().size());
    }

    void generatorNames_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("level");
        // Makes ten rows, such as "wizard 3" and "cleric 3", so a failure names the type and level
        // at once.
        for (int level = 1; level <= 5; ++level) {
            QTest::addRow("wizard %d", level) << "wizard" << level;
            QTest::addRow("cleric %d", level) << "cleric" << level;
        }
    }
    void generatorNames()
    {
        QFETCH(QString, type);
        QFETCH(int, level);
        const QList<QDomElement> all = spells();
        const QStringList names =
            type == QLatin1String("wizard") ? SpellLists::wizard(level) : SpellLists::cleric(level);
        // An empty list would skip the loop below and pass.
        QVERIFY(!names.isEmpty());
        for (const QString &name : names) {
            const QDomElement spell = spellNamed(all, name);
            QVERIFY2(spell.isElement(), qPrintable("missing: " + name));
            // A name alone is not enough: a spell filed under another type or level in spells.xml
            // fails here although the lookup finds it.
            QCOMPARE(text(spell.firstChildElement(QStringLiteral("type"))), type);
            QCOMPARE(text(spell.firstChildElement(QStringLiteral("level"))), QString::number(level));
        }
    }

    void generatorNamesCovered()
    {
        // The demon's and dragon's names are a part of these; this catches a list that
        // grows without spells.xml following.
        const QList<QDomElement> all = spells();
        for (const QString &name : SpellLists::all())
            QVERIFY2(spellNamed(all, name).isElement(), qPrintable("missing: " + name));
        // Being part of all(), the demon names are covered by the loop above and need no lookup of
        // their own.
        for (const QString &name : SpellLists::demonAll())
            QVERIFY2(SpellLists::all().contains(name), qPrintable("demon name outside the lists: " + name));
    }

    void listCodes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("level");
        // The level is a text column, not an int as in generatorNames, because the last row needs
        // "*".
        for (const char *level : {"1", "2", "3", "4", "5"}) {
            QTest::addRow("w%s", level) << "wizard" << level;
            QTest::addRow("c%s", level) << "cleric" << level;
        }
        QTest::newRow("t/u") << "cleric"
                             << "*";
    }
    void listCodes()
    {
        QFETCH(QString, type);
        QFETCH(QString, level);
        QStringList names;
        for (const QDomElement &spell : spells()) {
            if (text(spell.firstChildElement(QStringLiteral("type"))) == type &&
                text(spell.firstChildElement(QStringLiteral("level"))) == level)
                names.append(text(spell.firstChildElement(QStringLiteral("spellName"))));
        }
        QVERIFY2(!names.isEmpty(), "a list code would show an empty list");
        // At least one spell of this group has to hold the words; other names are allowed beside
        // it.
        if (level == QLatin1String("*")) {
            // Luck counts only on a spell whose name holds this, case-sensitive.
            QVERIFY(!names.filter(QStringLiteral("Turn Unholy"), Qt::CaseSensitive).isEmpty());
        }
    }

    // The checks above must catch what they claim to; these small documents each
    // carry one fault.
    void checksCatchFaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("xml");
        // Values 0 and 2 with no 1 between them: valueTableFault() must stop at the second row.
        QTest::newRow("threshold gap") << "table"
                                       << "<table><name>T</name><result><value>0</value><t>a</t></"
                                          "result><result><value>2</value><t>b</t></result></table>";
        QTest::newRow("three cells")
            << "table"
            << "<table><name>T</name><result><value>0</value><t>a</t><t>b</t></result></table>";
        QTest::newRow("spell rows gap")
            << "rows"
            << "<spell><result><a>1</a><b>1</b><c>x</c></result><result><a>3</a><b>99</b><c>y</c></result></spell>";
        // The rows join up, 1-1 and 2-40, but the last ends at 40 and not at 99, so only the test
        // after the loop can catch it.
        QTest::newRow("spell rows closed")
            << "rows"
            << "<spell><result><a>1</a><b>1</b><c>x</c></result><result><a>2</a><b>40</b><c>y</c></result></spell>";
        // The band covers 1 to 3 of a d4, so the face 4 has no row.
        QTest::newRow("band short of the die")
            << "bands"
            << "<spell><misfire><description>s</description><diceType>4</diceType>"
               "<result><min>1</min><max>3</max><description>x</description></result></misfire></spell>";
        QTest::newRow("stray degree word") << "degree"
                                           << "A major scar across the cheek.";
        QTest::newRow("two degrees") << "degree"
                                     << "Minor corruption, or major corruption on a full moon.";
    }
    void checksCatchFaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, xml);
        // For this kind the column holds a plain row text and not XML, so it must be handled
        // before the parser. The sound row beside it shows that the check does not simply refuse
        // everything.
        if (kind == QLatin1String("degree")) {
            QVERIFY(!degreeWordFault(xml).isEmpty());
            QVERIFY(degreeWordFault(QStringLiteral("Greater corruption.")).isEmpty());
            return;
        }
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        QStringList texts;
        const QDomElement root = doc.documentElement();
        // The kind picks the function, and any kind other than "table" and "rows" falls through to
        // the band check, so a new kind needs its own branch.
        const QString fault = kind == QLatin1String("table")  ? valueTableFault(root)
                              : kind == QLatin1String("rows") ? checkRowsFault(root, &texts)
                                                              : bandTableFault(root, QStringLiteral("misfire"), &texts);
        // Any fault text passes, whichever rule raised it. A new sample must therefore be right in
        // everything but the one fault it is meant to show.
        QVERIFY(!fault.isEmpty());
    }
};

// Runs without an application object, which reading files and walking XML do not need.
QTEST_APPLESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
