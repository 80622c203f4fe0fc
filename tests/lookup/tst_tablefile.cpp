/*
 * Checks how TableFile reads table documents, first on a small one held in memory and then on the
 * packaged files. Titles and rows are taken from byte arrays, and read() supplies those bytes from
 * the packaged data or from a folder set with setFolder(). That folder is shared state, so a case
 * that changes it sets it back. Packaged files are compared with their source bytes and with a
 * QDomDocument reading of the same text.
 */
#include "classes/lookup/TableFile.h"
#include "platform/core/Trace.h"
#include "tallowen_config.h"

#include <QDomDocument>
#include <QResource>
#include <QtTest>

namespace {
// Holds the awkward forms in one place: a title on lines of its own, padded values, inline markup,
// a row without text, an element that is no table, and a title used twice.
const QByteArray twoTables = R"(<?xml version="1.0"?>
<book>
  <fumbles><table><name>Wrong group</name><result><value>1</value><text>no</text></result></table></fumbles>
  <criticals>
    <table>
      <name>
        Crit A
      </name>
      <result><value> -2 </value><text>  low  </text></result>
      <result><value>3</value><desc>high <b>and</b> bold</desc></result>
      <result><value>9</value></result>
    </table>
    <note>not a table</note>
    <table><name>Crit B</name><result><value>0</value><text>only</text></result></table>
    <table><name>Crit A</name><result><value>12</value><text>later part</text></result></table>
  </criticals>
</book>
)";

// Puts rows into one string, such as "-2:low|3:high and bold", so a failed comparison prints the
// rows themselves.
QString describe(const QList<TableRow> &rows)
{
    QStringList parts;
    for (const TableRow &r : rows)
        parts << QStringLiteral("%1:%2").arg(r.value).arg(r.text);
    return parts.join(QLatin1Char('|'));
}
}

class TestTableFile : public QObject
{
    Q_OBJECT

private slots:
    void titlesInFileOrder()
    {
        // A title used twice is listed twice, and titles of other groups stay out. A group that is
        // absent gives an empty list, not the missing value that a broken document gives.
        QCOMPARE(TableFile::titles(twoTables, "criticals"), (QStringList{"Crit A", "Crit B", "Crit A"}));
        QCOMPARE(TableFile::titles(twoTables, "fumbles"), (QStringList{"Wrong group"}));
        QCOMPARE(TableFile::titles(twoTables, "spells"), QStringList());
    }

    void rowsOfEveryTableOfTheTitle()
    {
        // A row needs its threshold and its text; the text element's name is free and
        // inline markup inside it is read as text.
        QCOMPARE(describe(*TableFile::rows(twoTables, "criticals", "Crit A")),
                 QString("-2:low|3:high and bold|12:later part"));
        // The value 0 is a real threshold and must not be taken for a missing one.
        QCOMPARE(describe(*TableFile::rows(twoTables, "criticals", "Crit B")), QString("0:only"));
        // An unknown title in a sound document gives a list with no rows, so the optional can be
        // followed here.
        QCOMPARE(TableFile::rows(twoTables, "criticals", "Crit C")->size(), 0);
    }

    void brokenDocumentsGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut off inside the tables") << twoTables.left(twoTables.indexOf("<note>"));
        // The last 10 bytes reach back into the closing tag of criticals. All rows are complete by
        // then, so rows gathered before the error must still be thrown away.
        QTest::newRow("cut off after the rows") << twoTables.left(twoTables.size() - 10);
        QTest::newRow("garbage after the root") << twoTables + "<extra/>";
        QTest::newRow("mismatched tag") << QByteArray("<r><criticals><table><name>X</nam></table></criticals></r>");
        QTest::newRow("not xml") << QByteArray("Crit A,1,low\n");
    }
    void brokenDocumentsGiveNothing()
    {
        QFETCH(QByteArray, xml);
        Trace::Capture trace;
        // Neither call may hand out a partial result; both give no value, and the trace says why.
        QVERIFY(!TableFile::titles(xml, "criticals"));
        QVERIFY(!TableFile::rows(xml, "criticals", "Crit A"));
        QVERIFY(trace.contains("does not parse"));
    }

    void missingFileIsTraced()
    {
        QTemporaryDir dir;
        TableFile::setFolder(dir.path());
        Trace::Capture trace;
        QVERIFY(!TableFile::read("criticals.xml"));
        QVERIFY(trace.contains("criticals.xml"));
        // An empty folder name goes back to the packaged files, which the next line proves by
        // reading one.
        TableFile::setFolder(QString());
        QVERIFY(TableFile::read("criticals.xml").has_value());
    }

    // A packaged file reads as the file it was made from, every time, and a copy changed
    // by its reader leaves what later reads give untouched.
    void packagedFilesReadAsStored_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"criticals.xml", "fumbles.xml", "spells.xml", "spellFailures.xml"})
            QTest::newRow(file) << file;
    }
    void packagedFilesReadAsStored()
    {
        QFETCH(QString, file);
        QFile source(QString::fromUtf8(TallowenConfig::sourceDir) + "/data/" + file);
        // The bytes in the source tree are the reference, so the comparison covers line ends and
        // spacing as well as content.
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray stored = source.readAll();
        QByteArray first = *TableFile::read(file);
        QCOMPARE(first, stored);
        // What is unpacked is the reader's alone, so that it goes when the reader is done.
        if (QResource(TableFile::path(file)).compressionAlgorithm() != QResource::NoCompression)
            QVERIFY(first.isDetached());
        // Changes the copy in place and in length. If it shared its bytes with what read() hands
        // out, the next read would differ from the stored file.
        first[0] = 'X';
        first.append("tail");
        QCOMPARE(*TableFile::read(file), stored);
    }

    // The streaming reader must see the packaged files exactly as a whole-tree reading does.
    void packagedFilesReadAsATree_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("group");
        QTest::newRow("criticals") << "criticals.xml"
                                   << "criticals";
        QTest::newRow("fumbles") << "fumbles.xml"
                                 << "fumbles";
    }
    void packagedFilesReadAsATree()
    {
        QFETCH(QString, file);
        QFETCH(QString, group);
        const QByteArray xml = *TableFile::read(file);
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        QStringList titles;
        const QDomElement tables = doc.documentElement().firstChildElement(group);
        for (QDomElement t = tables.firstChildElement("table"); !t.isNull(); t = t.nextSiblingElement("table")) {
            const QString title = t.firstChildElement("name").text().trimmed();
            titles << title;
            QList<TableRow> expected;
            for (QDomElement r = t.firstChildElement("result"); !r.isNull(); r = r.nextSiblingElement("result")) {
                // The first child element is the threshold and the one after it the text, whatever
                // its name, as in the streaming reader.
                const QDomElement value = r.firstChildElement();
                expected.append({value.text().trimmed().toInt(), value.nextSiblingElement().text().trimmed()});
            }
            QVERIFY(!expected.isEmpty());
            // rows() joins all tables of a title, while expected holds just this one, so the
            // comparison also relies on titles being unique within the group.
            QCOMPARE(describe(*TableFile::rows(xml, group, title)), describe(expected));
        }
        // Without this, a wrong group name would skip the loop and two empty lists would compare
        // as equal.
        QVERIFY(!titles.isEmpty());
        QCOMPARE(*TableFile::titles(xml, group), titles);
    }
};

// Runs with a core application alone, since nothing here draws or takes input.
QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
