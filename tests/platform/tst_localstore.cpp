#include "platform/LocalStore.h"
#include "platform/StartupGate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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
    void cleanup() { LocalStore::setDataFolder(QString()); }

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
