// Start-up's load of the record, and the save after it, for the worst records a player
// can end up with: one just under the size cap whose lists run far past what the app
// keeps, and one of a million casters, far past the cap. Prints the median load time,
// the growth of peak memory over the first load and the size the next save writes;
// then the largest record a save can write, its save and load times.
#include "../support/Timing.h"
#include "classes/shell/GlobalData.h"
#include "platform/LocalStore.h"
#include "tallowen_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray recordText(const QString &list, int entries, const QJsonValue &entry)
{
    QJsonArray a;
    for (int i = 0; i < entries; ++i)
        a.append(entry);
    QJsonObject r{{"versionNum", QString::fromLatin1(TallowenConfig::appVersion)}, {list, a}};
    return QJsonDocument(QJsonObject{{"mydata", r}}).toJson(QJsonDocument::Compact);
}

void measure(const char *what, const QByteArray &text)
{
    QTemporaryDir dir;
    LocalStore::setDataFolder(dir.path());
    const QString file = QDir(dir.path()).filePath("quelvane.json");
    GlobalData &model = GlobalData::getInstance();
    Samples ms;
    long grown = 0;
    qint64 saved = 0;
    for (int run = 0; run < 7; ++run) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return;
        f.close();
        model.resetForTests();
        model.versionNum = QString::fromLatin1(TallowenConfig::appVersion);
        const long before = peakKiB();
        ms.add(timeMs([&] { model.getData(false); }));
        if (run == 0)
            grown = peakKiB() - before;
        model.saveData();
        saved = QFile(file).size();
    }
    std::printf("%-44s file %6.2f MB  load median %7.2f ms  peak memory +%6ld KiB  next save %7lld bytes\n", what,
                text.size() / 1048576.0, ms.median(), grown, static_cast<long long>(saved));
}
}

// The largest record a save can write: every text at its bound in characters written
// as six bytes each, every list at its length. Prints its size and the median save
// and load times.
void measureLargest()
{
    QTemporaryDir dir;
    LocalStore::setDataFolder(dir.path());
    GlobalData &model = GlobalData::getInstance();
    model.resetForTests();
    model.versionNum = QString::fromLatin1(TallowenConfig::appVersion);
    model.getData(true);
    auto widest = [](int n) { return QString(n, QChar(1)); };
    CasterList casters;
    FavoriteSpells favourites;
    for (int i = 0; i < GlobalData::maxCasterSlots; ++i) {
        casters << std::make_shared<CasterSettings>();
        casters.last()->spells = widest(GlobalData::maxEntryLength);
        favourites << std::make_shared<QStringList>(
            QStringList(GlobalData::maxFavoritesPerCaster, widest(GlobalData::maxEntryLength)));
    }
    model.setCasters(casters);
    model.setFavoriteSpells(favourites);
    CombatantList combatants;
    for (int i = 0; i < GlobalData::maxCombatants; ++i) {
        auto c = std::make_shared<Combatant>();
        c->init = c->name = c->hp = c->hpMax = widest(GlobalData::maxEntryLength);
        combatants << c;
    }
    model.setCombatants(combatants);
    model.setParty(QStringList(GlobalData::maxCombatants, widest(GlobalData::maxEntryLength)));
    model.setBatchFaves(QStringList(10, widest(GlobalData::maxLineLength)));
    model.setNotes(QStringList(7, widest(GlobalData::maxTextLength)));
    model.setPartyData(widest(GlobalData::maxTextLength));
    model.setEncounterData(widest(GlobalData::maxTextLength));
    model.setPlayersData(widest(GlobalData::maxTextLength));
    const Samples save = timeRuns(7, nullptr, [&] { model.saveData(); });
    const qint64 size = QFile(QDir(dir.path()).filePath("quelvane.json")).size();
    const Samples load = timeRuns(7, nullptr, [&] { model.getData(false); });
    std::printf("%-44s file %6.2f MB (cap %.0f MB)  save median %7.2f ms  load median %7.2f ms\n",
                "the largest record a save writes", size / 1048576.0, LocalStore::maxFileSize / 1048576.0,
                save.median(), load.median());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A party line is short, so the cap still lets through far more than the app keeps.
    const int perLine = int(QByteArray("\"Hero,1,8,8\",").size());
    measure("just under the cap: party lines",
            recordText("party", int((LocalStore::maxFileSize - 200) / perLine), "Hero,1,8,8"));
    measure("a million casters (past the cap)", recordText("casters", 1000000,
                                                           QJsonObject{{"casterLevel", 1},
                                                                       {"luckMod", 0},
                                                                       {"otherMod", 0},
                                                                       {"actionDie", 4},
                                                                       {"spellBurn", 0},
                                                                       {"spells", "w1"}}));
    measureLargest();
    return 0;
}
