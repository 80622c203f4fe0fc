/*
 * Turns the model into the stored JSON record and back, and cuts what the model holds to its
 * limits. The centre is the recordKeys table: a row tests, writes, reads and resets one key, and
 * wrongKinds, write, read and setFirstRunValues are loops over those rows. A load runs wrongKinds
 * first, then read with the keys that failed, then fitToBounds; a save runs fitToBounds before
 * write. The readers count on the kind tests, so the order matters. The remaining functions build
 * the sentences that tell the user what could not be read.
 */
#include "classes/shell/RecordFormat.h"

#include "classes/shell/DieSet.h"
#include "platform/core/Numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace RecordFormat {

// Cuts a text to at most `most` UTF-16 units, never inside a surrogate pair.
void cut(QString &text, int most)
{
    if (text.size() <= most)
        return;
    qsizetype n = most;
    // Looks at the last unit that would stay, so the limit must be at least 1. With a limit of 256
    // and the first half of a pair at position 255, 255 units are kept.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    text.truncate(n);
}

void cutList(QStringList &list, int count, int length)
{
    // The count is cut first, so entries about to go are neither measured nor shortened.
    if (list.size() > count)
        list.resize(count);
    // Only a list that needs a cut is detached from the lists sharing its texts.
    const bool tooLong = std::any_of(list.cbegin(), list.cend(), [&](const QString &t) { return t.size() > length; });
    if (tooLong)
        for (QString &t : list)
            cut(t, length);
}

// Makes a new record on each call. Slots that shared one would all change when one caster is
// edited.
CasterRef defaultCaster()
{
    return std::make_shared<CasterSettings>();
}

