#pragma once

// The desktop app as a bench drives it: the record in a temporary folder, time on a
// manual clock that the bench advances, and the shell in the two-view layout. Made after
// the application object.

#include "classes/main/Main.h"
#include "platform/LocalStore.h"
#include "platform/Ticker.h"

#include <QTemporaryDir>

#include <memory>

struct BenchApp
{
    QTemporaryDir data;
    ManualClock clock;
    std::unique_ptr<Main> shell;

    BenchApp()
    {
        LocalStore::setDataFolder(data.path());
        Ticker::instance().useManualClock(&clock);
    }
    ~BenchApp()
    {
        shell.reset();
        Ticker::instance().useSystemClock();
        LocalStore::setDataFolder(QString());
    }
    Main &start()
    {
        shell = std::make_unique<Main>(Main::Setup{QStringLiteral("desktop"), {}});
        shell->initMain();
        return *shell;
    }
};
