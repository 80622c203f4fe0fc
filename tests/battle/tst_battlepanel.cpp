/*
 * Drives the battle panel of the dice screen with simulated taps and checks the lists, labels,
 * dialogs and stored fight that follow. A case builds the shell with start(), fills the model,
 * opens the panel with openBattle(), then taps buttons or rows found by their names. Between steps
 * it advances the test environment, because panels and dialogs slide in and out and are deleted
 * only later. The model is one instance shared by shell, panel and test, so a case can set it
 * directly and read back what the panel wrote. Dice are scripted, and a roll has to be queued
 * before the tap that consumes it.
 */
#include "classes/dice/DialogAddFighter.h"
#include "classes/dice/DialogFighterStats.h"
#include "classes/dice/DialogParty.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/DialogCampaign.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/Main.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/ThrowScroller.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/Combatants.h"
#include "support/RecordingSoundBackend.h"
#include "support/SceneMouse.h"
#include "support/ScriptedRandom.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {

// Keeps the order of the list, so comparing the result checks the sorting as well as the members.
QStringList names(const CombatantList &list)
{
    QStringList out;
    for (const CombatantRef &c : list)
        out << c->name;
    return out;
}

// A null panel, an unknown name or an item that is no TextField gives "<missing>", so a comparison
// fails with a readable value instead of crashing on a null pointer.
QString text(Sprite *panel, const QString &name)
{
    auto *field = panel ? qobject_cast<TextField *>(panel->findByName(name)) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

} // namespace

class TestBattlePanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<RecordingSoundBackend> sound;
    // Null until start() has run; openBattle() and tap() both go through it, so start() has to
    // come first.
    std::unique_ptr<Main> shell;

    GlobalData &model() { return GlobalData::getInstance(); }

    // The record is seeded before the shell is built, so it is in place for whatever initMain()
    // loads. Cases set their own fighters afterwards. Those that use the second view pass true to
    // get the desktop setup.
    void start(bool dual = false)
    {
        env->seedRecord();
        shell = std::make_unique<Main>(dual ? Main::Setup{"desktop", {}}
                                            : Main::Setup{"kindle", {600, 1024, DisplayOrientation::Default, "linux"}});
        shell->initMain();
        env->advance(2000);
    }

    // The dice screen's "battle" item, and the panel it made once it has slid in.
    SubDialogBattle *openBattle(bool second = false)
    {
        // The second screen is asked for only after start(true).
        ScreenDice *screen = second ? shell->screenDice2 : shell->screenDice;
        screen->updateSubMenu(3);
        env->advance(1000);
        // The cast gives null when the screen holds no battle panel, which callers that doubt it
        // check with QVERIFY.
        return qobject_cast<SubDialogBattle *>(screen->battlePanel.data());
    }

    // Press and release go to the stage at the centre of the item in scene coordinates, so the tap
    // takes the path of real mouse input and the item has to be within reach on the stage. QVERIFY
    // returns from this helper alone: after a null item the calling case is marked failed but runs
    // on.
    void tap(QGraphicsItem *item)
    {
        QVERIFY(item);
        const QPointF at = item->sceneBoundingRect().center();
        mouse(shell->stage(), QEvent::GraphicsSceneMousePress, at);
        mouse(shell->stage(), QEvent::GraphicsSceneMouseRelease, at);
    }
    void tapButton(Sprite *panel, const QString &name)
    {
        QVERIFY(panel);
        tap(panel->findByName(name));
    }
    // Rows are named by their index in the sorted list, counted from 0, so row 1 is the fighter
    // with the second highest initiative.
    void tapRow(SubDialogBattle *battle, int row)
    {
        QVERIFY(battle->battleList);
        tap(battle->battleList->findByName(QString::number(row)));
    }

    // The advance lets the dialog slide in before it is tapped. The result is null when no dialog
    // is open or when it is of another type than D.
    template <class D> D *openedDialog(SubDialogBattle *battle)
    {
        env->advance(1000);
        return qobject_cast<D *>(battle->dialog.data());
    }

    // The model as a restart would read it back.
    CombatantList storedCombatants()
    {
        // Wiping the memory first means that getData() can bring back only what was really saved.
        // The call replaces the state of the shared model, so cases compare the live values before
        // they use it.
        model().resetForTests();
        model().getData();
        return model().getCombatants();
    }