namespace {

QStringList firstRunBatchFaves()
{
    return {QStringLiteral("3d6,3d6,3d6,3d6,3d6,3d6"),
            QStringLiteral("1d4+1"),
            QStringLiteral("1d6+1"),
            QStringLiteral("1d8+1"),
            QStringLiteral("1d10+1"),
            QStringLiteral("1d12+1"),
            QStringLiteral("1d14+1"),
            QStringLiteral("1d16+1"),
            QStringLiteral("1d20+1"),
            QStringLiteral("1d24+1")};
}

QStringList firstRunNotesTitles()
{
    QStringList titles;
    for (int i = 1; i <= noteCount; ++i)
        titles << QStringLiteral("Note #%1").arg(i);
    return titles;
}

// Stands in for a party key missing from a stored record. A first run does not use it: it starts
// with an empty party.
QStringList firstRunParty()
{
    return {QStringLiteral("Hero,1,8,8"), QStringLiteral("Thief,1,6,6"), QStringLiteral("Wizard,1,8,4")};
}

// --- reading the stored record -------------------------------------------------

// Absent: the key is missing or holds no value.
bool absent(const QJsonObject &r, const QString &key)
{
    // A stored null counts as missing, so wrongKinds does not report it and the readers give it
    // the same fallback as a key that is not there.
    return !r.contains(key) || r.value(key).isNull() || r.value(key).isUndefined();
}

// --- the bounds of what the model keeps ---------------------------------------------

// A stored text, cut to the longest any text of the model may be; each key's own,
// shorter bound follows once the record is read (fitToBounds).
QString bounded(QString text)
{
    cut(text, GlobalData::maxTextLength);
    return text;
}

// A number the record holds as a number: a text, a flag, nothing or an infinity would
// be written as something a load takes for a value of the wrong kind.
bool storableNumber(const QVariant &v)
{
    // QVariant can convert texts and flags to a number too, so these types are ruled out by name
    // before the conversion is asked about. The last test also turns away NaN.
    return v.isValid() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Bool && v.canConvert<double>() &&
           std::isfinite(v.toDouble());
}

// The first `most` entries of a stored list of texts.
QStringList textList(const QJsonValue &v, int most)
{
    QStringList out;
    const QJsonArray a = v.toArray();
    // Stops at the limit, so an overlong stored list costs no more than the entries kept. A value
    // that is no list gives an empty result, since toArray() then returns an empty array.
    for (qsizetype i = 0; i < a.size() && i < most; ++i)
        out << textOf(a.at(i));
    return out;
}

// The stored text when not empty; otherwise the fallback.
QString textOr(const QJsonValue &v, const QString &fallback)
{
    // Missing, null and empty texts all end in the fallback. A user who empties such a setting
    // therefore gets the fallback back at the next load.
    const QString t = textOf(v);
    return t.isEmpty() ? fallback : t;
}

int wholeNumber(const QJsonValue &v)
{
    return Numbers::toInt32(v.toDouble());
}

// --- the kinds of stored values the model can read ----------------------------------

bool isAny(const QJsonValue &)
{
    // For keys whose stored value is not used by the load. Whatever they hold, they cannot cause
    // the file to be moved aside.
    return true;
}
bool isNumber(const QJsonValue &v)
{
    return v.isDouble();
}
bool isText(const QJsonValue &v)
{
    return v.isString();
}
bool isFlag(const QJsonValue &v)
{
    // Strict on purpose of the record's format: a stored 1 or "true" is not a flag and makes its
    // key one of the wrong kind.
    return v.isBool();
}

// A list whose every entry passes the test.
bool everyEntry(const QJsonValue &v, bool (*test)(const QJsonValue &))
{
    if (!v.isArray())
        return false;
    // One entry that fails condemns the whole list, and the key then takes its first-run value. An
    // empty list passes.
    for (const QJsonValue &e : v.toArray())
        if (!test(e))
            return false;
    return true;
}

bool isTextOrNumber(const QJsonValue &v)
{
    return v.isString() || v.isDouble();
}

// A field of a stored record that is missing, empty or passes the test.
bool fieldFits(const QJsonObject &o, QLatin1String field, bool (*test)(const QJsonValue &))
{
    // Missing and null fields pass because the converters below have a value for them; only a
    // value that is there and of another kind fails.
    const QJsonValue x = o.value(field);
    return x.isUndefined() || x.isNull() || test(x);
}

// --- the fields of the records inside the record ------------------------------------

struct CasterNumber
{
    const char *key;
    int CasterSettings::*field;
};
// Pairs each stored name with its member. The kind test, the reader and the writer all loop over
// this table, so a number added here is checked, loaded and saved without further changes.
const CasterNumber casterNumbers[] = {
    {"casterLevel", &CasterSettings::casterLevel}, {"luckMod", &CasterSettings::luckMod},
    {"otherMod", &CasterSettings::otherMod},       {"actionDie", &CasterSettings::actionDie},
    {"spellBurn", &CasterSettings::spellBurn},
};
const QLatin1String casterSpells("spells");

// A combatant's texts may be stored as numbers: old versions wrote hit points so.
struct CombatantText
{
    const char *key;
    QString Combatant::*field;
};
// Shared by the test, the reader, the writer and the cut to the maximum length. A combatant text
// left out of this table would be neither saved nor bounded.
const CombatantText combatantTexts[] = {
    {"name", &Combatant::name},
    {"hp", &Combatant::hp},
    {"hpMax", &Combatant::hpMax},
};
const QLatin1String combatantInitMod("initMod");
const QLatin1String combatantInit("init");

bool isCaster(const QJsonValue &e)
{
    // A null entry fails here and would cost the user the whole list, which is why setCasters puts
    // a default record into each empty slot before a save.
    if (!e.isObject())
        return false;
    const QJsonObject o = e.toObject();
    for (const CasterNumber &f : casterNumbers)
        if (!fieldFits(o, QLatin1String(f.key), isNumber))
            return false;
    return fieldFits(o, casterSpells, isText);
}

bool isCombatant(const QJsonValue &e)
{
    if (!e.isObject())
        return false;
    const QJsonObject o = e.toObject();
    for (const CombatantText &f : combatantTexts)
        if (!fieldFits(o, QLatin1String(f.key), isTextOrNumber))
            return false;
    // The initiative may be a number or a text, as the model holds either, but its modifier has to
    // be a number.
    return fieldFits(o, combatantInit, isTextOrNumber) && fieldFits(o, combatantInitMod, isNumber);
}

bool isTextList(const QJsonValue &v)
{
    return everyEntry(v, isText);
}

// Records of old versions hold an empty text in place of a caster's list.
bool isFavorites(const QJsonValue &e)
{
    // A list that contains anything but texts fails, and with it the favourites of all casters,
    // since they are stored under one key.
    return e.isString() || e.isNull() || isTextList(e);
}

bool isCasterList(const QJsonValue &v)
{
    return everyEntry(v, isCaster);
}
bool isFavoriteList(const QJsonValue &v)
{
    return everyEntry(v, isFavorites);
}
bool isCombatantList(const QJsonValue &v)
{
    return everyEntry(v, isCombatant);
}
bool isModifierList(const QJsonValue &v)
{
    return everyEntry(v, isTextOrNumber);
}

// --- records inside the record -----------------------------------------------------

CasterRef casterFromJson(const QJsonObject &o)
{
    // Starts from the defaults, so a field that is missing or null keeps its default: without a
    // stored actionDie the caster has 4, not 0.
    auto c = defaultCaster();
    for (const CasterNumber &f : casterNumbers)
        if (const QJsonValue v = o.value(QLatin1String(f.key)); v.isDouble())
            (*c).*f.field = wholeNumber(v);
    if (const QJsonValue v = o.value(casterSpells); v.isString())
        c->spells = textOf(v);
    return c;
}

CombatantRef combatantFromJson(const QJsonObject &o)
{
    auto c = std::make_shared<Combatant>();
    // Unlike the caster's numbers, a missing modifier needs no test, because wholeNumber gives 0
    // and that is the default as well.
    c->initMod = wholeNumber(o.value(combatantInitMod));
    const QJsonValue init = o.value(combatantInit);
    // Keeps the two forms apart: a stored -99 comes back as an integer, the mark of a combatant
    // that never rolls, while a rolled value stored as text stays a text.
    if (init.isDouble())
        c->init = Numbers::toInt32(init.toDouble());
    else
        c->init = textOf(init);
    // Goes through textOf, so hit points stored as a number become text and a missing field
    // becomes a null text.
    for (const CombatantText &f : combatantTexts)
        (*c).*f.field = textOf(o.value(QLatin1String(f.key)));
    return c;
}

// --- writing ---------------------------------------------------------------------

QJsonValue textValue(const QString &t)
{
    // Keeps a null text distinct from an empty one. The null is read as an absent key at the next
    // load, so it passes the kind test whatever the key.
    return t.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(t);
}

QJsonArray textArray(const QStringList &list)
{
    QJsonArray a;
    for (const QString &s : list)
        a.append(s);
    return a;
}

QJsonValue variantValue(const QVariant &v)
{
    // Texts and flags are tested before numbers because they convert to double too: the text "3"
    // has to be written as "3", not as 3.
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.canConvert<double>() && v.isValid())
        return v.toDouble();
    return QJsonValue(QJsonValue::Null);
}

