#include "classes/shell/GlobalData.h"

#include "platform/LocalStore.h"
#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <QJsonArray>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {
const QString storeName = QStringLiteral("quelvane");
const QString recordName = QStringLiteral("mydata");
bool constructed = false;

QStringList firstRunBatchFaves()
{
    return {QStringLiteral("3d6,3d6,3d6,3d6,3d6,3d6"), QStringLiteral("1d4+1"), QStringLiteral("1d6+1"),
            QStringLiteral("1d8+1"), QStringLiteral("1d10+1"), QStringLiteral("1d12+1"),
            QStringLiteral("1d14+1"), QStringLiteral("1d16+1"), QStringLiteral("1d20+1"),
            QStringLiteral("1d24+1")};
}

QStringList firstRunNotesTitles()
{
    QStringList titles;
    for (int i = 1; i <= 7; ++i)
        titles << QStringLiteral("Note #%1").arg(i);
    return titles;
}

QStringList firstRunParty()
{
    return {QStringLiteral("Hero,1,8,8"), QStringLiteral("Thief,1,6,6"), QStringLiteral("Wizard,1,8,4")};
}

// --- reading the stored record -------------------------------------------------

// Absent: the key is missing or holds no value.
bool absent(const QJsonObject &r, const QString &key)
{
    return !r.contains(key) || r.value(key).isNull() || r.value(key).isUndefined();
}

bool isTextList(const QJsonValue &v)
{
    if (!v.isArray())
        return false;
    for (const QJsonValue &e : v.toArray())
        if (!e.isString())
            return false;
    return true;
}

// Every key that is present must hold the kind of value the model keeps there; a
// record that does not is unreadable as a whole.
QString wrongKind(const QJsonObject &r)
{
    auto check = [&](const QString &key, auto test) -> bool {
        return absent(r, key) || test(r.value(key));
    };
    auto isNum = [](const QJsonValue &v) { return v.isDouble(); };
    auto isText = [](const QJsonValue &v) { return v.isString(); };
    auto isFlag = [](const QJsonValue &v) { return v.isBool(); };
    auto isVersion = [](const QJsonValue &v) { return v.isString() || v.isDouble(); };
    auto isCasters = [](const QJsonValue &v) {
        if (!v.isArray())
            return false;
        for (const QJsonValue &e : v.toArray()) {
            if (!e.isObject())
                return false;
            const QJsonObject o = e.toObject();
            for (const char *f : {"casterLevel", "luckMod", "otherMod", "actionDie", "spellBurn"})
                if (o.contains(QLatin1String(f)) && !o.value(QLatin1String(f)).isDouble()
                    && !o.value(QLatin1String(f)).isNull())
                    return false;
            if (o.contains(QLatin1String("spells")) && !o.value(QLatin1String("spells")).isString()
                && !o.value(QLatin1String("spells")).isNull())
                return false;
        }
        return true;
    };
    auto isFavorites = [](const QJsonValue &v) {
        if (!v.isArray())
            return false;
        for (const QJsonValue &e : v.toArray())
            if (!e.isString() && !e.isNull() && !isTextList(e))
                return false;
        return true;
    };
    auto isCombatants = [](const QJsonValue &v) {
        if (!v.isArray())
            return false;
        for (const QJsonValue &e : v.toArray()) {
            if (!e.isObject())
                return false;
            const QJsonObject o = e.toObject();
            for (const char *f : {"name", "hp", "hpMax"}) {
                const QJsonValue x = o.value(QLatin1String(f));
                if (!x.isUndefined() && !x.isNull() && !x.isString() && !x.isDouble())
                    return false;
            }
            const QJsonValue init = o.value(QLatin1String("init"));
            if (!init.isUndefined() && !init.isNull() && !init.isString() && !init.isDouble())
                return false;
            const QJsonValue initMod = o.value(QLatin1String("initMod"));
            if (!initMod.isUndefined() && !initMod.isNull() && !initMod.isDouble())
                return false;
        }
        return true;
    };
    auto isModValues = [](const QJsonValue &v) {
        if (!v.isArray())
            return false;
        for (const QJsonValue &e : v.toArray())
            if (!e.isString() && !e.isDouble())
                return false;
        return true;
    };

    const struct
    {
        const char *key;
        std::function<bool(const QJsonValue &)> test;
    } rules[] = {
        {"casters", isCasters},
        {"favoriteSpells", isFavorites},
        {"activeCaster", isNum},
        {"combatants", isCombatants},
        {"party", isTextList},
        {"batchFaves", isTextList},
        {"lastBatchLine", isText},
        {"versionNum", isVersion},
        {"notes", isTextList},
        {"notesTitles", isTextList},
        {"modValues", isModValues},
        {"multipleValues", isTextList},
        {"activeCampaign", isText},
        {"adventureFlag", isFlag},
        {"activeAdventure", isText},
        {"partyData", isText},
        {"encounterData", isText},
        {"playersData", isText},
        {"optionsList", isNum},
        {"optionsFade", isNum},
        {"optionsScroll", isNum},
        {"optionsUserName", isText},
        {"optionsCasterNames", isText},
        {"optionsDieColor", isNum},
        {"optionsRollMode", isNum},
        {"optionsInitDie", isNum},
        {"optionsSound", isNum},
        {"optionsShowOwnRolls", isFlag},
        {"optionsShowColors", isFlag},
        {"optionsBroadcastByDefault", isFlag},
        {"optionsBroadcastSpells", isFlag},
        {"lastMaxID", isNum},
        {"savedLocalDataWithoutNetwork", isFlag},
    };
    for (const auto &rule : rules)
        if (!check(QLatin1String(rule.key), rule.test))
            return QLatin1String(rule.key);
    return {};
}

