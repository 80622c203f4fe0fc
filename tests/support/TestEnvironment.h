#pragma once

#include "classes/shell/GlobalData.h"
#include "platform/LocalStore.h"
#include "platform/Ticker.h"

#include <QTemporaryDir>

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
};