QJsonValue castersJson(const CasterList &casters)
{
    QJsonArray a;
    for (const CasterRef &c : casters) {
        // A save does not get here with an empty slot, since fitToBounds has filled them. When
        // write is called without that step, the null holds the place, so later casters keep their
        // slots.
        if (!c) {
            a.append(QJsonValue(QJsonValue::Null));
            continue;
        }
        QJsonObject o;
        for (const CasterNumber &f : casterNumbers)
            o.insert(QLatin1String(f.key), (*c).*f.field);
        o.insert(casterSpells, c->spells);
        a.append(o);
    }
    return a;
}

QJsonValue favoritesJson(const FavoriteSpells &favorites)
{
    QJsonArray a;
    // An empty slot is written as a text instead of being left out, because the position in the
    // array is the caster's slot.
    for (const FavoriteRef &f : favorites)
        a.append(f ? QJsonValue(textArray(*f)) : QJsonValue(QString(QLatin1String(""))));
    return a;
}

QJsonValue combatantsJson(const CombatantList &combatants)
{
    QJsonArray a;
    for (const CombatantRef &c : combatants) {
        // Skipped, not written as null: isCombatant accepts objects alone, so one null would make
        // the whole battle list unreadable at the next load. Later combatants move up by one
        // place.
        if (!c)
            continue;
        // variantValue keeps the initiative in the form it has, so text and integer both survive a
        // save and a load.
        QJsonObject o{{combatantInitMod, c->initMod}, {combatantInit, variantValue(c->init)}};
        for (const CombatantText &f : combatantTexts)
            o.insert(QLatin1String(f.key), (*c).*f.field);
        a.append(o);
    }
    return a;
}

QJsonValue modifiersJson(const QVariantList &mods)
{
    QJsonArray a;
    for (const QVariant &v : mods)
        a.append(variantValue(v));
    return a;
}

// --- first-run values ----------------------------------------------------------

QStringList emptyNotes()
{
    return QStringList(noteCount, QString(QLatin1String("")));
}

QVariantList noModifiers()
{
    // One entry for each die slot, 14 in all, so that a slot number can index the list directly.
    return QVariantList(DieSet::dieCount, QVariant(0));
}

QStringList singleDice()
{
    // The leading letter is part of the stored form: multipleAt skips one character before it
    // reads the number.
    return QStringList(DieSet::dieCount, QStringLiteral("x1"));
}

CasterList defaultCasters()
{
    CasterList list;
    // Makes only the 6 slots in use; the bound of 8 leaves room for the two that setCasters adds
    // for old versions.
    for (int i = 0; i < GlobalData::casterSlots; ++i)
        list.append(defaultCaster());
    return list;
}

FavoriteSpells noFavorites()
{
    FavoriteSpells list;
    // Each slot needs a list of its own, because the pointers are shared and an edit through one
    // would show in the others.
    for (int i = 0; i < GlobalData::casterSlots; ++i)
        list.append(std::make_shared<QStringList>());
    return list;
}

// --- the record ---------------------------------------------------------------------

// What a load reads from: the stored record and its version.
struct Loading
{
    // A reference, not a copy: a Loading must not outlive the record it was made from.
    const QJsonObject &record;
    double version;

    // False for a stored null as well. Readers that need to tell a missing value from 0, false or
    // an empty list ask this first.
    bool has(const char *key) const { return !absent(record, QLatin1String(key)); }
    QJsonValue value(const char *key) const { return record.value(QLatin1String(key)); }
};

// One key of the persisted record: the kind of value it holds, how the model writes
// it, how a load takes it (absent, or of the right kind) and its first-run value.
struct RecordKey
{
    const char *name;
    // Not called for an absent value, so a test need not allow for null at the top level.
    bool (*fits)(const QJsonValue &);
    QJsonValue (*write)(GlobalData &);
    void (*read)(GlobalData &, const Loading &);
    // Serves two cases: a first run, and a single key whose stored value is of the wrong kind.
    void (*firstRun)(GlobalData &);
};