QStringList textList(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &e : v.toArray())
        out << e.toString();
    return out;
}

int wholeNumber(const QJsonValue &v)
{
    return Numbers::toInt32(v.toDouble());
}

QString textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return Numbers::toText(v.toDouble());
    return {};
}

// The stored text when not empty; otherwise the fallback.
QString textOr(const QJsonObject &r, const QString &key, const QString &fallback)
{
    const QString t = textOf(r.value(key));
    return t.isEmpty() ? fallback : t;
}

CasterRef defaultCaster()
{
    return std::make_shared<CasterSettings>();
}

CasterRef casterFromJson(const QJsonObject &o)
{
    auto c = defaultCaster();
    auto num = [&](const char *f, int &field) {
        const QJsonValue v = o.value(QLatin1String(f));
        if (v.isDouble())
            field = wholeNumber(v);
    };
    num("casterLevel", c->casterLevel);
    num("luckMod", c->luckMod);
    num("otherMod", c->otherMod);
    num("actionDie", c->actionDie);
    num("spellBurn", c->spellBurn);
    if (o.value(QLatin1String("spells")).isString())
        c->spells = o.value(QLatin1String("spells")).toString();
    return c;
}

CombatantRef combatantFromJson(const QJsonObject &o)
{
    auto c = std::make_shared<Combatant>();
    c->initMod = wholeNumber(o.value(QLatin1String("initMod")));
    const QJsonValue init = o.value(QLatin1String("init"));
    if (init.isDouble())
        c->init = Numbers::toInt32(init.toDouble());
    else
        c->init = init.toString();
    c->name = textOf(o.value(QLatin1String("name")));
    c->hp = textOf(o.value(QLatin1String("hp")));
    c->hpMax = textOf(o.value(QLatin1String("hpMax")));
    return c;
}

// --- writing ---------------------------------------------------------------------

QJsonValue textValue(const QString &t)
{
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
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.canConvert<double>() && v.isValid())
        return v.toDouble();
    return QJsonValue(QJsonValue::Null);
}
}

GlobalData::GlobalData()
{
    if (constructed)
        throw std::logic_error("Singleton and can only be accessed through GlobalData.getInstance()");
    constructed = true;
    setFirstRunValues();
    optionsOldDieColor = -1;
}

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
    if (!openStore)
        openStore = std::make_unique<LocalStore>(storeName);
    return *openStore;
}

void GlobalData::setCasters(CasterList &list, double version)
{
    if (version < 1.3) {
        list.append(defaultCaster());
        list.append(defaultCaster());
    }
    casters = list;
}

