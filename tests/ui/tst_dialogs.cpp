/*
 * Drives the dialogs and their shades through opening, answering and closing on a stage whose time
 * moves when a test calls advance(). Dialogs are placed on the fixture's host or opened through
 * the dice screen, then closed by emitting clicked() or by calling their closing method. Tween
 * state, positions and scene membership are read between steps of time, and QPointers turning null
 * show that an object has gone. Deletion is deferred, so the tests that check for it first send
 * the pending deletes themselves. The fixture and a recorder of the two swipe events are built
 * anew for each data row.
 */
#include "classes/dice/DialogBroadcast.h"
#include "classes/dice/DialogMod.h"
#include "classes/dice/ScreenDice.h"
#include "classes/ui/ComponantScreenShade.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogConfirmThree.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/DialogMessage.h"
#include "classes/ui/DialogMessageFirst.h"
#include "classes/ui/DialogMessageLarge.h"
#include "classes/ui/DialogOptions.h"
#include "classes/ui/DialogQuit.h"
#include "classes/ui/HelpTexts.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "support/BusRecorder.h"
#include "ui/UiTestSupport.h"

#include <QtTest>

namespace {
QString textOf(Sprite *panel, const QString &path)
{
    Sprite *at = panel;
    const QStringList parts = path.split('/');
    for (int i = 0; i + 1 < parts.size(); ++i)
        at = qobject_cast<Sprite *>(at->childByName(parts[i]));
    auto *field = at ? qobject_cast<TextField *>(at->findByName(parts.last())) : nullptr;
    return field ? field->text() : QStringLiteral("<none>");
}

// Looks among the direct children only. The result is null when the name is missing or isn't a
// Sprite, and callers emit on it directly, so the name has to exist on that panel.
Sprite *button(Sprite *panel, const QString &name)
{
    return qobject_cast<Sprite *>(panel->childByName(name));
}

// Takes null as "not on stage", so a QPointer whose sprite has been deleted can be passed in as it
// is.
bool onStage(Sprite *item, Stage *stage)
{
    return item && item->scene() == stage;
}

// Lists the direct children that are Screens. Plain graphics items give null from
// toGraphicsObject(), which qobject_cast passes on, so they are skipped.
QList<Screen *> screensUnder(Sprite *opener)
{
    QList<Screen *> found;
    for (QGraphicsItem *item : opener->childItems())
        if (auto *screen = qobject_cast<Screen *>(item->toGraphicsObject()))
            found << screen;
    return found;
}
}

class TestDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiFixture> ui;
    std::unique_ptr<BusRecorder> swipes; // from the settled start on

