/*
 * Tests the list of favourite batch scripts: how an addition reorders and shortens it, when it is
 * saved, which rolled scripts are taken in, and how long the last typed line is kept. The tests
 * share the one GlobalData instance, so each sets up a TestEnvironment before it makes a
 * BatchFavorites on that model. Saves are counted from the captured trace, and the stored list is
 * read back from the JSON file itself.
 */
#include "classes/dice/BatchFavorites.h"
#include "classes/shell/GlobalData.h"
#include "platform/core/Trace.h"
#include "support/ScriptedRandom.h"
#include "support/TestEnvironment.h"
#include "tallowen_config.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Ten entries, so the list starts full and an addition pushes out the last. The commas inside the
// first entry belong to one script of six groups.
const QStringList firstRunFaves{
    "3d6,3d6,3d6,3d6,3d6,3d6", "1d4+1", "1d6+1", "1d8+1", "1d10+1", "1d12+1", "1d14+1", "1d16+1", "1d20+1", "1d24+1"};

// Relies on the text the model traces when it saves. Lines written before the Capture was made are
// not counted, so a test creates it after its set-up.
int saves(const Trace::Capture &trace)
{
    int n = 0;
    for (const QString &line : trace.lines())
        n += line.startsWith(QLatin1String("Saving Data")) ? 1 : 0;
    return n;
}