// The 35 keys, in the order they are written.
const RecordKey recordKeys[] = {
    {"casters", isCasterList, [](GlobalData &m) { return castersJson(m.getCasters()); },
     [](GlobalData &m, const Loading &in) {
         CasterList list;
         // A missing key gives six default casters, but a stored empty list stays empty; casterAt
         // then creates slots as they are asked for.
         if (in.has("casters")) {
             const QJsonArray a = in.value("casters").toArray();
             for (qsizetype i = 0; i < a.size() && i < GlobalData::maxCasterSlots; ++i)
                 list.append(a.at(i).isObject() ? casterFromJson(a.at(i).toObject()) : defaultCaster());
         } else {
             list = defaultCasters();
         }
         // After an old record was reset, the version here is still the old one. Below 1.3, six
         // fresh casters plus the two added by setCasters make 8, the most it keeps.
         m.setCasters(list, in.version);
     },
     [](GlobalData &m) {
         // Needs a named list, because setCasters takes a reference it may append to and so cannot
         // accept a temporary.
         CasterList list = defaultCasters();
         m.setCasters(list);
     }},
    {"favoriteSpells", isFavoriteList, [](GlobalData &m) { return favoritesJson(m.getFavoriteSpells()); },
     [](GlobalData &m, const Loading &in) {
         FavoriteSpells list;
         if (in.has("favoriteSpells")) {
             const QJsonArray a = in.value("favoriteSpells").toArray();
             // An entry that is a text or null becomes a null slot instead of being skipped, so
             // the lists after it stay with their casters.
             for (qsizetype i = 0; i < a.size() && i < GlobalData::maxCasterSlots; ++i)
                 list.append(a.at(i).isArray()
                                 ? std::make_shared<QStringList>(textList(a.at(i), GlobalData::maxFavoritesPerCaster))
                                 : FavoriteRef());
         } else {
             list = noFavorites();
         }
         m.setFavoriteSpells(list, in.version);
     },
     [](GlobalData &m) {
         FavoriteSpells list = noFavorites();
         m.setFavoriteSpells(list);
     }},
    {"activeCaster", isNumber, [](GlobalData &m) { return QJsonValue(m.getActiveCaster()); },
     [](GlobalData &m, const Loading &in) {
         // Stored even when no such slot exists; activeCasterSlot() turns a value outside 0 to 5
         // into 0 when it is read.
         m.setActiveCaster(in.has("activeCaster") ? wholeNumber(in.value("activeCaster")) : 0);
     },
     [](GlobalData &m) { m.setActiveCaster(0); }},
    {"combatants", isCombatantList, [](GlobalData &m) { return combatantsJson(m.getCombatants()); },
     [](GlobalData &m, const Loading &in) {
         CombatantList list;
         // A missing key gives an empty array and so an empty battle list. Each entry is known to
         // be an object, since isCombatantList has passed.
         const QJsonArray a = in.value("combatants").toArray();
         for (qsizetype i = 0; i < a.size() && i < GlobalData::maxCombatants; ++i)
             list.append(combatantFromJson(a.at(i).toObject()));
         m.setCombatants(list);
     },
     [](GlobalData &m) { m.setCombatants({}); }},
    // Party members join the battle list, so they are bounded as it is.
    {"party", isTextList, [](GlobalData &m) { return QJsonValue(textArray(m.getParty())); },
     [](GlobalData &m, const Loading &in) {
         // Only a missing key brings the sample members; a party the user emptied is stored as an
         // empty list and stays empty.
         m.setParty(in.has("party") ? textList(in.value("party"), GlobalData::maxCombatants) : firstRunParty());
     },
     [](GlobalData &m) { m.setParty({}); }},
    {"batchFaves", isTextList, [](GlobalData &m) { return QJsonValue(textArray(m.getBatchFaves())); },
     [](GlobalData &m, const Loading &in) {
         // Here too a stored empty list is respected, and the standard scripts appear only when
         // the key is missing.
         m.setBatchFaves(in.has("batchFaves") ? textList(in.value("batchFaves"), batchFaveCount)
                                              : firstRunBatchFaves());
     },
     [](GlobalData &m) { m.setBatchFaves(firstRunBatchFaves()); }},
    // Typed anew every run: the stored line is never taken back.
    {"lastBatchLine", isText, [](GlobalData &m) { return textValue(m.lastBatchLine); },
     [](GlobalData &m, const Loading &) { m.lastBatchLine = QString(QLatin1String("")); },
     [](GlobalData &m) { m.lastBatchLine = QString(QLatin1String("")); }},
    // The running version stays; the stored one only decides what the load does.
    {"versionNum", isTextOrNumber, [](GlobalData &m) { return textValue(m.versionNum); },
     [](GlobalData &, const Loading &) {}, [](GlobalData &) {}},
    {"notes", isTextList, [](GlobalData &m) { return QJsonValue(textArray(m.getNotes())); },
     [](GlobalData &m, const Loading &in) {
         // Records without titles come from versions whose notes meant something else.
         m.setNotes(in.has("notesTitles") && in.has("notes") ? textList(in.value("notes"), noteCount) : emptyNotes());
     },
     [](GlobalData &m) { m.setNotes(emptyNotes()); }},
    {"notesTitles", isTextList, [](GlobalData &m) { return QJsonValue(textArray(m.getNotesTitles())); },
     [](GlobalData &m, const Loading &in) {
         // The notes reader above looks at this key too: without titles the notes start empty.
         // Titles of the wrong kind still count as present there, so the notes are kept while the
         // titles start afresh.
         m.setNotesTitles(in.has("notesTitles") ? textList(in.value("notesTitles"), noteCount) : firstRunNotesTitles());
     },
     [](GlobalData &m) { m.setNotesTitles(firstRunNotesTitles()); }},
    {"modValues", isModifierList, [](GlobalData &m) { return modifiersJson(m.getModValues()); },
     [](GlobalData &m, const Loading &in) {
         if (!in.has("modValues")) {
             m.setModValues(noModifiers());
             return;
         }
         QVariantList mods;
         const QJsonArray a = in.value("modValues").toArray();
         for (qsizetype i = 0; i < a.size() && i < DieSet::dieCount; ++i) {
             const QJsonValue e = a.at(i);
             if (e.isString()) {
                 // Cut to the general bound first; setModValues then shortens it to 256 units.
                 mods.append(bounded(e.toString()));
                 continue;
             }
             // Kept as stored: a number beyond the 32-bit range is not folded into it.
             const double d = e.toDouble();
             // The range is tested before the conversion, since int(d) is undefined for a value
             // that does not fit. A stored 3 becomes the integer 3, while 2.5 and 10000000000 stay
             // doubles; modValueAt later reads those as 2 and 0.
             const bool whole = d >= -2147483648.0 && d <= 2147483647.0 && d == std::trunc(d);
             mods.append(whole ? QVariant(int(d)) : QVariant(d));
         }
         m.setModValues(mods);
     },
     [](GlobalData &m) { m.setModValues(noModifiers()); }},
    {"multipleValues", isTextList, [](GlobalData &m) { return QJsonValue(textArray(m.getMultipleValues())); },
     [](GlobalData &m, const Loading &in) {
         m.setMultipleValues(in.has("multipleValues") ? textList(in.value("multipleValues"), DieSet::dieCount)
                                                      : singleDice());
     },
     [](GlobalData &m) { m.setMultipleValues(singleDice()); }},
    {"activeCampaign", isText, [](GlobalData &m) { return textValue(m.activeCampaign); },
     [](GlobalData &m, const Loading &in) { m.activeCampaign = textOr(in.value("activeCampaign"), QLatin1String("")); },
     [](GlobalData &m) { m.activeCampaign = QStringLiteral("Published"); }},
    {"adventureFlag", isFlag, [](GlobalData &m) { return QJsonValue(m.adventureFlag); },
     [](GlobalData &m, const Loading &in) { m.adventureFlag = in.value("adventureFlag").toBool(); },
     [](GlobalData &m) { m.adventureFlag = false; }},
    {"activeAdventure", isText, [](GlobalData &m) { return textValue(m.activeAdventure); },
     [](GlobalData &m, const Loading &in) {
         m.activeAdventure = textOr(in.value("activeAdventure"), QLatin1String(""));
     },
     [](GlobalData &m) { m.activeAdventure = QString(); }},
    {"partyData", isText, [](GlobalData &m) { return textValue(m.partyData); },
     [](GlobalData &m, const Loading &in) { m.partyData = textOr(in.value("partyData"), QLatin1String("")); },
     [](GlobalData &m) { m.partyData = QString(QLatin1String("")); }},
    {"encounterData", isText, [](GlobalData &m) { return textValue(m.encounterData); },
     [](GlobalData &m, const Loading &in) { m.encounterData = textOr(in.value("encounterData"), QLatin1String("")); },
     [](GlobalData &m) { m.encounterData = QString(QLatin1String("")); }},
    {"playersData", isText, [](GlobalData &m) { return textValue(m.getPlayersData()); },
     [](GlobalData &m, const Loading &in) { m.setPlayersData(textOr(in.value("playersData"), QLatin1String(""))); },
     [](GlobalData &m) { m.setPlayersData(QString(QLatin1String(""))); }},
    {"optionsList", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsList); },
     [](GlobalData &m, const Loading &in) { m.optionsList = wholeNumber(in.value("optionsList")); },
     [](GlobalData &m) { m.optionsList = 0; }},
    {"optionsFade", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsFade); },
     [](GlobalData &m, const Loading &in) { m.optionsFade = wholeNumber(in.value("optionsFade")); },
     [](GlobalData &m) { m.optionsFade = 0; }},
    {"optionsScroll", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsScroll); },
     [](GlobalData &m, const Loading &in) {
         // Tested with has() because a missing key would otherwise read as 0. An odd stored speed
         // is kept, and scrollSpeed() guards its use.
         m.optionsScroll = in.has("optionsScroll") ? in.value("optionsScroll").toDouble() : 0.5;
     },
     [](GlobalData &m) { m.optionsScroll = 0.5; }},
    // Tab menus are the only navigation this app offers.
    {"optionsNav", isAny, [](GlobalData &m) { return QJsonValue(m.optionsNav); },
     [](GlobalData &m, const Loading &) { m.optionsNav = 1; }, [](GlobalData &m) { m.optionsNav = 1; }},
    {"optionsUserName", isText, [](GlobalData &m) { return textValue(m.optionsUserName); },
     [](GlobalData &m, const Loading &in) {
         m.optionsUserName = textOr(in.value("optionsUserName"), QStringLiteral("VRT Fan"));
     },
     [](GlobalData &m) { m.optionsUserName = QStringLiteral("VRT Fan"); }},
    // Never set and never read: the key stays in the record with no value.
    {"optionsPassword", isAny, [](GlobalData &) { return QJsonValue(QJsonValue::Null); },
     [](GlobalData &m, const Loading &) { m.optionsPassword = QString(); },
     [](GlobalData &m) { m.optionsPassword = QString(); }},
    {"optionsCasterNames", isText, [](GlobalData &m) { return textValue(m.optionsCasterNames); },
     [](GlobalData &m, const Loading &in) {
         // An empty stored text counts as missing, so the six standard names come back.
         m.optionsCasterNames = textOr(in.value("optionsCasterNames"), GlobalData::defaultCasterNames());
     },
     [](GlobalData &m) { m.optionsCasterNames = GlobalData::defaultCasterNames(); }},
    {"optionsDieColor", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsDieColor); },
     [](GlobalData &m, const Loading &in) { m.optionsDieColor = wholeNumber(in.value("optionsDieColor")); },
     [](GlobalData &m) { m.optionsDieColor = 0; }},
    {"optionsRollMode", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsRollMode); },
     [](GlobalData &m, const Loading &in) {
         const int mode = wholeNumber(in.value("optionsRollMode"));
         // A missing key reads as 0, so this one test covers both a stored 0 and no value. Other
         // values stay: a stored 7 remains 7, and rollModeMenu() answers 1 for it.
         m.optionsRollMode = mode == 0 ? 1 : mode;
     },
     [](GlobalData &m) { m.optionsRollMode = 1; }},
    {"optionsInitDie", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsInitDie); },
     [](GlobalData &m, const Loading &in) { m.optionsInitDie = wholeNumber(in.value("optionsInitDie")); },
     [](GlobalData &m) { m.optionsInitDie = 20; }},
    {"optionsSound", isNumber, [](GlobalData &m) { return QJsonValue(m.optionsSound); },
     [](GlobalData &m, const Loading &in) { m.optionsSound = wholeNumber(in.value("optionsSound")); },
     [](GlobalData &m) { m.optionsSound = 1; }},
    // The three switches came into the record together: without the first, all are on.
    {"optionsShowOwnRolls", isFlag, [](GlobalData &m) { return QJsonValue(m.optionsShowOwnRolls); },
     [](GlobalData &m, const Loading &in) {
         // A missing switch means on, so toBool(), which would give false, is asked only when
         // there is a value.
         m.optionsShowOwnRolls = !in.has("optionsShowOwnRolls") || in.value("optionsShowOwnRolls").toBool();
     },
     [](GlobalData &m) { m.optionsShowOwnRolls = true; }},
    {"optionsShowColors", isFlag, [](GlobalData &m) { return QJsonValue(m.optionsShowColors); },
     [](GlobalData &m, const Loading &in) {
         // Asks for the first switch, not for its own key. When that one is stored and this one is
         // missing, toBool() gives false and the colours are off.
         m.optionsShowColors = !in.has("optionsShowOwnRolls") || in.value("optionsShowColors").toBool();
     },
     [](GlobalData &m) { m.optionsShowColors = true; }},
    {"optionsBroadcastByDefault", isFlag, [](GlobalData &m) { return QJsonValue(m.optionsBroadcastByDefault); },
     [](GlobalData &m, const Loading &in) {
         m.optionsBroadcastByDefault = !in.has("optionsShowOwnRolls") || in.value("optionsBroadcastByDefault").toBool();
     },
     [](GlobalData &m) { m.optionsBroadcastByDefault = true; }},
    {"optionsBroadcastSpells", isFlag, [](GlobalData &m) { return QJsonValue(m.optionsBroadcastSpells); },
     [](GlobalData &m, const Loading &in) { m.optionsBroadcastSpells = in.value("optionsBroadcastSpells").toBool(); },
     [](GlobalData &m) { m.optionsBroadcastSpells = false; }},
    {"lastMaxID", isNumber,
     [](GlobalData &m) { return QJsonValue(std::isfinite(m.lastMaxID) ? std::trunc(m.lastMaxID) : 0.0); },
     [](GlobalData &m, const Loading &in) { m.lastMaxID = in.value("lastMaxID").toDouble(); },
     [](GlobalData &m) { m.lastMaxID = 0; }},
    {"savedLocalDataWithoutNetwork", isFlag, [](GlobalData &m) { return QJsonValue(m.savedLocalDataWithoutNetwork); },
     [](GlobalData &m, const Loading &in) {
         // Without a stored value this is false, the same as after a first run, so no has() test
         // is needed.
         m.savedLocalDataWithoutNetwork = in.value("savedLocalDataWithoutNetwork").toBool();
     },
     [](GlobalData &m) { m.savedLocalDataWithoutNetwork = false; }},
};