private slots:
    // The fixture comes first, so whatever it raises while being built is not in the recorder's
    // counts.
    void init()
    {
        ui = std::make_unique<UiFixture>();
        swipes = std::make_unique<BusRecorder>(QStringList{"removeSwipeListeners", "restoreSwipeListeners"});
    }
    // Tears down in the reverse order of init().
    void cleanup()
    {
        swipes.reset();
        ui.reset();
    }

    // The answer codes are 1 for OK, 0 for cancel and 2 for the third button, which only the
    // three-answer dialog has.
    void confirmRaisesItsAnswerOnceBeforeLeaving_data()
    {
        QTest::addColumn<bool>("three");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("expected");
        QTest::newRow("OK") << false << "btn_OK" << 1;
        QTest::newRow("cancel") << false << "btn_cancel" << 0;
        QTest::newRow("three: OK") << true << "btn_OK" << 1;
        QTest::newRow("three: cancel") << true << "btn_cancel" << 0;
        QTest::newRow("three: third") << true << "btn_three" << 2;
    }
    // The dialog's first argument is the type of the event that carries the answer. The event has
    // to come once, during the click itself and before the panel starts to leave; after that the
    // panel, shade and dialog all have to go.
    void confirmRaisesItsAnswerOnceBeforeLeaving()
    {
        QFETCH(bool, three);
        QFETCH(QString, buttonName);
        QFETCH(int, expected);
        DialogConfirm *dialog = three ? new DialogConfirmThree("removeAll", "Remove every foe?", "yes", "no", "some")
                                      : new DialogConfirm("removeAll", "Remove every foe?", "yes", "no");
        ui->host->addChild(dialog);
        ui->advance(1000);
        QPointer<Sprite> panel = dialog->panel();
        // The dialog deletes itself once it has left, and its shade lies on the stage.
        QPointer<DialogConfirm> alive = dialog;
        QPointer<Sprite> shade = dialog->mc_shade;
        QVERIFY(shade);
        QVERIFY(onStage(panel, ui->stage()));
        QCOMPARE(textOf(panel, "confirmQuestion"), QString("Remove every foe?"));
        QCOMPARE(textOf(panel, "btn_OK/value"), QString("yes"));
        QCOMPARE(textOf(panel, "btn_cancel/value"), QString("no"));
        if (three)
            QCOMPARE(textOf(panel, "btn_three/value"), QString("some"));
        // The resting place is read after the slide in has ended. The listener compares against it
        // to tell whether the slide out had already begun when the answer was raised.
        const double restX = panel->x();

        EventLog log;
        bool restingWhenRaised = false;
        QString target;
        // Captures by reference and reads the panel at the moment the event is heard; checking
        // after the click would be too late to tell which came first, the answer or the slide.
        log.also = [&](const CustomEvent &e) {
            restingWhenRaised = panel->x() == restX && !Tween::isTweening(panel);
            target = e.target();
        };
        log.listenOn(*dialog, "removeAll");
        // No time passes between this click and the checks below, so they hold only if the answer
        // is raised synchronously.
        emit button(panel, buttonName)->clicked();
        QCOMPARE(log.values, QList<QVariant>{expected});
        QCOMPARE(target, QString("confirm"));
        QVERIFY(restingWhenRaised);

        // A second tap while the panel leaves answers nothing and removes nothing twice.
        ui->advance(100);
        // At 100 ms the panel must still exist, both as proof that it slides out and because its
        // buttons are used again right below.
        QVERIFY(panel);
        emit button(panel, buttonName)->clicked();
        emit button(panel, "btn_cancel")->clicked();
        ui->advance(1000);
        // deleteLater() takes effect when deferred deletes are processed. No event loop runs
        // around a test body to do that, so they are sent here for all objects (null receiver)
        // before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(log.values.size(), 1);
        QVERIFY(!panel);
        QVERIFY(!shade); // the shade faded out and went
        QVERIFY(!alive);
    }

    // With no slide to wait for, the panel could vanish during the click. The button that emits is
    // a child of that panel, so deleting it there would destroy the sender in the middle of its
    // own signal.
    void atOnceCloseRemovesAfterTheHandlerReturns()
    {
        ui->model().optionsScroll = 0.01;
        auto *dialog = new DialogConfirm("sure");
        ui->host->addChild(dialog);
        ui->advance(100);
        QPointer<Sprite> panel = dialog->panel();
        bool presentInHandler = false;
        dialog->listen<CustomEvent>("sure",
                                    [&](const CustomEvent &) { presentInHandler = onStage(panel, ui->stage()); });
        emit button(panel, "btn_OK")->clicked();
        QVERIFY(presentInHandler);
        QVERIFY(onStage(panel, ui->stage())); // still there when the tap's handler has returned
        ui->advance(20);
        // Both outcomes are allowed here: already deleted, or off the scene with the delete still
        // pending. Once the deferred deletes have been sent, only the first will do.
        QVERIFY(!panel || panel->scene() == nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
    }

    // Every dialog goes after its closing slide: twenty openings and closings leave no
    // dialog object and nothing of it on the stage.
    void dialogsAreDeletedAfterClosing_data()
    {
        // Eight kinds run at speed 0.5; two extra rows add a close without a slide (0.01) and a
        // slower slide (0.7).
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("speed");
        for (const char *kind : {"options", "help", "message", "first", "modifier", "broadcast", "quit", "confirm"})
            QTest::newRow(kind) << kind << 0.5;
        QTest::newRow("options, at once") << "options" << 0.01;
        QTest::newRow("message, normal") << "message" << 0.7;
    }
    // Opens the dialogs the way the dice screen does, apart from the confirm, which is added to it
    // by hand. Each round has to end with its dialog deleted before the next begins, so a leak is
    // reported with the number of the round.
    void dialogsAreDeletedAfterClosing()
    {
        QFETCH(QString, kind);
        QFETCH(double, speed);
        ui->model().optionsScroll = speed;
        ScreenDice *dice = ui->shell->screenDice();
        const qsizetype itemsBefore = ui->stage()->items().size();
        // The dice screen may hold Screens of its own. A newly opened dialog is recognised as the
        // one that is not in this list.
        const QList<Screen *> screensBefore = screensUnder(dice);
        // QPointers rather than plain pointers: a new dialog may be allocated at the address of a
        // deleted one, and a stale plain pointer would make it look already seen.
        QList<QPointer<Screen>> opened;
        for (int i = 0; i < 20; ++i) {
            if (kind == "options")
                dice->showOptions();
            else if (kind == "help")
                dice->showHelp();
            else if (kind == "message")
                dice->refuse("Logging Unavailable");
            else if (kind == "first")
                dice->showFirst();
            else if (kind == "modifier")
                dice->doubleClick("mc_d20_bm");
            else if (kind == "broadcast")
                dice->showMessageBroadcast();
            else if (kind == "quit")
                dice->showQuit(CustomEvent("quitTrigger"));
            else
                dice->addChild(new DialogConfirm("sure"));
            // Long enough for the slide in at every speed in the table, so that the closing below
            // starts from a dialog at rest.
            ui->advance(1500);
            Screen *dialog = nullptr;
            for (Screen *s : screensUnder(dice))
                if (!screensBefore.contains(s) && !opened.contains(s))
                    dialog = s;
            QVERIFY2(dialog, qPrintable(QString("opening %1").arg(i + 1)));
            opened << dialog;
            // Each kind has its own closing method. The DialogMessage branch also serves "first",
            // because DialogMessageFirst is a DialogMessage.
            if (auto *d = qobject_cast<DialogOptions *>(dialog))
                d->optionsCancel();
            else if (auto *d = qobject_cast<DialogHelp *>(dialog))
                d->helpDiceQuit();
            else if (auto *d = qobject_cast<DialogMessage *>(dialog))
                d->messageOK();
            else if (auto *d = qobject_cast<DialogMod *>(dialog))
                d->modCancel();
            else if (auto *d = qobject_cast<DialogBroadcast *>(dialog))
                d->messageBroadcastCancel();
            else if (auto *d = qobject_cast<DialogQuit *>(dialog))
                d->quitCancel();
            else if (auto *d = qobject_cast<DialogConfirm *>(dialog))
                d->clearConfirmCancel();
            ui->advance(3000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(!opened.last(), qPrintable(QString("closing %1").arg(i + 1)));
        }
        QCOMPARE(screensUnder(dice), screensBefore);
        // Counts everything on the stage, so a shade or a loose piece left outside the dice screen
        // is noticed too, which the list of Screens would miss.
        QCOMPARE(ui->stage()->items().size(), itemsBefore);
    }

    // Times of the slides in and out: the confirm and short message follow the speed
    // setting; the three-answer confirm and the large notices keep their own speed.
    void slideTimes_data()
    {
        // Speeds are in seconds and the expected times in milliseconds: 0.7 gives 700. For 0.01
        // the table says 0, meaning done by the next step of the clock.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("inMs");
        QTest::addColumn<int>("outMs");
        for (const char *kind : {"confirm", "message"}) {
            QTest::addRow("%s normal", kind) << kind << 0.7 << 700 << 700;
            QTest::addRow("%s fast", kind) << kind << 0.5 << 500 << 500;
            QTest::addRow("%s instant", kind) << kind << 0.01 << 0 << 0;
        }
        // These three expect 500 ms at both speeds, which shows that the setting doesn't reach
        // them.
        for (const char *kind : {"three", "large", "first"}) {
            QTest::addRow("%s normal", kind) << kind << 0.7 << 500 << 500;
            QTest::addRow("%s instant", kind) << kind << 0.01 << 500 << 500;
        }
    }
    // Brackets each slide by 20 ms on either side: for 700 the panel must still be moving at 680
    // and be at rest at 720. A change of a duration by more than that fails here.
    void slideTimes()
    {
        QFETCH(QString, kind);
        QFETCH(double, speed);
        QFETCH(int, inMs);
        QFETCH(int, outMs);
        ui->model().optionsScroll = speed;
        Screen *dialog = nullptr;
        // The two closures hide the dialog's concrete type, so one sequence of checks serves both
        // families. They capture the plain pointer, which is valid because they are called only
        // before the dialog has closed.
        std::function<Sprite *()> panelOf;
        std::function<void()> close;
        if (kind == "confirm" || kind == "three") {
            auto *c = kind == "confirm" ? new DialogConfirm("sure") : new DialogConfirmThree("sure");
            dialog = c;
            panelOf = [c] { return c->panel(); };
            close = [c] { emit qobject_cast<Sprite *>(c->panel()->childByName("btn_OK"))->clicked(); };
        } else {
            // The static_cast gives the two arms of the inner conditional a common type.
            DialogMessage *m = kind == "message" ? new DialogMessage("Note", "Saved.")
                               : kind == "large" ? static_cast<DialogMessage *>(new DialogMessageLarge("New", "Lots"))
                                                 : new DialogMessageFirst("Tallowen Quick Start");
            dialog = m;
            panelOf = [m] { return m->panel(); };
            // A message listens on its whole panel, whereas the confirm above has to be closed
            // through its button.
            close = [m] { emit m->panel()->clicked(); };
        }
        ui->host->addChild(dialog);
        Sprite *panel = panelOf();
        // The panel stands at its starting place as soon as the dialog is added. Comparing with it
        // later proves that the panel has moved and didn't just lack a tween.
        const double startX = panel->x();
        // Just before the end the panel is still on its way; just after it is in place.
        if (inMs > 0) {
            ui->advance(inMs - 20);
            QVERIFY(Tween::isTweening(panel));
            ui->advance(40);
        } else {
            ui->advance(1);
        }
        QVERIFY(!Tween::isTweening(panel));
        QVERIFY(panel->x() != startX);

        close();
        // Taking the pointer after close() relies on the panel outliving the click, even at the
        // instant speed.
        QPointer<Sprite> leaving = panel;
        if (outMs > 0) {
            ui->advance(outMs - 20);
            QVERIFY(leaving && leaving->scene());
            ui->advance(40);
        } else {
            ui->advance(1);
        }
        // Off the scene is enough here, since the deferred deletes have not been sent.
        QVERIFY(!leaving || !leaving->scene());
    }

    // Covers where each confirm comes from and where it rests in a dual view: the first enters
    // from the left, the other two from the right. The fifth argument of the second dialog places
    // it in the second view.
    void confirmSidesAndViews()
    {
        // The old fixture has to go before the new one is built. Assigning alone would construct
        // the second while the first still lived.
        ui.reset();
        ui = std::make_unique<UiFixture>(true); // the desktop's dual view, with its metrics
        const double W = ui->shell->metrics().currentStageWidth;
        const double TW = ui->shell->metrics().totalStageWidth;
        const double bar = ui->shell->metrics().barWidth;
        ui->model().optionsScroll = 0.5;

        auto *first = new DialogConfirm("a");
        auto *second = new DialogConfirm("b", "Are you sure?", "OK", "cancel", true);
        auto *three = new DialogConfirmThree("c");
        for (Screen *d : {static_cast<Screen *>(first), static_cast<Screen *>(second), static_cast<Screen *>(three)})
            ui->host->addChild(d);
        QCOMPARE(first->panel()->x(), -W);
        QCOMPARE(second->panel()->x(), 2 * W);
        QCOMPARE(three->panel()->x(), W);
        // Enough for all three: two follow the 0.5 s just set, and the three-answer confirm has
        // its own 500 ms.
        ui->advance(600);
        const double w1 = first->panel()->width();
        // With W = 400, bar = 20, TW = 840 and a panel 200 wide, the first rests at 200 - 100 + 20
        // = 120 and the second at 200 - 100 + 840 - 400 - 20 = 520, one view further right. The
        // three-answer confirm leaves out the bar and rests at 100.
        QCOMPARE(first->panel()->x(), W / 2 - w1 / 2 + bar);
        QCOMPARE(second->panel()->x(), W / 2 - second->panel()->width() / 2 + TW - W - bar);
        QCOMPARE(three->panel()->x(), W / 2 - three->panel()->width() / 2);
        // The first dialog's two-view shade spans both views and both bars.
        QCOMPARE(first->mc_shade->width(), TW);

        QPointer<Sprite> p2 = second->panel();
        emit button(p2, "btn_cancel")->clicked();
        // Stops 20 ms short of the slide's 500 ms, when the panel is nearly out but still exists
        // to be measured.
        ui->advance(480);
        QVERIFY(p2->x() > W); // leaves to the right
    }

    // Sends a real tap through the stage instead of emitting clicked(), so hit testing has to
    // deliver it to the panel.
    void messageClosesOnATapAnywhereOnItsPanel()
    {
        auto *dialog = new DialogMessage("Saved", "Your notes are stored.");
        ui->host->addChild(dialog);
        ui->advance(1000);
        QPointer<Sprite> panel = dialog->panel();
        QCOMPARE(textOf(panel, "title"), QString("Saved"));
        QCOMPARE(textOf(panel, "message"), QString("Your notes are stored."));
        QCOMPARE(textOf(panel, "btn_OK/value"), QString("OK"));
        QPointer<Sprite> veil = dialog->shade()->veil();
        QCOMPARE(veil->alpha(), 0.75);

        // A tap on the panel away from its button, through the display.
        const QRectF r = panel->sceneBoundingRect();
        // Six pixels inside the corner: on the panel, yet clear of the button.
        const QPointF corner = r.topLeft() + QPointF(6, 6);
        ui->tap(corner);
        ui->advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QVERIFY(!veil);
        QVERIFY(swipes->heard.isEmpty()); // the short notice leaves swipes alone
    }

    // Five repeats make a text of 305 characters, long enough to wrap over several lines. The text
    // must be kept whole and must still end above the button.
    void longMessageEndsAboveItsButton()
    {
        const QString text = QString("Every word of this notice has to stay readable on its panel. ").repeated(5);
        auto *dialog = new DialogMessage("Network Down", text);
        ui->host->addChild(dialog);
        ui->advance(1000);
        auto *field = qobject_cast<TextField *>(dialog->panel()->findByName("message"));
        auto *ok = qobject_cast<Sprite *>(dialog->panel()->childByName("btn_OK"));
        QVERIFY(field && ok);
        QCOMPARE(field->text(), text);
        // The field and the button have different parents' coordinates, so both are compared in
        // scene coordinates. y grows downwards, hence "above" means a smaller value.
        QVERIFY(field->mapRectToScene(field->boundingRect()).bottom() < ok->sceneBoundingRect().top());
    }

    void largeNoticesHoldSwipesWhileUp_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("what's new") << false;
        QTest::newRow("first run") << true;
    }
    // The trailing arguments are the slide's duration (0.5 s) and its delay (1 s). Swipes have to
    // be off from the moment the notice is added, through the delay too, and on again as soon as
    // it is tapped, without waiting for the slide out.
    void largeNoticesHoldSwipesWhileUp()
    {
        QFETCH(bool, first);
        // Has to be in place before the dialog builds its panel, and lasts until the test function
        // returns.
        StandInArtOnly plain; // a panel with a body field, so the quick-start wording shows
        DialogMessage *dialog =
            first ? static_cast<DialogMessage *>(new DialogMessageFirst("Tallowen Quick Start", 0.5, 1))
                  : new DialogMessageLarge("What's new", "Faster dice.", 0.5, 1);
        ui->host->addChild(dialog);
        QCOMPARE(swipes->count("removeSwipeListeners"), 1);
        QVERIFY(!ui->shell->swipeListenersOn());
        Sprite *panel = dialog->panel();
        const double startX = panel->x();
        ui->advance(900);
        QCOMPARE(panel->x(), startX); // waits out its delay
        // Now 1600 ms in all, past the delay of 1000 and the slide of 500.
        ui->advance(700);
        QVERIFY(panel->x() > startX);
        QCOMPARE(dialog->shade()->veil()->alpha(), 0.1);
        if (first) {
            QCOMPARE(textOf(panel, "title"), QString("Tallowen Quick Start"));
            // The text field gives its line breaks back as \r while the help texts use \n, so they
            // are brought to one form before comparing.
            QCOMPARE(textOf(panel, "body").replace('\r', '\n'), HelpTexts::firstRunBody());
        } else {
            QCOMPARE(textOf(panel, "message"), QString("Faster dice."));
        }
        // The second tap comes while the panel is leaving and must not restore the swipes again.
        emit panel->clicked();
        emit panel->clicked();
        QCOMPARE(swipes->count("restoreSwipeListeners"), 1);
        QVERIFY(ui->shell->swipeListenersOn());
    }

    // A dialog closed while its panel is still coming in (or still waiting to) leaves
    // from where it is: a waiting slide never starts, pieces that came in together leave
    // together, and nothing of the dialog is left once its slide out has ended.
    void closedWhileComingIn_data()
    {
        // 150 ms falls within the 700 ms slide, or the fixed 500 ms of the three-answer confirm.
        // The large notice is closed at 300 ms, within its delay of one second.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("openMs");
        for (const char *kind : {"confirm", "three", "message", "quit", "modifier", "broadcast"})
            QTest::newRow(kind) << kind << 150;
        QTest::newRow("large, in its delay") << "large" << 300;
    }
    // Closes by the dialog's own method, twice, and then expects the stage to hold as many items
    // as before it was opened.
    void closedWhileComingIn()
    {
        QFETCH(QString, kind);
        QFETCH(int, openMs);
        ui->model().optionsScroll = 0.7;
        const qsizetype itemsBefore = ui->stage()->items().size();
        Screen *opened = nullptr;
        std::function<Sprite *()> panelOf;
        std::function<void()> close;
        Sprite *backdrop = nullptr;
        if (kind == "confirm" || kind == "three") {
            auto *c = kind == "confirm" ? new DialogConfirm("sure") : new DialogConfirmThree("sure");
            opened = c;
            panelOf = [c] { return c->panel(); };
            close = [c] { c->clearConfirmCancel(); };
        } else if (kind == "message" || kind == "large") {
            auto *m =
                kind == "message" ? new DialogMessage("Note", "Saved.") : new DialogMessageLarge("New", "Lots", 0.5, 1);
            opened = m;
            panelOf = [m] { return m->panel(); };
            close = [m] { m->messageOK(); };
        } else if (kind == "quit") {
            auto *q = new DialogQuit;
            opened = q;
            panelOf = [q] { return q->panel(); };
            close = [q] { q->quitCancel(); };
        } else if (kind == "modifier") {
            auto *d = new DialogMod("mc_d6_bm", "Select Roll Modifier");
            opened = d;
            panelOf = [d] { return d->panel(); };
            close = [d] { d->modCancel(); };
        } else {
            auto *b = new DialogBroadcast;
            opened = b;
            panelOf = [b] { return b->panel(); };
            close = [b] { b->messageBroadcastCancel(); };
        }
        QPointer<Screen> dialog = opened;
        ui->host->addChild(opened);
        QPointer<Sprite> panel = panelOf();
        const double startX = panel->x();
        if (auto *q = qobject_cast<DialogQuit *>(opened))
            backdrop = q->backdrop();
        // The quit notice brings in a backdrop along with its panel. The distance between them at
        // the start must be the same in mid-exit, or the two have come apart.
        const double apart = backdrop ? backdrop->x() - panel->x() : 0;

        ui->advance(openMs);
        // A panel still waiting out its delay need not count as tweening, so the large notice is
        // exempt.
        QVERIFY(Tween::isTweening(panel) || kind == "large");
        close();
        close(); // a second close while it leaves does nothing more
        ui->advance(300);
        if (kind == "large")
            QCOMPARE(panel->x(), startX); // never came in
        if (backdrop)
            QCOMPARE(backdrop->x() - panel->x(), apart);
        ui->advance(1500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QVERIFY(!dialog);
        QCOMPARE(ui->stage()->items().size(), itemsBefore);
    }

    // Tests the shade without a dialog. Its arguments ask for a white veil of alpha 0.5 at speed 0
    // over the second view only: with W = 400, bar = 20 and TW = 840 it starts at x = 420 and ends
    // at 820, leaving the right bar uncovered.
    void oneViewShade()
    {
        ui.reset();
        ui = std::make_unique<UiFixture>(true);
        const double W = ui->shell->metrics().currentStageWidth;
        const double TW = ui->shell->metrics().totalStageWidth;
        const double bar = ui->shell->metrics().barWidth;
        auto *shade = new ComponantScreenShade("white", 0.5, 0, true);
        ui->host->addChild(shade);
        QPointer<Sprite> veil = shade->veil();
        QCOMPARE(veil->x(), TW - W - bar);
        QCOMPARE(veil->width(), W);
        QCOMPARE(veil->alpha(), 0.0);
        ui->advance(40); // speed 0 fades in 0.01 s, from the next frame
        QCOMPARE(veil->alpha(), 0.5);
        shade->removeShadeScreen();
        ui->advance(40);
        // The veil is hidden first and deleted only when the deferred deletes are sent.
        QCOMPARE(veil->isVisible(), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!veil);
        // Removing the shade deletes its veil, not the shade object, which then reports null for
        // it.
        QVERIFY(!shade->veil());
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so its generated meta-object code has to
// be included here, after the class.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
