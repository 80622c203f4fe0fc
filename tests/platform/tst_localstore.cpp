#include "platform/LocalStore.h"
#include "platform/StartupGate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {
// A disk that fills up: the first `room` bytes of a save reach the file, the rest does
// not; or one that takes every byte and then cannot keep them.
struct FaultyDisk : LocalStore::Disk
{
    qint64 room = 0;
    bool syncFails = false;

    bool write(QFile &file, const QByteArray &bytes, QString &error) override
    {
        if (bytes.size() <= room)
            return Disk::write(file, bytes, error);
        Disk::write(file, bytes.left(room), error);
        error = QStringLiteral("No space left on device");
        return false;
    }
    bool sync(QFile &file, QString &error) override
    {
        if (!syncFails)
            return Disk::sync(file, error);
        error = QStringLiteral("Input/output error");
        return false;
    }
};

// A filesystem of 64 KiB mounted for one case, unmounted when it ends.
struct SmallFilesystem
{
    QTemporaryDir mountPoint;
    bool mounted = false;

    SmallFilesystem()
    {
        mounted = ::geteuid() == 0 && mountPoint.isValid() &&
                  ::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFilesystem()
    {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH);
    }
    QString path() const { return mountPoint.path(); }

    // Writes a file until the filesystem has no room left.
    void fill(const QString &file) const
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'f');
        while (f.write(block) > 0) {
        }
        QByteArray byte(1, 'f');
        while (f.write(byte) > 0) {
        }
    }
};

// The content of a record of about that many bytes.
OrderedRecord recordOfSize(int bytes, char letter)
{
    return {{"notes", QString(bytes, QLatin1Char(letter))}};
}
}

class TestLocalStore : public QObject
{
    Q_OBJECT

    static QString path(const QTemporaryDir &dir, const QString &name) { return QDir(dir.path()).filePath(name); }

