/*
 * Checks the rules behind the lookup pages: the list of generators, the mail link, the reference
 * notes, the slide between sub-views and the share log. Many tests come in pairs, where a _data
 * slot fills a table and the slot of the same name runs once for each of its rows. Generator rows
 * are compared with a direct call under the same seed, while the notes are parsed from a small
 * fixture held here. ReferenceNotes keeps its data folder in static state, so readFile() clears
 * that folder before it reads the packaged file.
 */
#include "classes/generators/CreateCharacter.h"
#include "classes/generators/CreateDemon.h"
#include "classes/generators/CreateDragon.h"
#include "classes/generators/CreateMercurial.h"
#include "classes/generators/CreateScroll.h"
#include "classes/generators/CreateSword.h"
#include "classes/generators/CreateUnique.h"
#include "classes/lookup/GeneratorRows.h"
#include "classes/lookup/MailLink.h"
#include "classes/lookup/ReferenceNotes.h"
#include "classes/lookup/ShareLog.h"
#include "classes/lookup/SubViewSlide.h"
#include "platform/core/Random.h"
#include "support/SeededRandom.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

namespace {

using Call = std::function<QString()>;

// The reference file in miniature: a duplicate title, an empty title, titles
// that sort by character code and a category with a single note.
const char *fixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<xml><notes>
<note><type>combat</type><name>alpha strike</name><description>Small a.</description></note>
<note><type>combat</type><name>Zone of Control</name><description>Capital Z.
Second line.</description></note>
<note><type>general</type><name>Light</name><description>First light.</description></note>
<note><type>combat</type><name></name><description>No title.</description></note>
<note><type>classes</type><name>Light</name><description>Second light.</description></note>
<note><type>combat</type><name>  Morale  </name><description>  Padded.  </description></note>
</notes></xml>
)";

} // namespace

