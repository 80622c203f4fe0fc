/*
 * Drives the battle panel of the dice screen with taps, keys, wheel turns and drags, and checks
 * the fight that results in the panel's list, in the drawn rows and in the stored record. A test
 * first calls start(), then fills the shared GlobalData, then opens the panel with openBattle(),
 * because the panel takes up the model's fight as it opens. Dialogs slide in and out on the
 * fixture's clock, so the helpers advance it before they hand out a pointer, and tests advance it
 * again to let a closing dialog go. Where initiative is rolled, ScriptedRandom supplies the dice,
 * which makes the order of the fighters predictable.
 */
#include "classes/dice/DialogAddFighter.h"
#include "classes/dice/DialogCampaign.h"
#include "classes/dice/DialogFighterStats.h"
#include "classes/dice/DialogParty.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/dice/WebHost.h"
#include "classes/main/Main.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/ThrowScroller.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/AppFixture.h"
#include "support/Combatants.h"
#include "support/SceneKeys.h"
#include "support/ScriptedRandom.h"

#include <QGraphicsSceneWheelEvent>

#include <QtTest>

namespace {

// Keeps the order of the list, so comparing the result with a fixed list checks the initiative
// order as well as who is in the fight.
QStringList names(const CombatantList &list)
{
    QStringList out;
    for (const CombatantRef &c : list)
        out << c->name;
    return out;
}

// A null panel, an unknown name and an item that is not a TextField all give "<missing>", so a
// comparison fails with a readable value and no null pointer is followed.
QString text(Sprite *panel, const QString &name)
{
    auto *field = panel ? qobject_cast<TextField *>(panel->findByName(name)) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

// Counts from 1: numbered("Orc %1,1,6", 2) gives "Orc 1,1,6" and "Orc 2,1,6". The pattern needs a
// %1 for arg() to fill.
QStringList numbered(const QString &pattern, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << pattern.arg(i);
    return lines;
}

// The part of the stage that shows the view a dialog was opened from.
QRectF viewOf(const Screen *screen, bool second)
{
    // The first view begins one bar's width from the left edge of the stage. The second is
    // measured back from the right edge, less its own width and one bar.
    const double left =
        second ? screen->totalStageWidth - screen->currentStageWidth - screen->barWidth : screen->barWidth;
    return QRectF(left, 0, screen->currentStageWidth, screen->currentStageHeight);
}

void wheel(QGraphicsScene *scene, QPointF at, int delta)
{
    QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
    e.setScenePos(at);
    e.setDelta(delta);
    e.setOrientation(Qt::Vertical);
    // sendEvent() delivers before it returns and takes no ownership, so the event can live on the
    // stack and the caller can check the effect on the next line.
    QCoreApplication::sendEvent(scene, &e);
}

// Sends a full press and release to the scene, which passes them to its focus item. The target
// must therefore have the focus already.
void key(QGraphicsScene *scene, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QCoreApplication::sendEvent(scene, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers);
    QCoreApplication::sendEvent(scene, &release);
}

} // namespace

// The tests are private slots, which QtTest finds through the meta-object. A slot whose name ends
// in _data fills the table for the slot without that ending, and the test then runs once for each
// row.
class TestBattlePanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    // Both views work on this one instance, so a value set here reaches whichever panel is opened
    // next.
    GlobalData &model() { return GlobalData::getInstance(); }

    void start(bool dual = false)
    {
        // The record is seeded before the application starts, so it is in place when the start
        // looks for it. What a test needs beyond it is set on the model after start().
        app->env->seedRecord();
        app->start(dual ? Layout::desktop() : Layout::portrait(), 2000);
        // Keys reach the scene as on a shown, active window.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(app->shell->stage(), &activate);
    }

    // The dice screen's "battle" item, and the panel it made once it has slid in.
    SubDialogBattle *openBattle(bool second = false)
    {
        ScreenDice *screen = second ? app->shell->screenDice2() : app->shell->screenDice();
        screen->updateSubMenu(3);
        // Lets the slide-in finish, so that later taps meet the panel at its resting place. If the
        // current panel is not a SubDialogBattle, the cast gives null and the caller has to check.
        app->advance(1000);
        return qobject_cast<SubDialogBattle *>(screen->battlePanel.data());
    }

    // A failed QVERIFY returns only from the function it stands in. The test is marked as failed,
    // but the caller carries on after this helper.
    void tapButton(Sprite *panel, const QString &name)
    {
        QVERIFY(panel);
        app->tap(panel->findByName(name));
    }
    // Rows are named by their index in the shown order, from "0", so row 1 is the fighter with the
    // second highest initiative and not the second one passed to setCombatants().
    void tapRow(SubDialogBattle *battle, int row)
    {
        QVERIFY(battle->battleList);
        app->tap(battle->battleList->findByName(QString::number(row)));
    }