// What the user calls the setting a key holds.
QString settingName(const QString &key)
{
    // Built once, at the first call. The texts are put into the middle of a sentence by listed(),
    // so they start in lower case and have no full stop.
    static const QHash<QString, QString> names{
        {"casters", "the spell casters' settings"},
        {"favoriteSpells", "the favourite spells"},
        {"activeCaster", "the caster the spells tab opens with"},
        {"combatants", "the battle list"},
        {"party", "the party"},
        {"batchFaves", "the favourite batch scripts"},
        {"lastBatchLine", "the last batch line"},
        {"versionNum", "the version that saved them"},
        {"notes", "the notes"},
        {"notesTitles", "the titles of the notes"},
        {"modValues", "the dice modifiers"},
        {"multipleValues", "the numbers of dice"},
        {"activeCampaign", "the campaign name"},
        {"adventureFlag", "the choice of foes list"},
        {"activeAdventure", "the active adventure"},
        {"partyData", "the campaign's party"},
        {"encounterData", "the campaign's encounters"},
        {"playersData", "the campaign's players"},
        {"optionsList", "the list size"},
        {"optionsFade", "the die fade"},
        {"optionsScroll", "the animation speed"},
        {"optionsNav", "the navigation style"},
        {"optionsUserName", "your user name"},
        {"optionsPassword", "the password"},
        {"optionsCasterNames", "the caster names"},
        {"optionsDieColor", "the die colour"},
        {"optionsRollMode", "the mode the table tabs open in"},
        {"optionsInitDie", "the initiative die"},
        {"optionsSound", "the sound setting"},
        {"optionsShowOwnRolls", "showing your own rolls"},
        {"optionsShowColors", "the roll log's colours"},
        {"optionsBroadcastByDefault", "sharing rolls at start"},
        {"optionsBroadcastSpells", "sharing table results"},
        {"lastMaxID", "the last message number"},
        {"savedLocalDataWithoutNetwork", "the campaign data kept on this device"},
    };
    // A key without an entry appears under its raw name, so a new row in recordKeys wants a name
    // here as well.
    return names.value(key, key);
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList &parts)
{
    // Covers none and one: an empty list gives an empty text and a single part comes back
    // unchanged. The join below needs at least two.
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

}

