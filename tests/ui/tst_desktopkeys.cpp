/*
 * Presses Escape and Enter on a real StageView and checks what each dialog does in answer. open()
 * brings up one kind of dialog, press() sends the key, and settle() lets the slides end and
 * discarded dialogs be deleted. Events from the dialog and the bus, along with effects the tests
 * look up themselves, are gathered as lines in `heard` and compared in order. DialogKeys tells
 * which dialog is on top and which are still open. The order is open, settle, press, settle, since
 * a closed dialog goes away only after its slide.
 */
#include "classes/dice/BattleRules.h"
#include "classes/dice/DialogAddFighter.h"
#include "classes/dice/DialogBroadcast.h"
#include "classes/dice/DialogCampaign.h"
#include "classes/dice/DialogFighterStats.h"
#include "classes/dice/DialogMod.h"
#include "classes/dice/DialogParty.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/SubDialogBatchDice.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/lookup/DialogCasterNames.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogConfirmThree.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/DialogMessage.h"
#include "classes/ui/DialogOptions.h"
#include "classes/ui/DialogQuit.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/DialogKeys.h"
#include "platform/TextField.h"
#include "support/BusRecorder.h"
#include "ui/UiTestSupport.h"

#include <QKeyEvent>
#include <QtTest>

namespace {
// What the dialogs raised, on themselves and on the app's bus.
struct Heard
{
    // One line for each event: the type, then its value, or its target when it carries no value. A
    // confirm dialog's answer 0 on "sure" reads "sure 0".
    QStringList said;
    // The listener keeps a pointer to this object, so it must stay in place while the dispatcher
    // can still raise events. Emptying it by assignment is fine, as the address does not change.
    void on(EventDispatcher &d, const QString &type)
    {
        d.listen<CustomEvent>(type, [this, type](const CustomEvent &e) {
            said << QStringLiteral("%1 %2").arg(type, e.value().isValid() ? e.value().toString() : e.target());
        });
    }
};
}

