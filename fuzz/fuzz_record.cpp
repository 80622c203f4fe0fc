// The loading of the app's stored record from whatever the file holds.

#include "classes/shell/GlobalData.h"
#include "platform/LocalStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {
QTemporaryDir *folder = nullptr;

// Every input saves at least once; waiting for the disk each time would leave the
// run's seconds to the disk rather than to the inputs.
struct UnsyncedDisk : LocalStore::Disk
{
    bool sync(QFile &, QString &) override { return true; }
};
UnsyncedDisk unsynced;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = new QTemporaryDir; // lives for the whole run
    LocalStore::setDataFolder(folder->path());
    LocalStore::setDisk(&unsynced);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDir dir(folder->path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name); // copies moved aside and saves of the last input
    QFile file(LocalStore(QStringLiteral("quelvane")).filePath());
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    GlobalData &model = GlobalData::getInstance();
    model.resetForTests();
    model.getData();
    // What was loaded must be usable by the screens.
    model.dieColorIndex();
    model.rollModeMenu();
    model.activeCasterSlot();
    model.casterAt(model.activeCasterSlot());
    model.favoritesAt(0);
    for (int slot = 0; slot < 14; ++slot) {
        model.modValueAt(slot);
        model.multipleAt(slot);
    }
    return 0;
}