QString textOf(const QJsonValue &v)
{
    // Cut at once to the longest bound any text has, so even a huge stored text does not enter the
    // model whole.
    if (v.isString())
        return bounded(v.toString());
    if (v.isDouble())
        return Numbers::toText(v.toDouble());
    // Flags, lists, objects, null and missing values all give a null text, which callers treat as
    // empty.
    return {};
}

void fitModifiers(QVariantList &mods)
{
    // Shortens only. A list with fewer than 14 entries stays short, and modValueAt answers 0 for
    // the slots it lacks.
    if (mods.size() > DieSet::dieCount)
        mods.resize(DieSet::dieCount);
    for (QVariant &v : mods) {
        if (v.typeId() == QMetaType::QString) {
            // The text is copied out of the variant, cut and put back, and that only when it is
            // too long.
            if (QString t = v.toString(); t.size() > GlobalData::maxEntryLength) {
                cut(t, GlobalData::maxEntryLength);
                v = t;
            }
        } else if (!storableNumber(v)) {
            v = 0; // what every reader makes of it anyway
        }
    }
}

void fitCombatants(CombatantList &list)
{
    if (list.size() > GlobalData::maxCombatants)
        list.resize(GlobalData::maxCombatants);
    for (const CombatantRef &c : list) {
        // An empty entry is passed over here and left out when the list is written.
        if (!c)
            continue;
        // The records are shared, so the cut is also seen by whoever else holds the combatant.
        for (const CombatantText &f : combatantTexts)
            cut((*c).*f.field, GlobalData::maxEntryLength);
        // Texts are cut and unusable values replaced, but an invalid variant is left alone: it is
        // written as null, which the kind test accepts as a field without a value.
        if (c->init.typeId() == QMetaType::QString) {
            if (QString t = c->init.toString(); t.size() > GlobalData::maxEntryLength) {
                cut(t, GlobalData::maxEntryLength);
                c->init = t;
            }
        } else if (c->init.isValid() && !storableNumber(c->init)) {
            c->init = QString(QLatin1String("")); // what a load makes of it
        }
    }
}