    static void writeFile(const QString &file, const QByteArray &bytes, const QDateTime &modified = {})
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush(); // or the write on closing would set the time afresh
        if (modified.isValid())
            QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Root reads every file whatever its mode, so the case runs again as an ordinary
    // user. False when it could not be run that way here.
    static bool ranAsNobody(const char *testFunction)
    {
        const QString runuser = QStandardPaths::findExecutable("runuser");
        if (runuser.isEmpty())
            return false;
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(runuser, {"-u", "nobody", "--", QCoreApplication::applicationFilePath(), testFunction});
        if (!child.waitForFinished(60000))
            return false;
        const QByteArray out = child.readAll();
        if (!out.contains("Start testing")) // the binary is out of that user's reach
            return false;
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            qWarning().noquote() << out;
        return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

private slots:
    void cleanup()
    {
        LocalStore::setDisk(nullptr);
        LocalStore::setDataFolder(QString());
    }

    // A save that cannot be written whole, or kept by the disk, never takes the old
    // file's place: it is left byte for byte, no temporary stays behind, the reason
    // is told, and the next save once the disk recovers writes the whole store.
    void failedSaveKeepsTheFile_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing written") << qint64(0) << false << "No space left on device";
        QTest::newRow("written in part") << qint64(20) << false << "No space left on device";
        QTest::newRow("past the write buffer") << qint64(20000) << false << "No space left on device";
        QTest::newRow("written, not kept") << qint64(1 << 20) << true << "Input/output error";
    }
    void failedSaveKeepsTheFile()
    {
        QFETCH(qint64, room);
        QFETCH(bool, syncFails);
        QTemporaryDir dir;
        LocalStore::setDataFolder(dir.path());
        LocalStore store("shelf");
        store.setRecord("r", recordOfSize(100, 'a'));
        QVERIFY(store.flush());
        const QByteArray before = readFile(path(dir, "shelf.json"));

        FaultyDisk disk;
        disk.room = room;
        disk.syncFails = syncFails;
        LocalStore::setDisk(&disk);
        store.setRecord("r", recordOfSize(40000, 'b'));
        QVERIFY(!store.flush());
        QTEST(store.lastError(), "reason");
        QCOMPARE(readFile(path(dir, "shelf.json")), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shelf.json"});
        QCOMPARE(LocalStore("shelf").record("r")->toObject().value("notes").toString(), QString(100, 'a'));

        LocalStore::setDisk(nullptr);
        QVERIFY(store.flush());
        QVERIFY(store.lastError().isEmpty());
        QCOMPARE(LocalStore("shelf").record("r")->toObject().value("notes").toString(), QString(40000, 'b'));
    }

    // The same on a real filesystem with no room left, small saves and large.
    void fullFilesystemKeepsTheFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("room"); // bytes left free
        QTest::newRow("a small record") << 200 << 0;
        QTest::newRow("past the write buffer") << 40000 << 0;
        QTest::newRow("room for a part") << 40000 << 8192;
    }
    void fullFilesystemKeepsTheFile()
    {
        QFETCH(int, size);
        QFETCH(int, room);
        if (::geteuid() != 0)
            QSKIP("mounting a small filesystem needs root");
        SmallFilesystem fs;
        if (!fs.mounted)
            QSKIP("a small filesystem cannot be mounted here");
        LocalStore::setDataFolder(fs.path());
        LocalStore store("shelf");
        store.setRecord("r", recordOfSize(1000, 'a'));
        QVERIFY(store.flush());
        const QByteArray before = readFile(path(fs.mountPoint, "shelf.json"));
        fs.fill(path(fs.mountPoint, "filler"));
        QFile filler(path(fs.mountPoint, "filler"));
        QVERIFY(filler.resize(filler.size() - room));

        store.setRecord("r", recordOfSize(size, 'b'));
        QVERIFY(!store.flush());
        QCOMPARE(store.lastError(), QString("No space left on device"));
        QCOMPARE(readFile(path(fs.mountPoint, "shelf.json")), before);
        QCOMPARE(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "shelf.json"}));

        QVERIFY(QFile::remove(path(fs.mountPoint, "filler")));
        QVERIFY(store.flush());
        QCOMPARE(LocalStore("shelf").record("r")->toObject().value("notes").toString(),
                 QString(size, QLatin1Char('b')));
    }

    void staleTemporariesAreRemoved()
    {
        QTemporaryDir dir;
        LocalStore::setDataFolder(dir.path());
        const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
        writeFile(path(dir, "shelf.json"), R"({"r":{"a":1}})");
        writeFile(path(dir, "shelf.json.Ab12Cd"), QByteArray(300 * 1024, 'x'), old);
        writeFile(path(dir, "shelf.json.qwerty"), "{", old);
        writeFile(path(dir, "shelf.json.Zz99Yy"), "{"); // may be a save in progress right now
        writeFile(path(dir, "shelf.json.unreadable-20260101-101010-000"), "{", old);
        writeFile(path(dir, "shelf.json.Ab12Cde"), "{", old);
        writeFile(path(dir, "other.json.Ab12Cd"), "{", old);

        // At start-up they go once the first frame is shown, after the record is read.
        const QStringList all = [&] {
            QStringList files = QDir(dir.path()).entryList(QDir::Files);
            files.sort();
            return files;
        }();
        StartupGate::hold();
        LocalStore store("shelf");
        QCOMPARE(store.record("r")->toObject().value("a").toInt(), 1);
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, all);
        StartupGate::open();
        left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, (QStringList{"other.json.Ab12Cd", "shelf.json", "shelf.json.Ab12Cde", "shelf.json.Zz99Yy",
                                    "shelf.json.unreadable-20260101-101010-000"}));
    }

    // Mode 0200: the owner may write the file but not read it.
    void unopenableFileIsMovedAside()
    {
        if (::geteuid() == 0) {
            if (!ranAsNobody("unopenableFileIsMovedAside"))
                QSKIP("cannot run as an ordinary user here");
            return;
        }
        QTemporaryDir dir;
        LocalStore::setDataFolder(dir.path());
        const QByteArray original = R"({"r":{"name":"Brannoc"}})";
        writeFile(path(dir, "shelf.json"), original);
        QVERIFY(QFile::setPermissions(path(dir, "shelf.json"), QFileDevice::WriteOwner));

        LocalStore store("shelf");
        QVERIFY(!store.record("r"));
        QVERIFY(store.wasMovedAside());
        QVERIFY(!store.writingBlocked());
        QVERIFY(!QFile::exists(path(dir, "shelf.json")));
        QVERIFY(QFile::setPermissions(store.movedAsideTo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFile(store.movedAsideTo()), original);
    }

    // The file cannot be read and the folder refuses the move: the file stays exactly
    // as it is and nothing is written over it until the move succeeds.
    void unmovableFileIsNeverWrittenOver()
    {
        if (::geteuid() == 0) {
            if (!ranAsNobody("unmovableFileIsNeverWrittenOver"))
                QSKIP("cannot run as an ordinary user here");
            return;
        }
        QTemporaryDir dir;
        const QString folder = path(dir, "data");
        QVERIFY(QDir().mkpath(folder));
        LocalStore::setDataFolder(folder);
        const QString file = QDir(folder).filePath("shelf.json");
        const QByteArray original = R"({"r":{"name":"Brannoc"}})";
        writeFile(file, original);
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        const auto openFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        LocalStore store("shelf");
        QVERIFY(!store.record("r"));
        QVERIFY(store.writingBlocked());
        store.setRecord("r", {{"name", "VRT Fan"}});
        QVERIFY(!store.flush());
        QVERIFY(!store.lastError().isEmpty());
        store.clear();
        QVERIFY(QFile::exists(file));

        // Once the folder lets it go, the next flush moves it aside and writes.
        QVERIFY(QFile::setPermissions(folder, openFolder));
        store.setRecord("r", {{"name", "VRT Fan"}});
        QVERIFY(store.flush());
        QVERIFY(store.lastError().isEmpty());
        QVERIFY(!store.writingBlocked());
        QVERIFY(QFile::setPermissions(store.movedAsideTo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFile(store.movedAsideTo()), original);
        QCOMPARE(LocalStore("shelf").record("r")->toObject().value("name").toString(), QString("VRT Fan"));
    }
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "tst_localstore.moc"
