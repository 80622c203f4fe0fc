/*
 * Drives the spell screen inside a running app and checks what it shows, logs, shares and stores.
 * init() writes a small spells.xml to a temporary folder and points TableFile at it; a case then
 * edits the stored record if it needs to, calls start(), and acts on the screen through list
 * events, wheel values or mouse events. Dice come from a ScriptedRandom queue, so totals and pages
 * are known beforehand, while BusRecorder keeps the roll and share texts. Record edits have to
 * come before start(), because the screen takes its values from the record then.
 */
#include "classes/lookup/DialogCasterNames.h"
#include "classes/lookup/ScreenSpells.h"
#include "classes/lookup/SpellFailure.h"
#include "classes/lookup/TableFile.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowImage.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowSelector.h"
#include "classes/ui/ComponantThrowText.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/SceneKeys.h"
#include "support/SceneMouse.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

namespace {
// Two wizard spells of level 1 (one whose failure text the app does not know and
// which lacks its tables), one of level 2, a cleric spell, a turning and the root
// tables.
QByteArray spellsFixture()
{
    // The document is left open on purpose of the steps below: prayers go in before the closing
    // spells tag, tables are appended after it, and the return adds the closing root tag. Order
    // matters, because cases name rows by position: Odd Fizz stands before Ash Wind, so they are
    // rows 0 and 1 of code w1.
    QByteArray x = R"(<?xml version="1.0"?>
<xml><spells>
<spell><spellName>Ember Net</spellName><type>wizard</type><level>2</level><general>Threads of fire.</general>
<corruption><description>Soot.</description><diceType>6</diceType>
<result><min>1</min><max>3</max><description>MINOR; corruption</description></result>
<result><min>4</min><max>6</max><description>burnt fingers</description></result></corruption>
<misfire><description>Sparks.</description><diceType>4</diceType>
<result><min>1</min><max>4</max><description>sparks; everywhere</description></result></misfire>
<result><l>1</l><h>1</h><t>The spell misfires and corrupts its caster.</t></result>
<result><l>2</l><h>11</h><t>Lost.</t></result>
<result><l>12</l><h>13</h><t>A net.</t></result>
<result><l>14</l><h>99</h><t>A great net.</t></result></spell>
<spell><spellName>Odd Fizz</spellName><type>wizard</type><level>1</level>
<result><l>1</l><h>1</h><t>Something odd happens.</t></result>
<result><l>2</l><h>99</h><t>Fizz.</t></result></spell>
<spell><spellName>Ash Wind</spellName><type>wizard</type><level>1</level>
<result><l>1</l><h>1</h><t>Lost. The spell misfires.</t></result><result><l>2</l><h>99</h><t>Wind.</t></result></spell>
<spell><spellName>Mend Bone</spellName><type>cleric</type><level>1</level>
<result><l>1</l><h>11</h><t>Failure.</t></result><result><l>12</l><h>99</h><t>Bone knits.</t></result></spell>
<spell><spellName>Turn Unholy</spellName><type>cleric</type><level>*</level>
<result><l>1</l><h>11</h><t>Failure.</t></result><result><l>12</l><h>99</h><t>They flee.</t></result></spell>
</spells>
)";
    // A long list, for flicks.
    for (int i = 1; i <= 30; ++i)
        x.replace("</spells>", "<spell><spellName>Prayer " + QByteArray::number(i) +
                                   "</spellName><type>cleric</type><level>5</level></spell>\n</spells>");
    // A row's text carries its own number, such as "Minor Corruption 8", so the text on a page
    // tells which row was looked up.
    const auto table = [&](const char *title, int rows) {
        x += QByteArray("<table><name>") + title + "</name>";
        for (int v = 1; v <= rows; ++v)
            x += "<result><value>" + QByteArray::number(v) + "</value><description>" + title + " " +
                 QByteArray::number(v) + "</description></result>";
        x += "</table>\n";
    };
    table("Deity Disapproval", 20);
    table("Minor Corruption", 10);
    table("Major Corruption", 10);
    table("Greater Corruption", 10);
    return x + "</xml>\n";
}

} // namespace