    // The foes or party dialog, opened by its button and slid in.
    BattleDialog *openEntry(SubDialogBattle *battle, bool party)
    {
        tapButton(battle->mc_buttons, party ? "btn_battle_party" : "btn_battle_add");
        return openedDialog<BattleDialog>(battle);
    }
    // qobject_cast of a null pointer is null, so a null dialog, like one of another class, falls
    // through both tests and gives null.
    static TextField *boxOf(BattleDialog *dialog)
    {
        if (auto *party = qobject_cast<DialogParty *>(dialog))
            return party->addParty_list;
        if (auto *foes = qobject_cast<DialogAddFighter *>(dialog))
            return foes->addFighter_list;
        return nullptr;
    }

    // Gives null when no dialog is open and also when the open one is not a D, so one QVERIFY on
    // the result checks both. The clock moves before the pointer is read, so call this after the
    // tap that opens the dialog, not before it.
    template <class D>
    D *openedDialog(SubDialogBattle *battle)
    {
        app->advance(1000);
        return qobject_cast<D *>(battle->dialog.data());
    }

    // The model as a restart would read it back.
    CombatantList storedCombatants()
    {
        // The reset drops what the model holds in memory, so only what was saved comes back.
        // Callers make their other checks of the model first, since unsaved changes are gone after
        // this call.
        model().resetForTests();
        model().getData();
        return model().getCombatants();
    }

private slots:
    // QtTest calls this before each test and each row of its table, so no row inherits the
    // application of the one before.
    void init()
    {
        app = std::make_unique<AppFixture>();
        // No web host: every fetch fails at once and the stored texts serve.
        WebHost::setBase(QString());
    }
    // Runs after a failed test too. Discarded objects are deleted while the fixture still exists,
    // and the fixture itself goes last.
    void cleanup()
    {
        app->stop();
        deleteDiscarded();
        app.reset();
    }

    void opensInEitherViewAndGoes_data()
    {
        QTest::addColumn<bool>("second");
        QTest::newRow("first view") << false;
        QTest::newRow("second view") << true;
    }
    void opensInEitherViewAndGoes()
    {
        QFETCH(bool, second);
        start(true);
        model().setCombatants({combatant("Imp", 0, "3", "4", "4"), combatant("Ogre", 1, "17", "20", "20")});
        // A QPointer turns null when its object is deleted, which the last check of this test
        // relies on. A raw pointer would dangle there.
        QPointer<SubDialogBattle> battle = openBattle(second);
        QVERIFY(battle);
        QCOMPARE(battle->secondScreen, second);
        // Initiative 17 comes before 3, although the Imp was passed in first.
        QCOMPARE(names(battle->_combatants), QStringList({"Ogre", "Imp"}));
        for (const auto &[button, label] : {std::pair{"btn_battle_add", "foes"},
                                            {"btn_campaign", "campaign"},
                                            {"btn_battle_party", "party"},
                                            {"btn_battle_clear", "refresh"}})
            QCOMPARE(text(qobject_cast<Sprite *>(battle->mc_buttons->findByName(button)), "value"), QString(label));
        // Under "Published" the campaign button goes.
        app->advance(1000);
        QVERIFY(!battle->btnCampaign->isVisible());

        ScreenDice *screen = second ? app->shell->screenDice2() : app->shell->screenDice();
        // Choosing another item of the submenu sends the panel away. It is marked as closing at
        // once but exists until it has slid out and the discarded objects are deleted, hence the
        // two steps before the last check.
        screen->updateSubMenu(2);
        QVERIFY(battle->isClosing());
        app->advance(1000);
        deleteDiscarded();
        QVERIFY(!battle);
    }

    void listShowsOrderBadgesAndDownRows()
    {
        start();
        model().setCombatants({combatant("Statue", -99, -99, "30", "30"), combatant("Rat", 0, "12", "0", "3"),
                               combatant("Hero", 2, "15", "9", "10"), combatant("Odd", 0, "soon", "5", "5")});
        SubDialogBattle *battle = openBattle();
        // Sorted by initiative, highest first: 15, 12, -99. "soon" is not a number and comes after
        // even -99.
        QCOMPARE(names(battle->_combatants), QStringList({"Hero", "Rat", "Statue", "Odd"}));
        ComponantThrowList *list = battle->battleList;
        auto *rat = qobject_cast<Sprite *>(list->findByName("1"));
        QCOMPARE(text(rat, "list_value_left"), QString("12"));
        // At 0 hit points the name is drawn in this grey. A fighter who is up gets 0xFFCC00, as
        // longHitPointsFitFieldAndBadge() checks.
        QCOMPARE(qobject_cast<TextField *>(rat->findByName("list_text"))->color(), QColor(QRgb(0x777777)));
        QCOMPARE(text(qobject_cast<Sprite *>(list->findByName("2")), "list_value_left"), QString("-99"));
        // The hit-point badge lies inside the list's window.
        auto *badge = qobject_cast<TextField *>(rat->findByName("list_value_right"));
        QCOMPARE(badge->text(), QString("0"));
        // Only the right edge matters here, so the strip's height of 10 is arbitrary. The half
        // unit of slack below absorbs rounding in the mapping to the scene.
        const QRectF window = list->mapRectToScene(QRectF(0, 150, 570, 10));
        QVERIFY2(
            badge->sceneBoundingRect().right() <= window.right() + 0.5,
            qPrintable(QString::number(badge->sceneBoundingRect().right()) + " > " + QString::number(window.right())));
    }

