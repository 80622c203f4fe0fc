/*
 * Checks how the one GlobalData model loads, cuts to size and saves its record, working through a
 * real quelvane.json on disk. A case either calls load() on an empty folder, which writes a
 * first-run record, or first plants a changed record or some other content in its place and then
 * loads. Results are read from two sides: the live model, often as text through item(), and the
 * bytes on disk through storedRecord(). The model is shared by all cases, so a case that must
 * prove a value came from disk calls resetForTests() before it loads again. The version has to be
 * set before getData(), which load() and writeRecord() both do.
 */
#include "classes/shell/GlobalData.h"
#include "platform/core/Trace.h"
#include "support/TestEnvironment.h"
#include "tallowen_config.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <climits>
#include <stdexcept>

#include <sys/stat.h>

namespace {
// The order counts: firstRun() looks for each name in the raw bytes after the place of the one
// before. Comments further down name keys by their place here, counted from 1, so key 30 is
// optionsShowOwnRolls and key 32 is optionsBroadcastByDefault.
const QStringList recordKeys{"casters",
                             "favoriteSpells",
                             "activeCaster",
                             "combatants",
                             "party",
                             "batchFaves",
                             "lastBatchLine",
                             "versionNum",
                             "notes",
                             "notesTitles",
                             "modValues",
                             "multipleValues",
                             "activeCampaign",
                             "adventureFlag",
                             "activeAdventure",
                             "partyData",
                             "encounterData",
                             "playersData",
                             "optionsList",
                             "optionsFade",
                             "optionsScroll",
                             "optionsNav",
                             "optionsUserName",
                             "optionsPassword",
                             "optionsCasterNames",
                             "optionsDieColor",
                             "optionsRollMode",
                             "optionsInitDie",
                             "optionsSound",
                             "optionsShowOwnRolls",
                             "optionsShowColors",
                             "optionsBroadcastByDefault",
                             "optionsBroadcastSpells",
                             "lastMaxID",
                             "savedLocalDataWithoutNetwork"};

// A stored record with this version loads as neither a first run nor a new version, which is why
// the helpers set it on the model before they call getData().
const QString running = QString::fromLatin1(TallowenConfig::appVersion);

// A text of that length in the character that takes the most room in a record: a
// control character is written as six bytes ("\u0001").
QString widest(int length)
{
    // The length is counted in UTF-16 units, the same measure that QString::size() gives and the
    // bounds use. So widest(10) has size 10 and takes 60 bytes inside a JSON string.
    return QString(length, QChar(1));
}

// A disk that is full: nothing more can be written to it.
struct FullDisk : LocalStore::Disk
{
    // Fails without touching the file it is handed, so the failure comes at the writing step and
    // not at opening. The text set here is what fullDiskKeepsTheRecord() expects to get back word
    // for word in the notice.
    bool write(QFile &, const QByteArray &, QString &error) override
    {
        error = QStringLiteral("No space left on device");
        return false;
    }
};
}

// Qt Test runs the private slots as cases, takes the rows of a case from the slot of the same name
// ending in _data, and calls init() and cleanup() around each row. That way one row does not find
// the file left by the row before.
class TestGlobalData : public QObject
{
    Q_OBJECT

    GlobalData &model = GlobalData::getInstance();

    // Worked out anew on each call, because the data folder can be switched with
    // LocalStore::setDataFolder() while the program runs.
    QString storePath() const { return QDir(LocalStore::dataFolder()).filePath("quelvane.json"); }

