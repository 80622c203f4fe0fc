/*
 * Holds the settings and user data in one object and moves them between memory and the local
 * store. getData opens the store anew, checks the kinds of the stored values and hands the record
 * to RecordFormat::read, which comes back through the setters here; saveData cuts everything to
 * the bounds, writes the record and flushes it. Failed saves and unreadable records are kept as
 * texts until the shell asks for them or sets a notice. versionNum has to hold the running version
 * before getData runs, because the stored version is compared with it.
 */
#include "classes/shell/GlobalData.h"

#include "classes/shell/AnimationSpeed.h"
#include "classes/shell/DieSet.h"
#include "classes/shell/RecordFormat.h"
#include "platform/LocalStore.h"
#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <cmath>
#include <stdexcept>

namespace {
const QString storeName = QStringLiteral("quelvane");
const QString recordName = QStringLiteral("mydata");
// Outlives any one object and is not cleared by the destructor, so an object built directly makes
// a later getInstance() throw as well.
bool constructed = false;
}

using RecordFormat::cut;
using RecordFormat::cutList;
using RecordFormat::defaultCaster;

GlobalData::GlobalData()
{
    if (constructed)
        throw std::logic_error("Singleton and can only be accessed through GlobalData.getInstance()");
    constructed = true;
    setFirstRunValues();
    // optionsOldDieColor is not a key of the record, so the first-run values leave it alone and
    // each path that resets the model sets it separately.
    optionsOldDieColor = -1;
}

// Defined here because the header only forward-declares LocalStore, and unique_ptr needs the whole
// type to delete it.
GlobalData::~GlobalData() = default;

GlobalData &GlobalData::getInstance()
{
    static GlobalData model;
    return model;
}

QString GlobalData::defaultCasterNames()
{
    return QStringLiteral("Caster 1,Caster 2,Caster 3,Caster 4,Caster 5,Caster 6");
}

LocalStore &GlobalData::store()
{
    // Opened on demand, so a save made before the first load has a store to write to.
    if (!openStore)
        openStore = std::make_unique<LocalStore>(storeName);
    return *openStore;
}

void GlobalData::setCasters(CasterList &list, double version)
{
    // A NaN version, which getData passes for a record without one, compares false and appends
    // nothing.
    if (version < 1.3) {
        list.append(defaultCaster());
        list.append(defaultCaster());
    }
    casters = list;
    if (casters.size() > maxCasterSlots)
        casters.resize(maxCasterSlots);
    for (CasterRef &c : casters) {
        // Written as a record, or a load would take the list for one of the wrong kind.
        if (!c)
            c = defaultCaster();
        // The list is the model's own but its records are shared, so this cut also shortens the
        // text the caller sees.
        cut(c->spells, maxEntryLength);
    }
}

void GlobalData::setFavoriteSpells(FavoriteSpells &list, double version)
{
    if (version < 1.3) {
        list.append(FavoriteRef());
        list.append(FavoriteRef());
    }
    favoriteSpells = list;
    if (favoriteSpells.size() > maxCasterSlots)
        favoriteSpells.resize(maxCasterSlots);
    // Empty slots stay null here, unlike the casters', because a load accepts them.
    for (const FavoriteRef &f : favoriteSpells)
        if (f)
            cutList(*f, maxFavoritesPerCaster, maxEntryLength);
}

void GlobalData::setCampaign(const QString &text)
{
    activeCampaign = text;
    cut(activeCampaign, maxEntryLength);
}

void GlobalData::setPartyData(const QString &text)
{
    partyData = text;
    cut(partyData, maxTextLength);
}

void GlobalData::setEncounterData(const QString &text)
{
    encounterData = text;
    cut(encounterData, maxTextLength);
}

void GlobalData::setPlayersData(const QString &text)
{
    playersData = text;
    cut(playersData, maxTextLength);
}

void GlobalData::setCombatants(const CombatantList &list)
{
    combatants = list;
    RecordFormat::fitCombatants(combatants);
}

void GlobalData::setParty(const QStringList &list)
{
    party = list;
    cutList(party, maxCombatants, maxEntryLength);
}

void GlobalData::setBatchFaves(const QStringList &list)
{
    batchFaves = list;
    cutList(batchFaves, RecordFormat::batchFaveCount, maxLineLength);
}

void GlobalData::setModValues(const QVariantList &list)
{
    modValues = list;
    RecordFormat::fitModifiers(modValues);
}

void GlobalData::setMultipleValues(const QStringList &list)
{
    multipleValues = list;
    cutList(multipleValues, DieSet::dieCount, maxEntryLength);
}

void GlobalData::setNotes(const QStringList &list)
{
    notes = list;
    cutList(notes, RecordFormat::noteCount, maxTextLength);
}