void GlobalData::setFavoriteSpells(FavoriteSpells &list, double version)
{
    if (version < 1.3) {
        list.append(FavoriteRef());
        list.append(FavoriteRef());
    }
    favoriteSpells = list;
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
    casters.clear();
    favoriteSpells.clear();
    for (int i = 0; i < casterSlots; ++i) {
        casters.append(defaultCaster());
        favoriteSpells.append(std::make_shared<QStringList>());
    }
    activeCaster = 0;
    combatants.clear();
    party.clear();
    batchFaves = firstRunBatchFaves();
    lastBatchLine = QString(QLatin1String(""));
    notes = QStringList(7, QString(QLatin1String("")));
    notesTitles = firstRunNotesTitles();
    modValues.clear();
    for (int i = 0; i < 14; ++i)
        modValues.append(0);
    multipleValues = QStringList(14, QStringLiteral("x1"));
    activeCampaign = QStringLiteral("Published");
    adventureFlag = false;
    activeAdventure = QString();
    partyData = QString(QLatin1String(""));
    encounterData = QString(QLatin1String(""));
    playersData = QString(QLatin1String(""));
    optionsList = 0;
    optionsFade = 0;
    optionsScroll = 0.5;
    optionsNav = 1;
    optionsUserName = QStringLiteral("VRT Fan");
    optionsPassword = QString();
    optionsCasterNames = defaultCasterNames();
    optionsDieColor = 0;
    optionsRollMode = 1;
    optionsInitDie = 20;
    optionsSound = 1;
    optionsShowOwnRolls = true;
    optionsShowColors = true;
    optionsBroadcastByDefault = true;
    optionsBroadcastSpells = false;
    lastMaxID = 0;
    savedLocalDataWithoutNetwork = false;
}

void GlobalData::resetForTests()
{
    setFirstRunValues();
    optionsOldDieColor = -1;
    newVersionFlag = false;
    firstTimeFlag = false;
    versionNum.clear();
    whatsNew.clear();
    openStore.reset();
}

void GlobalData::saveData(const CustomEvent *)
{
    OrderedRecord r;
    QJsonArray castersJson;
    for (const CasterRef &c : std::as_const(casters)) {
        if (!c) {
            castersJson.append(QJsonValue(QJsonValue::Null));
            continue;
        }
        castersJson.append(QJsonObject{{QStringLiteral("casterLevel"), c->casterLevel},
                                       {QStringLiteral("luckMod"), c->luckMod},
                                       {QStringLiteral("otherMod"), c->otherMod},
                                       {QStringLiteral("actionDie"), c->actionDie},
                                       {QStringLiteral("spellBurn"), c->spellBurn},
                                       {QStringLiteral("spells"), c->spells}});
    }
    QJsonArray favoritesJson;
    for (const FavoriteRef &f : std::as_const(favoriteSpells))
        favoritesJson.append(f ? QJsonValue(textArray(*f)) : QJsonValue(QString(QLatin1String(""))));
    QJsonArray combatantsJson;
    for (const CombatantRef &c : std::as_const(combatants)) {
        if (!c)
            continue;
        combatantsJson.append(QJsonObject{{QStringLiteral("initMod"), c->initMod},
                                          {QStringLiteral("init"), variantValue(c->init)},
                                          {QStringLiteral("name"), c->name},
                                          {QStringLiteral("hp"), c->hp},
                                          {QStringLiteral("hpMax"), c->hpMax}});
    }
    QJsonArray modJson;
    for (const QVariant &v : std::as_const(modValues))
        modJson.append(variantValue(v));

    r.append({QStringLiteral("casters"), castersJson});
    r.append({QStringLiteral("favoriteSpells"), favoritesJson});
    r.append({QStringLiteral("activeCaster"), activeCaster});
    r.append({QStringLiteral("combatants"), combatantsJson});
    r.append({QStringLiteral("party"), textArray(party)});
    r.append({QStringLiteral("batchFaves"), textArray(batchFaves)});
    r.append({QStringLiteral("lastBatchLine"), textValue(lastBatchLine)});
    r.append({QStringLiteral("versionNum"), textValue(versionNum)});
    r.append({QStringLiteral("notes"), textArray(notes)});
    r.append({QStringLiteral("notesTitles"), textArray(notesTitles)});
    r.append({QStringLiteral("modValues"), modJson});
    r.append({QStringLiteral("multipleValues"), textArray(multipleValues)});
    r.append({QStringLiteral("activeCampaign"), textValue(activeCampaign)});
    r.append({QStringLiteral("adventureFlag"), adventureFlag});
    r.append({QStringLiteral("activeAdventure"), textValue(activeAdventure)});
    r.append({QStringLiteral("partyData"), textValue(partyData)});
    r.append({QStringLiteral("encounterData"), textValue(encounterData)});
    r.append({QStringLiteral("playersData"), textValue(playersData)});
    r.append({QStringLiteral("optionsList"), optionsList});
    r.append({QStringLiteral("optionsFade"), optionsFade});
    r.append({QStringLiteral("optionsScroll"), optionsScroll});
    r.append({QStringLiteral("optionsNav"), optionsNav});
    r.append({QStringLiteral("optionsUserName"), textValue(optionsUserName)});
    r.append({QStringLiteral("optionsPassword"), QJsonValue(QJsonValue::Null)});
    r.append({QStringLiteral("optionsCasterNames"), textValue(optionsCasterNames)});
    r.append({QStringLiteral("optionsDieColor"), optionsDieColor});
    r.append({QStringLiteral("optionsRollMode"), optionsRollMode});
    r.append({QStringLiteral("optionsInitDie"), optionsInitDie});
    r.append({QStringLiteral("optionsSound"), optionsSound});
    r.append({QStringLiteral("optionsShowOwnRolls"), optionsShowOwnRolls});
    r.append({QStringLiteral("optionsShowColors"), optionsShowColors});
    r.append({QStringLiteral("optionsBroadcastByDefault"), optionsBroadcastByDefault});
    r.append({QStringLiteral("optionsBroadcastSpells"), optionsBroadcastSpells});
    r.append({QStringLiteral("lastMaxID"), std::isfinite(lastMaxID) ? std::trunc(lastMaxID) : 0.0});
    r.append({QStringLiteral("savedLocalDataWithoutNetwork"), savedLocalDataWithoutNetwork});

    LocalStore &s = store();
    s.setRecord(recordName, r);
    s.flush();
    Trace::write(QStringLiteral("Saving Data. Size on file: %1").arg(s.recordSize(recordName)));
}