// Escape and Enter in the app's window, pressed as the window system sends them: to the
// view, which hands them to the stage.
class TestDesktopKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiFixture> ui;
    // Declared after `ui` because it shows that fixture's stage and must go first.
    std::unique_ptr<StageView> view;
    Heard heard;
    std::unique_ptr<BusRecorder> bus; // feeds the bus's events into `heard`, in their order
    // Set in place of quitting, through the DialogQuit::endApp hook installed in init().
    bool appEnded = false;
    QStringList pages{"Crit 14\nThe blow lands hard.", "Crit 15\nThe foe staggers."};

    // Sends the press and then the release. sendEvent() delivers at once, so whatever the key sets
    // off directly has happened when this returns. With autoRepeat the press counts as one from a
    // key held down.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        const QString text = key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r");
        QKeyEvent e(QEvent::KeyPress, key, modifiers, text, autoRepeat);
        QCoreApplication::sendEvent(view.get(), &e);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(view.get(), &up);
    }
    // Time first, deletion second: a dialog is discarded when its slide ends, and only the pending
    // deletions sent afterwards turn the tests' QPointers null.
    void settle()
    {
        ui->advance(3000);
        deleteDiscarded();
    }
    ScreenDice *dice() const { return ui->shell->screenDice(); }
    // Submenu 3 is the battle panel. It is settled before it is returned, so a dialog opened from
    // it next goes on top of a panel at rest.
    SubDialogBattle *battlePanel()
    {
        dice()->updateSubMenu(3);
        settle();
        return qobject_cast<SubDialogBattle *>(dice()->battlePanel.data());
    }

    // Opens one kind of dialog as the app does and returns it once it has slid in.
    QObject *open(const QString &kind)
    {
        // Stays null for the kinds the app opens by itself; those are looked up once things have
        // settled.
        QObject *opened = nullptr;
        if (kind == "confirm" || kind == "three") {
            auto *d =
                kind == "confirm" ? new DialogConfirm("sure") : new DialogConfirmThree("sure", "Which?", "a", "b", "c");
            // Listened to here because the type is the name given to the dialog, which the common
            // list further down does not hold.
            heard.on(*d, "sure");
            dice()->addChild(d);
            opened = d;
        } else if (kind == "quit") {
            dice()->showQuit(CustomEvent("quitTrigger"));
        } else if (kind == "message") {
            dice()->refuse("Logging Unavailable");
        } else if (kind == "first notice") {
            dice()->showFirst();
        } else if (kind == "help") {
            dice()->showHelp();
        } else if (kind == "options") {
            dice()->showOptions();
        } else if (kind == "modifier") {
            dice()->doubleClick("mc_d20_bm");
        } else if (kind == "broadcast") {
            dice()->showMessageBroadcast();
        } else if (kind == "caster names") {
            auto *d = new DialogCasterNames;
            dice()->addChild(d);
            opened = d;
        } else if (kind == "add fighter") {
            battlePanel()->addFighter();
        } else if (kind == "party") {
            battlePanel()->addParty();
        } else if (kind == "fighter") {
            // showFighter(0) needs a first combatant to show, so one is put into the model
            // beforehand.
            ui->model().setCombatants(BattleRules::parseFoeText("Orc,1,12", 20));
            battlePanel()->showFighter(0);
        } else if (kind == "campaign") {
            battlePanel()->showCampaignDialog();
        } else if (kind == "results pager") {
            auto *pager = new SubDialogResults("criticalsResults", pages, 0, 896, 1, 100, 0.5, 500, false);
            ui->stage()->addOnTop(pager);
            opened = pager;
        } else if (kind == "generator result") {
            ScreenNotes *notes = ui->shell->screenNotes();
            // Hands the screen the event that a choice in its generator list would raise, so no
            // list has to be tapped.
            notes->listGeneratorClick(
                CustomEvent("generatorList_valueSet", CustomEvent::payload("generatorList", "6")));
            opened = notes->resultsPanel();
        } else if (kind == "batch") {
            dice()->updateSubMenu(1); // as its tap does
        } else if (kind == "battle") {
            dice()->updateSubMenu(3);
        }
        settle();
        // Whatever opened last is on top. An unknown kind leaves this null, which the caller's
        // check reports by name.
        if (!opened)
            opened = DialogKeys::top();
        // The pointer is a plain QObject, so the dispatcher side is reached by a cast across the
        // classes; it gives null for an object that raises no events. Listening starts only now,
        // so events raised while the dialog was opening are not counted.
        if (auto *d = dynamic_cast<EventDispatcher *>(opened)) {
            for (const char *type :
                 {"optionsOK", "messageBroadcast", "addFighter", "addParty", "fighterStats_valueSet", "campaign"})
                heard.on(*d, QString::fromLatin1(type));
        }
        return opened;
    }