class TestNotesRules : public QObject
{
    Q_OBJECT

private slots:
    // The table stores callables and not finished texts, because the direct call has to run later,
    // under the same seed as the row it is compared with.
    void generatorRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<Call>("direct");
        // The inner lambda copies its arguments. It is called long after this helper has returned,
        // so capturing them by reference would leave it with dangling references.
        auto character = [](QString occ, QString rolls = QStringLiteral("3d6")) -> Call {
            return [=] { return CreateCharacter().createCharacter(occ, rolls); };
        };
        // The callers pass the top of the range that the label names, such as 17 for "16-17", and
        // 100 for the open-ended "36+". GeneratorRows must give the same text as that very call.
        auto sword = [](int check) -> Call { return [=] { return CreateSword().createSword(false, check); }; };
        auto mercurial = [](int bonus) -> Call { return [=] { return CreateMercurial().createMercurial(bonus); }; };
        auto scroll = [](QString c) -> Call { return [=] { return CreateScroll().createScroll(c); }; };
        auto unique = [](QString k) -> Call { return [=] { return CreateUnique().createUnique(k); }; };
        // The label and the mail subject are kept apart because several rows share a subject: all
        // six demon rows, for instance, are sent as "Demon Stats".
        struct Row
        {
            const char *label;
            const char *subject;
            Call direct;
        };
        // The position in this list is the row number handed to GeneratorRows, so entries have to
        // stand in the same order as there. Inserting one in the middle shifts the number of every
        // row after it.
        const QList<Row> rows{
            {"0-level Character", "0-level Character", [] { return CreateCharacter().createCharacter(); }},
            {"0-level Character (4d6)", "0-level Character (4d6)", character("normal", "4d6")},
            {"0-level Character (Saltmarch)", "0-level Character (Saltmarch)", character("saltmarch")},
            {"0-level Character (Hoarfell)", "0-level Character (Hoarfell)", character("hoarfell")},
            {"0-level Character (Vask)", "0-level Character (Vask)", character("vask")},
            {"0-level Character (Tessalon)", "0-level Character (Tessalon)", character("tessalon")},
            {"Demon Type 1", "Demon Stats", [] { return CreateDemon().createDemonType1(); }},
            {"Demon Type 2", "Demon Stats", [] { return CreateDemon().createDemonType2(); }},
            {"Demon Type 3", "Demon Stats", [] { return CreateDemon().createDemonType3(); }},
            {"Demon Type 4", "Demon Stats", [] { return CreateDemon().createDemonType4(); }},
            {"Demon Type 5", "Demon Stats", [] { return CreateDemon().createDemonType5(); }},
            {"Demon Type 6", "Demon Stats", [] { return CreateDemon().createDemonType6(); }},
            {"Dragon, Cat-sized", "Dragon Stats", [] { return CreateDragon().createDragonPseudo(); }},
            {"Dragon, Small", "Dragon Stats", [] { return CreateDragon().createDragonSmall(); }},
            {"Dragon, Average", "Dragon Stats", [] { return CreateDragon().createDragonAverage(); }},
            {"Dragon, Large", "Dragon Stats", [] { return CreateDragon().createDragonLarge(); }},
            {"Dragon, Godlike", "Dragon Stats", [] { return CreateDragon().createDragonGodlike(); }},
            {"Magic Sword, Already Forged", "Magic Sword", [] { return CreateSword().createSword(); }},
            {"Magic Sword: Spellcheck 16-17", "Magic Sword", sword(17)},
            {"Magic Sword: Spellcheck 18-21", "Magic Sword", sword(21)},
            {"Magic Sword: Spellcheck 22-23", "Magic Sword", sword(23)},
            {"Magic Sword: Spellcheck 24-26", "Magic Sword", sword(26)},
            {"Magic Sword: Spellcheck 27-31", "Magic Sword", sword(31)},
            {"Magic Sword: Spellcheck 32-33", "Magic Sword", sword(33)},
            {"Magic Sword: Spellcheck 34-35", "Magic Sword", sword(35)},
            {"Magic Sword: Spellcheck 36+", "Magic Sword", sword(100)},
            {"Mercurial Magic (-30)", "Mercurial Magic", mercurial(-30)},
            {"Mercurial Magic (-20)", "Mercurial Magic", mercurial(-20)},
            {"Mercurial Magic (-10)", "Mercurial Magic", mercurial(-10)},
            {"Mercurial Magic (No Mod)", "Mercurial Magic", mercurial(0)},
            {"Mercurial Magic (+10)", "Mercurial Magic", mercurial(10)},
            {"Mercurial Magic (+20)", "Mercurial Magic", mercurial(20)},
            {"Mercurial Magic (+30)", "Mercurial Magic", mercurial(30)},
            {"Create Cleric Scroll", "Create Cleric Scroll", scroll("cleric")},
            {"Create Wizard Scroll", "Create Wizard Scroll", scroll("wizard")},
            {"Create Random Scroll", "Create Random Scroll", scroll("random")},
            {"Unique Undead Monster", "Unique Undead Monster", unique("undead")},
            {"Unique Humanoid Monster", "Unique Humanoid Monster", unique("humanoid")},
            {"Unique Random Monster", "Unique Random Monster", unique("random")},
        };
        // Stops a row that was added to GeneratorRows but not here from going untested.
        QCOMPARE(rows.size(), GeneratorRows::count);
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("%d %s", i, rows[i].label)
                << i << QString::fromLatin1(rows[i].label) << QString::fromLatin1(rows[i].subject) << rows[i].direct;
    }

    // Each row calls its own generator with its own arguments: under the same
    // draws it gives what that call gives, and its neighbours (same generator,
    // other arguments) would not.
    void generatorRows()
    {
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, subject);
        QFETCH(Call, direct);
        QCOMPARE(GeneratorRows::label(row), label);
        QCOMPARE(GeneratorRows::labels().at(row), label);
        QCOMPARE(GeneratorRows::emailSubject(row), subject);
        // Each run gets its own source in its own block, so the first is gone before the second
        // starts and both begin at the first draw of the seed. With one shared source the direct
        // call would carry on where make() stopped. Several seeds make it less likely that two
        // different calls agree by chance.
        for (quint64 seed : {1u, 77u, 4242u}) {
            QString made, expected;
            {
                SeededRandom random(seed);
                made = GeneratorRows::make(row);
            }
            {
                SeededRandom random(seed);
                expected = direct();
            }
            // Without this check, two empty texts would count as a match.
            QVERIFY(!made.trimmed().isEmpty());
            QCOMPARE(made, expected);
        }
    }

    void generatorRowsOutOfRange()
    {
        // These are the nearest invalid numbers on either side, as valid rows run from 0 to count
        // - 1. All three functions answer them with an empty text.
        for (int row : {-1, GeneratorRows::count}) {
            QVERIFY(GeneratorRows::label(row).isEmpty());
            QVERIFY(GeneratorRows::emailSubject(row).isEmpty());
            QVERIFY(GeneratorRows::make(row).isEmpty());
        }
    }

    void mailLink_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain") << "Demon Stats"
                               << "HD 4d12; AC 15";
        QTest::newRow("delimiters") << "Ask & tell?"
                                    << "a & b = c? 100% #1 + 2;/:@!$'()*,";
        // A percent sign in the text has to be escaped itself: "%41%" must travel as "%2541%25".
        // Left as it stands, it would decode to "A%".
        QTest::newRow("escape look-alikes") << "%41%"
                                            << "%0D%0A is text, %26 too";
        // Mixes LF, CR LF and a lone CR. Each counts as one break, so the three at the end must
        // come out as three CR LF pairs.
        QTest::newRow("line breaks") << "0-level Character (Hoarfell)"
                                     << "one\ntwo\r\nthree\rfour\n\n\n";
        QTest::newRow("non-ascii") << "Zauberschwert \u00e4"
                                   << "caf\u00e9 \u2014 \U0001F409";
        QTest::newRow("empty body") << "Magic Sword"
                                    << "";
    }

    // Whatever the text holds, the link carries exactly two fields that decode
    // back to it (line breaks as CR LF), and only unreserved characters stand
    // unescaped.
    void mailLink()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        const QString encoded = MailLink::encoded(subject, body);
        QVERIFY(encoded.startsWith(QLatin1String("mailto:?subject=")));
        const QString query = encoded.mid(QStringLiteral("mailto:?").size());
        // Escapes must use upper-case hex digits, and the star lets an empty body pass.
        static const QRegularExpression safe(QStringLiteral("^([A-Za-z0-9._~-]|%[0-9A-F]{2})*$"));
        // An ampersand in the subject or body would add a third field here if it were left
        // unescaped.
        const QStringList fields = query.split(u'&');
        QCOMPARE(fields.size(), 2);
        QVERIFY(fields[0].startsWith(QLatin1String("subject=")));
        QVERIFY(fields[1].startsWith(QLatin1String("body=")));
        // 8 is the length of "subject=" and 5 that of "body=". The prefixes were checked just
        // above, so only the values are left.
        const QString subjectPart = fields[0].mid(8);
        const QString bodyPart = fields[1].mid(5);
        QVERIFY2(safe.match(subjectPart).hasMatch(), qPrintable(subjectPart));
        QVERIFY2(safe.match(bodyPart).hasMatch(), qPrintable(bodyPart));
        QCOMPARE(QUrl::fromPercentEncoding(subjectPart.toLatin1()), subject);
        // The order of the replacements matters. CR LF is folded to LF first, because turning CR
        // into LF straight away would make two breaks out of one. Only when every break is a
        // single LF is each widened to CR LF.
        QString crlf = body;
        crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(u'\r', u'\n')
            .replace(QLatin1String("\n"), QLatin1String("\r\n"));
        QCOMPARE(QUrl::fromPercentEncoding(bodyPart.toLatin1()), crlf);

        // The link handed to the system keeps every escape as written.
        const QUrl url = MailLink::link(subject, body);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // QUrl can rewrite a link while parsing it, so the fully encoded form is compared with the
        // string that was checked above.
        QCOMPARE(url.toString(QUrl::FullyEncoded), encoded);
    }

    void referenceTitles_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("titles");
        // "Zone of Control" comes before "alpha strike" because the code of Z is 90 and that of a
        // is 97. A locale-aware or case-blind sort would fail here.
        QTest::newRow("combat: by character code, no empty title, trimmed")
            << "combat" << QStringList{"Morale", "Zone of Control", "alpha strike"};
        QTest::newRow("classes") << "classes" << QStringList{"Light"};
        // An unknown category is no error: the result holds a value, and that value is an empty
        // list. An optional without a value is kept for text that cannot be read.
        QTest::newRow("no such category") << "spells" << QStringList{};
    }

    void referenceTitles()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, titles);
        const auto got = ReferenceNotes::titles(QString::fromUtf8(fixture), category);
        QVERIFY(got.has_value());
        QCOMPARE(*got, titles);
    }

    void referencePages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("page");
        // Sorted: "", "Light" (general), "Light" (classes), "Morale", "Zone of
        // Control", "alpha strike".
        QTest::newRow("a title") << "Zone of Control" << 4 << "Zone of Control\n\nCapital Z.\nSecond line.";
        // Two notes share this title, at indexes 1 and 2, and the start page is the last match.
        QTest::newRow("duplicate: the later one") << "Light" << 2 << "Light\n\nSecond light.";
        QTest::newRow("trimmed texts") << "Morale" << 3 << "Morale\n\nPadded.";
        // A page is the title, a blank line and the description. The untitled note sorts first, so
        // its page begins with the blank line, and an unknown name falls back to it at index 0.
        QTest::newRow("unknown: the first page") << "Nothing" << 0 << "\n\nNo title.";
        QTest::newRow("empty title: first") << "" << 0 << "\n\nNo title.";
    }

    void referencePages()
    {
        QFETCH(QString, name);
        QFETCH(int, start);
        QFETCH(QString, page);
        const auto got = ReferenceNotes::pages(QString::fromUtf8(fixture), name);
        QVERIFY(got.has_value());
        // All six notes get a page, whatever their category. The untitled one is included,
        // although titles() leaves it out.
        QCOMPARE(got->pages.size(), 6);
        QCOMPARE(got->start, start);
        QCOMPARE(got->pages.at(start), page);
        // Checked in every row to show that notes with equal titles keep their order in the file,
        // with the general one before the classes one.
        QCOMPARE(got->pages.at(1), QStringLiteral("Light\n\nFirst light."));
        QCOMPARE(got->pages.last(), QStringLiteral("alpha strike\n\nSmall a."));
    }

    void referenceBrokenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not xml") << "<xml><notes><note>";
        QTest::newRow("empty") << "";
        // This is well-formed XML with a complete note, but the outer xml element is absent, so it
        // is refused just like broken text.
        QTest::newRow("other root") << "<notes><note><type>combat</type><name>A</name></note></notes>";
    }

    void referenceBrokenText()
    {
        QFETCH(QString, text);
        // Both functions must report failure through an optional without a value, so that a caller
        // can tell unreadable text from a category without notes.
        QVERIFY(!ReferenceNotes::titles(text, QStringLiteral("combat")).has_value());
        QVERIFY(!ReferenceNotes::pages(text, QStringLiteral("A")).has_value());
    }

    // A note missing a part gives its own page a gap and leaves the others whole.
    void referenceShortNote()
    {
        // Brief has no description, so its page ends after the blank line. Full must keep its own
        // text and stay at index 1, which would fail if titles and descriptions were gathered
        // separately and paired by position.
        const QString text = QStringLiteral("<xml><notes>"
                                            "<note><type>combat</type><name>Brief</name></note>"
                                            "<note><type>combat</type><name>Full</"
                                            "name><description>Text.</description></note>"
                                            "</notes></xml>");
        const auto got = ReferenceNotes::pages(text, QStringLiteral("Full"));
        QVERIFY(got.has_value());
        QCOMPARE(got->pages, (QStringList{"Brief\n\n", "Full\n\nText."}));
        QCOMPARE(got->start, 1);
    }

    void readFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("notes.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixture);
        // Closing flushes the buffered bytes to disk. Without it, readFile() could open a file
        // that is still empty.
        file.close();
        ReferenceNotes::setDataFolder(dir.path());
        // The part from the question mark on is not taken as part of the file name, so this finds
        // notes.xml. The next check shows that the plain name works too.
        QCOMPARE(ReferenceNotes::readFile(QStringLiteral("notes.xml?uid=7315")).value_or(QString()),
                 QString::fromUtf8(fixture));
        QVERIFY(ReferenceNotes::readFile(QStringLiteral("notes.xml")).has_value());
        // Names with no file behind them, names with a path in front, and names that are empty
        // once the query is cut off all give no value.
        for (const char *bad : {"missing.xml", "../notes.xml", "sub/notes.xml", "?uid=1", ""})
            QVERIFY2(!ReferenceNotes::readFile(QString::fromLatin1(bad)).has_value(), bad);
        // The folder setting is static and would outlive dir, which deletes its directory when
        // this test returns. With the folder cleared, the read below gets the packaged file.
        ReferenceNotes::setDataFolder(QString());

        // The packaged file serves every category.
        const auto packaged = ReferenceNotes::readFile(QStringLiteral("notes.xml?uid=0"));
        QVERIFY(packaged.has_value());
        for (const char *category : {"classes", "combat", "general"})
            QVERIFY(
                !ReferenceNotes::titles(*packaged, QString::fromLatin1(category)).value_or(QStringList()).isEmpty());
    }

    void subViewSlides_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("second");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("arrivingEase");
        QTest::addColumn<double>("start"); // for a piece 400 wide in a view 500 wide
        QTest::addColumn<double>("end");
        // The eases travel through the table as int, which QFETCH and QCOMPARE can handle without
        // Ease being registered as a type of its own.
        const int backInOut = int(Ease::BackInOut), backOut = int(Ease::BackOut), quadOut = int(Ease::QuadOut);
        // clang-format off
        QTest::newRow("rules to generators") << "rules" << "generators" << false << 0.4 << 0.75 << backInOut << -400.0 << -500.0;
        QTest::newRow("generators to rules") << "generators" << "rules" << false << 0.2 << 0.55 << backOut << -500.0 << -500.0;
        // This is the one first-view row whose total equals s. The other first-view rows add 0.35
        // to it, as in 0.2 + 0.35 = 0.55.
        QTest::newRow("generators to notes") << "generators" << "about" << false << 0.2 << 0.2 << backInOut << -500.0 << -500.0;
        QTest::newRow("rules to notes") << "rules" << "about" << false << 0.2 << 0.55 << backInOut << -500.0 << -400.0;
        QTest::newRow("notes to rules") << "about" << "rules" << false << 0.2 << 0.55 << backInOut << -400.0 << -500.0;
        QTest::newRow("notes to generators") << "about" << "generators" << false << 0.2 << 0.55 << backInOut << -500.0 << -500.0;
        QTest::newRow("instant, first view") << "rules" << "about" << false << 0.01 << 0.36 << backInOut << -500.0 << -400.0;
        // In the second view the total is s alone, the ease is QuadOut, and the offsets are
        // positive where those of the first view are negative.
        QTest::newRow("instant, second view") << "rules" << "about" << true << 0.01 << 0.01 << quadOut << 500.0 << 500.0;
        // Notes leaving the second view end at 510, ten beyond the view's width of 500. The other
        // second-view rows end at 500.
        QTest::newRow("second view, notes out") << "about" << "generators" << true << 0.4 << 0.4 << quadOut << 500.0 << 510.0;
        QTest::newRow("second view, to rules") << "generators" << "rules" << true << 0.2 << 0.2 << quadOut << 500.0 << 500.0;
        // clang-format on
    }

    void subViewSlides()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, second);
        QFETCH(double, s);
        QFETCH(double, seconds);
        QFETCH(int, arrivingEase);
        QFETCH(double, start);
        QFETCH(double, end);
        const SubViewSlide slide{from, to, second, s, 500};
        // The total may be a sum such as 0.4 + 0.35, which need not equal the double written as
        // 0.75 exactly, so the comparison allows for rounding.
        QVERIFY(qFuzzyCompare(slide.seconds(), seconds));
        QCOMPARE(int(slide.arrivingEase()), arrivingEase);
        // The leaving ease follows from the view alone, so it needs no column. The arriving ease
        // also depends on the two pages, with BackOut from generators to rules.
        QCOMPARE(int(slide.leavingEase()), int(second ? Ease::QuadOut : Ease::BackInOut));
        QCOMPARE(slide.arrivingStart(400), start);
        QCOMPARE(slide.leavingEnd(400), end);
    }

    void shareLogNewestFirstAndCapped()
    {
        ShareLog log;
        log.prepend(QStringLiteral("A\n\n"));
        log.prepend(QStringLiteral("B\n\n"));
        // Entries are joined as they are, with no separator added, so each has to bring its own
        // blank line.
        QCOMPARE(log.text(), QStringLiteral("B\n\nA\n\n"));
        // What makes way is handed back, oldest first taken, so that a page showing the
        // log can take the same off its end.
        QStringList dropped;
        // With A and B already in the log, limit + 7 entries go in altogether and seven have to
        // make way: A, B and <0> to <4>. That leaves <5> as the oldest and limit + 4 as the newest
        // number.
        for (int i = 0; i < ShareLog::limit + 5; ++i)
            dropped += log.prepend(QStringLiteral("<%1>").arg(i));
        QCOMPARE(dropped, (QStringList{"A\n\n", "B\n\n", "<0>", "<1>", "<2>", "<3>", "<4>"}));
        QCOMPARE(log.size(), ShareLog::limit);
        const QString text = log.text();
        // The newest entry opens the text and the oldest one kept closes it, so entries are
        // dropped from the end.
        QVERIFY(text.startsWith(QStringLiteral("<%1>").arg(ShareLog::limit + 4)));
        QVERIFY(text.endsWith(QLatin1String("<5>")));
        QVERIFY(!text.contains(QLatin1String("A\n\n")));
    }
};

// Provides a QCoreApplication but no GUI, so the tests can run without a display.
QTEST_GUILESS_MAIN(TestNotesRules)
#include "tst_notesrules.moc"