void GlobalData::firstRun()
{
    firstTimeFlag = true;
    setFirstRunValues();
    optionsOldDieColor = -1;
    Trace::write(QStringLiteral("No stored record: first run"));
    saveData();
}

void GlobalData::getData(bool reset)
{
    Trace::write(QStringLiteral("getting data"));
    // Open the store afresh: the file is read now, and one that cannot be read is
    // moved aside before anything could write over it.
    openStore = std::make_unique<LocalStore>(storeName);
    LocalStore &s = *openStore;
    if (reset)
        s.clear();

    std::optional<QJsonObject> stored;
    if (const std::optional<QJsonValue> value = s.record(recordName)) {
        const QString bad = value->isObject() ? wrongKind(value->toObject()) : QStringLiteral("the record itself");
        if (bad.isEmpty())
            stored = value->toObject();
        else
            s.moveAside(QStringLiteral("%1 holds a value of the wrong kind").arg(bad));
    }
    if (!stored) {
        firstRun();
        return;
    }

    // The stored version as stored: a missing version differs from every running one.
    const QJsonValue storedVersion = stored->value(QStringLiteral("versionNum"));
    const bool hasVersion = !storedVersion.isNull() && !storedVersion.isUndefined();
    const QString versionText = textOf(storedVersion);
    if (!hasVersion || versionText != versionNum)
        newVersionFlag = true;
    const double version = hasVersion ? Numbers::readNumber(versionText) : std::nan("");
    if (version < 1.32) {
        getData(true);
        stored = openStore->record(recordName).value_or(QJsonValue()).toObject();
    }
    loadRecord(*stored, version);
    optionsOldDieColor = -1;
    lastBatchLine = QString(QLatin1String(""));
}