// Goes past the model to the file, so a match proves that the list was written. A missing file,
// broken JSON or an absent key gives an empty list, which fails the comparison.
QStringList storedFaves()
{
    QFile f(QDir(LocalStore::dataFolder()).filePath("quelvane.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray a =
        QJsonDocument::fromJson(f.readAll()).object().value("mydata").toObject().value("batchFaves").toArray();
    QStringList list;
    for (const QJsonValue &v : a)
        list << v.toString();
    return list;
}

// One tap on the roll button with the grid's draws scripted, then the favourites' share of it.
bool rollAndOffer(BatchFavorites &faves, const QString &line, const QList<double> &scriptDraws)
{
    ScriptedRandom random;
    // BatchScript::roll() draws for the grid first; without these zeros the grid would use up the
    // script's draws.
    for (int i = 0; i < BatchScript::gridDraws; ++i)
        random.push(0.0);
    for (double r : scriptDraws)
        random.push(r);
    const BatchScript::Roll roll = BatchScript::roll(line, QStringLiteral("VRT Fan"));
    return faves.offer(roll);
}

} // namespace

class TestBatchFavorites : public QObject
{
    Q_OBJECT

    GlobalData &model = GlobalData::getInstance();

private slots:
    void newScriptGoesInFrontAndTheTenthDrops()
    {
        TestEnvironment env;
        BatchFavorites faves(model);
        QCOMPARE(faves.list(), firstRunFaves);

        Trace::Capture trace;
        QVERIFY(faves.batchFavesAdd("2d8+3"));

        // The new script plus the first nine make ten again, and "1d24+1" drops out.
        const QStringList expected = QStringList{"2d8+3"} + firstRunFaves.mid(0, 9);
        QCOMPARE(faves.list(), expected);
        QCOMPARE(saves(trace), 1);
        QCOMPARE(storedFaves(), expected);
    }

    void knownScriptDoesNotMoveOrSave()
    {
        TestEnvironment env;
        BatchFavorites faves(model);
        Trace::Capture trace;

        // "1d20+1" is already ninth: the call returns false and it stays ninth.
        QVERIFY(!faves.batchFavesAdd("1d20+1"));

        QCOMPARE(faves.list(), firstRunFaves);
        QCOMPARE(saves(trace), 0);
    }

    // Exact text: no trimming, no case folding.
    void comparedAsExactText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("trailing blank") << "1d6+1 ";
        QTest::newRow("upper case") << "1D6+1";
        QTest::newRow("leading blank") << " 1d6+1";
    }

    // Each row differs from the favourite "1d6+1" by one blank or a capital, yet it is added as a
    // new script.
    void comparedAsExactText()
    {
        QFETCH(QString, line);
        TestEnvironment env;
        BatchFavorites faves(model);
        QVERIFY(faves.batchFavesAdd(line));
        QCOMPARE(faves.list().first(), line);
        QCOMPARE(faves.list().size(), BatchFavorites::kept);
    }

    // A record of an older run may hold more than ten; only the first ten count and are kept.
    void onlyTenAreKept()
    {
        TestEnvironment env;
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QStringLiteral("%1d6").arg(i);
        model.setBatchFaves(twelve);
        BatchFavorites faves(model);

        // "11d6" is eleventh in the stored record. It is added as new because entries past the
        // tenth do not count as known; the list becomes 11d6, then 1d6 to 9d6.
        QVERIFY(faves.batchFavesAdd("11d6"));

        QCOMPARE(faves.list(), QStringList{"11d6"} + twelve.mid(0, 9));
        QCOMPARE(model.getBatchFaves().size(), BatchFavorites::kept);
    }

    void onlyValidScriptsAreOffered_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<double>>("draws");
        // "front" is the first favourite after the roll; where it is firstRunFaves.first(),
        // nothing was added.
        QTest::addColumn<QString>("front");
        QTest::newRow("valid") << "2d4" << QList<double>{0.1, 0.9} << "2d4";
        // No die is drawn and the sum is 0, but validity depends on the terms, not on the sum.
        QTest::newRow("result 0 still valid") << "0d6" << QList<double>{} << "0d6";
        QTest::newRow("rejected term") << "2d4 3D6" << QList<double>{0.1, 0.9} << firstRunFaves.first();
        QTest::newRow("empty line") << "" << QList<double>{} << firstRunFaves.first();
        QTest::newRow("trailing blank") << "2d4 " << QList<double>{0.1, 0.9} << firstRunFaves.first();
        QTest::newRow("shorthand replaced first") << "1d6&2" << QList<double>{0.5} << "1d6+2";
    }

    void onlyValidScriptsAreOffered()
    {
        QFETCH(QString, line);
        QFETCH(QList<double>, draws);
        QFETCH(QString, front);
        TestEnvironment env;
        BatchFavorites faves(model);
        Trace::Capture trace;

        const bool added = rollAndOffer(faves, line, draws);

        QCOMPARE(faves.list().first(), front);
        // An addition must save exactly once, a refusal not at all.
        QCOMPARE(saves(trace), added ? 1 : 0);
    }

    // Rolling a favourite leaves the order alone unless the shorthand changed its text.
    void rollingAFavorite()
    {
        TestEnvironment env;
        BatchFavorites faves(model);
        // Only the first & becomes a plus, so the stored text still holds one.
        QVERIFY(rollAndOffer(faves, "1d6&2&3", {0.5}));
        QCOMPARE(faves.favoriteAt(1), QStringLiteral("1d6+2&3"));
        const QStringList before = faves.list();

        // Position 5 is "1d8+1", which has no shorthand: its text is already in the list, so
        // nothing is added.
        QVERIFY(!rollAndOffer(faves, faves.favoriteAt(5), {0.5}));
        QCOMPARE(faves.list(), before);

        // Rolling "1d6+2&3" replaces the & that was left. The text is now new, so it goes in front
        // and the old form moves to second place.
        QVERIFY(rollAndOffer(faves, faves.favoriteAt(1), {0.5}));
        QCOMPARE(faves.list(), QStringList{"1d6+2+3"} + before.mid(0, 9));
    }

    void favoriteAtOutOfRange()
    {
        TestEnvironment env;
        BatchFavorites faves(model);
        // Positions count from 1, so 10 is the last one and both 0 and 11 give an empty string.
        QCOMPARE(faves.favoriteAt(10), QStringLiteral("1d24+1"));
        QCOMPARE(faves.favoriteAt(0), QString());
        QCOMPARE(faves.favoriteAt(11), QString());
        // The upper limit follows the present length of the list, not ten. The object made earlier
        // sees the change, as it reads the model at each call.
        model.setBatchFaves({"d6"});
        QCOMPARE(faves.favoriteAt(2), QString());
    }

    // The line comes back at the next opening in the same run, never after a restart.
    void lastLineLastsForTheRun()
    {
        TestEnvironment env;
        model.versionNum = QString::fromLatin1(TallowenConfig::appVersion);
        model.getData();
        BatchFavorites faves(model);
        QVERIFY(faves.batchFavesAdd("4d6"));
        Trace::Capture trace;

        faves.rememberLine("4d6 2:12");
        QCOMPARE(saves(trace), 0);
        // A second BatchFavorites returns the line, so it lives in the model and not in the object
        // that was told it.
        QCOMPARE(BatchFavorites(model).lastLine(), QStringLiteral("4d6 2:12"));

        // Saving and reading back stands in for a restart: the favourite returns from the record,
        // the line does not.
        model.saveData();
        model.getData();
        QCOMPARE(faves.lastLine(), QString());
        QCOMPARE(faves.favoriteAt(1), QStringLiteral("4d6")); // the record was read, not reset
        QVERIFY(!model.newVersion());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included after it.
QTEST_MAIN(TestBatchFavorites)
#include "tst_batchfavorites.moc"