void fitToBounds(GlobalData &m)
{
    // The properties and the live lists are changed in place by their users; the
    // setters bound the rest, and running them again on the model's own lists cuts
    // whatever has grown since.
    m.setCasters(m.getCasters());
    // Runs with the default version of 100, as the casters do, so nothing is appended however
    // often the bounds are applied.
    m.setFavoriteSpells(m.getFavoriteSpells());
    fitCombatants(m.getCombatants());
    // Works on the live list the getter returns, so no copy has to be stored back.
    cutList(m.getParty(), GlobalData::maxCombatants, GlobalData::maxEntryLength);
    cutList(m.getBatchFaves(), batchFaveCount, GlobalData::maxLineLength);
    cutList(m.getNotes(), noteCount, GlobalData::maxTextLength);
    cutList(m.getNotesTitles(), noteCount, GlobalData::maxEntryLength);
    fitModifiers(m.getModValues());
    cutList(m.getMultipleValues(), DieSet::dieCount, GlobalData::maxEntryLength);
    // The fields from here on are public and can be assigned without passing a setter, so this is
    // the one place where all their bounds are applied.
    cut(m.lastBatchLine, GlobalData::maxLineLength);
    cut(m.versionNum, GlobalData::maxEntryLength);
    cut(m.activeCampaign, GlobalData::maxEntryLength);
    cut(m.activeAdventure, GlobalData::maxEntryLength);
    cut(m.partyData, GlobalData::maxTextLength);
    cut(m.encounterData, GlobalData::maxTextLength);
    // playersData is private and its getter returns a copy, so the cut has to go through the
    // setter.
    m.setPlayersData(m.getPlayersData());
    cut(m.optionsUserName, GlobalData::maxEntryLength);
    cut(m.optionsCasterNames, GlobalData::maxLineLength);
}

