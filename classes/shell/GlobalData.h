#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class LocalStore;
class CustomEvent;

// One caster slot of the spells tab.
struct CasterSettings
{
    int casterLevel = 1;
    int luckMod = 0;
    int otherMod = 0;
    int actionDie = 4; // index into d10, d12, d14, d16, d20, d24, d30
    int spellBurn = 0;
    QString spells = QStringLiteral("w1");
};
using CasterRef = std::shared_ptr<CasterSettings>;
using CasterList = QList<CasterRef>;

// One caster slot's favourite spells. A null entry stands for the empty text that
// records of old versions carry in place of a list.
using FavoriteRef = std::shared_ptr<QStringList>;
using FavoriteSpells = QList<FavoriteRef>;

// One entry of the battle list.
struct Combatant
{
    int initMod = 0;
    QVariant init; // decimal text of an integer, or the integer -99 (never rolls)
    QString name;
    QString hp;
    QString hpMax;
};
using CombatantRef = std::shared_ptr<Combatant>;
using CombatantList = QList<CombatantRef>;

// The single model of every setting and all user data, and the only reader and writer
// of the persisted record "mydata" in the local store "quelvane". How the record is laid
// out in the store is RecordFormat's.
//
// List setters store a shallow copy (the records inside stay shared with the caller);
// list getters return the model's live list, so a change made through one reaches the
// next save.
class GlobalData
{
public:
    // A second construction fails with std::logic_error.
    GlobalData();
    ~GlobalData();
    static GlobalData &getInstance();

    static constexpr int casterSlots = 6;
    // What the model keeps at most, whether it comes from a load, a setter or a change
    // made in place: a longer list is cut, a longer text too (in UTF-16 units, never
    // inside a surrogate pair). Together they keep the largest record a save can write
    // below the size the store still reads (LocalStore::maxFileSize).
    static constexpr int maxCasterSlots = casterSlots + 2; // records of old versions carry two more
    static constexpr int maxCombatants = 1000;             // the battle list, and the party too
    static constexpr int maxFavoritesPerCaster = 200;      // one entry per spell at most
    // The campaign's party, encounter and player texts and the note bodies.
    static constexpr int maxTextLength = 64 * 1024;
    // A batch script line (favourites and the last typed) and the caster names.
    static constexpr int maxLineLength = 1024;
    // Every other text: names, titles, list entries, combatant fields, the campaign name.
    static constexpr int maxEntryLength = 256;

    // --- user settings ---
    int optionsList = 0;
    int optionsFade = 0;
    double optionsScroll = 0.5;
    int optionsNav = 1;
    QString optionsUserName = QStringLiteral("VRT Fan");
    QString optionsPassword; // never set: every record holds no value here
    QString optionsCasterNames = defaultCasterNames();
    int optionsDieColor = 0;
    int optionsOldDieColor = -1;
    int optionsRollMode = 1;
    int optionsInitDie = 20;
    int optionsSound = 1;
    bool optionsShowOwnRolls = true;
    bool optionsShowColors = true;
    bool optionsBroadcastByDefault = true;
    bool optionsBroadcastSpells = false;

    // --- battle and campaign data ---
    bool adventureFlag = false;
    QString activeAdventure; // null: no value
    QString activeCampaign = QStringLiteral("Published");
    QString partyData;
    QString encounterData;
    bool savedLocalDataWithoutNetwork = false;

    // --- batch, version ---
    QString lastBatchLine;
    QString versionNum;
    QString whatsNew;
    double lastMaxID = 0;

    QString getCampaign() const { return activeCampaign; }
    void setCampaign(const QString &text);
    QString getPartyData() const { return partyData; }
    void setPartyData(const QString &text);
    QString getEncounterData() const { return encounterData; }
    void setEncounterData(const QString &text);
    QString getPlayersData() const { return playersData; }
    void setPlayersData(const QString &text);

    bool newVersion() const { return newVersionFlag; }
    bool firstTime() const { return firstTimeFlag; }

    int getActiveCaster() const { return activeCaster; }
    void setActiveCaster(int n) { activeCaster = n; }

