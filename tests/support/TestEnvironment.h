#pragma once

#include "classes/shell/GlobalData.h"
#include "platform/LocalStore.h"
#include "platform/Ticker.h"
#include "tallowen_config.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A fresh data folder, a manual clock and a pristine model for one test case.
struct TestEnvironment
{
    QTemporaryDir dataDir;
    ManualClock clock;

    TestEnvironment()
    {
        LocalStore::setDataFolder(dataDir.path());
        Ticker::instance().reset();
        Ticker::instance().useManualClock(&clock);
        GlobalData::getInstance().resetForTests();
    }
    ~TestEnvironment()
    {
        Ticker::instance().reset();
        Ticker::instance().useSystemClock();
        GlobalData::getInstance().resetForTests();
        LocalStore::setDataFolder(QString());
    }
    void advance(qint64 ms) { Ticker::instance().advance(ms); }

    // A record of the running version already stored, so that start-up opens no
    // first-run or what's-new note.
    void seedRecord()
    {
        GlobalData &model = GlobalData::getInstance();
        model.versionNum = QString::fromLatin1(TallowenConfig::appVersion);
        model.getData();
        model.resetForTests();
    }
};

// Deletes what was discarded (deleteLater) once the running handler returned.
inline void deleteDiscarded()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Writes a fixture file whole; the test fails when it cannot.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