void GlobalData::setNotesTitles(const QStringList &list)
{
    notesTitles = list;
    cutList(notesTitles, RecordFormat::noteCount, maxEntryLength);
}

void GlobalData::saveCombatants(const CombatantList &list)
{
    setCombatants(list);
    saveData();
}

void GlobalData::saveParty(const QStringList &list)
{
    setParty(list);
    saveData();
}

void GlobalData::setFirstRunValues()
{
    RecordFormat::setFirstRunValues(*this);
}

void GlobalData::resetForTests()
{
    // These values leave versionNum as it is and know nothing of whatsNew, so both are cleared by
    // hand below.
    setFirstRunValues();
    optionsOldDieColor = -1;
    newVersionFlag = false;
    firstTimeFlag = false;
    versionNum.clear();
    whatsNew.clear();
    openStore.reset();
    failingSaves = false;
    untoldFailure.clear();
    noticeContext.clear();
    saveFailureNotice = nullptr;
    unreadNotice.clear();
}

void GlobalData::setSaveFailureNotice(QObject *context, SaveFailureNotice notice)
{
    noticeContext = context;
    saveFailureNotice = std::move(notice);
    // A save may have failed before the shell was ready; its reason is told now.
    tellSaveFailure();
}

void GlobalData::tellSaveFailure()
{
    // The QPointer turns null when the context dies; the reason then stays untold until another
    // notice is set.
    if (untoldFailure.isEmpty() || !saveFailureNotice || !noticeContext)
        return;
    // Emptied before the call, so a notice that itself leads back here does not tell the same
    // reason twice.
    const QString reason = std::exchange(untoldFailure, QString());
    saveFailureNotice(reason);
}

void GlobalData::saveData(const CustomEvent *)
{
    // Must come before the write: users change the live lists and public fields in place, past the
    // setters' cuts.
    RecordFormat::fitToBounds(*this);
    LocalStore &s = store();
    s.setRecord(recordName, RecordFormat::write(*this));
    if (s.flush()) {
        // Success ends the run and drops a reason not yet told, so a failure already made good is
        // not reported.
        failingSaves = false;
        untoldFailure.clear();
        Trace::write(QStringLiteral("Saving Data. Size on file: %1").arg(s.recordSize(recordName)));
        return;
    }
    Trace::write(QStringLiteral("Saving Data failed: %1").arg(s.lastError()));
    // One notice for a run of failures: every change in it would otherwise bring another.
    if (!failingSaves) {
        // Results of fail, fail, success, fail give two notices: one for the first failure and one
        // for the last.
        failingSaves = true;
        untoldFailure = s.lastError();
        tellSaveFailure();
    }
}

void GlobalData::firstRun()
{
    firstTimeFlag = true;
    setFirstRunValues();
    optionsOldDieColor = -1;
    Trace::write(QStringLiteral("No stored record: first run"));
    // Saved at once, so the next start finds a record and is no first run.
    saveData();
}

void GlobalData::getData(bool reset)
{
    Trace::write(QStringLiteral("getting data"));
    // Open the store afresh: the file is read now, and one that cannot be read is
    // moved aside before anything could write over it.
    openStore = std::make_unique<LocalStore>(storeName);
    if (reset)
        openStore->clear();

    // The reset of an old record runs inside the load that read it: that load tells
    // what it could not read.
    if (!reset)
        unreadNotice.clear();

    std::optional<QJsonObject> stored;
    QStringList wrong;
    if (const std::optional<QJsonValue> value = openStore->record(recordName)) {
        if (value->isObject()) {
            stored = value->toObject();
            wrong = RecordFormat::wrongKinds(*stored);
            // Moved before any save, so the values that could not be read survive in the old file.
            if (!wrong.isEmpty())
                openStore->moveAside(QStringLiteral("%1 of the wrong kind").arg(wrong.join(QStringLiteral(", "))));
        } else {
            openStore->moveAside(QStringLiteral("the record itself is of the wrong kind"));
            noteUnreadRecord(openStore->movedAsideTo(), openStore->writingBlocked(),
                             QStringLiteral("it holds no settings the app can read"), {});
        }
    } else if (!reset && (openStore->wasMovedAside() || openStore->writingBlocked())) {
        // With no record and no trouble with the file, this is an ordinary first run and leaves no
        // notice.
        noteUnreadRecord(openStore->movedAsideTo(), openStore->writingBlocked(), openStore->unreadableReason(), {});
    }
    if (!stored) {
        firstRun();
        return;
    }
    if (!wrong.isEmpty())
        noteUnreadRecord(openStore->movedAsideTo(), openStore->writingBlocked(), {}, wrong);

    // The stored version as stored: a missing version differs from every running one.
    // A version of the wrong kind takes its first-run value, the running version.
    const QJsonValue storedVersion = wrong.contains(QLatin1String("versionNum"))
                                         ? QJsonValue(versionNum)
                                         : stored->value(QStringLiteral("versionNum"));
    const bool hasVersion = !storedVersion.isNull() && !storedVersion.isUndefined();
    const QString versionText = RecordFormat::textOf(storedVersion);
    if (!hasVersion || versionText != versionNum)
        newVersionFlag = true;
    // A missing version becomes NaN, which is not below 1.32, so that record is kept. A stored
    // "1.2" is below and starts afresh.
    const double version = hasVersion ? Numbers::readNumber(versionText) : std::nan("");
    if (version < 1.32) {
        // An old record starts afresh as a whole, the settings that could not be read too.
        if (!wrong.isEmpty())
            noteUnreadRecord(openStore->movedAsideTo(), openStore->writingBlocked(), RecordFormat::tooOldToKeep(wrong),
                             {});
        getData(true);
        // The nested call replaced the store, so the fresh record is fetched from the new one.
        // Clearing the wrong keys lets every key be read and skips the save at the end, which
        // firstRun has already done.
        stored = openStore->record(recordName).value_or(QJsonValue()).toObject();
        wrong.clear();
    }
    RecordFormat::read(*this, *stored, version, wrong);
    // Reading cuts single texts to the longest bound, 65536 units; the shorter bounds of fields
    // set directly are applied here.
    RecordFormat::fitToBounds(*this);
    optionsOldDieColor = -1;
    lastBatchLine = QString(QLatin1String(""));
    // The file went aside with the values that could not be read; what was read well
    // is written back at once, or a run without changes would leave no record at all.
    if (!wrong.isEmpty())
        saveData();
}

