// What the user is told at start about a stored record that could not be read, and
// about a save that fails: the notices the shell shows, read off the display.
#include "classes/dice/ScreenDice.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/ui/DialogMessage.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/AppFixture.h"
#include "tallowen_config.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// A disk on which each write fails with a fixed reason. Only write is replaced, and it leaves the
// file alone, so fullDiskIsTold can compare the stored bytes before and after the save.
struct FullDisk : LocalStore::Disk
{
    bool write(QFile &, const QByteArray &, QString &error) override
    {
        error = QStringLiteral("No space left on device");
        return false;
    }
};

// Gives an empty string for a null panel, an unknown name or a child that is not a TextField, so a
// missing field turns up as a gap in the compared notice instead of a crash.
QString fieldText(Sprite *panel, const QString &name)
{
    auto *field = panel ? qobject_cast<TextField *>(panel->findByName(name)) : nullptr;
    return field ? field->text() : QString();
}

// The notices on display, as "title: message", the one on top last.
QStringList notices(Main &shell)
{
    // Ascending order lists the items bottom to top, which is why callers may read last() as the
    // topmost notice. Items that are not dialogs, and dialogs without a panel, drop out.
    QList<DialogMessage *> shown;
    for (QGraphicsItem *item : shell.stage()->items(Qt::AscendingOrder))
        if (auto *dialog = qobject_cast<DialogMessage *>(item->toGraphicsObject()); dialog && dialog->panel())
            shown << dialog;
    QStringList out;
    for (DialogMessage *dialog : shown)
        out << fieldText(dialog->panel(), "title") + ": " + fieldText(dialog->panel(), "message");
    return out;
}

QString storePath()
{
    return QDir(LocalStore::dataFolder()).filePath("quelvane.json");
}

// The bare name of the file set aside, without its folder. It is empty for no match and also for
// several, so a non-empty answer means exactly one such file.
QString keptFile()
{
    const QStringList aside = QDir(LocalStore::dataFolder()).entryList({"quelvane.json.unreadable-*"});
    return aside.size() == 1 ? aside.first() : QString();
}
}

class TestRecordNotice : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

private slots:
    void init() { app = std::make_unique<AppFixture>(); }
    void cleanup()
    {
        // The FullDisk of fullDiskIsTold is a local and gone by now, also when a failed check left
        // the case early. Clear the pointer before the fixture is torn down, so that no write can
        // reach it.
        LocalStore::setDisk(nullptr);
        app.reset();
    }

    // An empty startNote does double duty: it tells the case to expect a single notice and to
    // check that the user name survived the reading.
    void unreadRecordIsToldAtStart_data()
    {
        const QByteArray version = QByteArray(TallowenConfig::appVersion);
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("afresh");
        QTest::addColumn<QString>("startNote"); // the note under it, if any
        QTest::newRow("damaged") << QByteArray("{\"mydata\": {\"optionsUserName\": \"Brannoc\", ")
                                 << "The app started afresh, with the settings of a first start."
                                 << "Tallowen Quick Start";
        // The JSON is well formed. The filler alone is maxFileSize bytes long, so the text around
        // it takes the file over the limit and size is the sole reason to refuse it.
        QTest::newRow("oversized") << ("{\"mydata\": {\"notes\": [\"" + QByteArray(LocalStore::maxFileSize, 'n') +
                                       "\"]}}")
                                   << "The app started afresh, with the settings of a first start."
                                   << "Tallowen Quick Start";
        // Only the notes have an unexpected shape: an object beside an array of titles. The rest
        // must be kept, so the name Brannoc is still there after the start.
        QTest::newRow("notes of the wrong kind")
            << ("{\"mydata\": {\"versionNum\": \"" + version +
                "\", \"optionsUserName\": \"Brannoc\", \"notesTitles\": [\"Loot\"], \"notes\": {\"1\": \"gold\"}}}")
            << "Some of your settings could not be read: the notes."
            << "";
    }
    void unreadRecordIsToldAtStart()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, afresh);
        QFETCH(QString, startNote);
        // The folder and the record have to be in place before start, since the notice under test
        // is about what start-up finds there.
        QDir().mkpath(LocalStore::dataFolder());
        writeFile(storePath(), content);

        Main &shell = app->start(Layout::desktop());
        app->advance(2000); // past the start note's delay
        const QStringList shown = notices(shell);
        QVERIFY(!keptFile().isEmpty());
        // Also guards last() below, which must not be called on an empty list.
        QVERIFY2(!shown.isEmpty(), "no notice");
        // On top of the start note, not under it.
        const QString notice = shown.last();
        QVERIFY2(notice.startsWith("Settings Not Read: "), qPrintable(notice));
        QVERIFY2(notice.contains(afresh), qPrintable(notice));
        QVERIFY2(
            notice.contains(
                QString("\"%1\" in the folder %2").arg(keptFile(), QDir::toNativeSeparators(LocalStore::dataFolder()))),
            qPrintable(notice));
        // With a start note the list holds two entries, the start note first because it lies
        // underneath.
        if (!startNote.isEmpty()) {
            QCOMPARE(shown.size(), 2);
            QVERIFY2(shown.first().startsWith(startNote), qPrintable(shown.first()));
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shell.globalData->optionsUserName, QString("Brannoc"));
        }
        // Told once: nothing more later on.
        app->advance(5000);
        QCOMPARE(notices(shell).size(), shown.size());
    }

    void goodRecordTellsNothing()
    {
        // Seeded before the start, so the shell finds a readable record: neither a notice nor a
        // start note may appear, and no file is set aside.
        app->env->seedRecord();
        Main &shell = app->start(Layout::desktop());
        app->advance(3000);
        QCOMPARE(notices(shell), QStringList());
        QVERIFY(keptFile().isEmpty());
    }

    // A tap that saves on a full disk: the record stays, and the user is told why.
    void fullDiskIsTold()
    {
        app->env->seedRecord();
        Main &shell = app->start(Layout::desktop());
        app->advance(2000);
        // Read inside a lambda so that the file is closed again before the save is tried.
        const QByteArray before = [] {
            QFile f(storePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Put in place after the start, so that seeding and start-up still write to the real disk.
        FullDisk disk;
        LocalStore::setDisk(&disk);
        shell.globalData->optionsRollMode = 2;
        EventBroadcaster::getInstance().dispatchEvent(CustomEvent("saveData"));
        app->advance(2000);
        // Comparing the whole list also proves that the failure is told once. The text after the
        // last colon is the error FullDisk handed back.
        QCOMPARE(notices(shell), QStringList{"Not saved: Your settings could not be saved: No space left on device"});
        QFile f(storePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

QTEST_MAIN(TestRecordNotice)
#include "tst_recordnotice.moc"