private slots:
    // Qt Test runs this before each case and again for each data row, so no row inherits the shell
    // or panel of the one before.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        sound = std::make_unique<RecordingSoundBackend>();
        // No web host: every fetch fails at once and the stored texts serve.
        WebHost::setBase(QString());
    }
    // Goes in the reverse order of creation: what the shell discards while it is destroyed is
    // deleted while the sound backend and the environment still exist. Without the resets, the
    // next init() would build a new environment before the old one was destroyed, since
    // make_unique runs before the assignment.
    void cleanup()
    {
        shell.reset();
        deleteDiscarded();
        sound.reset();
        env.reset();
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
        // Handed over lowest first, so the expected Ogre (17) before Imp (3) shows that the panel
        // sorts.
        model().setCombatants({combatant("Imp", 0, "3", "4", "4"), combatant("Ogre", 1, "17", "20", "20")});
        // A QPointer turns null when the panel is deleted, which the last check of this case
        // relies on.
        QPointer<SubDialogBattle> battle = openBattle(second);
        QVERIFY(battle);
        QCOMPARE(battle->secondScreen, second);
        QCOMPARE(names(battle->_combatants), QStringList({"Ogre", "Imp"}));
        for (const auto &[button, label] : {std::pair{"btn_battle_add", "foes"},
                                            {"btn_campaign", "campaign"},
                                            {"btn_battle_party", "party"},
                                            {"btn_battle_clear", "refresh"}})
            QCOMPARE(text(qobject_cast<Sprite *>(battle->mc_buttons->findByName(button)), "value"), QString(label));
        // Under "Published" the campaign button goes.
        env->advance(1000);
        QVERIFY(!battle->btnCampaign->isVisible());

        ScreenDice *screen = second ? shell->screenDice2 : shell->screenDice;
        screen->updateSubMenu(2);
        // Leaving the item only starts the closing. The panel has to live on until it has slid
        // out, and is gone after the advance and deleteDiscarded().
        QVERIFY(battle->isClosing());
        env->advance(1000);
        deleteDiscarded();
        QVERIFY(!battle);
    }

    void listShowsOrderBadgesAndDownRows()
    {
        start();
        // Expected order: Hero 15, Rat 12, Statue with the marker -99, then Odd, whose "soon" is
        // no number and so sorts even below the marker.
        model().setCombatants({combatant("Statue", -99, -99, "30", "30"), combatant("Rat", 0, "12", "0", "3"),
                               combatant("Hero", 2, "15", "9", "10"), combatant("Odd", 0, "soon", "5", "5")});
        SubDialogBattle *battle = openBattle();
        QCOMPARE(names(battle->_combatants), QStringList({"Hero", "Rat", "Statue", "Odd"}));
        ComponantThrowList *list = battle->battleList;
        auto *rat = qobject_cast<Sprite *>(list->findByName("1"));
        QCOMPARE(text(rat, "list_value_left"), QString("12"));
        // Rat has 0 hit points, so its name is drawn grey. The QColor constructor for a QRgb
        // ignores the alpha part, so the expected colour is opaque although the number has none.
        QCOMPARE(qobject_cast<TextField *>(rat->findByName("list_text"))->color(), QColor(QRgb(0x777777)));
        QCOMPARE(text(qobject_cast<Sprite *>(list->findByName("2")), "list_value_left"), QString("-99"));
        // The hit-point badge lies inside the list's window.
        auto *badge = qobject_cast<TextField *>(rat->findByName("list_value_right"));
        QCOMPARE(badge->text(), QString("0"));
        // The window is 570 wide in the list's own coordinates and is mapped to the scene to be
        // comparable with the badge. Just the right edges are compared, so the 150 and 10 do not
        // matter; the 0.5 absorbs rounding.
        const QRectF window = list->mapRectToScene(QRectF(0, 150, 570, 10));
        QVERIFY2(
            badge->sceneBoundingRect().right() <= window.right() + 0.5,
            qPrintable(QString::number(badge->sceneBoundingRect().right()) + " > " + QString::number(window.right())));
    }

    void longFightRowsComeAsTheyScrollIntoReach()
    {
        // Initiatives fall from 1000 for F0 to 801 for F199, so the row index equals the number in
        // the name and row 199 is the last.
        start();
        CombatantList many;
        for (int i = 0; i < 200; ++i)
            many << combatant(QStringLiteral("F%1").arg(i), 0, QString::number(1000 - i), "5", "5");
        model().setCombatants(many);
        SubDialogBattle *battle = openBattle();
        ThrowScroller *scroller = nullptr;
        for (QGraphicsItem *item : battle->battleList->childItems())
            if (auto *found = qobject_cast<ThrowScroller *>(item->toGraphicsObject()))
                scroller = found;
        QVERIFY(scroller);
        // Moves the strip so that its lower end lies 300 below the top of the scroller: (top -
        // height + 300) + height = top + 300. That brings the last rows into view, and row 199 has
        // to exist by then for the tap to find it.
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
        // Refreshing throws the fight away and rolls for the party: Hero 4 + 1 = 5 and Wizard 9 +
        // 2 = 11, hence Wizard first. Cancelling leaves Goblin, and the queued rolls stay unused.
        QTest::newRow("refresh") << "btn_OK" << QStringList{"Wizard", "Hero"};
        QTest::newRow("cancel") << "btn_cancel" << QStringList{"Goblin"};
    }
    void refreshAsksFirst()
    {
        QFETCH(QString, answer);
        start();
        model().setCombatants({combatant("Goblin", 0, "5", "3", "3")});
        model().setParty({"Hero,1,8", "Wizard,2,5,6"});
        // The cancel row saves nothing itself, so the fight has to be stored beforehand for
        // storedCombatants() to find Goblin.
        model().saveData();
        SubDialogBattle *battle = openBattle();
        tapButton(battle->mc_buttons, "btn_battle_clear");
        auto *confirm = openedDialog<DialogConfirm>(battle);
        QVERIFY(confirm);
        QCOMPARE(text(confirm->panel(), "confirmQuestion"), SubDialogBattle::refreshQuestion);
        ScriptedRandom rnd;
        // Queued in party order, Hero's roll before Wizard's, and ahead of the tap because the
        // answer rolls at once.
        rnd.pushRolls(1, 20, {4, 9});
        tapButton(confirm->panel(), answer);
        QTEST(names(battle->_combatants), "fight");
        QTEST(names(storedCombatants()), "fight");
    }

    void foesAreTypedOrTakenFromAnEncounter()
    {
        start();
        model().setCombatants({combatant("Hero", 1, "11", "8", "8")});
        model().setEncounterData("#Crypt\nRat,0,2,2,2\n\n#Gate\nTroll,3,30\n");
        SubDialogBattle *battle = openBattle();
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
        env->advance(1000);
        deleteDiscarded();
        QVERIFY(!battle->dialog);
        QVERIFY(!panel);

        // Typed lines; a second tap while the dialog leaves raises nothing.
        tapButton(battle->mc_buttons, "btn_battle_add");
        foes = openedDialog<DialogAddFighter>(battle);
        foes->clearHint();
        QVERIFY(foes->addFighter_list->text().isEmpty());
        // Two of the four lines count. "not a foe" lacks the fields and "12" is a number, not a
        // name. Imp gets 20 + 2 = 22, above Hero's 11, while Wolf's -99 takes no roll and puts it
        // last, so one queued roll is enough.
        foes->addFighter_list->setText("Imp,2,3\rnot a foe\r12,1,1\rWolf,-99,6");
        ScriptedRandom rnd;
        rnd.pushRoll(1, 20, 20);
        tapButton(foes->panel(), "btn_add");
        // The first tap has started the closing, so this one must neither add the foes again nor
        // ask for another roll.
        tapButton(foes->panel(), "btn_add");
        QCOMPARE(names(battle->_combatants), QStringList({"Imp", "Hero", "Wolf"}));
        QCOMPARE(rnd.remaining(), 0);
        env->advance(1000);

        // An encounter's title; a title that is not in the stored text takes
        // nothing.
        tapButton(battle->mc_buttons, "btn_battle_add");
        foes = openedDialog<DialogAddFighter>(battle);
        // An unknown title leaves the dialog open, so the user can still pick another.
        foes->encounterClick("Keep");
        QVERIFY(!foes->isClosing());
        // One roll serves both rats: their count is 2 and their bonus 0, so each gets 1 and they
        // land between Hero (11) and Wolf (-99).
        rnd.pushRoll(1, 20, 1);
        auto *row = foes->encounterList->findByName("0");
        tap(row);
        QCOMPARE(names(battle->_combatants), QStringList({"Imp", "Hero", "Rat 1", "Rat 2", "Wolf"}));
        QCOMPARE(names(storedCombatants()), names(battle->_combatants));
    }

    void partyIsEditedOrTakenFromAParty()
    {
        start();
        model().setCombatants({combatant("Goblin", 0, "5", "3", "3")});
        model().setParty({"Hero,1,8,8", "Thief,2,6"});
        // The line of two blanks is not empty, so it belongs to Band; the truly empty line after
        // it ends the block.
        model().setPartyData("#Band\r\nAnna,1,7\r\n  \r\n\r\n#Solo\r\nBo,0,5\r\n");
        SubDialogBattle *battle = openBattle();
        QCOMPARE(battle->_partyArray, QStringList({"Band", "Solo"}));

        tapButton(battle->mc_buttons, "btn_battle_party");
        auto *party = openedDialog<DialogParty>(battle);
        QVERIFY(party);
        // The text box separates lines with "\r", whatever line ends the stored texts use.
        QCOMPARE(party->addParty_list->text(), QString("Hero,1,8,8\rThief,2,6"));
        party->addParty_list->setText("Hero,1,8,8\r\rMage,0,4\r");
        ScriptedRandom rnd;
        // Hero gets 3 + 1 = 4 and Mage 10 + 0 = 10. The new party replaces the whole fight, so
        // Goblin is gone too.
        rnd.pushRolls(1, 20, {3, 10});
        tapButton(party->panel(), "btn_add");
        QCOMPARE(model().getParty(), QStringList({"Hero,1,8,8", "Mage,0,4"}));
        QCOMPARE(names(battle->_combatants), QStringList({"Mage", "Hero"}));
        env->advance(1000);

        // A party by its title: blank lines kept, empty ones dropped, the line ends
        // mended.
        tapButton(battle->mc_buttons, "btn_battle_party");
        party = openedDialog<DialogParty>(battle);
        // Anna gets 6 + 1 = 7. The blank line still becomes a member, with bonus 0 and initiative
        // 2, so it takes a roll as well.
        rnd.pushRolls(1, 20, {6, 2});
        party->partyClick(0);
        QCOMPARE(model().getParty(), QStringList({"Anna,1,7", "  "}));
        QCOMPARE(names(battle->_combatants), QStringList({"Anna", "  "}));
        QCOMPARE(names(storedCombatants()), QStringList({"Anna", "  "}));
    }

    void fighterDialog_data()
    {
        QTest::addColumn<QStringList>("keys"); // keypad amounts, or "zero", "max", "+1", "-1"
        QTest::addColumn<QString>("finish"); // "btn_OK", "btn_remove" or "btn_quit"
        QTest::addColumn<QStringList>("fight"); // name:hp:init, by initiative
        QTest::addColumn<QStringList>("party");
        // The lines exactly as typed. Writing a member back would turn Hero's three fields into
        // four, so this form shows that the party was not touched.
        const QStringList untouched{"Hero,-2,10", "Ogre,0,20,20"};
        // 10 - 3 = 7 leaves Hero up, so the initiative of 9 stays and the hit points go to the
        // party line too.
        QTest::newRow("damage") << QStringList{"-3"} << "btn_OK" << QStringList{"Ogre:20:14", "Hero:7:9", "Imp:4:-99"}
                                << QStringList{"Hero,-2,7,10", "Ogre,0,20,20"};
        // 10 - 30 = -20 puts Hero down, and the initiative drops to the negative bonus, -2. That
        // still sorts above Imp's -99.
        QTest::newRow("down: negative bonus")
            << QStringList{"-30"} << "btn_OK" << QStringList{"Ogre:20:14", "Hero:-20:-2", "Imp:4:-99"}
            << QStringList{"Hero,-2,-20,10", "Ogre,0,20,20"};
        // The keys work on the field one after another: 10, 5, 0, then max sets 10 again. Passing
        // through 0 costs no initiative, because the fields are applied on OK: 9 + 1 + 1 = 11.
        QTest::newRow("taps add up, max restores")
            << QStringList{"-5", "-5", "max", "+1", "+1"} << "btn_OK"
            << QStringList{"Ogre:20:14", "Hero:10:11", "Imp:4:-99"} << QStringList{"Hero,-2,10,10", "Ogre,0,20,20"};
        QTest::newRow("zero") << QStringList{"zero"} << "btn_OK" << QStringList{"Ogre:20:14", "Hero:0:-2", "Imp:4:-99"}
                              << QStringList{"Hero,-2,0,10", "Ogre,0,20,20"};
        // The -3 typed before is dropped together with the fighter, and the party line keeps its
        // old hit points.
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
        model().setCombatants({combatant("Ogre", 0, "14", "20", "20"), combatant("Hero", -2, "9", "10", ""),
                               combatant("Imp", -99, -99, "4", "4")});
        model().setParty({"Hero,-2,10", "Ogre,0,20,20"});
        // Stored first, so that the cancel row has a fight to read back at the end.
        model().saveData();
        SubDialogBattle *battle = openBattle();
        tapRow(battle, 1);
        auto *stats = openedDialog<DialogFighterStats>(battle);
        QVERIFY(stats);
        QCOMPARE(text(stats->panel(), "fighterName"), QString("Hero"));
        QCOMPARE(text(stats->panel(), "titleInit"), QString("Init (-2)"));
        // Hero is made with an empty maximum, and the button offers the 10 hit points instead.
        QCOMPARE(text(qobject_cast<Sprite *>(stats->panel()->findByName("btn_hpMax")), "value"), QString("max (10)"));
        QCOMPARE(stats->hpButtons->buttons().size(), 54);
        // "+1" and "-1" stand for the initiative buttons here; amounts such as "-5" are looked up
        // by label on the hit-point keypad.
        const QHash<QString, QString> named{
            {"zero", "btn_hpMin"}, {"max", "btn_hpMax"}, {"+1", "btn_initPlus"}, {"-1", "btn_initMinus"}};
        for (const QString &key : keys)
            tap(named.contains(key) ? stats->panel()->findByName(named.value(key)) : stats->hpButtons->button(key));
        tapButton(stats->panel(), finish);

        QStringList fight;
        for (const CombatantRef &c : battle->_combatants)
            fight << c->name + ':' + c->hp + ':' + c->init.toString();
        QTEST(fight, "fight");
        QTEST(model().getParty(), "party");
        QCOMPARE(storedCombatants().size(), fight.size());
    }

    void fighterOnAStrayRowOpensNothing()
    {
        start();
        model().setCombatants({combatant("Ogre", 0, "14", "20", "20")});
        SubDialogBattle *battle = openBattle();
        // With one fighter the valid row is 0; index 5 has to be ignored rather than read past the
        // end of the list.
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
        // Any name but "Published" keeps the campaign button visible, which the tap below needs.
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
        // Called directly in place of a tap on the dialog. The titles are read again at once,
        // before the dialog has slid out and been deleted.
        campaign->addCampaignClose();
        QCOMPARE(battle->_encounterArray, QStringList({"Crypt", "Bridge"}));
        env->advance(3000);
        deleteDiscarded();
        QVERIFY(!campaign);
    }

    void emptyCampaignBecomesPublished()
    {
        start();
        // Has to happen before the panel opens, since opening is what fills in the default name.
        model().setCampaign(QString());
        openBattle();
        QCOMPARE(model().getCampaign(), QString("Published"));
        // A failed fetch lists what is stored, and marks the encounters as listed.
        QVERIFY(model().adventureFlag);
    }
};

// The graphics items need a GUI application object, which this macro creates. The class is
// declared in a .cpp file, so the moc output has to be included below it.
QTEST_MAIN(TestBattlePanel)
#include "tst_battlepanel.moc"