// The app, the recorder and the folder are made anew by init() for each case and data row, so
// stored values do not leak from one to the next. Helpers that use QVERIFY return to the calling
// case on failure; the case itself goes on.
class TestSpellScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    std::unique_ptr<BusRecorder> bus;
    std::unique_ptr<QTemporaryDir> files;
    // Texts sent to the roll log since init(), in order. They pile up over a case, so a second
    // check gives a second entry.
    QStringList rollLines() const { return bus->texts("addToRollLog"); }
    QStringList shared() const { return bus->texts("addToShareLog"); }

    GlobalData &model() { return GlobalData::getInstance(); }
    ScreenSpells *tab() { return app->shell->screenSpells(); }

    // The default is a phone-sized layout. The caster name cases pass "desktop" at 1000 by 800,
    // where the shell also has a second spell screen.
    void start(const QString &variant = "kindle", QSize size = {600, 1024})
    {
        app->start(Layout::mobile(size.width(), size.height(), DisplayOrientation::Default, variant), 2000);
    }
    // A stored record as a hand or an old version may have left it.
    void storeRecord(const std::function<void(GlobalData &)> &edit)
    {
        // getData() comes first so that the edit changes one part of the seeded record and the
        // rest is kept. resetForTests() then drops the model in memory, so the start() that
        // follows has to read what was saved.
        model().getData();
        edit(model());
        model().saveData();
        model().resetForTests();
    }
    // Sends the list's value event directly, so the row need not be in view. A plain number makes
    // a spell check on that row, "ir_" with a number opens its information page, and "il_" with a
    // number adds the row's spell to the favourites or takes it out.
    void tapList(ScreenSpells *s, const QString &value)
    {
        QVERIFY(s->list);
        s->list->dispatchEvent(CustomEvent("spellList_valueSet", CustomEvent::payload("spellList", value)));
        app->advance(20);
    }
    // Rows are counted in the list as it stands now, so the code has to be chosen first. A name
    // that is not listed sends -1.
    void tapSpell(ScreenSpells *s, const QString &name) { tapList(s, QString::number(s->spellArray.indexOf(name))); }
    // A wheel brought to rest on a value by the user.
    void turn(ThrowWheel *wheel, int value)
    {
        wheel->setValue(value);
        // The event is named after the wheel's object name and carries the same number as
        // setValue(), so the wheel and its listeners agree on the value.
        wheel->dispatchEvent(
            CustomEvent(wheel->objectName() + "_valueSet", CustomEvent::payload(wheel->objectName(), value)));
        app->advance(20);
    }
    // Unlike turn(), this dispatches no event of its own: setValue() on the code selector is
    // enough for spellArray to follow.
    void chooseCode(ScreenSpells *s, const QString &code)
    {
        s->spellLevels->setValue(code);
        app->advance(20);
    }
    // A dash stands for no open page, so a failed comparison prints a readable value instead of
    // following a null pointer.
    QString heading(ScreenSpells *s)
    {
        return s->resultsScreen && s->resultsScreen->page() ? s->resultsScreen->page()->heading() : "-";
    }
    QString shownText(ScreenSpells *s)
    {
        return s->resultsScreen && s->resultsScreen->page() ? s->resultsScreen->page()->textField()->text() : "-";
    }
    // Counts over all plays recorded so far, so a case where earlier sounds may have played takes
    // the count first and compares the difference.
    int rollSounds() const
    {
        int n = 0;
        for (const auto &p : app->sound->plays)
            n += p.first.endsWith("roll");
        return n;
    }
    QStringList shownNames(ScreenSpells *s) { return s->spellArray; }
    DialogCasterNames *openDialog(ScreenSpells *s)
    {
        DialogCasterNames *found = nullptr;
        // A closing dialog can still be a child of the screen until its deletion is carried out,
        // so it is passed over. With none open the result is null.
        for (QGraphicsItem *item : s->childItems())
            if (auto *d = dynamic_cast<DialogCasterNames *>(item); d && !d->isClosing())
                found = d;
        return found;
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        app->env->seedRecord();
        files = std::make_unique<QTemporaryDir>();
        writeFile(files->filePath("spells.xml"), spellsFixture());
        // The failure texts are the packaged ones, read before setFolder() turns lookups to the
        // temporary folder, which has to hold both files.
        QFile packaged(TableFile::path(SpellFailure::Recognition::fileName()));
        QVERIFY(packaged.open(QIODevice::ReadOnly));
        writeFile(files->filePath(SpellFailure::Recognition::fileName()), packaged.readAll());
        TableFile::setFolder(files->path());
        bus = std::make_unique<BusRecorder>(QStringList{"addToRollLog", "addToShareLog"});
    }
    void cleanup()
    {
        // The recorder goes before the app it listens to, and the folder setting is cleared before
        // the directory is deleted, so TableFile is not left pointing at a folder that is gone.
        bus.reset();
        app->stop();
        TableFile::setFolder(QString());
        files.reset();
        app.reset();
    }

    void firstRun()
    {
        start();
        ScreenSpells *s = tab();
        QCOMPARE(s->caster->value(), 0);
        QCOMPARE(s->casterLevel->value(), 1);
        QCOMPARE(s->luckMod->value(), 0);
        QCOMPARE(s->otherMod->value(), 0);
        // The wheel holds a position, not a number of sides: position 4 rolls 1d20 in the checks
        // below, and position 0 is the d10.
        QCOMPARE(s->actionDie->value(), 4);
        QCOMPARE(s->spellBurn->value(), 0);
        QCOMPARE(s->spellLevels->value(), QString("w1"));
        QCOMPARE(shownNames(s), (QStringList{"Odd Fizz", "Ash Wind"}));
        QVERIFY(s->wheelBlock->isVisible());
        QCOMPARE(model().optionsRollMode, 1);
    }

    void slotsKeepTheirOwnValues()
    {
        start();
        ScreenSpells *s = tab();
        turn(s->casterLevel, 4);
        turn(s->luckMod, -2);
        turn(s->actionDie, 6);
        chooseCode(s, "w2");
        QCOMPARE(shownNames(s), QStringList{"Ember Net"});
        // Slot 3 is untouched, so it shows the first-run values rather than those of slot 0, and
        // the list goes back to w1 although w2 was chosen just before.
        turn(s->caster, 3);
        QCOMPARE(s->activeCaster, 3);
        QCOMPARE(s->casterLevel->value(), 1);
        QCOMPARE(s->actionDie->value(), 4);
        QCOMPARE(s->spellLevels->value(), QString("w1"));
        QCOMPARE(shownNames(s), (QStringList{"Odd Fizz", "Ash Wind"}));
        turn(s->otherMod, 5);
        // Going back must bring all of slot 0's values, and the 5 just given to slot 3 must not
        // follow: otherMod reads 0 here.
        turn(s->caster, 0);
        QCOMPARE(s->casterLevel->value(), 4);
        QCOMPARE(s->luckMod->value(), -2);
        QCOMPARE(s->otherMod->value(), 0);
        QCOMPARE(s->actionDie->value(), 6);
        QCOMPARE(s->spellLevels->value(), QString("w2"));
        QCOMPARE(shownNames(s), QStringList{"Ember Net"});
        // The slots are stored, but the active slot is not.
        model().resetForTests();
        model().getData();
        QCOMPARE(model().casterAt(0)->casterLevel, 4);
        QCOMPARE(model().casterAt(0)->spells, QString("w2"));
        QCOMPARE(model().casterAt(3)->otherMod, 5);
        QCOMPARE(model().getActiveCaster(), 0);
    }

    void storedValuesOffTheWheelsAreHeldWithin()
    {
        // Numbers are held to the nearer end of their wheel: 99 becomes 10, -40 becomes -4, 6
        // becomes 5, -3 becomes 0 and 21 becomes 20. The code has no nearest value, so the unknown
        // "w9" falls back to "w1".
        storeRecord([](GlobalData &m) {
            CasterRef c = m.casterAt(2);
            c->casterLevel = 99;
            c->luckMod = -40;
            c->otherMod = 6;
            c->actionDie = -3;
            c->spellBurn = 21;
            c->spells = "w9";
            m.setActiveCaster(2);
        });
        start();
        ScreenSpells *s = tab();
        QCOMPARE(s->activeCaster, 2);
        QCOMPARE(s->casterLevel->value(), 10);
        QCOMPARE(s->luckMod->value(), -4);
        QCOMPARE(s->otherMod->value(), 5);
        QCOMPARE(s->actionDie->value(), 0);
        QCOMPARE(s->spellBurn->value(), 20);
        QCOMPARE(s->spellLevels->value(), QString("w1"));
        // It rolls the d10 the wheel shows.
        ScriptedRandom rnd;
        rnd.pushRoll(1, 10, 7);
        tapSpell(s, "Ash Wind");
        QCOMPARE(rollLines(), QStringList{"VRT Fan Ash Wind: 1d10+10+5+20=52"});
    }

    void activeSlotOutOfRange()
    {
        // Slots are numbered 0 to 5, so 9 is brought down to the last one.
        storeRecord([](GlobalData &m) { m.setActiveCaster(9); });
        start();
        QCOMPARE(tab()->activeCaster, 5);
        QCOMPARE(tab()->caster->value(), 5);
    }

    void spellCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("spell");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("luck");
        QTest::addColumn<int>("other");
        QTest::addColumn<QList<int>>("faces"); // the action die, then what a failure rolls
        // Runs parallel to faces: entry k is the size of the die that shows face k, so both lists
        // need the same length.
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("share"); // empty: nothing shared
        // 11 on the die, +2 for level and -1 for the other modifier give 12, shown as 11+1. That
        // falls in the 12-13 row, the third of Ember Net, hence page 2 counted from 0. No failure
        // dice follow.
        QTest::newRow("a band") << "w2"
                                << "Ember Net" << 2 << 0 << -1 << QList<int>{11} << QList<int>{20}
                                << "VRT Fan Ember Net: 1d20+2+-1+0=12" << 2
                                << "Ember Net\nRoll: 11+1=12  (12-13) \n\nA net.";
        // A natural 1 counts as 1 whatever the modifiers, so the line prints +3 and still ends in
        // =1. After the d20 come a d6 showing 2, the misfire's d4 showing 3 (row 1-4) and the
        // corruption's d6 showing 2 (row 1-3, MINOR). That last row sends the check on to the
        // Minor Corruption table with a d10. The semicolon in the misfire text is dropped and its
        // first letter raised.
        QTest::newRow("natural 1 of a wizard") << "w2"
                                               << "Ember Net" << 3 << 1 << 0 << QList<int>{1, 2, 3, 2, 9}
                                               << QList<int>{20, 6, 4, 6, 10} << "VRT Fan Ember Net: 1d20+3+0+0=1" << 0
                                               << "Ember Net\nNatural 1... Fumble!\n\nLost spell! Misfire AND "
                                                  "Corruption!\n\nMisfire: Sparks everywhere\n\nCorruption: "
                                                  "(Minor)\nMinor Corruption 8";
        // The d6 is still rolled, but a text that matches no known failure asks for no further
        // dice, and the page shows the notice in place of an outcome.
        QTest::newRow("unknown failure text")
            << "w1"
            << "Odd Fizz" << 1 << 0 << 0 << QList<int>{1, 3} << QList<int>{20, 6} << "VRT Fan Odd Fizz: 1d20+1+0+0=1"
            << 0 << "Odd Fizz\nNatural 1... Fumble!\n\n" + SpellFailure::unrecognisedNotice();
        // 3+1+2 gives 6, inside the failure row 1-11. The face of the d20 sets the number of
        // disapproval dice: a 3 rolls three d4. Luck stays out of the total, as it does for the
        // wizard spells.
        QTest::newRow("cleric failure with the face's dice")
            << "c1"
            << "Mend Bone" << 1 << 1 << 2 << QList<int>{3, 4, 4, 4} << QList<int>{20, 4, 4, 4}
            << "VRT Fan Mend Bone: 1d20+1+2+0=6" << 0
            << "Mend Bone\nRoll: 3+3=6  \n\nFailure.\n\nIf roll is below disapproval range, Diety Disapproval:\n"
               "Deity Disapproval 13";
        // 5 on the die, 5 for level and 4 for luck make 14; the page shows the 9 as one bonus,
        // while the log line prints just the level. The five d4 are rolled although the turning
        // succeeds. A row that ends at 99 is shown as "12+".
        QTest::newRow("turning takes luck")
            << "t/u"
            << "Turn Unholy" << 5 << 4 << 0 << QList<int>{5, 1, 1, 1, 1, 1} << QList<int>{20, 4, 4, 4, 4, 4}
            << "VRT Fan Turn Unholy: 1d20+5+0+0=14" << 1 << "Turn Unholy\nRoll: 5+9=14  (12+) \n\nThey flee.";
    }
    void spellCheck()
    {
        QFETCH(QString, code);
        QFETCH(QString, spell);
        QFETCH(int, level);
        QFETCH(int, luck);
        QFETCH(int, other);
        QFETCH(QList<int>, faces);
        QFETCH(QList<int>, sides);
        // Sharing has to be switched on in the record, or there would be no share text to compare.
        storeRecord([](GlobalData &m) { m.optionsBroadcastSpells = true; });
        start();
        ScreenSpells *s = tab();
        chooseCode(s, code);
        turn(s->casterLevel, level);
        turn(s->luckMod, luck);
        turn(s->otherMod, other);
        // Made after the app has started and the wheels are set, so the queue serves the check
        // alone.
        ScriptedRandom rnd;
        for (int k = 0; k < faces.size(); ++k)
            rnd.pushRoll(1, sides.at(k), faces.at(k));
        const int soundsBefore = rollSounds();
        tapSpell(s, spell);
        app->advance(400);
        // An empty queue proves that the check rolled all the dice listed, not just that the ones
        // it rolled were right.
        QCOMPARE(rnd.remaining(), 0);
        QFETCH(QString, line);
        QCOMPARE(rollLines(), QStringList{line});
        QFETCH(QString, share);
        QCOMPARE(shared(), QStringList{share});
        QVERIFY(s->resultsActive);
        QTEST(s->resultsScreen->resultIndex(), "page");
        // The second line of the shared text is the page heading, trailing space included: "Roll:
        // 11+1=12  (12-13) " for the first data row.
        QCOMPARE(heading(s), share.section('\n', 1, 1));
        QCOMPARE(rollSounds(), soundsBefore + 1);
    }

    void lookupMode()
    {
        storeRecord([](GlobalData &m) {
            m.optionsRollMode = 2;
            m.optionsBroadcastSpells = true;
        });
        start();
        ScreenSpells *s = tab();
        // Stored mode 2 swaps the wheels for the number grid, and starting in it must leave the
        // stored option as it was.
        QCOMPARE(s->rollMode, QString("lookup"));
        QVERIFY(!s->wheelBlock->isVisible());
        QVERIFY(s->lookupGrid()->isVisible());
        QCOMPARE(model().optionsRollMode, 2);
        // Before any number is tapped the value is 0: no row holds it.
        tapSpell(s, "Ash Wind");
        app->advance(400);
        QVERIFY(rollLines().isEmpty() && shared().isEmpty());
        // With no row to show, the pager stands on page 0. The heading there is the row's own,
        // "Natural 1... Fumble!(1) ", unlike the "Result: 1  " of a real 1 below. The sound plays,
        // yet nothing is logged or shared.
        QCOMPARE(s->resultsScreen->resultIndex(), 0);
        QCOMPARE(heading(s), QString("Natural 1... Fumble!(1) "));
        QCOMPARE(rollSounds(), 1);
        // The pager must be closed first: a check made while one is open leaves the old page
        // standing, and the next heading would be compared with the wrong result.
        app->closePager(s);
        // The value 1 is a natural 1 with fresh dice.
        s->lookupGrid()->setValue("1");
        ScriptedRandom rnd;
        rnd.pushRolls(1, 6, {4}); // v, then the misfire's own die (a d0 here: no table)
        tapSpell(s, "Ash Wind");
        QCOMPARE(rnd.remaining(), 0);
        QCOMPARE(heading(s), QString("Result: 1  "));
        QVERIFY(shownText(s).contains("Lost spell and Misfire!"));
        // Ash Wind's failure text calls for a misfire, but the spell has no misfire element, so
        // the page says so instead of showing an outcome.
        QVERIFY(shownText(s).contains("(this spell lists no misfire)"));
        QVERIFY(rollLines().isEmpty() && shared().isEmpty());
    }

    void infoPageIsSilent()
    {
        storeRecord([](GlobalData &m) { m.optionsBroadcastSpells = true; });
        start();
        ScreenSpells *s = tab();
        chooseCode(s, "w2");
        // Row 0 of w2 is Ember Net. The information page is opened without a check, so there is no
        // sound, log line or shared text even with sharing on.
        tapList(s, "ir_0");
        app->advance(400);
        QCOMPARE(heading(s), QString("Ember Net"));
        QVERIFY(shownText(s).contains("Corruption: Soot."));
        QCOMPARE(rollSounds(), 0);
        QVERIFY(rollLines().isEmpty() && shared().isEmpty());
    }

    void aCheckWhileAPagerIsOpen()
    {
        storeRecord([](GlobalData &m) { m.optionsBroadcastSpells = true; });
        start();
        ScreenSpells *s = tab();
        ScriptedRandom rnd;
        rnd.pushRolls(1, 20, {15, 16});
        tapSpell(s, "Ash Wind");
        QPointer<SubDialogResults> first = s->resultsScreen;
        tapSpell(s, "Ash Wind");
        QCOMPARE(rollLines().size(), 2);
        QCOMPARE(shared().size(), 2);
        // The second check is logged and shared but does not replace the page: the heading keeps
        // 15+1=16, where the second roll would read 16+1=17.
        QCOMPARE(s->resultsScreen, first);
        QCOMPARE(heading(s), QString("Roll: 15+1=16  (2+) "));
    }

    void favourites()
    {
        start();
        ScreenSpells *s = tab();
        // Favourites keep the order in which they were tapped, not the file's order, so Ash Wind
        // comes first although it is row 1 of w1.
        tapList(s, "il_1"); // Ash Wind
        tapList(s, "il_0"); // Odd Fizz
        QCOMPARE(*model().favoritesAt(0), (QStringList{"Ash Wind", "Odd Fizz"}));
        chooseCode(s, "**");
        QCOMPARE(shownNames(s), (QStringList{"Ash Wind", "Odd Fizz"}));
        // Another slot has favourites of its own.
        turn(s->caster, 1);
        chooseCode(s, "**");
        QVERIFY(shownNames(s).isEmpty());
        turn(s->caster, 0);
        QCOMPARE(s->spellLevels->value(), QString("**"));

        // Kept across a restart.
        start();
        // The screen is fetched again because the second start() sets up the app anew; the earlier
        // pointer must not be used after it.
        s = tab();
        QCOMPARE(s->spellLevels->value(), QString("**"));
        QCOMPARE(shownNames(s), (QStringList{"Ash Wind", "Odd Fizz"}));
        // Taken out where it stands; the list comes back at the same place.
        const double y = s->list->Y();
        // The list now shows the favourites, so row 0 is Ash Wind and not Odd Fizz. The same tap
        // that added a spell takes it out.
        tapList(s, "il_0");
        QCOMPARE(shownNames(s), QStringList{"Odd Fizz"});
        QCOMPARE(s->list->Y(), y);
        QCOMPARE(*model().favoritesAt(0), QStringList{"Odd Fizz"});
    }

    void aRebuildWaitsForTheFlickToSettle()
    {
        start();
        ScreenSpells *s = tab();
        app->shell->menuClickUpdateScreens(1);
        app->advance(1000);
        chooseCode(s, "c5");
        QCOMPARE(s->spellArray.size(), 30);
        // A QPointer, because the list is replaced later in the case: it turns null if the old
        // list is deleted, and the comparison at the end still holds.
        QPointer<ComponantThrowList> before = s->list;
        const double top = before->scenePos().y();
        QGraphicsScene *scene = before->scene();
        mouse(scene, QEvent::GraphicsSceneMousePress, {300, top + 250});
        // Three moves of 80 pixels, 60 ms apart, take the pointer from 250 to 10 below the list's
        // top. The release comes at that same point, so the list is let go while moving and coasts
        // on.
        for (int i = 1; i <= 3; ++i) {
            app->advance(60);
            mouse(scene, QEvent::GraphicsSceneMouseMove, {300, top + 250 - 80 * i});
        }
        app->advance(60);
        mouse(scene, QEvent::GraphicsSceneMouseRelease, {300, top + 10});
        app->advance(100);
        QVERIFY(before->isThrowing());
        // Row 3 is Prayer 4, since the fixture adds the prayers in rising order. The favourite is
        // stored at once; just the rebuild of the list is put off.
        tapList(s, "il_3");
        QCOMPARE(*model().favoritesAt(0), QStringList{"Prayer 4"});
        app->advance(200);
        QCOMPARE(s->list, before); // still coasting: not replaced under the finger
        // Long enough for the list to come to rest, after which a new one takes its place. Code c5
        // does not depend on favourites, so all 30 rows remain.
        app->advance(12000);
        QVERIFY(s->list && s->list != before);
        QCOMPARE(s->spellArray.size(), 30);
    }

    void aFavouriteNoLongerInTheFile()
    {
        // The name is put straight into the stored favourites, as if its spell had since been
        // taken out of the file.
        storeRecord([](GlobalData &m) {
            m.favoritesAt(0)->append("Lost Lore");
            m.casterAt(0)->spells = "**";
        });
        start();
        ScreenSpells *s = tab();
        QCOMPARE(shownNames(s), QStringList{"Lost Lore"});
        ScriptedRandom rnd;
        rnd.pushRoll(1, 20, 12);
        // The check needs no spell data to roll and log: 12+1 for level gives 13. The missing
        // spell shows up in the page text alone, and the information page opened afterwards bears
        // the same heading.
        tapSpell(s, "Lost Lore");
        QCOMPARE(rollLines(), QStringList{"VRT Fan Lost Lore: 1d20+1+0+0=13"});
        QVERIFY(s->resultsActive);
        QCOMPARE(heading(s), QString("Lost Lore"));
        QVERIFY(shownText(s).contains("no longer in the spell list"));
        app->closePager(s);
        tapList(s, "ir_0");
        QCOMPARE(heading(s), QString("Lost Lore"));
    }

    void anUnreadableFileShowsNothing()
    {
        start();
        ScreenSpells *s = tab();
        // The file is cut to its first 300 bytes after the list was built, so the tap meets a
        // document that does not parse. No page opens and nothing is logged, but the names already
        // listed stay.
        writeFile(files->filePath("spells.xml"), spellsFixture().left(300));
        tapSpell(s, "Ash Wind");
        QVERIFY(!s->resultsActive);
        QVERIFY(rollLines().isEmpty());
        QCOMPARE(shownNames(s), (QStringList{"Odd Fizz", "Ash Wind"}));
    }

    // A refused "," is explained under the field it was typed into, in text large
    // enough to read at a glance, clear of the next field.
    void refusalIsExplainedUnderItsField_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("first") << 0;
        QTest::newRow("third") << 2;
        QTest::newRow("last") << 5;
    }
    void refusalIsExplainedUnderItsField()
    {
        QFETCH(int, slot);
        start("desktop", {1000, 800});
        emit tab()->mc_casterNames->clicked();
        app->advance(600);
        DialogCasterNames *dialog = openDialog(tab());
        QVERIFY(dialog);
        TextField *field = dialog->nameField(slot);
        // typeInto() sends its keys to the scene, so the field has to hold the focus before the
        // comma is typed.
        field->setFocus();
        typeInto(field->scene(), ",");
        auto *hint = qobject_cast<TextField *>(dialog->screenCasterNames->findByName("casterNamesHint"));
        QVERIFY(hint);
        QCOMPARE(hint->alpha(), 1.0);
        const QRectF below = hint->sceneBoundingRect();
        const QRectF typedIn = field->sceneBoundingRect();
        // The hint may start from 1 unit above the field's lower edge, which allows for rounding,
        // to 10 below it.
        QVERIFY2(below.top() >= typedIn.bottom() - 1 && below.top() <= typedIn.bottom() + 10,
                 qPrintable(QStringLiteral("hint at %1, field ends at %2").arg(below.top()).arg(typedIn.bottom())));
        QVERIFY(std::abs(below.left() - typedIn.left()) < 1);
        // Slot 5 is the last and has no field after it, so there is nothing to keep clear of.
        if (slot + 1 < GlobalData::casterSlots)
            QVERIFY(below.bottom() <= dialog->nameField(slot + 1)->sceneBoundingRect().top());
        // Its letters on the display: the text's size at the panel's scale.
        const double onDisplay = hint->font().pixelSize() * hint->sceneTransform().m22();
        QVERIFY2(onDisplay >= 15, qPrintable(QString::number(onDisplay)));
    }

    void casterNames()
    {
        start("desktop", {1000, 800});
        ScreenSpells *left = tab();
        ScreenSpells *right = app->shell->screenSpells2();
        QVERIFY(right);
        emit right->mc_casterNames->clicked();
        app->advance(600);
        // A QPointer, so that the checks after closing can tell that the dialog was deleted.
        QPointer<DialogCasterNames> dialog = openDialog(right);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameField(0)->text(), QString("Caster 1"));
        QCOMPARE(dialog->nameField(5)->text(), QString("Caster 6"));
        // A "," is refused as it is typed: it would split the name in two slots.
        TextField *first = dialog->nameField(0);
        first->setText(QString());
        first->setFocus();
        auto *hint = qobject_cast<TextField *>(dialog->screenCasterNames->findByName("casterNamesHint"));
        QVERIFY(hint);
        QCOMPARE(hint->alpha(), 0.0);
        // Only the comma is refused; the letters and spaces around it are kept, which leaves "Mira
        // the Red".
        typeInto(first->scene(), "Mira, the Red");
        QCOMPARE(first->text(), QString("Mira the Red"));
        QCOMPARE(hint->alpha(), 1.0); // and says why
        QCOMPARE(hint->text(), QString("\",\" cannot be part of a caster name"));
        dialog->nameField(2)->setText(QString());
        dialog->modOK();
        app->advance(1000);
        // advance() need not carry out deferred deletions, so they are sent by hand before the
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        // The emptied third name is kept as nothing between two commas. Without that place, Caster
        // 4 and those after it would move down a slot.
        QCOMPARE(model().optionsCasterNames, QString("Mira the Red,Caster 2,,Caster 4,Caster 5,Caster 6"));
        // The model is dropped and read again, which shows that the names reached the stored
        // record and not just memory.
        model().resetForTests();
        model().getData();
        QCOMPARE(model().optionsCasterNames, QString("Mira the Red,Caster 2,,Caster 4,Caster 5,Caster 6"));
        // Both views show the new names; the wheel still changes the slot.
        for (ScreenSpells *s : {left, right}) {
            auto *caption = s->caster->strip()->findByName("caption");
            QVERIFY(caption);
            QCOMPARE(static_cast<Sprite *>(caption)->child<TextField>("value")->text(), QString("Mira the Red"));
            turn(s->caster, 4);
            QCOMPARE(s->activeCaster, 4);
        }
        // An emptied name leaves the field as the panel draws it.
        emit left->mc_casterNames->clicked();
        app->advance(600);
        dialog = openDialog(left);
        QVERIFY(dialog);
        // The field shows "Caster 3" although the stored name is empty, so its text alone does not
        // tell what is stored.
        QCOMPARE(dialog->nameField(2)->text(), QString("Caster 3"));
        // Cancel stores nothing.
        dialog->nameField(1)->setText("Ghost");
        dialog->modCancel();
        app->advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        // Neither "Ghost" nor the "Caster 3" shown in the empty slot's field may reach the record.
        QCOMPARE(model().optionsCasterNames, QString("Mira the Red,Caster 2,,Caster 4,Caster 5,Caster 6"));
    }

    void namesOfAStoredText()
    {
        // The result has six entries whatever the text holds: a short list is filled up with empty
        // names and a seventh name is dropped, so a slot number can index it directly.
        QCOMPARE(DialogCasterNames::namesOf("a,b"), (QStringList{"a", "b", "", "", "", ""}));
        QCOMPARE(DialogCasterNames::namesOf("a,b,c,d,e,f,g"), (QStringList{"a", "b", "c", "d", "e", "f"}));
    }
};

QTEST_MAIN(TestSpellScreen)
#include "tst_spellscreen.moc"