void GlobalData::loadRecord(const QJsonObject &r, double version)
{
    auto has = [&](const char *key) { return !absent(r, QLatin1String(key)); };
    auto value = [&](const char *key) { return r.value(QLatin1String(key)); };

    // favoriteSpells and casters first, then activeCaster and combatants, then the rest.
    FavoriteSpells favs;
    if (has("favoriteSpells")) {
        for (const QJsonValue &e : value("favoriteSpells").toArray())
            favs.append(e.isArray() ? std::make_shared<QStringList>(textList(e)) : FavoriteRef());
    } else {
        for (int i = 0; i < casterSlots; ++i)
            favs.append(std::make_shared<QStringList>());
    }
    setFavoriteSpells(favs, version);

    CasterList cs;
    if (has("casters")) {
        for (const QJsonValue &e : value("casters").toArray())
            cs.append(e.isObject() ? casterFromJson(e.toObject()) : defaultCaster());
    } else {
        for (int i = 0; i < casterSlots; ++i)
            cs.append(defaultCaster());
    }
    setCasters(cs, version);

    activeCaster = has("activeCaster") ? wholeNumber(value("activeCaster")) : 0;

    CombatantList cl;
    for (const QJsonValue &e : value("combatants").toArray())
        cl.append(combatantFromJson(e.toObject()));
    setCombatants(cl);

    setParty(has("party") ? textList(value("party")) : firstRunParty());
    setBatchFaves(has("batchFaves") ? textList(value("batchFaves")) : firstRunBatchFaves());
    lastBatchLine = QString(QLatin1String(""));

    if (has("notesTitles")) {
        setNotesTitles(textList(value("notesTitles")));
        setNotes(has("notes") ? textList(value("notes")) : QStringList(7, QString(QLatin1String(""))));
    } else {
        setNotesTitles(firstRunNotesTitles());
        setNotes(QStringList(7, QString(QLatin1String(""))));
    }

    if (has("modValues")) {
        QVariantList mods;
        for (const QJsonValue &e : value("modValues").toArray())
            mods.append(e.isString() ? QVariant(e.toString()) : QVariant(wholeNumber(e)));
        setModValues(mods);
    } else {
        QVariantList mods;
        for (int i = 0; i < 14; ++i)
            mods.append(0);
        setModValues(mods);
    }
    setMultipleValues(has("multipleValues") ? textList(value("multipleValues"))
                                            : QStringList(14, QStringLiteral("x1")));

    const QString empty(QLatin1String(""));
    activeCampaign = textOr(r, QStringLiteral("activeCampaign"), empty);
    adventureFlag = has("adventureFlag") && value("adventureFlag").toBool();
    activeAdventure = textOr(r, QStringLiteral("activeAdventure"), empty);
    partyData = textOr(r, QStringLiteral("partyData"), empty);
    encounterData = textOr(r, QStringLiteral("encounterData"), empty);
    playersData = textOr(r, QStringLiteral("playersData"), empty);

    optionsList = has("optionsList") ? wholeNumber(value("optionsList")) : 0;
    optionsFade = has("optionsFade") ? wholeNumber(value("optionsFade")) : 0;
    optionsScroll = has("optionsScroll") ? value("optionsScroll").toDouble() : 0.5;
    optionsNav = 1;
    optionsUserName = textOr(r, QStringLiteral("optionsUserName"), QStringLiteral("VRT Fan"));
    optionsPassword = QString();
    optionsCasterNames = textOr(r, QStringLiteral("optionsCasterNames"), defaultCasterNames());
    optionsDieColor = has("optionsDieColor") ? wholeNumber(value("optionsDieColor")) : 0;
    optionsRollMode = has("optionsRollMode") ? wholeNumber(value("optionsRollMode")) : 0;
    if (optionsRollMode == 0)
        optionsRollMode = 1;
    optionsInitDie = has("optionsInitDie") ? wholeNumber(value("optionsInitDie")) : 0;
    optionsSound = has("optionsSound") ? wholeNumber(value("optionsSound")) : 0;
    if (has("optionsShowOwnRolls")) {
        optionsShowOwnRolls = value("optionsShowOwnRolls").toBool();
        optionsShowColors = has("optionsShowColors") && value("optionsShowColors").toBool();
        optionsBroadcastByDefault = has("optionsBroadcastByDefault") && value("optionsBroadcastByDefault").toBool();
    } else {
        optionsShowOwnRolls = optionsShowColors = optionsBroadcastByDefault = true;
    }
    optionsBroadcastSpells = has("optionsBroadcastSpells") && value("optionsBroadcastSpells").toBool();
    lastMaxID = has("lastMaxID") ? value("lastMaxID").toDouble() : 0;
    savedLocalDataWithoutNetwork = has("savedLocalDataWithoutNetwork") && value("savedLocalDataWithoutNetwork").toBool();
}

int GlobalData::dieColorIndex() const
{
    return (optionsDieColor >= 0 && optionsDieColor < dieColorCount) ? optionsDieColor : 0;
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
    for (double speed : {0.7, 0.5, 0.01})
        if (optionsScroll == speed)
            return speed;
    return 0.5;
}

int GlobalData::modValueAt(int slot) const
{
    if (slot < 0 || slot >= modValues.size())
        return 0;
    const QVariant &v = modValues.at(slot);
    if (v.typeId() == QMetaType::QString)
        return Numbers::readInteger(v.toString());
    return Numbers::toInt32(v.toDouble());
}

int GlobalData::multipleAt(int slot) const
{
    if (slot < 0 || slot >= multipleValues.size())
        return 1;
    const int n = Numbers::readInteger(multipleValues.at(slot).mid(1));
    return (n >= 1 && n <= 5) ? n : 1;
}

CasterRef GlobalData::casterAt(int slot)
{
    if (slot < 0)
        slot = 0;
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
    if (!favoriteSpells[slot])
        favoriteSpells[slot] = std::make_shared<QStringList>();
    return favoriteSpells[slot];
}