void GlobalData::noteUnreadRecord(const QString &keptAs, bool keptInPlace, const QString &reason,
                                  const QStringList &wrongKeys)
{
    // A file that could not be moved is still at the store's own path, so that path is named
    // instead.
    unreadNotice =
        RecordFormat::unreadNotice(keptInPlace ? store().filePath() : keptAs, keptInPlace, reason, wrongKeys);
}

int GlobalData::dieColorIndex() const
{
    return (optionsDieColor >= 0 && optionsDieColor < DieSet::colourCount) ? optionsDieColor : 0;
}

int GlobalData::rollModeMenu() const
{
    return optionsRollMode == 2 ? 2 : 1;
}

int GlobalData::activeCasterSlot() const
{
    return (activeCaster >= 0 && activeCaster < casterSlots) ? activeCaster : 0;
}

double GlobalData::scrollSpeed() const
{
    return AnimationSpeed::guarded(optionsScroll);
}

namespace {
// A stored count or modifier read whole, or the fallback when it lies outside the range
// its dialog offers: the 32-bit cut would fold a huge value back into the range.
int withinRange(double value, int lo, int hi, int fallback)
{
    // Written as a negated test so that NaN gives the fallback too. With the range -5 to 19, 19.7
    // passes and is cut to 19, while 20 gives the fallback.
    if (!(value >= lo && value < hi + 1.0))
        return fallback;
    return int(std::trunc(value));
}
}

int GlobalData::modValueAt(int slot) const
{
    if (slot < 0 || slot >= modValues.size())
        return 0;
    const QVariant &v = modValues.at(slot);
    const double value = v.typeId() == QMetaType::QString ? Numbers::readNumber(v.toString()) : v.toDouble();
    return withinRange(value, -5, 19, 0);
}

int GlobalData::multipleAt(int slot) const
{
    if (slot < 0 || slot >= multipleValues.size())
        return 1;
    // Skips the leading character: "x3" is read as 3, and "x7" is out of range and gives 1.
    return withinRange(Numbers::readNumber(multipleValues.at(slot).mid(1)), 1, 5, 1);
}

CasterRef GlobalData::casterAt(int slot)
{
    if (slot < 0)
        slot = 0;
    // There is no upper limit here: a slot past 7 lengthens the list for now, and the next save
    // cuts it back to 8. The returned record is the model's own, so edits to it are saved.
    while (casters.size() <= slot)
        casters.append(defaultCaster());
    if (!casters[slot])
        casters[slot] = defaultCaster();
    return casters[slot];
}

FavoriteRef GlobalData::favoritesAt(int slot)
{
    if (slot < 0)
        slot = 0;
    while (favoriteSpells.size() <= slot)
        favoriteSpells.append(std::make_shared<QStringList>());
    // Fills an empty slot for good: from now on it is written as a list, not as the text that
    // stands for a null entry.
    if (!favoriteSpells[slot])
        favoriteSpells[slot] = std::make_shared<QStringList>();
    return favoriteSpells[slot];
}