    // A file that is absent or cannot be opened gives the same empty bytes as an empty file, so a
    // case that depends on the difference has to check it separately.
    QByteArray storeBytes() const
    {
        QFile f(storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Each step falls back to an empty object: no file, damaged JSON, or a "mydata" that is not an
    // object. A check for an expected value then fails plainly, but a check that a key is absent
    // would also pass when there is no record at all.
    QJsonObject storedRecord() const
    {
        return QJsonDocument::fromJson(storeBytes()).object().value("mydata").toObject();
    }

    // A first-run record with the running version, changed as the case asks.
    void writeRecord(const std::function<void(QJsonObject &)> &change)
    {
        // The record is made by the model itself: getData(true) writes first-run values, which are
        // read back from disk and handed to the change. A new key in the record therefore shows up
        // in these cases without any edit here.
        model.versionNum = running;
        model.getData(true);
        QJsonObject r = storedRecord();
        // The model is cleared after its record was read, so that what a later load() shows comes
        // from the changed file and not from the values left by getData(true).
        model.resetForTests();
        change(r);
        // The file is closed and flushed when f goes out of scope at the end of this helper, so
        // the caller can load() right after it.
        QFile f(storePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QJsonObject keeps its keys sorted by name, so a planted record has them in another order
        // than the one the app writes. Loading must not depend on that order.
        f.write(QJsonDocument(QJsonObject{{"mydata", r}}).toJson());
    }

    // The version comes first because the stored version is judged against it. With false,
    // getData() reads the record in place if it can, and otherwise starts with first-run values.
    void load()
    {
        model.versionNum = running;
        model.getData(false);
    }

    // Turns values of different types into text, so that one "expected" column can serve all rows
    // of a table. A name not listed here gives "?", which makes a mistyped row fail instead of
    // passing by chance.
    QString item(const QString &name)
    {
        if (name == "party")
            return model.getParty().join('|');
        if (name == "activeCampaign")
            return model.activeCampaign;
        if (name == "activeAdventure")
            return model.activeAdventure;
        if (name == "optionsUserName")
            return model.optionsUserName;
        if (name == "optionsCasterNames")
            return model.optionsCasterNames;
        if (name == "lastBatchLine")
            return model.lastBatchLine;
        if (name == "optionsNav")
            return QString::number(model.optionsNav);
        if (name == "optionsRollMode")
            return QString::number(model.optionsRollMode);
        if (name == "optionsFade")
            return QString::number(model.optionsFade);
        if (name == "optionsInitDie")
            return QString::number(model.optionsInitDie);
        if (name == "optionsSound")
            return QString::number(model.optionsSound);
        // Shows the field as held and, after the slash, what the guarded reader makes of it: a
        // stored 30 gives "30/0", so the field is kept while the index used falls back to 0.
        if (name == "optionsDieColor")
            return QString("%1/%2").arg(model.optionsDieColor).arg(model.dieColorIndex());
        // Three digits, 1 for on and 0 for off, in the order own rolls, colours, broadcast. "001"
        // means that just the broadcast switch is on.
        if (name == "switches")
            return QString("%1%2%3")
                .arg(model.optionsShowOwnRolls)
                .arg(model.optionsShowColors)
                .arg(model.optionsBroadcastByDefault);
        // Seven empty notes joined by bars give six bars and nothing else, which is the "||||||"
        // in the expected texts.
        if (name == "notes")
            return model.getNotes().join('|') + " / " + model.getNotesTitles().join('|');
        if (name == "batchFaves")
            return model.getBatchFaves().first();
        // The number of casters, then the spells of the first one: "6 w1" is the first-run list.
        if (name == "casters")
            return QString("%1 %2").arg(model.getCasters().size()).arg(model.getCasters().first()->spells);
        if (name == "adventureFlag")
            return QString::number(model.adventureFlag);
        if (name == "newVersion")
            return QString::number(model.newVersion());
        if (name == "optionsScroll")
            return QString("%1/%2").arg(model.optionsScroll).arg(model.scrollSpeed());
        return "?";
    }

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        // Takes out any disk a case has put in. Such a disk is a local variable of the case and no
        // longer exists here, so the store must not keep pointing at it.
        LocalStore::setDisk(nullptr);
        // Ended here and not left to the next init(): an assignment there would build the new
        // environment before destroying the old one, and the old one's teardown would then run
        // after the new setup.
        env.reset();
    }

    void firstRun()
    {
        // The capture has to exist before load(), since the trace line about saving is written
        // during it.
        Trace::Capture trace;
        load();
        QVERIFY(model.firstTime());
        QVERIFY(!model.newVersion());
        QVERIFY(model.getParty().isEmpty());
        QVERIFY(model.getCombatants().isEmpty());
        QCOMPARE(model.activeCampaign, QString("Published"));
        QCOMPARE(model.optionsUserName, QString("VRT Fan"));
        QCOMPARE(model.getActiveCaster(), 0);
        // This value has no key in the record, so it stands at -1 after a load whatever was
        // stored; roundTrip() checks the same.
        QCOMPARE(model.optionsOldDieColor, -1);
        QCOMPARE(model.getCasters().size(), 6);
        QVERIFY(trace.contains("Saving Data. Size on file: "));
        // Written at once, with exactly the 35 keys in their order.
        const QByteArray bytes = storeBytes();
        QVERIFY(!bytes.isEmpty());
        int at = 0;
        for (const QString &key : recordKeys) {
            // The search runs on raw bytes because a parsed QJsonObject sorts its keys and would
            // hide the order. The quotes and the colon keep "party" from matching inside
            // "partyData". Starting at the previous find makes a key that comes too early give -1,
            // which fails the check below.
            const int found = int(bytes.indexOf(QByteArray("\"") + key.toUtf8() + "\":", at));
            QVERIFY2(found >= at, qPrintable(key));
            at = found;
        }
        // Together with the loop above, which found 35 names, this rules out any extra key.
        QCOMPARE(storedRecord().keys().size(), 35);
        // The key must be there with the value null. An absent key would read as undefined, for
        // which isNull() is false.
        QVERIFY(storedRecord().value("optionsPassword").isNull());
        QCOMPARE(storedRecord().value("versionNum").toString(), running);
    }

    // Each row changes one key of a first-run record. Absent, empty and first-run are three
    // different things here: a missing party gives three heroes, an empty one stays empty, and the
    // first run has none either.
    void loadRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored"); // undefined: the key is taken out
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("expected");
        const QJsonValue out(QJsonValue::Undefined);
        QTest::newRow("no party") << "party" << out << "party"
                                  << "Hero,1,8,8|Thief,1,6,6|Wizard,1,8,4";
        QTest::newRow("empty party") << "party" << QJsonValue(QJsonArray()) << "party"
                                     << "";
        QTest::newRow("campaign empty") << "activeCampaign" << QJsonValue("") << "activeCampaign"
                                        << "";
        // An absent campaign reads as empty and does not take the first-run name "Published". A
        // campaign of the wrong kind does, as wrongKindKeepsTheRest() shows.
        QTest::newRow("campaign absent") << "activeCampaign" << out << "activeCampaign"
                                         << "";
        QTest::newRow("adventure absent") << "activeAdventure" << out << "activeAdventure"
                                          << "";
        // For the user name, unlike the campaign, an empty text counts as no value and is replaced
        // by the default.
        QTest::newRow("user name empty") << "optionsUserName" << QJsonValue("") << "optionsUserName"
                                         << "VRT Fan";
        QTest::newRow("caster names empty") << "optionsCasterNames" << QJsonValue("") << "optionsCasterNames"
                                            << "Caster 1,Caster 2,Caster 3,Caster 4,Caster 5,Caster 6";
        // The last batch line is cleared by the load whatever was stored, so it does not survive a
        // restart. largestRecordReadsBackWhole() has to leave it out of its comparison for that
        // reason.
        QTest::newRow("batch line emptied") << "lastBatchLine" << QJsonValue("3d6") << "lastBatchLine"
                                            << "";
        QTest::newRow("nav always 1") << "optionsNav" << QJsonValue(0) << "optionsNav"
                                      << "1";
        // A stored 0 is treated like a missing mode and becomes 1.
        QTest::newRow("roll mode 0") << "optionsRollMode" << QJsonValue(0) << "optionsRollMode"
                                     << "1";
        QTest::newRow("roll mode absent") << "optionsRollMode" << out << "optionsRollMode"
                                          << "1";
        QTest::newRow("fade kept") << "optionsFade" << QJsonValue(2) << "optionsFade"
                                   << "2";
        QTest::newRow("init die absent") << "optionsInitDie" << out << "optionsInitDie"
                                         << "0";
        QTest::newRow("sound absent") << "optionsSound" << out << "optionsSound"
                                      << "0";
        QTest::newRow("colour kept, read guarded") << "optionsDieColor" << QJsonValue(30) << "optionsDieColor"
                                                   << "30/0";
        // The out-of-range 3 stays in the field and would be saved again as it is; just the speed
        // read through scrollSpeed() falls back to 0.5.
        QTest::newRow("speed kept, read guarded") << "optionsScroll" << QJsonValue(3) << "optionsScroll"
                                                  << "3/0.5";
        // Without optionsShowOwnRolls all three switches come out on, even though the case also
        // stores the colours switch as off.
        QTest::newRow("no own-rolls switch") << "optionsShowOwnRolls" << out << "switches"
                                             << "111";
        // The six dice are one text with commas: item() looks at the first favourite alone, and
        // each favourite is such a line.
        QTest::newRow("batch faves absent") << "batchFaves" << out << "batchFaves"
                                            << "3d6,3d6,3d6,3d6,3d6,3d6";
    }
    void loadRules()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, itemName);
        writeRecord([&](QJsonObject &r) {
            if (stored.isUndefined())
                r.remove(key);
            else
                r.insert(key, stored);
            if (itemName == "switches") // the stored colours switch is ignored without key 30
                r.insert("optionsShowColors", false);
        });
        load();
        QTEST(item(itemName), "expected");
        // The version in the planted record is the running one, so changing a single key must not
        // bring about a reset or a what's-new.
        QVERIFY(!model.firstTime());
        QVERIFY(!model.newVersion());
    }

    // The counterpart of the row without own rolls. With that key present and off, the missing
    // colours switch comes out off as well, while the broadcast switch is read for itself. Own
    // rolls 0, colours 0 and broadcast 1 make "001".
    void switchesFollowOwnRolls()
    {
        writeRecord([](QJsonObject &r) {
            r.insert("optionsShowOwnRolls", false);
            r.remove("optionsShowColors");
        });
        load();
        QCOMPARE(item("switches"), QString("001")); // key 32 keeps its stored value
    }

    // Stored notes count only when the titles are stored too. Without them both lists are
    // replaced, so the seven stored letters are gone and the default titles appear.
    void notesWithoutTitles()
    {
        writeRecord([](QJsonObject &r) {
            r.remove("notesTitles");
            r.insert("notes", QJsonArray{"a", "b", "c", "d", "e", "f", "g"});
        });
        load();
        QCOMPARE(item("notes"), QString("|||||| / Note #1|Note #2|Note #3|Note #4|Note #5|Note #6|Note #7"));
    }

    // The stored version is read as a number. 1.31 and 1.2 are old enough for a reset to first-run
    // values; 2.5 is not, yet it differs from the running version and so counts as new. The
    // casters column holds the number of slots in the model after the load, not in the file.
    void oldVersions_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("firstTime");
        QTest::addColumn<bool>("newVersion");
        QTest::addColumn<int>("casters");
        QTest::addColumn<QString>("userName");
        QTest::newRow("1.31: reset") << QJsonValue("1.31") << true << true << 6 << "VRT Fan";
        // Below 1.3 two slots are added on top of the six of the reset, giving 8. The 1.31 of the
        // row above is not below 1.3 and stays at 6.
        QTest::newRow("1.2: reset, two slots added") << QJsonValue("1.2") << true << true << 8 << "VRT Fan";
        QTest::newRow("empty: reset as 0") << QJsonValue("") << true << true << 8 << "VRT Fan";
        // A text with two points does not read as a number, so neither the reset nor the added
        // slots apply and the user's name is kept.
        QTest::newRow("two points: kept") << QJsonValue("1.2.3") << false << true << 6 << "Brannoc";
        QTest::newRow("no version: kept") << QJsonValue(QJsonValue::Undefined) << false << true << 6 << "Brannoc";
        QTest::newRow("same version") << QJsonValue(running) << false << false << 6 << "Brannoc";
        QTest::newRow("newer number") << QJsonValue("2.5") << false << true << 6 << "Brannoc";
    }
    void oldVersions()
    {
        QFETCH(QJsonValue, stored);
        writeRecord([&](QJsonObject &r) {
            r.insert("optionsUserName", "Brannoc");
            if (stored.isUndefined())
                r.remove("versionNum");
            else
                r.insert("versionNum", stored);
        });
        load();
        QTEST(model.firstTime(), "firstTime");
        QTEST(model.newVersion(), "newVersion");
        QTEST(int(model.getCasters().size()), "casters");
        // The favourites have to grow in step with the casters, as both lists are indexed by
        // caster slot.
        QTEST(int(model.getFavoriteSpells().size()), "casters");
        QTEST(model.optionsUserName, "userName");
        // During a reset the file is written with six slots, although the model may hold eight
        // afterwards. The two agree again only after the next save, which the checks below make.
        if (model.firstTime()) // the fresh record carries the running version and six slots
            QCOMPARE(storedRecord().value("casters").toArray().size(), 6);
        // The next save stores what the model holds.
        model.saveData();
        QTEST(int(storedRecord().value("casters").toArray().size()), "casters");
        QTEST(int(storedRecord().value("favoriteSpells").toArray().size()), "casters");
        // Whatever version was stored, or none, the save puts the running one in its place, so the
        // next start sees the record as current.
        QCOMPARE(storedRecord().value("versionNum").toString(), running);
    }

    // With true, getData() passes over a good record and writes first-run values over it, so the
    // stored name is lost on disk as well as in the model.
    void resetLoad()
    {
        writeRecord([](QJsonObject &r) { r.insert("optionsUserName", "Brannoc"); });
        model.versionNum = running;
        model.getData(true);
        QVERIFY(model.firstTime());
        QCOMPARE(model.optionsUserName, QString("VRT Fan"));
        QCOMPARE(storedRecord().value("optionsUserName").toString(), QString("VRT Fan"));
    }

    // Fixes who owns what. Setters copy the list they are given, so later changes to the caller's
    // list stay outside the model. Getters hand out the live list, so a change made through them
    // is saved with the next saveData().
    void listsCopyInAndShareOut()
    {
        load();
        QVariantList mine(14, QVariant(0));
        model.setModValues(mine);
        // Changes the caller's list after it was handed over; the model must still read 0 in that
        // place.
        mine[3] = "5";
        QCOMPARE(model.modValueAt(3), 0);
        // Writes through the getter with no setter call, and the text "-2" must still reach the
        // record.
        model.getModValues()[4] = "-2";
        model.saveData();
        QCOMPARE(storedRecord().value("modValues").toArray().at(4).toString(), QString("-2"));

        // A shallow copy: the records inside stay shared with the caller.
        CasterList casters = model.getCasters();
        CasterList given{casters.first()};
        model.setCasters(given);
        // The entries are shared pointers, so a change to a record is seen on both sides. The
        // append below changes just the caller's list, and the model stays at one caster.
        given.first()->casterLevel = 7;
        given.append(std::make_shared<CasterSettings>());
        QCOMPARE(model.getCasters().size(), 1);
        QCOMPARE(model.getCasters().first()->casterLevel, 7);

        // Below version 1.3 the caller's own list grows by two records.
        CasterList old{std::make_shared<CasterSettings>()};
        // The second argument is the version the list comes from. At 1.2 the one record becomes
        // three, in the caller's list and in the model alike, so the caller must pass a list it
        // may have changed.
        model.setCasters(old, 1.2);
        QCOMPARE(old.size(), 3);
        QCOMPARE(model.getCasters().size(), 3);
        FavoriteSpells favs{std::make_shared<QStringList>()};
        model.setFavoriteSpells(favs, 1.29);
        QCOMPARE(favs.size(), 3);
        // The added favourites end in a null pointer, not an empty list, so code that walks a list
        // grown this way has to test an entry before using it.
        QVERIFY(!favs.last());
    }

    // Gives the stored fields values other than their defaults, saves, clears the model and reads
    // them back. A field that was not saved or not read then shows its default and fails. The last
    // batch line, the navigation setting and the version are left out, because a load sets them
    // itself.
    void roundTrip()
    {
        load();
        // The entries are changed in place by index, which works because the first-run load has
        // already filled the lists.
        model.getCasters()[2]->casterLevel = 9;
        model.getCasters()[2]->spells = "c3";
        model.getFavoriteSpells()[1]->append("Gravewind Lash");
        model.setActiveCaster(3);
        auto c = std::make_shared<Combatant>();
        c->initMod = -1;
        c->init = -99;
        c->name = "Bog Ghoul";
        c->hp = "7";
        c->hpMax = "9";
        // Copies the combatant itself and not the pointer, so the new init below does not reach
        // the first one.
        auto d = std::make_shared<Combatant>(*c);
        // The initiative is a variant: the first combatant holds the number -99 and this one the
        // text "14". Both must come back in the kind they were stored in, which the checks after
        // the load compare.
        d->init = "14";
        model.setCombatants({c, d});
        model.setParty({"Hero,2,9,9"});
        model.getBatchFaves()[0] = "2d7";
        model.getNotes()[6] = "the crypt key";
        model.getNotesTitles()[6] = "Loot";
        model.getModValues()[13] = "19";
        model.getMultipleValues()[0] = "x5";
        model.activeCampaign = "Ashfall";
        model.adventureFlag = true;
        model.activeAdventure = "Mire";
        model.setPartyData("p");
        model.setEncounterData("e");
        model.setPlayersData("Ann\nBo");
        model.optionsList = 2;
        model.optionsFade = 1;
        model.optionsScroll = 0.01;
        model.optionsUserName = "Tamsin";
        model.optionsCasterNames = "A,B,C,D,E,F";
        model.optionsDieColor = 21;
        model.optionsRollMode = 2;
        model.optionsInitDie = 6;
        model.optionsSound = 0;
        model.optionsShowOwnRolls = false;
        model.optionsShowColors = true;
        model.optionsBroadcastByDefault = false;
        model.optionsBroadcastSpells = true;
        model.lastMaxID = 41;
        model.savedLocalDataWithoutNetwork = true;
        model.saveData();

        // Without this the checks below could pass on values still in memory.
        model.resetForTests();
        load();
        QVERIFY(!model.firstTime());
        QCOMPARE(model.getCasters()[2]->casterLevel, 9);
        QCOMPARE(model.getCasters()[2]->spells, QString("c3"));
        QCOMPARE(*model.getFavoriteSpells()[1], QStringList{"Gravewind Lash"});
        QCOMPARE(model.getActiveCaster(), 3);
        QCOMPARE(model.getCombatants().size(), 2);
        QCOMPARE(model.getCombatants()[0]->init, QVariant(-99));
        QCOMPARE(model.getCombatants()[1]->init, QVariant("14"));
        QCOMPARE(model.getCombatants()[0]->initMod, -1);
        QCOMPARE(model.getCombatants()[0]->name, QString("Bog Ghoul"));
        QCOMPARE(model.getCombatants()[0]->hpMax, QString("9"));
        QCOMPARE(model.getParty(), QStringList{"Hero,2,9,9"});
        QCOMPARE(model.getBatchFaves()[0], QString("2d7"));
        QCOMPARE(model.getNotes()[6], QString("the crypt key"));
        QCOMPARE(model.getNotesTitles()[6], QString("Loot"));
        QCOMPARE(model.getModValues()[13], QVariant("19"));
        // An entry nobody changed comes back as the number 0, beside the text "19" in the same
        // list, so the list can hold both kinds.
        QCOMPARE(model.getModValues()[0], QVariant(0));
        QCOMPARE(model.getMultipleValues()[0], QString("x5"));
        QCOMPARE(model.activeCampaign, QString("Ashfall"));
        QVERIFY(model.adventureFlag);
        QCOMPARE(model.activeAdventure, QString("Mire"));
        QCOMPARE(model.getPartyData(), QString("p"));
        QCOMPARE(model.getEncounterData(), QString("e"));
        QCOMPARE(model.getPlayersData(), QString("Ann\nBo"));
        QCOMPARE(model.optionsList, 2);
        QCOMPARE(model.optionsFade, 1);
        QCOMPARE(model.optionsScroll, 0.01);
        QCOMPARE(model.optionsUserName, QString("Tamsin"));
        QCOMPARE(model.optionsCasterNames, QString("A,B,C,D,E,F"));
        QCOMPARE(model.optionsDieColor, 21);
        QCOMPARE(model.optionsRollMode, 2);
        QCOMPARE(model.optionsInitDie, 6);
        QCOMPARE(model.optionsSound, 0);
        QCOMPARE(item("switches"), QString("010"));
        QVERIFY(model.optionsBroadcastSpells);
        QCOMPARE(model.lastMaxID, 41.0);
        QVERIFY(model.savedLocalDataWithoutNetwork);
        QCOMPARE(model.optionsOldDieColor, -1);
        QVERIFY(model.optionsPassword.isNull());
    }

    // Records written by every earlier version hold casters and combatants under these
    // field names: a save writes exactly them, and a load reads each of them.
    void castersAndCombatantsKeepTheirFieldNames()
    {
        load();
        // The six values differ from each other, so two fields swapped on writing or reading would
        // show.
        model.getCasters()[0] = std::make_shared<CasterSettings>(CasterSettings{3, -2, 4, 5, 6, "c2"});
        auto foe = std::make_shared<Combatant>();
        foe->initMod = 2;
        foe->init = "17";
        foe->name = "Marsh Hag";
        foe->hp = "12";
        foe->hpMax = "15";
        model.setCombatants({foe});
        model.saveData();

        const QJsonObject caster{{"casterLevel", 3}, {"luckMod", -2},  {"otherMod", 4},
                                 {"actionDie", 5},   {"spellBurn", 6}, {"spells", "c2"}};
        const QJsonObject combatant{
            {"initMod", 2}, {"init", "17"}, {"name", "Marsh Hag"}, {"hp", "12"}, {"hpMax", "15"}};
        // Whole objects are compared, so an extra, missing or renamed field fails the case, not
        // just a wrong value.
        QCOMPARE(storedRecord().value("casters").toArray().at(0).toObject(), caster);
        QCOMPARE(storedRecord().value("combatants").toArray().at(0).toObject(), combatant);

        // Read back from a record written by hand, with hit points stored as numbers.
        QJsonObject numbers = combatant;
        // Hit points stored as a number are accepted and come back as text, 11 as "11", while the
        // initiative 9 stays a number. Neither counts as a wrong kind, so the notice checked below
        // must be empty.
        numbers["hp"] = 11;
        numbers["init"] = 9;
        writeRecord([&](QJsonObject &r) {
            r["casters"] = QJsonArray{caster};
            r["combatants"] = QJsonArray{numbers};
        });
        load();
        QVERIFY(model.unreadRecordNotice().isEmpty());
        const CasterSettings &c = *model.getCasters().at(0);
        // The extra parentheses are needed: the commas inside the braces would otherwise split the
        // macro's arguments.
        QCOMPARE((QList<int>{c.casterLevel, c.luckMod, c.otherMod, c.actionDie, c.spellBurn}),
                 (QList<int>{3, -2, 4, 5, 6}));
        QCOMPARE(c.spells, QString("c2"));
        QCOMPARE(model.getCombatants().size(), 1);
        const Combatant &f = *model.getCombatants().at(0);
        QCOMPARE(f.initMod, 2);
        QCOMPARE(f.init, QVariant(9));
        QCOMPARE((QStringList{f.name, f.hp, f.hpMax}), (QStringList{"Marsh Hag", "11", "15"}));
    }

    // Whatever stands in the record's place and cannot be read whole goes aside as it
    // is, before the first-run record is written.
    void unreadableRecordMovedAside_data()
    {
        QTest::addColumn<QString>("shape"); // file, folder or pipe
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("bad json") << "file" << QByteArray("{\"mydata\": {\"casters\": [");
        // Sound JSON, but with a list at the top where an object is needed. The next row has the
        // object and goes wrong one level down, at "mydata".
        QTest::newRow("not a record") << "file" << QByteArray("[1,2,3]");
        QTest::newRow("record is a list") << "file" << QByteArray("{\"mydata\": [1]}");
        // Readable JSON, but past the cap: it is not even parsed.
        QByteArray huge = "{\"mydata\": {\"versionNum\": \"" + running.toUtf8() + "\", \"optionsUserName\": \"";
        // The filler alone is as long as the cap, so the text around it takes the file above it.
        // Version and user name are otherwise good, which leaves the size as the one reason to
        // refuse this record.
        huge += QByteArray(LocalStore::maxFileSize, 'a') + "\"}}";
        QTest::newRow("above the size cap") << "file" << huge;
        QTest::newRow("a folder") << "folder" << QByteArray();
        QTest::newRow("a pipe") << "pipe" << QByteArray(); // opening it would wait for a writer
    }
    void unreadableRecordMovedAside()
    {
        QFETCH(QString, shape);
        QFETCH(QByteArray, content);
        // Nothing has been saved yet in this case, so it makes sure itself that the folder is
        // there before it puts something in the record's place.
        QDir().mkpath(LocalStore::dataFolder());
        if (shape == "file") {
            QFile f(storePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        } else if (shape == "folder") {
            QVERIFY(QDir().mkpath(storePath()));
            // A file inside shows later that the folder was moved with its contents and not
            // emptied or replaced.
            QFile inside(QDir(storePath()).filePath("kept.txt"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(storePath()).constData(), 0600), 0);
        }
        load();
        QVERIFY(model.firstTime());
        QCOMPARE(model.getCasters().size(), 6);
        // QDir::System is needed to list the pipe, which is neither a regular file nor a folder;
        // without it the count below would be 0 for that row.
        const QStringList aside =
            QDir(LocalStore::dataFolder()).entryList({"quelvane.json.unreadable-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        const QFileInfo moved(QDir(LocalStore::dataFolder()).filePath(aside.first()));
        if (shape == "file") {
            QFile f(moved.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Byte for byte what stood there: moving aside must not reformat or cut the content.
            QCOMPARE(f.readAll(), content);
        } else if (shape == "folder") {
            QVERIFY(QFile::exists(QDir(moved.filePath()).filePath("kept.txt")));
        } else {
            // The pipe is checked by its kind alone, since opening it here would wait for a writer
            // just as it would in the app.
            QVERIFY(!moved.isFile() && moved.exists());
        }
        // The first-run record now stands in its place.
        QCOMPARE(storedRecord().value("optionsUserName").toString(), QString("VRT Fan"));
    }

    // One key of the wrong kind takes its first-run value; the other 34 are kept, and
    // the file as it was goes aside.
    void wrongKindKeepsTheRest_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("expected");
        // Absent, the sound would be off: the first-run value is on.
        QTest::newRow("sound as text") << "optionsSound" << QJsonValue("1") << "optionsSound"
                                       << "1";
        // A text in place of the list gives the six first-run casters, the first of which has the
        // spells "w1".
        QTest::newRow("casters as text") << "casters" << QJsonValue("six") << "casters"
                                         << "6 w1";
        // One bad field in the only stored caster discards the whole list: six casters come back
        // and not one repaired caster. The unit of recovery is the key, not the entry inside it.
        QTest::newRow("one caster field")
            << "casters" << QJsonValue(QJsonArray{QJsonObject{{"luckMod", "2"}}}) << "casters"
            << "6 w1";
        QTest::newRow("flag as text") << "adventureFlag" << QJsonValue("yes") << "adventureFlag"
                                      << "0";
        QTest::newRow("notes hold numbers") << "notes" << QJsonValue(QJsonArray{1, 2}) << "notes"
                                            << "|||||| / Note #1|Note #2|Note #3|Note #4|Note #5|Note #6|Note #7";
        // A number here gives "Published", the first-run value, while a missing campaign gives an
        // empty text in loadRules(). Wrong kind and absent follow different rules.
        QTest::newRow("campaign as a number") << "activeCampaign" << QJsonValue(7) << "activeCampaign"
                                              << "Published";
        // The running version: no reset, no what's-new.
        QTest::newRow("version as a list") << "versionNum" << QJsonValue(QJsonArray{1}) << "newVersion"
                                           << "0";
    }
    void wrongKindKeepsTheRest()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, itemName);
        writeRecord([&](QJsonObject &r) {
            // Name, party and fade get values other than the first-run ones, so that keeping them
            // can be told from starting afresh. A new row must not use one of these three keys, as
            // its bad value would then replace the good one.
            r.insert("optionsUserName", "Brannoc");
            r.insert("party", QJsonArray{"Rogue,2,5,5"});
            r.insert("optionsFade", 2);
            r.insert(key, stored);
        });
        // Taken before the load, which moves this file aside and writes a repaired one in its
        // place.
        const QByteArray original = storeBytes();
        load();
        QTEST(item(itemName), "expected");
        QVERIFY(!model.firstTime());
        QCOMPARE(model.optionsUserName, QString("Brannoc"));
        QCOMPARE(model.getParty(), QStringList{"Rogue,2,5,5"});
        QCOMPARE(model.optionsFade, 2);

        const QStringList aside = QDir(LocalStore::dataFolder()).entryList({"quelvane.json.unreadable-*"});
        QCOMPARE(aside.size(), 1);
        QFile moved(QDir(LocalStore::dataFolder()).filePath(aside.first()));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), original);
        // Written back at once: a run without a change keeps what was read.
        QCOMPARE(storedRecord().value("optionsUserName").toString(), QString("Brannoc"));
        // The bad value must be gone from the file, otherwise the next start would find it again.
        QVERIFY(storedRecord().value(key) != stored);
        model.resetForTests();
        load();
        QTEST(item(itemName), "expected");
        QCOMPARE(model.optionsUserName, QString("Brannoc"));
        // Still one file aside: the second load read the repaired record without complaint and set
        // nothing apart.
        QCOMPARE(QDir(LocalStore::dataFolder()).entryList({"quelvane.json.unreadable-*"}).size(), 1);
    }

    void storedListsAndTextsAreBounded()
    {
        // The character at the end takes two UTF-16 units, the first at the last allowed place. A
        // plain cut at maxEntryLength would keep half of it, so the text has to end one unit
        // earlier.
        const QString longName =
            QString(GlobalData::maxEntryLength - 1, 'n') + QString::fromUtf8("\xF0\x9F\x8E\xB2") + "tail";
        // Every list is made longer than the model takes: 30 casters for 8 slots, 1500 combatants
        // for 1000, 40 modifiers for 14. The whole file must stay under LocalStore::maxFileSize,
        // or the load would put it aside and not trim its lists.
        writeRecord([&](QJsonObject &r) {
            QJsonArray casters, favourites, combatants, many;
            QJsonArray names;
            for (int i = 0; i < 5000; ++i)
                names.append(QString("Spell %1").arg(i));
            for (int i = 0; i < 30; ++i) {
                // Just one field is given, and the others are simply missing. That is allowed,
                // while a field of the wrong kind discards the list.
                casters.append(QJsonObject{{"casterLevel", 2}});
                favourites.append(names);
            }
            for (int i = 0; i < 1500; ++i) {
                combatants.append(QJsonObject{{"name", "Bog Ghoul"}, {"init", 3}});
                many.append(QString("Hero %1,1,8,8").arg(i));
            }
            r.insert("casters", casters);
            r.insert("favoriteSpells", favourites);
            r.insert("combatants", combatants);
            r.insert("party", many);
            r.insert("batchFaves", many);
            r.insert("notes", many);
            r.insert("notesTitles", many);
            r.insert("multipleValues", many);
            QJsonArray mods;
            for (int i = 0; i < 40; ++i)
                mods.append("3");
            r.insert("modValues", mods);
            r.insert("optionsUserName", longName);
        });
        load();
        QCOMPARE(model.getCasters().size(), 8);
        QCOMPARE(model.getFavoriteSpells().size(), 8);
        QCOMPARE(model.getFavoriteSpells().first()->size(), GlobalData::maxFavoritesPerCaster);
        QCOMPARE(model.getCombatants().size(), 1000);
        QCOMPARE(model.getParty().size(), 1000);
        QCOMPARE(model.getBatchFaves().size(), 10);
        QCOMPARE(model.getNotes().size(), 7);
        QCOMPARE(model.getNotesTitles().size(), 7);
        QCOMPARE(model.getModValues().size(), 14);
        QCOMPARE(model.getMultipleValues().size(), 14);
        // Cut before the four-byte character rather than through it.
        QCOMPARE(model.optionsUserName, QString(GlobalData::maxEntryLength - 1, 'n'));
        // The kept casters are the stored ones and not defaults, so a list that is too long is cut
        // and not refused.
        QCOMPARE(model.getCasters().first()->casterLevel, 2);
    }

    // A failed save is told once for each run of failures and tried again, whole, at
    // the next change; the trace never claims a size written for it.
    void failedSavesAreToldOnce()
    {
        load();
        // The object the notice belongs to. The notice is called while this object lives, as the
        // next case shows by deleting it.
        QObject shell;
        QStringList told;
        model.setSaveFailureNotice(&shell, [&](const QString &reason) { told << reason; });
        QVERIFY(QFile::remove(storePath()));
        QVERIFY(QDir().mkpath(storePath())); // a folder in the record's place

        Trace::Capture trace;
        model.optionsUserName = "Tamsin";
        model.saveData();
        // A second change while saving still fails. It must cause no second message, and must not
        // be lost either.
        model.optionsFade = 2;
        model.saveData();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("folder"), qPrintable(told.first()));
        QVERIFY(model.saveFailing());
        QVERIFY(trace.contains("Saving Data failed: "));
        // Checked before the save that succeeds, because that one does write a size into the same
        // capture.
        QVERIFY(!trace.contains("Size on file"));

        // rmdir() removes an empty folder only, so this also shows that the failed saves left
        // nothing inside it.
        QVERIFY(QDir().rmdir(storePath()));
        model.optionsSound = 0;
        model.saveData();
        QVERIFY(!model.saveFailing());
        QVERIFY(trace.contains("Saving Data. Size on file: "));
        // The name and the fade were changed during the failures and the sound after them. One
        // good save stores them all, since a save writes the whole record and not the last change.
        QCOMPARE(storedRecord().value("optionsUserName").toString(), QString("Tamsin"));
        QCOMPARE(storedRecord().value("optionsFade").toInt(), 2);

        // A new run of failures is told again.
        QVERIFY(QFile::remove(storePath()));
        QVERIFY(QDir().mkpath(storePath()));
        model.saveData();
        // The good save in between ended the first run of failures, so this failure is told as a
        // new one: one message before, two now.
        QCOMPARE(told.size(), 2);
    }

    void failureBeforeTheNoticeIsToldWhenItIsSet()
    {
        // The data folder cannot be made: a file stands where it belongs.
        QFile blocker(QDir(env->dataDir.path()).filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path below a plain file cannot be made into a folder, so every save fails until the
        // data folder is changed.
        const QString blocked = QDir(blocker.fileName()).filePath("data");
        LocalStore::setDataFolder(blocked);
        load(); // its first-run save fails before the shell is there to tell it
        QVERIFY(model.firstTime());
        QVERIFY(model.saveFailing());

        QStringList told;
        // Made with new because the case itself ends it halfway through, to see what becomes of
        // the notice.
        auto *shell = new QObject;
        model.setSaveFailureNotice(shell, [&](const QString &reason) { told << reason; });
        // The failure from the load was waiting, and setting the notice delivers it at once. The
        // save that follows belongs to the same run of failures and adds no message.
        QCOMPARE(told.size(), 1);
        model.saveData();
        QCOMPARE(told.size(), 1);

        // Once the shell has ended, a new run of failures calls nothing.
        delete shell;
        // A save has to succeed first. Without it the next failure would belong to the old run,
        // and silence would prove nothing about the deleted shell.
        LocalStore::setDataFolder(env->dataDir.path());
        model.saveData();
        QVERIFY(!model.saveFailing());
        LocalStore::setDataFolder(blocked);
        model.saveData();
        QVERIFY(model.saveFailing());
        QCOMPARE(told.size(), 1);
    }

    // Out of the dialog's range (even where the 32-bit cut would fold it back in), a
    // stored modifier or multiple counts as none.
    void storedModifiersReadWithinRange_data()
    {
        QTest::addColumn<QJsonValue>("modifier");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<int>("modValue");
        QTest::addColumn<int>("count");
        QTest::newRow("top of the range") << QJsonValue("19") << "x5" << 19 << 5;
        QTest::newRow("bottom") << QJsonValue("-5") << "x1" << -5 << 1;
        QTest::newRow("a stored number") << QJsonValue(-3) << "x2" << -3 << 2;
        // The fraction is dropped and not rounded: 7.9 gives 7.
        QTest::newRow("fraction") << QJsonValue("7.9") << "x3" << 7 << 3;
        QTest::newRow("just past") << QJsonValue("20") << "x6" << 0 << 1;
        QTest::newRow("just below") << QJsonValue("-6") << "x0" << 0 << 1;
        // 4294967297 is 2 to the power 32 plus 1, so keeping the low 32 bits would give 1;
        // 4294967298 would give 2. Both would look valid, so the range must be tested before the
        // value is narrowed to an int.
        QTest::newRow("folds to 1 when cut") << QJsonValue("4294967297") << "x4294967298" << 0 << 1;
        QTest::newRow("huge number") << QJsonValue(1e300) << "x1e300" << 0 << 1;
        QTest::newRow("not a number") << QJsonValue("lots") << "xx" << 0 << 1;
    }
    void storedModifiersReadWithinRange()
    {
        QFETCH(QJsonValue, modifier);
        QFETCH(QString, multiple);
        writeRecord([&](QJsonObject &r) {
            QJsonArray mods = r.value("modValues").toArray();
            // Slot 10 lies within the 14 entries of a first-run list, so an existing value is
            // replaced and the list keeps its length.
            mods[10] = modifier;
            r.insert("modValues", mods);
            QJsonArray multiples = r.value("multipleValues").toArray();
            multiples[10] = multiple;
            r.insert("multipleValues", multiples);
        });
        load();
        QTEST(model.modValueAt(10), "modValue");
        QTEST(model.multipleAt(10), "count");
        // Kept as stored all the same.
        model.saveData();
        // Reading does not change what is held: a stored "20" reads as 0 but is saved as "20"
        // again.
        QCOMPARE(storedRecord().value("modValues").toArray().at(10), modifier);
    }

    // On a full disk the stored record stays as it was and the reason reaches the
    // notice; once there is room again the change is saved.
    void fullDiskKeepsTheRecord()
    {
        load();
        // Saved on the good disk first, so that there is a known record to compare with after the
        // failure.
        model.optionsRollMode = 1;
        model.saveData();
        const QByteArray before = storeBytes();
        QObject shell;
        QStringList told;
        model.setSaveFailureNotice(&shell, [&](const QString &reason) { told << reason; });

        FullDisk disk;
        LocalStore::setDisk(&disk);
        model.optionsRollMode = 2;
        model.saveData();
        LocalStore::setDisk(nullptr);
        QCOMPARE(told, QStringList{"No space left on device"});
        QVERIFY(model.saveFailing());
        // The failed write must leave the old record byte for byte, neither emptied nor cut short.
        QCOMPARE(storeBytes(), before);

        // No further change is made: the roll mode 2 set during the failure is still in the model,
        // and saving again is enough to store it.
        model.saveData();
        QVERIFY(!model.saveFailing());
        QCOMPARE(storedRecord().value("optionsRollMode").toInt(), 2);
    }

    // The largest record the app can write: every text at its bound in the widest
    // characters, every list at its length, and more still pushed into the live lists
    // and properties. What the save writes stays under the store's cap and reads back
    // whole; and the model holds what was written.
    void largestRecordReadsBackWhole()
    {
        load();
        const int entry = GlobalData::maxEntryLength;
        const int line = GlobalData::maxLineLength;
        const int text = GlobalData::maxTextLength;
        CasterList casters;
        FavoriteSpells favourites;
        // Three casters more than there are slots, and texts longer than their bound, so the
        // record reaches its largest size only if the model does the cutting.
        for (int i = 0; i < GlobalData::maxCasterSlots + 3; ++i) {
            auto c = std::make_shared<CasterSettings>();
            // INT_MIN is the int with the longest text, "-2147483648" with 11 characters.
            c->casterLevel = c->luckMod = c->otherMod = c->actionDie = c->spellBurn = INT_MIN;
            c->spells = widest(entry + 9);
            casters << c;
            favourites << std::make_shared<QStringList>(
                QStringList(GlobalData::maxFavoritesPerCaster + 5, widest(entry + 1)));
        }
        model.setCasters(casters);
        model.setFavoriteSpells(favourites);
        CombatantList combatants;
        for (int i = 0; i < GlobalData::maxCombatants; ++i) {
            auto c = std::make_shared<Combatant>();
            c->initMod = INT_MIN;
            c->init = widest(entry);
            c->name = c->hp = c->hpMax = widest(entry + 1);
            combatants << c;
        }
        model.setCombatants(combatants);
        // Goes through the live list and so past anything the setter checks; the save has to bring
        // it back to maxCombatants.
        model.getCombatants() << combatants.first(); // past the length, in place
        model.setParty(QStringList(GlobalData::maxCombatants, widest(entry)));
        model.getParty() << "Hero,1,8,8";
        model.setBatchFaves(QStringList(10, widest(line)));
        model.getBatchFaves()[3] += widest(5000);
        model.setNotes(QStringList(7, widest(text)));
        model.getNotes()[6] += widest(100000); // a long paste into a note
        model.getNotes() << widest(text);
        model.setNotesTitles(QStringList(7, widest(entry + 1)));
        model.setModValues(QVariantList(14, widest(entry + 1)));
        // A number that needs 17 digits, a sign and a three-digit exponent, about the longest text
        // a double can take in JSON.
        model.getModValues()[0] = -1.7976931348623157e308;
        model.setMultipleValues(QStringList(15, widest(entry + 1)));
        model.setPartyData(widest(text + 1));
        model.setEncounterData(widest(text + 1));
        model.setPlayersData(widest(9400000)); // a players file fetched from the web host
        model.activeCampaign = model.activeAdventure = model.optionsUserName = widest(entry + 1);
        model.optionsCasterNames = model.lastBatchLine = widest(line + 1);
        // The stored version will be a text that does not read as a number. By the rule of
        // oldVersions() such a record is kept and not reset, so the load below must not report a
        // first run.
        model.versionNum = widest(entry + 1);
        model.optionsList = model.optionsFade = model.optionsDieColor = model.optionsRollMode = INT_MIN;
        model.optionsInitDie = model.optionsSound = INT_MIN;
        model.optionsScroll = -1.7976931348623157e308;
        model.lastMaxID = -1.7976931348623157e308;
        model.saveData();
        QVERIFY(!model.saveFailing());
        const qint64 size = QFile(storePath()).size();
        // A file above the cap would be set aside at the next start, so the bounds of texts and
        // lists together have to stay under it. Whoever raises one of the bounds in GlobalData
        // finds out here whether the cap still holds.
        QVERIFY2(size <= LocalStore::maxFileSize, qPrintable(QString("%1 bytes").arg(size)));

        // The model keeps exactly what was written.
        QCOMPARE(model.getNotes().size(), 7);
        // The save cuts the live model too, not just a copy on its way to the file, so memory and
        // disk agree after it.
        QCOMPARE(model.getNotes()[6].size(), text);
        QCOMPARE(model.getPlayersData().size(), text);
        QCOMPARE(model.getParty().size(), GlobalData::maxCombatants);
        QCOMPARE(model.getCombatants().size(), GlobalData::maxCombatants);
        QCOMPARE(model.getCasters().size(), GlobalData::maxCasterSlots);
        QCOMPARE(model.getCasters().first()->spells.size(), entry);
        QCOMPARE(model.optionsCasterNames.size(), line);

        QJsonObject written = storedRecord();
        model.resetForTests();
        load();
        QVERIFY(!model.firstTime());
        // An empty notice and no file set aside show that the record was read whole and not
        // repaired on the way.
        QVERIFY(model.unreadRecordNotice().isEmpty());
        QVERIFY(QDir(LocalStore::dataFolder()).entryList({"quelvane.json.unreadable-*"}).isEmpty());
        model.saveData();
        QJsonObject again = storedRecord();
        // Read anew on every load, so not carried over.
        for (const char *key : {"lastBatchLine", "versionNum"}) {
            written.remove(key);
            again.remove(key);
        }
        // Loading and saving again must change nothing: a text cut a little more on every pass
        // would show here.
        QCOMPARE(again, written);
        QCOMPARE(model.getNotes()[6], widest(text));
    }

    // What comes into the model by any road is cut at its bound when it is stored.
    void textsAreBoundedWhenStored_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("bound");
        QTest::newRow("fetched players") << "players" << GlobalData::maxTextLength;
        QTest::newRow("fetched encounters") << "encounters" << GlobalData::maxTextLength;
        QTest::newRow("fetched party") << "party text" << GlobalData::maxTextLength;
        QTest::newRow("note pasted in place") << "note" << GlobalData::maxTextLength;
        QTest::newRow("party line") << "party line" << GlobalData::maxEntryLength;
        QTest::newRow("user name") << "user name" << GlobalData::maxEntryLength;
        QTest::newRow("batch favourite") << "batch favourite" << GlobalData::maxLineLength;
    }
    void textsAreBoundedWhenStored()
    {
        QFETCH(QString, road);
        QFETCH(int, bound);
        load();
        // A character of two units across the bound is not cut in half.
        const QString incoming = QString(bound - 1, 'p') + QString::fromUtf8("\xF0\x9F\x8E\xB2") + QString(1000, 'q');
        // Asks the model afresh on each call, so the same function serves before the reset and
        // after the new load.
        const std::function<QString()> held = [&]() -> QString {
            if (road == "players")
                return model.getPlayersData();
            if (road == "encounters")
                return model.getEncounterData();
            if (road == "party text")
                return model.getPartyData();
            if (road == "note")
                return model.getNotes()[2];
            if (road == "party line")
                return model.getParty().first();
            if (road == "user name")
                return model.optionsUserName;
            // The last road, the batch favourite, is what remains. A new row needs its own branch
            // here and in the chain below, or it would quietly test the batch favourite.
            return model.getBatchFaves()[4];
        };
        if (road == "players")
            model.setPlayersData(incoming);
        else if (road == "encounters")
            model.setEncounterData(incoming);
        else if (road == "party text")
            model.setPartyData(incoming);
        else if (road == "note")
            model.getNotes()[2] = incoming;
        else if (road == "party line")
            model.setParty({incoming});
        else if (road == "user name")
            model.optionsUserName = incoming;
        else
            model.getBatchFaves()[4] = incoming;
        // Several roads write straight into the live lists or fields, where nothing can cut the
        // text on entry. The save is the point at which every road must end up within its bound.
        model.saveData();
        QCOMPARE(held(), QString(bound - 1, 'p'));
        model.resetForTests();
        load();
        QCOMPARE(held(), QString(bound - 1, 'p'));
    }

    // A record that cannot be read whole is told: what could not be read, where the
    // file as it was is kept, and what started afresh. A good record tells nothing.
    void unreadRecordIsTold_data()
    {
        // The told column holds fragments that must appear in the notice. An empty list means that
        // there must be no notice at all.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("told");
        const QByteArray version = running.toUtf8();
        const QStringList afresh{"The app started afresh"};
        QTest::newRow("damaged") << QByteArray("{\"mydata\": {\"casters\": [")
                                 << (QStringList{"it is damaged"} + afresh);
        QTest::newRow("oversized") << ("{\"mydata\": {\"optionsUserName\": \"" +
                                       QByteArray(LocalStore::maxFileSize, 'a') + "\"}}")
                                   << (QStringList{"larger than a record can be"} + afresh);
        QTest::newRow("not settings") << QByteArray("{\"mydata\": [1]}") << (QStringList{"no settings"} + afresh);
        // The titles are given because without them the notes would not count and the 7 would not
        // be what is reported.
        QTest::newRow("notes of the wrong kind")
            << ("{\"mydata\": {\"versionNum\": \"" + version + "\", \"notesTitles\": [\"a\"], \"notes\": 7}}")
            << QStringList{"Some of your settings could not be read: the notes.", "Only these started afresh"};
        // The notice names the party before the sound although the file has them the other way
        // round; it follows the order of the record's keys.
        QTest::newRow("two of the wrong kind")
            << ("{\"mydata\": {\"versionNum\": \"" + version + "\", \"optionsSound\": \"on\", \"party\": 3}}")
            << QStringList{"could not be read: the party and the sound setting.", "Only these started afresh"};
        // Version 1.2 is reset in any case, so nothing is kept and the notice must say that the
        // app started afresh, not that only these did.
        QTest::newRow("wrong kind in an old record")
            << QByteArray("{\"mydata\": {\"versionNum\": \"1.2\", \"party\": 3}}")
            << (QStringList{"it holds the party in a form the app cannot read"} + afresh);
        // The version alone makes a good record: missing keys take their defaults and are not
        // reported.
        QTest::newRow("good") << ("{\"mydata\": {\"versionNum\": \"" + version + "\"}}") << QStringList{};
    }
    void unreadRecordIsTold()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, told);
        QDir().mkpath(LocalStore::dataFolder());
        writeFile(storePath(), content);
        load();
        const QString notice = model.unreadRecordNotice();
        if (told.isEmpty()) {
            QCOMPARE(notice, QString());
            return;
        }
        const QStringList aside = QDir(LocalStore::dataFolder()).entryList({"quelvane.json.unreadable-*"});
        QCOMPARE(aside.size(), 1);
        // The name of the file set aside is known only after the load, so this fragment is added
        // here and not in the table. The folder is written with the platform's own separators, as
        // a user would see it.
        told << QString("kept as \"%1\" in the folder %2")
                    .arg(aside.first(), QDir::toNativeSeparators(LocalStore::dataFolder()));
        for (const QString &part : told)
            QVERIFY2(notice.contains(part), qPrintable(notice));
    }

    // The model member of this class has already called getInstance(), so the one instance exists
    // and a further construction must throw. The first check covers the type of the exception and
    // the second its text.
    void secondConstructionFails()
    {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, GlobalData());
        try {
            GlobalData second;
        } catch (const std::logic_error &e) {
            QCOMPARE(QString(e.what()), QString("Singleton and can only be accessed through GlobalData.getInstance()"));
        }
    }

private:
    // Held by pointer, so that init() can build a new environment for each case and cleanup() can
    // end it at a fixed moment.
    std::unique_ptr<TestEnvironment> env;
};

// Supplies main() with a GUI or core application as the build has it, and runs the slots. The moc
// include after it is needed because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(TestGlobalData)
#include "tst_globaldata.moc"