void setFirstRunValues(GlobalData &m)
{
    // Touches the values of the table and no others; flags and notices of the model are the
    // caller's to reset.
    for (const RecordKey &k : recordKeys)
        k.firstRun(m);
}

OrderedRecord write(GlobalData &m)
{
    OrderedRecord r;
    // Appended one by one in table order. A QJsonObject would sort the keys by name.
    for (const RecordKey &k : recordKeys)
        r.append({QLatin1String(k.name), k.write(m)});
    return r;
}

QStringList wrongKinds(const QJsonObject &r)
{
    QStringList wrong;
    // Names the failed keys in table order and ignores keys the table does not know. An absent key
    // is not wrong, so records from before a key existed pass.
    for (const RecordKey &k : recordKeys)
        if (!absent(r, QLatin1String(k.name)) && !k.fits(r.value(QLatin1String(k.name))))
            wrong << QLatin1String(k.name);
    return wrong;
}

void read(GlobalData &m, const QJsonObject &r, double version, const QStringList &wrongKeys)
{
    const Loading in{r, version};
    // The rows do not depend on each other: a reader that needs a second key looks it up in the
    // record, not in the model, so the order of the table does not affect a load.
    for (const RecordKey &k : recordKeys) {
        // The reader of a failed key must not run, because it would convert the value to 0 or an
        // empty text instead of giving the first-run value.
        if (wrongKeys.contains(QLatin1String(k.name)))
            k.firstRun(m);
        else
            k.read(m, in);
    }
}

QString tooOldToKeep(const QStringList &wrongKeys)
{
    QStringList names;
    for (const QString &key : wrongKeys)
        names << settingName(key);
    // Worded to follow a colon, since unreadNotice puts it in as the reason. With the keys party
    // and notes it begins "it holds the party and the notes in a form".
    return QStringLiteral("it holds %1 in a form the app cannot read, and comes from a version too old to keep")
        .arg(listed(names));
}

QString unreadNotice(const QString &keptFile, bool keptInPlace, const QString &reason, const QStringList &wrongKeys)
{
    // Splits the path so that the notice can show the file name and the folder separately, the
    // folder with the separators of the platform.
    const QFileInfo kept(keptFile);
    const QString where =
        QStringLiteral("\"%1\" in the folder %2").arg(kept.fileName(), QDir::toNativeSeparators(kept.absolutePath()));
    QString text;
    // No keys means that the whole file was lost, and the reason is shown. With keys, the settings
    // are listed and the reason is not used, so callers pass one or the other.
    if (wrongKeys.isEmpty()) {
        text = QStringLiteral("The file of your settings and data could not be read: %1.\n\n").arg(reason);
    } else {
        QStringList names;
        for (const QString &key : wrongKeys)
            names << settingName(key);
        text = QStringLiteral("Some of your settings could not be read: %1.\n\n").arg(listed(names));
    }
    // A file that could not be moved also blocks saving, and the user has to be told, because
    // later changes would be lost at the end of the run.
    if (keptInPlace)
        text += QStringLiteral("The file is kept as it is, as %1, and nothing is saved over it: until it can "
                               "be moved aside, no change is saved.\n\n")
                    .arg(where);
    else
        text += QStringLiteral("The file as it was is kept as %1.\n\n").arg(where);
    // Follows the same split as the opening sentence, so that the notice does not promise kept
    // settings after a complete fresh start.
    if (wrongKeys.isEmpty())
        text += QStringLiteral("The app started afresh, with the settings of a first start.");
    else
        text += QStringLiteral("Only these started afresh; everything else was read and kept.");
    return text;
}

}