    void longFightRowsComeAsTheyScrollIntoReach()
    {
        start();
        CombatantList many;
        // Initiative falls from 1000 for F0 to 801 for F199, so the sorted order equals the order
        // of creation and row 199 must be F199.
        for (int i = 0; i < 200; ++i)
            many << combatant(QStringLiteral("F%1").arg(i), 0, QString::number(1000 - i), "5", "5");
        model().setCombatants(many);
        SubDialogBattle *battle = openBattle();
        ThrowScroller *scroller = nullptr;
        for (QGraphicsItem *item : battle->battleList->childItems())
            if (auto *found = qobject_cast<ThrowScroller *>(item->toGraphicsObject()))
                scroller = found;
        QVERIFY(scroller);
        // Moves the strip so that the last 300 units of its content start at the top of the
        // window. Row 199 can be tapped only if the list has made it by then.
        scroller->strip()->setY(scroller->top() - scroller->contentHeight() + 300);
        tapRow(battle, 199);
        auto *stats = openedDialog<DialogFighterStats>(battle);
        QVERIFY(stats);
        QCOMPARE(text(stats->panel(), "fighterName"), QString("F199"));
    }

    void refreshAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("fight");
        // The rolls 4 and 9 go to the party in its own order: Hero gets 4 + 1 = 5 and Wizard 9 + 2
        // = 11, so Wizard leads. The Goblin is not in the party and goes.
        QTest::newRow("refresh") << "btn_OK" << QStringList{"Wizard", "Hero"};
        QTest::newRow("cancel") << "btn_cancel" << QStringList{"Goblin"};
    }
    void refreshAsksFirst()
    {
        QFETCH(QString, answer);
        start();
        model().setCombatants({combatant("Goblin", 0, "5", "3", "3")});
        model().setParty({"Hero,1,8", "Wizard,2,5,6"});
        // On "cancel" the stored fight is compared too, so the Goblin has to be in the record
        // before the panel opens.
        model().saveData();
        SubDialogBattle *battle = openBattle();
        tapButton(battle->mc_buttons, "btn_battle_clear");
        auto *confirm = openedDialog<DialogConfirm>(battle);
        QVERIFY(confirm);
        QCOMPARE(text(confirm->panel(), "confirmQuestion"), SubDialogBattle::refreshQuestion);
        ScriptedRandom rnd;
        rnd.pushRolls(1, 20, {4, 9});
        tapButton(confirm->panel(), answer);
        // QTEST compares with the named column of the current row. The panel's list is checked
        // first, then the record read back from storage.
        QTEST(names(battle->_combatants), "fight");
        QTEST(names(storedCombatants()), "fight");
    }

    void foesAreTypedOrTakenFromAnEncounter()
    {
        start();
        model().setCombatants({combatant("Hero", 1, "11", "8", "8")});
        model().setEncounterData("#Crypt\nRat,0,2,2,2\n\n#Gate\nTroll,3,30\n");
        SubDialogBattle *battle = openBattle();
        // The titles are the lines that start with "#", without that sign and in the order of the
        // text.
        QCOMPARE(battle->_encounterArray, QStringList({"Crypt", "Gate"}));

        // "add" while the box still shows its hint adds nothing.
        tapButton(battle->mc_buttons, "btn_battle_add");
        auto *foes = openedDialog<DialogAddFighter>(battle);
        QVERIFY(foes);
        QCOMPARE(text(foes->panel(), "listTitle"),
                 QString("Or tap an encounter entered in the campaign dialog or online"));
        QVERIFY(!foes->addFighter_list->text().isEmpty());
        tapButton(foes->panel(), "btn_add");
        QCOMPARE(names(battle->_combatants), QStringList({"Hero"}));
        // The dialog and its panel go once the panel has slid out.
        QPointer<Sprite> panel = foes->panel();
        // The tap on "add" closes the dialog even though it added nobody, so the panel is free for
        // the next one.
        app->advance(1000);
        deleteDiscarded();
        QVERIFY(!battle->dialog);
        QVERIFY(!panel);

        // Typed lines; a second tap while the dialog leaves raises nothing.
        tapButton(battle->mc_buttons, "btn_battle_add");
        foes = openedDialog<DialogAddFighter>(battle);
        foes->clearHint();
        QVERIFY(foes->addFighter_list->text().isEmpty());
        // Only two of the four lines are foes: "not a foe" has no numbers, and "12,1,1" has a
        // number where the name belongs. The box separates its lines with a carriage return.
        foes->addFighter_list->setText("Imp,2,3\rnot a foe\r12,1,1\rWolf,-99,6");
        ScriptedRandom rnd;
        // One roll is enough: Imp gets 20 + 2 = 22, ahead of Hero's 11, while Wolf's -99 is taken
        // as its initiative without a roll. Were the second tap to count, a second Imp would show
        // in the list.
        rnd.pushRoll(1, 20, 20);
        tapButton(foes->panel(), "btn_add");
        tapButton(foes->panel(), "btn_add");
        QCOMPARE(names(battle->_combatants), QStringList({"Imp", "Hero", "Wolf"}));
        QCOMPARE(rnd.remaining(), 0);
        // The panel holds one dialog at a time, so this one has to be gone before the next button
        // is tapped.
        app->advance(1000);

        // An encounter's title; a title that is not in the stored text takes
        // nothing.
        tapButton(battle->mc_buttons, "btn_battle_add");
        foes = openedDialog<DialogAddFighter>(battle);
        foes->encounterClick("Keep");
        QVERIFY(!foes->isClosing());
        // A single roll serves both rats of "Rat,0,2,2,2", whose last field is the number of foes.
        // They get 1 + 0 = 1 and land between Hero's 11 and Wolf's -99, numbered because there is
        // more than one.
        rnd.pushRoll(1, 20, 1);
        auto *row = foes->encounterList->findByName("0");
        app->tap(row);
        QCOMPARE(names(battle->_combatants), QStringList({"Imp", "Hero", "Rat 1", "Rat 2", "Wolf"}));
        QCOMPARE(names(storedCombatants()), names(battle->_combatants));
    }

    void partyIsEditedOrTakenFromAParty()
    {
        start();
        model().setCombatants({combatant("Goblin", 0, "5", "3", "3")});
        model().setParty({"Hero,1,8,8", "Thief,2,6"});
        model().setPartyData("#Band\r\nAnna,1,7\r\n  \r\n\r\n#Solo\r\nBo,0,5\r\n");
        SubDialogBattle *battle = openBattle();
        QCOMPARE(battle->_partyArray, QStringList({"Band", "Solo"}));

        tapButton(battle->mc_buttons, "btn_battle_party");
        auto *party = openedDialog<DialogParty>(battle);
        QVERIFY(party);
        // The box opens with the stored party, one member to a line, with carriage returns between
        // the lines.
        QCOMPARE(party->addParty_list->text(), QString("Hero,1,8,8\rThief,2,6"));
        party->addParty_list->setText("Hero,1,8,8\r\rMage,0,4\r");
        ScriptedRandom rnd;
        // Hero gets 3 + 1 = 4 and Mage 10 + 0 = 10, so Mage leads. The new party replaces the
        // whole fight, and the Goblin is gone.
        rnd.pushRolls(1, 20, {3, 10});
        tapButton(party->panel(), "btn_add");
        QCOMPARE(model().getParty(), QStringList({"Hero,1,8,8", "Mage,0,4"}));
        QCOMPARE(names(battle->_combatants), QStringList({"Mage", "Hero"}));
        app->advance(1000);

        // A party by its title: blank lines kept, empty ones dropped, the line ends
        // mended.
        tapButton(battle->mc_buttons, "btn_battle_party");
        party = openedDialog<DialogParty>(battle);
        // Anna gets 6 + 1 = 7. The line of two spaces counts as a member without a bonus and gets
        // 2, so a line is dropped only if it is empty, not if it is blank.
        rnd.pushRolls(1, 20, {6, 2});
        party->partyClick(0);
        QCOMPARE(model().getParty(), QStringList({"Anna,1,7", "  "}));
        QCOMPARE(names(battle->_combatants), QStringList({"Anna", "  "}));
        QCOMPARE(names(storedCombatants()), QStringList({"Anna", "  "}));
    }

    void fighterDialog_data()
    {
        QTest::addColumn<QStringList>("keys");  // keypad amounts, or "zero", "max", "+1", "-1"
        QTest::addColumn<QString>("finish");    // "btn_OK", "btn_remove" or "btn_quit"
        QTest::addColumn<QStringList>("fight"); // name:hp:init, by initiative
        QTest::addColumn<QStringList>("party");
        // The party as it was set. Removing a fighter or cancelling must not write to it, while OK
        // writes the new hit points in front of the maximum: "Hero,-2,10" becomes "Hero,-2,7,10"
        // after 3 damage.
        const QStringList untouched{"Hero,-2,10", "Ogre,0,20,20"};
        QTest::newRow("damage") << QStringList{"-3"} << "btn_OK" << QStringList{"Ogre:20:14", "Hero:7:9", "Imp:4:-99"}
                                << QStringList{"Hero,-2,7,10", "Ogre,0,20,20"};
        // 10 - 30 = -20 is kept and not raised to 0. At 0 or below the initiative drops to the
        // bonus, here from 9 to -2, which still ranks above the Imp's -99.
        QTest::newRow("down: negative bonus")
            << QStringList{"-30"} << "btn_OK" << QStringList{"Ogre:20:14", "Hero:-20:-2", "Imp:4:-99"}
            << QStringList{"Hero,-2,-20,10", "Ogre,0,20,20"};
        // Two taps of -5 bring Hero to 0, but "max" sets 10 again before OK. Being down is judged
        // by the final value, so the initiative stays and rises by the two plus taps from 9 to 11.
        QTest::newRow("taps add up, max restores")
            << QStringList{"-5", "-5", "max", "+1", "+1"} << "btn_OK"
            << QStringList{"Ogre:20:14", "Hero:10:11", "Imp:4:-99"} << QStringList{"Hero,-2,10,10", "Ogre,0,20,20"};
        QTest::newRow("zero") << QStringList{"zero"} << "btn_OK" << QStringList{"Ogre:20:14", "Hero:0:-2", "Imp:4:-99"}
                              << QStringList{"Hero,-2,0,10", "Ogre,0,20,20"};
        QTest::newRow("remove") << QStringList{"-3"} << "btn_remove" << QStringList{"Ogre:20:14", "Imp:4:-99"}
                                << untouched;
        QTest::newRow("cancel") << QStringList{"-30", "-1"} << "btn_quit"
                                << QStringList{"Ogre:20:14", "Hero:10:9", "Imp:4:-99"} << untouched;
    }
    void fighterDialog()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, finish);
        start();
        // Hero's maximum is left empty, so the dialog has to take the current 10 as the maximum.
        // The "max (10)" label below checks that.
        model().setCombatants({combatant("Ogre", 0, "14", "20", "20"), combatant("Hero", -2, "9", "10", ""),
                               combatant("Imp", -99, -99, "4", "4")});
        model().setParty({"Hero,-2,10", "Ogre,0,20,20"});
        model().saveData();
        SubDialogBattle *battle = openBattle();
        tapRow(battle, 1);
        auto *stats = openedDialog<DialogFighterStats>(battle);
        QVERIFY(stats);
        QCOMPARE(text(stats->panel(), "fighterName"), QString("Hero"));
        QCOMPARE(text(stats->panel(), "titleInit"), QString("Init (-2)"));
        QCOMPARE(text(qobject_cast<Sprite *>(stats->panel()->findByName("btn_hpMax")), "value"), QString("max (10)"));
        QCOMPARE(stats->hpButtons->buttons().size(), 54);
        // Keys in this map go to the dialog's own buttons, others to the keypad for hit points.
        // "+1" and "-1" therefore change the initiative and cannot stand for one hit point in the
        // table.
        const QHash<QString, QString> named{
            {"zero", "btn_hpMin"}, {"max", "btn_hpMax"}, {"+1", "btn_initPlus"}, {"-1", "btn_initMinus"}};
        for (const QString &key : keys)
            app->tap(named.contains(key) ? stats->panel()->findByName(named.value(key))
                                         : stats->hpButtons->button(key));
        tapButton(stats->panel(), finish);

        QStringList fight;
        for (const CombatantRef &c : battle->_combatants)
            fight << c->name + ':' + c->hp + ':' + c->init.toString();
        QTEST(fight, "fight");
        QTEST(model().getParty(), "party");
        // Only the size is compared with the record: two fighters after "remove", three otherwise.
        QCOMPARE(storedCombatants().size(), fight.size());
    }

    void fighterOnAStrayRowOpensNothing()
    {
        start();
        model().setCombatants({combatant("Ogre", 0, "14", "20", "20")});
        SubDialogBattle *battle = openBattle();
        // The fight has one row, so index 5 lies past its end. The call has to leave without
        // reading the list and without opening a dialog.
        battle->showFighter(5);
        QVERIFY(!battle->dialog);
    }

    void campaignButtonOpensTheCampaignDialog_data()
    {
        QTest::addColumn<bool>("second");
        QTest::newRow("first view") << false;
        QTest::newRow("second view") << true;
    }
    void campaignButtonOpensTheCampaignDialog()
    {
        QFETCH(bool, second);
        start(true);
        // A campaign with a name of its own keeps the button visible. Under "Published" it would
        // be hidden and could not be tapped.
        model().setCampaign("Ravens");
        QPointer<SubDialogBattle> battle = openBattle(second);
        QVERIFY(battle);
        QVERIFY(battle->btnCampaign->isVisible());
        tapButton(battle->mc_buttons, "btn_campaign");
        QPointer<DialogCampaign> campaign = openedDialog<DialogCampaign>(battle);
        QVERIFY(campaign);
        tapButton(battle->mc_buttons, "btn_battle_add"); // nothing else opens meanwhile
        QCOMPARE(battle->dialog.data(), campaign.data());

        // Its closing has the panel read the titles of the texts the dialog stored.
        model().setEncounterData("#Crypt\nGhoul,1,9\n\n#Bridge\nTroll,0,30\n");
        campaign->addCampaignClose();
        // Checked before the clock moves, so the titles must be read again during the close call
        // itself and not once the dialog has slid out.
        QCOMPARE(battle->_encounterArray, QStringList({"Crypt", "Bridge"}));
        app->advance(3000);
        deleteDiscarded();
        QVERIFY(!campaign);
    }

    // However long the text in the foes or party box, the dialog shows its title, box and
    // buttons in its view, the text stays in its box, and the box scrolls.
    void longTextsStayInTheirBox_data()
    {
        QTest::addColumn<bool>("party");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("second");
        QTest::newRow("party of 40") << true << 40 << false;
        QTest::newRow("party of 1000, second view") << true << 1000 << true;
        QTest::newRow("40 foes pasted, second view") << false << 40 << true;
        QTest::newRow("1000 foes pasted") << false << 1000 << false;
    }
    void longTextsStayInTheirBox()
    {
        QFETCH(bool, party);
        QFETCH(int, lines);
        QFETCH(bool, second);
        start(true);
        // This local hides the helper text() for the rest of the function, so fields are read
        // through their own members here.
        const QStringList text = numbered(party ? "Member %1,2,10,10" : "Orc %1,1,6", lines);
        // The party box is filled from the model as the dialog opens, so the long party has to be
        // set first. The foes box opens with a hint, and its text goes in afterwards.
        if (party)
            model().setParty(text);
        SubDialogBattle *battle = openBattle(second);
        BattleDialog *dialog = openEntry(battle, party);
        QVERIFY(dialog);
        TextField *box = boxOf(dialog);
        if (!party) {
            qobject_cast<DialogAddFighter *>(dialog)->clearHint();
            box->setText(text.join('\r'));
            app->advance(1000);
        }
        const QString prefix = party ? "addParty" : "addFighter";
        const QRectF view = viewOf(dialog, second);
        for (const QString &name : {prefix + "_name", prefix + "_list", QString("btn_add"), QString("btn_quit")}) {
            auto *item = dialog->panel()->findByName(name);
            QVERIFY2(item, qPrintable(name));
            QVERIFY2(
                view.contains(item->sceneBoundingRect()),
                qPrintable(name + " lies outside its view at y " + QString::number(item->sceneBoundingRect().y())));
        }
        const QRectF well = dialog->panel()->findByName(prefix + "_list_box")->sceneBoundingRect();
        QVERIFY(well.contains(box->sceneBoundingRect()));
        // Without room to scroll, the wheel and drag checks below could not pass, so even the
        // 40-line rows must overflow the box.
        QVERIFY(box->maxScrollPosition() > 0);

        const QPointF inBox = box->sceneBoundingRect().center();
        // A wheel notch is 120 units in Qt, so this is three notches towards the user, which moves
        // on through the text.
        wheel(app->shell->stage(), inBox, -360);
        const double wheeled = box->scrollPosition();
        QVERIFY(wheeled > 0);
        mouse(app->shell->stage(), QEvent::GraphicsSceneMousePress, inBox);
        mouse(app->shell->stage(), QEvent::GraphicsSceneMouseMove, inBox - QPointF(0, 20));
        mouse(app->shell->stage(), QEvent::GraphicsSceneMouseMove, inBox - QPointF(0, 40));
        mouse(app->shell->stage(), QEvent::GraphicsSceneMouseRelease, inBox - QPointF(0, 40));
        // The drag goes up by 40 units in two steps. More than 20 of them must arrive as
        // scrolling, which leaves room for a threshold before a drag begins.
        QVERIFY2(box->scrollPosition() > wheeled + 20, qPrintable(QString::number(box->scrollPosition())));

        // Typing at the end brings the end into view.
        key(app->shell->stage(), Qt::Key_End, Qt::ControlModifier);
        typeInto(app->shell->stage(), "x");
        QVERIFY(box->text().endsWith("x"));
        // The maximum is read after the typing, so the comparison also holds if the new letter
        // made the text longer.
        QCOMPARE(box->scrollPosition(), box->maxScrollPosition());

        // The buttons take their taps.
        tapButton(dialog->panel(), "btn_quit");
        QVERIFY(dialog->isClosing());
    }

    // The box has the keyboard as soon as the dialog opens: what is typed before any tap
    // goes into it, and the foes box's hint gives way to it.
    void boxTakesTheKeyboardAtOnce_data()
    {
        QTest::addColumn<bool>("party");
        QTest::addColumn<QStringList>("fight");
        QTest::newRow("foes") << false << QStringList{"Imp", "Hero"};
        QTest::newRow("party") << true << QStringList{"Hero"};
    }
    void boxTakesTheKeyboardAtOnce()
    {
        QFETCH(bool, party);
        start();
        model().setCombatants({combatant("Hero", 0, "10", "8", "8")});
        model().setParty({"Hero,0,8"});
        SubDialogBattle *battle = openBattle();
        BattleDialog *dialog = openEntry(battle, party);
        QVERIFY(dialog);
        TextField *box = boxOf(dialog);
        QVERIFY(app->shell->stage()->focusItem());
        // The focus lies on a child item of the box and not on the box itself, hence the step to
        // the parent.
        QCOMPARE(app->shell->stage()->focusItem()->parentItem(), box);
        if (!party)
            QVERIFY(!box->text().isEmpty()); // the hint shows until the first key
        ScriptedRandom rnd;
        // Imp gets 20 + 2 = 22 and passes Hero's 10. A party of one needs only the first roll.
        rnd.pushRolls(1, 20, {20, 5});
        if (party) {
            // Puts the cursor behind the last character, so that the 5 turns the 8 into 85 and
            // does not land elsewhere in the line.
            key(app->shell->stage(), Qt::Key_End, Qt::ControlModifier);
            typeInto(app->shell->stage(), "5");
            QCOMPARE(box->text(), QString("Hero,0,85"));
        } else {
            typeInto(app->shell->stage(), "Imp,2,3");
            QCOMPARE(box->text(), QString("Imp,2,3"));
            // Black shows that the box has left the look of its hint, not just its text.
            QCOMPARE(box->color(), QColor(Qt::black));
        }
        tapButton(dialog->panel(), "btn_add");
        QTEST(names(battle->_combatants), "fight");
        if (party)
            QCOMPARE(model().getParty(), QStringList({"Hero,0,85"}));
    }

    // A fight and a party hold no more than the record keeps: more is refused where it is
    // entered, with the text left in the open dialog, and nothing is cut later.
    void entriesBeyondTheBoundAreRefused_data()
    {
        QTest::addColumn<bool>("party");
        QTest::addColumn<bool>("byTitle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("refusal");
        // Ten guards are already in the fight, so 990 single foes fill it to exactly 1000.
        const QString fill = numbered("Orc %1,1,6", 990).join('\r');
        QTest::newRow("foes to the bound") << false << false << fill << true << QString();
        // The last field of a line counts towards the bound: Wolf stands for 2 foes, so 990 + 2 =
        // 992 are asked for. Likewise, 11000 lines of 100 make 1100000 below, and 100 lines of 10
        // make 1000.
        QTest::newRow("foes past the bound") << false << false << fill + "\rWolf,0,4,4,2" << false
                                             << "At most 1000 in a fight: room for 990 more, not 992";
        QTest::newRow("pasted horde") << false << false << QString("Horde,0,1,1,100\r").repeated(11000) << false
                                      << "At most 1000 in a fight: room for 990 more, not 1100000";
        QTest::newRow("encounter past the bound") << false << true << numbered("Rat %1,0,1,1,10", 100).join('\n')
                                                  << false << "At most 1000 in a fight: room for 990 more, not 1000";
        // The ten guards do not count here, because a party replaces the fight. All 1000 members
        // fit.
        QTest::newRow("party to the bound")
            << true << false << numbered("Member %1,0,5", 1000).join('\r') << true << QString();
        QTest::newRow("party past the bound") << true << false << numbered("Member %1,0,5", 1109).join('\r') << false
                                              << "At most 1000 in a party, not 1109";
        QTest::newRow("party by title past the bound") << true << true << numbered("Member %1,0,5", 1001).join('\n')
                                                       << false << "At most 1000 in a party, not 1001";
    }
    void entriesBeyondTheBoundAreRefused()
    {
        QFETCH(bool, party);
        QFETCH(bool, byTitle);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, refusal);
        start();
        CombatantList ten;
        for (int i = 0; i < 10; ++i)
            ten << combatant(QStringLiteral("Guard %1").arg(i), 0, "5", "5", "5");
        model().setCombatants(ten);
        model().setParty({"Hero,0,8"});
        if (byTitle)
            (party ? model().partyData : model().encounterData) = "#Big/Host\n" + text + "\n";
        SubDialogBattle *battle = openBattle();
        BattleDialog *dialog = openEntry(battle, party);
        QVERIFY(dialog);
        TextField *box = boxOf(dialog);
        const QString titleName = party ? "addParty_name" : "addFighter_name";
        // Read before anything is entered, because a refusal takes over this same field and the
        // last check needs the old title.
        const QString title = qobject_cast<TextField *>(dialog->panel()->findByName(titleName))->text();
        if (byTitle) {
            auto *list = party ? qobject_cast<DialogParty *>(dialog)->partyList.data()
                               : qobject_cast<DialogAddFighter *>(dialog)->encounterList.data();
            app->tap(list->findByName("0"));
        } else {
            if (!party)
                qobject_cast<DialogAddFighter *>(dialog)->clearHint();
            box->setText(text);
            tapButton(dialog->panel(), "btn_add");
        }
        const qsizetype fight = battle->_combatants.size();
        if (taken) {
            QVERIFY(dialog->isClosing());
            QCOMPARE(fight, 1000);
            QCOMPARE(storedCombatants().size(), 1000);
            return;
        }
        // A refusal takes none of the entry, not even the part that would fit: the ten guards and
        // the old party remain as they were.
        QVERIFY(!dialog->isClosing());
        QCOMPARE(fight, 10);
        QCOMPARE(model().getParty(), QStringList({"Hero,0,8"}));
        auto *shownTitle = qobject_cast<TextField *>(dialog->panel()->findByName(titleName));
        QCOMPARE(shownTitle->text(), refusal);
        // Measured with the font the field has now, so a long refusal must be shown small enough
        // to fit the width of the title.
        QVERIFY(QFontMetricsF(shownTitle->font()).horizontalAdvance(refusal) <= shownTitle->boxWidth());
        if (!byTitle)
            QCOMPARE(box->text(), QString(text).replace('\n', '\r'));
        // The next key in the box brings the title back.
        typeInto(app->shell->stage(), "x");
        QCOMPARE(shownTitle->text(), title);
    }

    // Very large hit points are summed within the 32-bit range and shown whole, smaller,
    // in the fighter dialog's field and the list's badge.
    void longHitPointsFitFieldAndBadge()
    {
        start();
        model().setCombatants({combatant("Titan", 0, "14", "3000000000", "3000000000")});
        SubDialogBattle *battle = openBattle();
        tapRow(battle, 0);
        auto *stats = openedDialog<DialogFighterStats>(battle);
        QVERIFY(stats);
        // 3000000000 lies above the 32-bit limit of 2147483647, so the total ends at that limit.
        // Had it wrapped to a negative number, Titan would count as down and lose his 14 for his
        // bonus of 0.
        app->tap(stats->hpButtons->button("1"));
        QCOMPARE(stats->hpTotal->text(), QString("2147483647"));
        auto fits = [](TextField *field) {
            return QFontMetricsF(field->font()).horizontalAdvance(field->text()) <= field->boxWidth();
        };
        QVERIFY(fits(stats->hpTotal));
        tapButton(stats->panel(), "btn_OK");
        QCOMPARE(battle->_combatants.first()->hp, QString("2147483647"));
        QCOMPARE(battle->_combatants.first()->init.toString(), QString("14")); // not down
        auto *row = qobject_cast<Sprite *>(battle->battleList->findByName("0"));
        auto *badge = qobject_cast<TextField *>(row->findByName("list_value_right"));
        QCOMPARE(badge->text(), QString("2147483647"));
        QVERIFY(fits(badge));
        QCOMPARE(qobject_cast<TextField *>(row->findByName("list_text"))->color(), QColor(QRgb(0xFFCC00)));
    }

    // A title listed without the "/" or "\\" of its line still brings its foes.
    void titleWithASlashBringsItsFoes()
    {
        start();
        // The text holds one slash and one backslash, since "\\" is an escape. The list shows
        // "HallWestWing", so the search for the foes has to match this line although the two
        // differ.
        model().setEncounterData("#Crypt\nRat,0,2\n\n#Hall/West\\Wing\nOwl,1,1\n");
        SubDialogBattle *battle = openBattle();
        QCOMPARE(battle->_encounterArray, QStringList({"Crypt", "HallWestWing"}));
        BattleDialog *dialog = openEntry(battle, false);
        ScriptedRandom rnd;
        rnd.pushRoll(1, 20, 3);
        app->tap(qobject_cast<DialogAddFighter *>(dialog)->encounterList->findByName("1"));
        QCOMPARE(names(battle->_combatants), QStringList({"Owl"}));
    }

    // In the dual view, each change made in one view's battle list shows at once in the
    // other's.
    void bothViewsShowEachChange()
    {
        start(true);
        model().setCombatants({combatant("Ogre", 0, "14", "20", "20")});
        model().setParty({"Hero,0,8"});
        SubDialogBattle *first = openBattle(false);
        SubDialogBattle *second = openBattle(true);
        QVERIFY(first && second && first != second);
        auto rows = [](SubDialogBattle *battle) {
            QStringList shown;
            // Has no upper bound: it ends at the first index without a row, so it relies on rows
            // being named from "0" without gaps.
            for (int i = 0;; ++i) {
                auto *row = qobject_cast<Sprite *>(battle->battleList->findByName(QString::number(i)));
                if (!row)
                    return shown;
                shown << text(row, "list_text") + ":" + text(row, "list_value_right");
            }
        };
        QCOMPARE(rows(second), QStringList({"Ogre:20"}));

        // Damage in the first view.
        tapRow(first, 0);
        auto *stats = openedDialog<DialogFighterStats>(first);
        QVERIFY(stats);
        // 20 - 5 = 15 must appear in the second view as soon as OK is tapped, with no time passing
        // in between.
        app->tap(stats->hpButtons->button("-5"));
        tapButton(stats->panel(), "btn_OK");
        QCOMPARE(rows(second), QStringList({"Ogre:15"}));
        app->advance(1000);

        // Foes added in the second view.
        BattleDialog *dialog = openEntry(second, false);
        QVERIFY(dialog);
        qobject_cast<DialogAddFighter *>(dialog)->clearHint();
        boxOf(dialog)->setText("Imp,0,3");
        ScriptedRandom rnd;
        // Imp gets 20 + 0 = 20 and goes above Ogre's 14, so the first view has to reorder its rows
        // and not just append one.
        rnd.pushRoll(1, 20, 20);
        tapButton(dialog->panel(), "btn_add");
        QCOMPARE(rows(first), QStringList({"Imp:3", "Ogre:15"}));
        app->advance(1000);

        // A refresh in the first view.
        tapButton(first->mc_buttons, "btn_battle_clear");
        auto *confirm = openedDialog<DialogConfirm>(first);
        rnd.pushRoll(1, 20, 4);
        tapButton(confirm->panel(), "btn_OK");
        // The party holds only Hero, so the refresh drops both Imp and Ogre. The drawn rows and
        // the list behind them are checked separately, since either could lag.
        QCOMPARE(rows(second), QStringList({"Hero:8"}));
        QCOMPARE(names(second->_combatants), QStringList({"Hero"}));
    }

    void emptyCampaignBecomesPublished()
    {
        start();
        model().setCampaign(QString());
        openBattle();
        QCOMPARE(model().getCampaign(), QString("Published"));
        // A failed fetch lists what is stored, and marks the encounters as listed.
        QVERIFY(model().adventureFlag);
    }
};

// Supplies main() and runs the private slots. Q_OBJECT is used in a .cpp here, so the moc output
// has to be included after the class; without it the meta-object would be undefined at link time.
QTEST_MAIN(TestBattlePanel)
#include "tst_battlepanel.moc"