private slots:
    void init()
    {
        ui = std::make_unique<UiFixture>(true);
        view = std::make_unique<StageView>(ui->stage());
        view->resize(int(ui->shell->metrics().totalStageWidth), int(ui->shell->metrics().currentStageHeight));
        // As in a window that has the keyboard: the stage gives fields their focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(ui->stage(), &activate);
        // The first start's notices are out of the way, closed as a tap closes them.
        ui->advance(5000);
        // childItems() returns a list of its own, so closing a notice does not upset the loop.
        // Children that are not graphics objects give null and are passed over.
        for (QGraphicsItem *item : dice()->childItems())
            if (auto *notice = qobject_cast<DialogMessage *>(item->toGraphicsObject()))
                notice->messageOK();
        settle();
        // Each test relies on starting with no dialog open, since it reads the top one afterwards.
        QCOMPARE(DialogKeys::top(), nullptr);
        // The test object is shared by all the rows, so lines from the previous row have to go.
        heard = {};
        bus = std::make_unique<BusRecorder>(QStringList{"reloadCasters"});
        // Bus events are noted by type alone, so a row expects "reloadCasters" without a value.
        bus->also = [this](const CustomEvent &e) { heard.said << e.type(); };
        ui->model().activeCampaign = "Ravenmoor"; // messages and campaign data are offered
        appEnded = false;
        // Keeps the restart notice from ending the test program and notes that it would have.
        DialogQuit::endApp = [this] { appEnded = true; };
    }
    void cleanup()
    {
        // The recorder and the view go before the fixture whose events and stage they use, and the
        // real quit is put back in between.
        bus.reset();
        DialogQuit::endApp = [] { QCoreApplication::quit(); };
        view.reset();
        ui.reset();
    }

    // Each kind of dialog: Escape does what its cancel (or close) does, Enter what its
    // main button does.
    void keysDoWhatTheButtonsDo_data()
    {
        QTest::addColumn<QString>("kind");
        // May hold a key combined with its modifiers; the test takes them apart again.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // The exact lines expected, in order. Some, such as "page 2", "saved" or "rolled", are not
        // events but are added by the test when it finds the effect.
        QTest::addColumn<QStringList>("raised");
        const int esc = Qt::Key_Escape, ret = Qt::Key_Return, pad = Qt::Key_Enter;
        QTest::newRow("confirm, Escape") << "confirm" << esc << true << QStringList{"sure 0"};
        QTest::newRow("confirm, Return") << "confirm" << ret << true << QStringList{"sure 1"};
        QTest::newRow("confirm, keypad Enter") << "confirm" << pad << true << QStringList{"sure 1"};
        QTest::newRow("three answers, Escape") << "three" << esc << true << QStringList{"sure 0"};
        QTest::newRow("three answers, Return") << "three" << ret << true << QStringList{"sure 1"};
        QTest::newRow("restart notice, Escape") << "quit" << esc << true << QStringList{};
        // The notice stays open here because its button ends the app, which the hook only records.
        QTest::newRow("restart notice, Return") << "quit" << ret << false << QStringList{"app ended"};
        QTest::newRow("message, Escape") << "message" << esc << true << QStringList{};
        QTest::newRow("message, Return") << "message" << ret << true << QStringList{};
        QTest::newRow("first notice, Escape") << "first notice" << esc << true << QStringList{};
        QTest::newRow("first notice, Return") << "first notice" << pad << true << QStringList{};
        QTest::newRow("help, Escape") << "help" << esc << true << QStringList{};
        // Enter turns to the next page and leaves the help open.
        QTest::newRow("help, Return") << "help" << ret << false << QStringList{"page 2"};
        QTest::newRow("options, Escape") << "options" << esc << true << QStringList{};
        // The order counts: the bus event comes before the dialog's own.
        QTest::newRow("options, Return") << "options" << ret << true << QStringList{"reloadCasters", "optionsOK 1"};
        QTest::newRow("modifier, Escape") << "modifier" << esc << true << QStringList{};
        QTest::newRow("modifier, Return") << "modifier" << ret << true << QStringList{"saved"};
        QTest::newRow("caster names, Escape") << "caster names" << esc << true << QStringList{};
        QTest::newRow("caster names, Return") << "caster names" << ret << true << QStringList{"reloadCasters"};
        QTest::newRow("broadcast, Escape") << "broadcast" << esc << true << QStringList{};
        QTest::newRow("broadcast, Ctrl+Return")
            << "broadcast" << (Qt::CTRL | Qt::Key_Return).toCombined() << true << QStringList{"messageBroadcast hello"};
        QTest::newRow("add fighter, Escape") << "add fighter" << esc << true << QStringList{};
        // The foes and party boxes hold the keyboard from the start and take lines.
        const int ctrlRet = (Qt::CTRL | Qt::Key_Return).toCombined();
        QTest::newRow("add fighter, Ctrl+Return")
            << "add fighter" << ctrlRet << true << QStringList{"addFighter confirm"};
        QTest::newRow("party, Escape") << "party" << esc << true << QStringList{};
        QTest::newRow("party, Ctrl+Return") << "party" << ctrlRet << true << QStringList{"addParty confirm"};
        QTest::newRow("fighter, Escape") << "fighter" << esc << true << QStringList{};
        QTest::newRow("fighter, Return") << "fighter" << ret << true << QStringList{"fighterStats_valueSet confirm"};
        QTest::newRow("campaign data, Escape") << "campaign" << esc << true << QStringList{"campaign 1"};
        QTest::newRow("results pager, Escape") << "results pager" << esc << true << QStringList{};
        QTest::newRow("results pager, Return") << "results pager" << ret << true << QStringList{};
        QTest::newRow("generator result, Escape") << "generator result" << esc << true << QStringList{};
        QTest::newRow("generator result, Return") << "generator result" << ret << true << QStringList{};
        // Leaving the batch or battle panel goes back to the rolling submenu, which is noted as
        // "rolling".
        QTest::newRow("batch panel, Escape") << "batch" << esc << true << QStringList{"rolling"};
        QTest::newRow("batch panel, Return") << "batch" << ret << false << QStringList{"rolled"};
        QTest::newRow("battle panel, Escape") << "battle" << esc << true << QStringList{"rolling"};
        // Enter has no action on the battle panel: it stays open and raises nothing.
        QTest::newRow("battle panel, Return") << "battle" << ret << false << QStringList{};
    }
    void keysDoWhatTheButtonsDo()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(QStringList, raised);
        // Turns null when the dialog is deleted, which is how closing is recognised below.
        QPointer<QObject> dialog = open(kind);
        QVERIFY2(dialog, qPrintable(kind));
        QVERIFY(DialogKeys::isOpen(dialog));
        // The modifier dialog works on a copy: its OK writes the copy back over this.
        const int d20 = Screen::getModArrayPosition("20");
        QVariantList &mods = ui->model().getModValues();
        // The list may be shorter than the d20's position, so it is filled up with zeros before
        // being indexed.
        while (mods.size() <= d20)
            mods.append(0);
        // The dialog is already open and took its copy from this value. Writing 7 to the model
        // makes the two differ: if the copy is 0, an OK brings the model back to 0, while a cancel
        // leaves the 7.
        const QVariant dialogsCopy = mods[d20];
        mods[d20] = 7;
        if (kind == "broadcast")
            QTest::keyClicks(view.get(), "hello"); // its message box has the keyboard
        if (kind == "batch") {
            auto *batch = qobject_cast<SubDialogBatchDice *>(dialog.data());
            QVERIFY(batch);
            batch->batchInput->setText("2d6+1");
            // Emptied so that any text found after the key press must come from a new roll.
            batch->batchResult->setText(QString());
        }
        const int plays = int(ui->sound->plays.size());

        // Splits the combined number: Ctrl+Return becomes Key_Return with ControlModifier, and a
        // plain key gives no modifiers.
        press(key & ~Qt::KeyboardModifierMask, Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        // Read right after the press, while the dialog surely still exists.
        if (kind == "help")
            if (auto *help = qobject_cast<DialogHelp *>(dialog.data()); help && help->helpCount == 2)
                heard.said << "page 2";
        settle();

        if (appEnded)
            heard.said << "app ended";
        // The model is asked afresh, and the value counts as saved only if it equals the copy
        // again instead of the 7.
        if (kind == "modifier" && ui->model().getModValues().value(d20) == dialogsCopy)
            heard.said << "saved";
        if (kind == "batch" && dialog) {
            auto *batch = qobject_cast<SubDialogBatchDice *>(dialog.data());
            // Counts as a roll only if there is a result, the script line is still what was typed
            // and a sound was played since the press.
            if (!batch->batchResult->text().isEmpty() && batch->scriptLine() == "2d6+1" &&
                int(ui->sound->plays.size()) > plays)
                heard.said << "rolled";
        }
        if ((kind == "batch" || kind == "battle") && dice()->subMenuSelect == 2)
            heard.said << "rolling";
        QCOMPARE(heard.said, raised);
        // The pager stays with its opener once it has slid away, its pages let go.
        QCOMPARE(!dialog || (kind == "results pager" && pages.isEmpty()), closes);
        // Checked apart from deletion, because the pager is closed to the keys while its object
        // lives on.
        QCOMPARE(DialogKeys::isOpen(dialog), !closes);
    }

    // A dialog opened over another is closed first; the next Escape closes the one below,
    // and one more does nothing.
    void escapeClosesOnlyTheTopDialog_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("confirm over the battle panel") << "confirm";
        QTest::newRow("fighter over the battle panel") << "fighter";
        QTest::newRow("about box over the options") << "about";
        QTest::newRow("script help over the batch panel") << "script help";
    }
    void escapeClosesOnlyTheTopDialog()
    {
        QFETCH(QString, over);
        QPointer<QObject> below;
        QPointer<QObject> top;
        // Each branch settles the lower dialog before opening the one above, and keeps both in
        // QPointers so that deletion can be seen.
        if (over == "confirm" || over == "fighter") {
            ui->model().setCombatants(BattleRules::parseFoeText("Orc,1,12", 20));
            SubDialogBattle *panel = battlePanel();
            below = panel;
            if (over == "confirm")
                panel->showConfirmDialog();
            else
                panel->showFighter(0);
            settle();
            top = panel->dialog.data();
        } else if (over == "about") {
            dice()->showOptions();
            settle();
            auto *options = qobject_cast<DialogOptions *>(DialogKeys::top());
            QVERIFY(options);
            below = options;
            options->showAbout();
            settle();
            top = DialogKeys::top();
        } else {
            dice()->updateSubMenu(1);
            settle();
            auto *batch = qobject_cast<SubDialogBatchDice *>(DialogKeys::top());
            QVERIFY(batch);
            below = batch;
            batch->scriptHelp();
            settle();
            top = batch->mc_scriptHelp.data();
        }
        // Makes sure there really are two different dialogs; with only one, the steps below would
        // prove nothing.
        QVERIFY(below && top && top != below);
        QCOMPARE(DialogKeys::top(), top.data());

        press(Qt::Key_Escape);
        // Looked at before settling: the upper dialog may still be sliding away, and the same key
        // press must not have closed the lower one too.
        QVERIFY(below && DialogKeys::isOpen(below));
        settle();
        QVERIFY(!top);
        QVERIFY(below);
        // With the upper dialog gone, the keys belong to the one below again.
        QCOMPARE(DialogKeys::top(), below.data());

        press(Qt::Key_Escape);
        settle();
        QVERIFY(!below);
        QCOMPARE(DialogKeys::top(), nullptr);
        press(Qt::Key_Escape); // nothing open: nothing happens
        settle();
        QCOMPARE(DialogKeys::top(), nullptr);
    }

    // In a multi-line box Enter is a line break and only Ctrl+Enter confirms; a key held
    // down confirms or closes once.
    void enterInAMultiLineBoxBreaksTheLine()
    {
        auto *dialog = qobject_cast<DialogBroadcast *>(open("broadcast"));
        QVERIFY(dialog);
        QTest::keyClicks(view.get(), "one");
        // Plain Return goes to the text box as a line break, so nothing has been raised when the
        // list is checked.
        press(Qt::Key_Return);
        QTest::keyClicks(view.get(), "two");
        settle();
        QVERIFY(dialog);
        QCOMPARE(heard.said, QStringList{});
        press(Qt::Key_Escape, Qt::NoModifier, true); // held: the first press already closed it
        settle();
        QVERIFY(dialog);
        // Ctrl+Return confirms at once, so the event is there without settling. The line break
        // typed above arrives as a carriage return between the two words.
        press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(heard.said, QStringList{"messageBroadcast one\rtwo"});
    }
};

QTEST_MAIN(TestDesktopKeys)
#include "tst_desktopkeys.moc"