    // --- lists ---
    CasterList &getCasters() { return casters; }
    // Below version 1.3 two default records are appended to the given list itself first.
    void setCasters(CasterList &list, double version = 100);
    FavoriteSpells &getFavoriteSpells() { return favoriteSpells; }
    void setFavoriteSpells(FavoriteSpells &list, double version = 100);
    CombatantList &getCombatants() { return combatants; }
    void setCombatants(const CombatantList &list);
    QStringList &getParty() { return party; }
    void setParty(const QStringList &list);
    QStringList &getBatchFaves() { return batchFaves; }
    void setBatchFaves(const QStringList &list);
    QVariantList &getModValues() { return modValues; }
    void setModValues(const QVariantList &list);
    QStringList &getMultipleValues() { return multipleValues; }
    void setMultipleValues(const QStringList &list);
    QStringList &getNotes() { return notes; }
    void setNotes(const QStringList &list);
    QStringList &getNotesTitles() { return notesTitles; }
    void setNotesTitles(const QStringList &list);

    void saveCombatants(const CombatantList &list);
    void saveParty(const QStringList &list);

    // Writes the whole record at once, after cutting whatever was changed in place past
    // the bounds above. The event, when the bus delivers one, is ignored.
    // A failed save is traced, told once through the save-failure notice and tried
    // again, whole, by the next save.
    void saveData(const CustomEvent *event = nullptr);
    // Loads the record; with reset the store is cleared first (a first run follows).
    // A record that cannot be read at all is moved aside for a first run; one whose
    // keys hold values of the wrong kind is moved aside too, but only those keys take
    // their first-run values, and what was read well is saved back at once.
    void getData(bool reset = false);

    // How the shell tells the user that a save failed: called with the reason once
    // for each run of failed saves (a save that works ends the run), while the context
    // lives. A failure with no notice set yet is told as soon as one is set.
    using SaveFailureNotice = std::function<void(const QString &reason)>;
    void setSaveFailureNotice(QObject *context, SaveFailureNotice notice);
    // True while the last save failed.
    bool saveFailing() const { return failingSaves; }

    // What the start-up load could not read, for the user: which settings, where the
    // file as it was is kept, and what started afresh. Empty when the record was read
    // whole, or there was none.
    QString unreadRecordNotice() const { return unreadNotice; }

    // --- guarded reads: stored values are kept as they are, but nothing that indexes
    // by them may run out of range ---
    int dieColorIndex() const;         // 0..21
    int rollModeMenu() const;          // 1 or 2
    int activeCasterSlot() const;      // a slot that exists, 0..5
    double scrollSpeed() const;        // 0.7, 0.5 or 0.01
    int modValueAt(int slot) const;    // the modifier of a die slot, -5..19 (0 for any other value)
    int multipleAt(int slot) const;    // the number of dice of a die slot, 1..5 (1 for any other value)
    CasterRef casterAt(int slot);      // the record of a slot, created when missing
    FavoriteRef favoritesAt(int slot); // the favourite list of a slot, created when missing

    static QString defaultCasterNames();

    // Tests: puts every field back to its value before the first load.
    void resetForTests();

private:
    void firstRun();
    void setFirstRunValues();
    void tellSaveFailure();
    void noteUnreadRecord(const QString &keptAs, bool keptInPlace, const QString &reason, const QStringList &wrongKeys);
    LocalStore &store();

    QString playersData;
    bool newVersionFlag = false;
    bool firstTimeFlag = false;
    int activeCaster = 0;

    CasterList casters;
    FavoriteSpells favoriteSpells;
    CombatantList combatants;
    QStringList party;
    QStringList batchFaves;
    QVariantList modValues;
    QStringList multipleValues;
    QStringList notes;
    QStringList notesTitles;

    std::unique_ptr<LocalStore> openStore;

    QString unreadNotice;

    bool failingSaves = false;
    QString untoldFailure; // the reason of a failure not yet told
    QPointer<QObject> noticeContext;
    SaveFailureNotice saveFailureNotice;
};
