/*
 * Runs the dice screen's roll log and message dialog inside a started app, in the portrait layout
 * and in the dual view that has a second dice screen. Tests feed the log through
 * updateMasterRollLog(), send mouse and wheel events to the stage, and advance the app's time
 * before reading positions, sizes and opacity. Others call the icon and dialog handlers directly
 * and check flags, notices and the events sent. init() only creates the fixture; a test calls
 * start() itself, after any record or server address it needs has been set.
 */
#include "classes/dice/DialogBroadcast.h"
#include "classes/dice/RollLog.h"
#include "classes/dice/RollLogClient.h"
#include "classes/dice/RollLogPanel.h"
#include "classes/dice/RollLogScroller.h"
#include "classes/dice/RollLogView.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/WebHost.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/ComponantDropdown.h"
#include "classes/ui/CustomCellRenderer.h"
#include "classes/ui/DialogMessage.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/SceneKeys.h"

#include <QComboBox>
#include <QGraphicsSceneWheelEvent>
#include <QTcpServer>
#include <QtTest>

#include <functional>

class TestRollLogPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    GlobalData &model() { return GlobalData::getInstance(); }
    ScreenDice *dice() { return app->shell->screenDice(); }

    // The campaign is set before the three seconds are run, so whatever happens in that time
    // already sees it.
    void start(const QString &campaign, const QString &variant = "kindle")
    {
        app->start(Layout::portrait(variant));
        model().activeCampaign = campaign;
        app->advance(3000);
    }

    // The titles of the notices open on the dice screen.
    QStringList notices()
    {
        // qobject_cast also accepts subclasses, so the class name is compared to leave out dialogs
        // derived from DialogMessage. A notice without a panel counts as closed.
        QStringList titles;
        for (QGraphicsItem *item : dice()->childItems())
            if (auto *m = qobject_cast<DialogMessage *>(item->toGraphicsObject());
                m && QLatin1String(m->metaObject()->className()) == "DialogMessage")
                if (m->panel())
                    if (auto *t = m->panel()->findByName("title"))
                        titles << qobject_cast<TextField *>(t)->text();
        return titles;
    }

    // Returns the last child dialog that still has a panel, or null if there is none. childItems()
    // is in stacking order, so among siblings of equal height the last one is the newest, and a
    // dialog that has already left is passed over.
    DialogBroadcast *openMessage()
    {
        dice()->showMessageBroadcast();
        DialogBroadcast *newest = nullptr;
        for (QGraphicsItem *item : dice()->childItems())
            if (auto *d = qobject_cast<DialogBroadcast *>(item->toGraphicsObject()); d && d->panel())
                newest = d;
        return newest;
    }

private slots:
    void init() { app = std::make_unique<AppFixture>(); }
    void cleanup() { app.reset(); }

    void iconsAtStart()
    {
        start("Ashfall", "desktop");
        // The first view starts with its log faded out, while the second view's log is fully
        // opaque from the start.
        QCOMPARE(dice()->logPanel->rollLog->alpha(), 0.0);
        QVERIFY(!dice()->logIconOff->isVisible());
        QVERIFY(!dice()->broadcastIconOff->isVisible());
        QVERIFY(dice()->logIconMaxOff->isVisible());
        QVERIFY(!dice()->rollBroadcasting());
        QVERIFY(dice()->client);
        QCOMPARE(app->shell->screenDice2()->logPanel->rollLog->alpha(), 1.0);
    }

    void logShowsManyLines()
    {
        start("Ashfall", "desktop");
        ScreenDice *second = app->shell->screenDice2();
        second->updateMasterRollLog(
            CustomEvent("secondLog", CustomEvent::payload("secondLog", "Ann: 1d20=3\nBo: 1d4=1\nCy: 1d6=6")));
        // The font's pixel size stands for one line: three lines laid out one under another exceed
        // 2.5 times that size, which a single line could not.
        const double line = second->logPanel->logField->font().pixelSize();
        QVERIFY(second->logPanel->logField->textHeight() > 2.5 * line);
        // The box that clips the log is tall enough to show them all.
        QVERIFY(second->logPanel->logScroller->parentItem()->boundingRect().height() > 3 * line);
        // The first view's small panel shows several lines too.
        QVERIFY(dice()->logPanel->logScroller->parentItem()->boundingRect().height() >
                2.5 * dice()->logPanel->logField->font().pixelSize());
    }

    // The second view's wide log ends above the tab bar with its frame whole: nothing of
    // the panel is drawn below the bar's top, and the lines stay inside the frame.
    void wideLogEndsAboveTheTabBar()
    {
        start("Ashfall", "desktop");
        ScreenDice *second = app->shell->screenDice2();
        // Everything is compared in scene coordinates, since the bar and the log have different
        // parents.
        const double barTop = app->shell->menuClickBackground2->sceneBoundingRect().top();
        // When the frame is hidden, the log panel's own rectangle serves as the outer bound.
        const QRectF frame = second->logPanel->logFrame->isVisible() ? second->logPanel->logFrame->sceneBoundingRect()
                                                                     : second->logPanel->rollLog->sceneBoundingRect();
        QVERIFY2(frame.bottom() <= barTop, qPrintable(QString("%1 > %2").arg(frame.bottom()).arg(barTop)));
        const QRectF box = second->logPanel->logScroller->parentItem()->sceneBoundingRect();
        QVERIFY(frame.contains(box));
        QVERIFY(box.height() > 10 * second->logPanel->logField->font().pixelSize());
        // What clips its children shows nothing of them beyond itself.
        std::function<void(QGraphicsItem *)> below = [&](QGraphicsItem *item) {
            // An invisible item hides its children as well, so the walk can stop here.
            if (!item->isVisible())
                return;
            // An item with an empty rectangle draws nothing itself, but its children are still
            // visited below.
            if (!item->boundingRect().isEmpty())
                QVERIFY2(item->sceneBoundingRect().bottom() <= barTop + 0.5,
                         item->toGraphicsObject() ? item->toGraphicsObject()->metaObject()->className() : "item");
            if (!(item->flags() & QGraphicsItem::ItemClipsChildrenToShape))
                for (QGraphicsItem *child : item->childItems())
                    below(child);
        };
        below(second->logPanel->rollLog);
    }

    // Quick taps on the size icon end at the small or the large size, never between, and
    // the enlarged log stays inside its frame and its view.
    void sizeTapsEndAtASize_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("taps");
        QTest::newRow("portrait, double tap") << "kindle" << 2;
        QTest::newRow("portrait, three taps") << "kindle" << 3;
        QTest::newRow("dual view, double tap") << "desktop" << 2;
        QTest::newRow("dual view, one tap") << "desktop" << 1;
    }
    void sizeTapsEndAtASize()
    {
        QFETCH(QString, variant);
        QFETCH(int, taps);
        start("Ashfall", variant);
        ScreenDice *d = dice();
        QGraphicsItem *box = d->logPanel->logScroller->parentItem();
        // The log starts small and without its frame, which is the state the taps are counted
        // from.
        QCOMPARE(box->boundingRect().height(), d->logPanel->logSmallHeight);
        QVERIFY(!d->logPanel->logFrame->isVisible());
        for (int i = 0; i < taps; ++i) {
            // The taps come 60 ms apart, much less than the 600 ms allowed afterwards for the size
            // to settle.
            d->toggleRollLog();
            app->advance(60);
        }
        app->advance(600);
        // An odd number of taps ends large: three taps go large, small, large.
        const bool large = taps % 2 == 1;
        QCOMPARE(d->rollLogMin, !large);
        QCOMPARE(box->boundingRect().height(), large ? d->logPanel->logLargeHeight : d->logPanel->logSmallHeight);
        QCOMPARE(d->logPanel->logFrame->isVisible(), large);
        if (large) {
            QVERIFY(d->logPanel->logLargeHeight > 3 * d->logPanel->logSmallHeight);
            const QRectF shown = box->sceneBoundingRect();
            const QRectF frame = d->logPanel->logFrame->sceneBoundingRect();
            QVERIFY2(frame.contains(shown), "the enlarged log runs out of its frame");
            // menuY is in the view's own coordinates, so it is mapped to the scene before the
            // comparison with the frame.
            QVERIFY(frame.bottom() <= d->mapToScene(QPointF(0, d->menuY)).y());
        }
    }

    // The log scrolls under a drag, a flick and the wheel, in the small and the large log
    // and in the second view's; the oldest of a full log can be reached, and a new line
    // brings the newest back into view.
    void logScrolls_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("large");
        QTest::newRow("small log") << "kindle" << false << false;
        QTest::newRow("large log") << "kindle" << false << true;
        QTest::newRow("dual view, first") << "desktop" << false << false;
        QTest::newRow("second view") << "desktop" << true << false;
    }
    void logScrolls()
    {
        QFETCH(QString, variant);
        QFETCH(bool, second);
        QFETCH(bool, large);
        app->env->seedRecord(); // no first-run note over the log
        start("Ashfall", variant);
        ScreenDice *d = second ? app->shell->screenDice2() : dice();
        // Only the first view's log has to be switched on and, for the large case, enlarged; the
        // second view's is already showing.
        if (!second) {
            d->showRollLog();
            if (large)
                d->toggleRollLog();
            app->advance(1000);
        }
        QStringList log;
        // The newest entry comes first: index 0 carries the highest roll number and the last index
        // carries roll 1.
        for (int i = 0; i < RollLog::maxEntries; ++i)
            log << QStringLiteral("Ann: 1d20=%1 (roll %2)").arg(i % 20 + 1).arg(RollLog::maxEntries - i);
        auto show = [&] {
            d->updateMasterRollLog(CustomEvent("secondLog", CustomEvent::payload("secondLog", log.join('\n'))));
        };
        show();
        RollLogView *view = d->logPanel->logField;
        RollLogScroller *scroller = d->logPanel->logScroller;
        // viewTop() is how far the log has been scrolled down, and 0 puts the newest line at the
        // top.
        QCOMPARE(view->viewTop(), 0.0);
        const QRectF box = scroller->parentItem()->sceneBoundingRect();
        QVERIFY(box.height() > 50);
        const QPointF middle = box.center();

        // Press, move in steps a frame apart, release.
        auto drag = [&](double by, int steps, int msPerStep) {
            mouse(app->shell->stage(), QEvent::GraphicsSceneMousePress, middle);
            for (int i = 1; i <= steps; ++i) {
                app->advance(msPerStep);
                // The pointer moves up by equal parts: a drag of 40 in 8 steps moves 5 pixels at a
                // time, which scrolls towards older lines.
                mouse(app->shell->stage(), QEvent::GraphicsSceneMouseMove, middle - QPointF(0, by * i / steps));
            }
            app->advance(msPerStep);
            mouse(app->shell->stage(), QEvent::GraphicsSceneMouseRelease, middle - QPointF(0, by));
        };
        // A slow drag moves the lines with the pointer.
        drag(40, 8, 150);
        // Any movement left after the release ends here, so the next measurement starts from rest.
        app->advance(5000);
        const double dragged = view->viewTop();
        // At least half of the 40 pixels must show up as scrolling; the exact share is not tested.
        QVERIFY2(dragged > 20, qPrintable(QString::number(dragged)));

        // A flick goes on after the release.
        drag(60, 3, 60);
        // The flick covers 20 pixels every 60 ms, against 5 every 150 ms for the slow drag. The
        // position is read before time goes on, so only movement after the release counts below.
        const double released = view->viewTop();
        app->advance(12000);
        QVERIFY2(view->viewTop() > released + 20, qPrintable(QString("%1 %2").arg(released).arg(view->viewTop())));

        // The wheel: a notch down moves the lines up, a notch up moves them back.
        auto wheel = [&](int delta) {
            // The event is built by hand and delivered at once by sendEvent(); 120 is one notch of
            // a usual wheel, and negative values turn it towards the user.
            QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
            e.setScenePos(middle);
            e.setDelta(delta);
            e.setOrientation(Qt::Vertical);
            QCoreApplication::sendEvent(app->shell->stage(), &e);
            app->advance(20);
        };
        const double before = view->viewTop();
        wheel(-120);
        QVERIFY(view->viewTop() > before);
        wheel(120);
        // One notch each way must cancel out exactly, with no drift.
        QCOMPARE(view->viewTop(), before);

        // Far enough down, the oldest line is in the box and nothing lies below it.
        for (int notch = 0; notch < 4000 && view->viewTop() + view->visibleHeight() < view->contentHeight() - 0.5;
             ++notch)
            wheel(-120);
        // The loop above gives up after 4000 notches, so a log that stops scrolling fails here
        // rather than running on for ever. With all entries present, textHeight() covers the whole
        // log.
        QCOMPARE(view->linesShown(), RollLog::maxEntries);
        QVERIFY(view->viewTop() + view->visibleHeight() >= view->textHeight() - 0.5);
        // One more notch at the end must not push the oldest line up and leave a gap below it.
        wheel(-120);
        QVERIFY(view->viewTop() + view->visibleHeight() <= view->textHeight() + 0.5);

        // A new line: the newest is at the top of the box again.
        log.prepend(QStringLiteral("Bo: 1d6=6"));
        // Dropping the oldest line keeps the log at maxEntries, as when a full log takes in a new
        // roll.
        log.removeLast();
        show();
        QCOMPARE(view->viewTop(), 0.0);
        // The strip that moves must be back at its resting place too, not just the reported scroll
        // position.
        QCOMPARE(scroller->strip()->y(), scroller->top());
    }

    // Flicks reckon with the lines not yet laid out at the mean height of those that were;
    // when the lines further down turn out shorter, a flick still comes to rest within
    // the log, never on empty space below its oldest line.
    void flickComesToRestWithinTheLog()
    {
        app->env->seedRecord();
        start("Ashfall", "desktop");
        ScreenDice *d = app->shell->screenDice2();
        QStringList log;
        // The 40 newest lines are long: every fifth x becomes a space, giving 80 short words that
        // wrap over several rows.
        for (int i = 0; i < 40; ++i)
            log << QStringLiteral("Ann: ") +
                       QString(400, QLatin1Char('x')).replace(QLatin1String("xxxxx"), QLatin1String("xxxx "));
        // The 300 older lines are short, so a mean height taken from the long ones puts the end of
        // the log much too far down.
        for (int i = 0; i < 300; ++i)
            log << QStringLiteral("Bo: 1d4=%1").arg(i % 4 + 1);
        d->updateMasterRollLog(CustomEvent("secondLog", CustomEvent::payload("secondLog", log.join('\n'))));
        RollLogView *view = d->logPanel->logField;
        const QPointF middle = d->logPanel->logScroller->parentItem()->sceneBoundingRect().center();
        for (int flick = 0; flick < 40; ++flick) {
            mouse(app->shell->stage(), QEvent::GraphicsSceneMousePress, middle + QPointF(0, 150));
            // The pointer goes from 150 below the middle to 150 above it in three steps of 100, a
            // fast flick towards older lines.
            for (int i = 1; i <= 3; ++i) {
                app->advance(60);
                mouse(app->shell->stage(), QEvent::GraphicsSceneMouseMove, middle + QPointF(0, 150 - 100 * i));
            }
            app->advance(60);
            mouse(app->shell->stage(), QEvent::GraphicsSceneMouseRelease, middle + QPointF(0, -150));
            app->advance(12000);
            // The check follows each flick, because the estimate changes as more short lines are
            // laid out. Half a pixel is allowed for rounding.
            QVERIFY2(view->viewTop() + view->visibleHeight() <= view->textHeight() + 0.5,
                     qPrintable(QString("flick %1: %2 + %3 > %4")
                                    .arg(flick)
                                    .arg(view->viewTop())
                                    .arg(view->visibleHeight())
                                    .arg(view->textHeight())));
        }
        // Forty flicks must also reach the end, with all 340 lines laid out; otherwise the limit
        // above would have been tested only in part.
        QCOMPARE(view->linesShown(), int(log.size()));
    }

    // A change of a full log lays out only the line it brings.
    void logChangeLaysOutOnlyWhatChanged()
    {
        start("Ashfall", "desktop");
        ScreenDice *second = app->shell->screenDice2();
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << QStringLiteral("Ann: 1d20=%1 ").arg(i) + QString(200, QLatin1Char('x'));
        auto show = [&] {
            second->updateMasterRollLog(CustomEvent("secondLog", CustomEvent::payload("secondLog", lines.join('\n'))));
        };
        show();
        // The counter keeps running, so its value after the first fill is the base for the
        // difference taken below.
        const int made = second->logPanel->logField->layoutsMade();
        const int shown = second->logPanel->logField->linesShown();
        // Of the 1000 lines only a small part is laid out, which is what keeps a full log cheap.
        QVERIFY(shown > 2 && shown < 100);
        // The new line is about as long as the others, so the same number of lines is still needed
        // to fill the box.
        lines.prepend(QStringLiteral("Bo: 1d4=4 ") + QString(200, QLatin1Char('x')));
        lines.removeLast();
        show();
        // Laying the visible lines out again would give a difference of linesShown() rather than
        // 1.
        QCOMPARE(second->logPanel->logField->layoutsMade() - made, 1);
        QCOMPARE(second->logPanel->logField->linesShown(), shown);
    }

    // With no server address (its fetch failed), the log icon fetches it again.
    void logIconFetchesAMissingAddress()
    {
        quint16 port = 0;
        {
            // Listening on port 0 makes the system pick a free port. The probe closes at the end
            // of this block, so connections to that port are then refused.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        // The base address is static and outlives the fixture, so it is kept here and put back at
        // the end for the tests that follow.
        const QString base = WebHost::base();
        // The address and the trace are both set up before start(), because the first fetch
        // happens during startup.
        WebHost::setBase(QStringLiteral("https://127.0.0.1:%1").arg(port));
        Trace::Capture trace;
        auto fetchesFailed = [&] { return trace.lines().count(QStringLiteral("No network: unable to get data IP")); };
        start("Ashfall");
        // The refused connection comes back through the real event loop, so this waits in real
        // time for up to 15 seconds instead of advancing the fixture's time.
        QTRY_COMPARE_WITH_TIMEOUT(fetchesFailed(), 1, 15000);
        app->advance(600);
        QVERIFY(dice()->logIconOff->isVisible());
        // The tap must lead to a second failed fetch, which shows that the address is asked for
        // again and not given up after the first failure.
        dice()->checkRollLog();
        QTRY_COMPARE_WITH_TIMEOUT(fetchesFailed(), 2, 15000);
        WebHost::setBase(base);
    }

    void publishedRefusesLoggingAndMessages()
    {
        start("Published");
        dice()->checkRollLog();
        dice()->toggleRollLog();
        dice()->activateBroadcast();
        dice()->showMessageBroadcast();
        app->advance(100);
        // Each of the four calls opens its own notice, listed in the order of the calls; only the
        // last one is about messaging.
        QCOMPARE(notices(), (QStringList{"Logging Unavailable", "Logging Unavailable", "Logging Unavailable",
                                         "Messaging Unavailable"}));
        // The refused calls must leave the log small and broadcasting off.
        QVERIFY(dice()->rollLogMin);
        QVERIFY(!dice()->rollBroadcasting());
        // The notice's sentence wraps within its box rather than running off the panel.
        for (QGraphicsItem *item : dice()->childItems())
            if (auto *m = qobject_cast<DialogMessage *>(item->toGraphicsObject()); m && m->panel())
                if (auto *text = qobject_cast<TextField *>(m->panel()->findByName("message"))) {
                    QVERIFY(text->textWidth() <= text->boxWidth() + 1);
                    // A height of more than two lines shows that the sentence did wrap; the width
                    // check alone would also pass for a short text.
                    QVERIFY(text->textHeight() > 2 * text->font().pixelSize());
                }
    }

    void sizeAndOpacity()
    {
        start("Ashfall");
        // Enlarging a log that is off shows it at full opacity, and shrinking leaves it so.
        dice()->toggleRollLog();
        app->advance(600);
        QVERIFY(!dice()->rollLogMin);
        // Enlarging brings a hidden log to full opacity, whereas showRollLog() further down stops
        // at 0.85.
        QCOMPARE(dice()->logPanel->rollLog->alpha(), 1.0);
        dice()->toggleRollLog();
        app->advance(600);
        QCOMPARE(dice()->logPanel->rollLog->alpha(), 1.0);
        dice()->hideRollLog();
        app->advance(600);
        QCOMPARE(dice()->logPanel->rollLog->alpha(), 0.0);
        QVERIFY(dice()->logIconOff->isVisible());
        dice()->showRollLog();
        app->advance(600);
        QCOMPARE(dice()->logPanel->rollLog->alpha(), 0.85);
    }

    void broadcastingSwitches()
    {
        start("Ashfall");
        dice()->activateBroadcast();
        // The flag changes at once, but the icon is checked only after 600 ms, when its change has
        // had time to finish.
        QVERIFY(dice()->rollBroadcasting());
        app->advance(600);
        QVERIFY(!dice()->broadcastIconOff->isVisible());
        dice()->deactivateBroadcast();
        QVERIFY(!dice()->rollBroadcasting());
        app->advance(600);
        QVERIFY(dice()->broadcastIconOff->isVisible());
    }

    void optionsOkReloadsCastersAndExplainsPublished()
    {
        start("Ashfall", "desktop");
        BusRecorder reloads({"reloadCasters"});
        // The previous campaign equals the active one, so this shows that OK reloads the casters
        // even when the campaign stays the same.
        dice()->campaignPrevious = "Ashfall";
        dice()->optionsOKHandler(CustomEvent("optionsOK"));
        QCOMPARE(reloads.count("reloadCasters"), 1);
        model().activeCampaign = "Published";
        dice()->optionsOKHandler(CustomEvent("optionsOK"));
        QCOMPARE(reloads.count("reloadCasters"), 2);
        // With Published active, the second view's log text is replaced by the explanation.
        QCOMPARE(app->shell->screenDice2()->masterRollLog, ScreenDice::publishedExplanation());
        QVERIFY(ScreenDice::publishedExplanation().contains("Video Tutorials"));
    }

    void recipientRows_data()
    {
        QTest::addColumn<QString>("players");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("rows");
        // An empty player list still gives one empty row, which sorts ahead of Everyone.
        QTest::newRow("empty list") << ""
                                    << "VRT Fan" << QStringList{"", "Everyone"};
        // Only an exact match with the user's name is removed, so "vrt fan" stays for the user
        // "VRT Fan".
        QTest::newRow("own name left out, case counts") << "Bo\nVRT Fan\nvrt fan"
                                                        << "VRT Fan" << QStringList{"Bo", "Everyone", "vrt fan"};
        QTest::newRow("no second Everyone") << "Everyone\nAnn"
                                            << "Bo" << QStringList{"Ann", "Everyone"};
        // Here the user's name removes the Everyone row as well, both the listed one and the one
        // normally added.
        QTest::newRow("user named Everyone") << "Everyone\nAnn"
                                             << "Everyone" << QStringList{"Ann"};
        // Names are trimmed, so "  Bo  " becomes "Bo", and sorting by character code puts
        // lower-case "alice" after "Zed".
        QTest::newRow("capitals first") << "alice\nZed\n  Bo  "
                                        << "x" << QStringList{"Bo", "Everyone", "Zed", "alice"};
        QTest::newRow("repeats kept") << "Ann\nAnn"
                                      << "x" << QStringList{"Ann", "Ann", "Everyone"};
    }
    void recipientRows()
    {
        QFETCH(QString, players);
        QFETCH(QString, user);
        QTEST(DialogBroadcast::recipientRows(players, user), "rows");
    }

    // The message box is the whole drawn inset: a press low in it, far below the first
    // line, still puts the caret in the field, and what is typed then is kept.
    void messageBoxTakesAPressAnywhere_data()
    {
        QTest::addColumn<double>("down"); // how far down the inset, 0 top to 1 bottom
        QTest::newRow("first line") << 0.1;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("bottom") << 0.92;
    }
    void messageBoxTakesAPressAnywhere()
    {
        QFETCH(double, down);
        start("Ashfall");
        DialogBroadcast *dialog = openMessage();
        app->advance(800);
        // A scene hands focus and keys to its items only while it is active, so it is told that
        // its window has been activated.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(app->shell->stage(), &activate);
        // Focus is cleared first, so only the tap can put the caret in the field.
        app->shell->stage()->setFocusItem(nullptr);
        Sprite *panel = dialog->panel();
        // In panel coordinates the inset starts at 146 and is 172 high: 0.5 gives 146 + 86 = 232.
        const QPointF at = panel->mapToScene(QPointF(270, 146 + 172 * down));
        app->tap(at);
        typeInto(app->shell->stage(), QStringLiteral("ale"));
        QCOMPARE(dialog->messageField()->text(), QStringLiteral("ale"));
    }

    // A blank message is not sent: the dialog stays open with a word why, and sends once
    // something is typed.
    void blankMessageIsNotSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and line breaks") << "  \n \t ";
    }
    void blankMessageIsNotSent()
    {
        QFETCH(QString, typed);
        start("Ashfall");
        model().setPlayersData("Ann\nBo");
        DialogBroadcast *dialog = openMessage();
        int results = 0;
        dialog->listen<CustomEvent>("messageBroadcast", [&](const CustomEvent &) { ++results; });
        app->advance(800);
        dialog->messageField()->setText(typed);
        // A recipient is chosen, so the blank text is the only thing that can hold the message
        // back.
        dialog->cb->setValue("Bo");
        // The position is read after the slide in. If the dialog had started to leave, the panel
        // would have moved or gone 800 ms after OK.
        const double restX = dialog->panel()->x();
        dialog->messageBroadcastOK();
        app->advance(800);
        QCOMPARE(results, 0);
        QVERIFY(dialog->panel());
        QCOMPARE(dialog->panel()->x(), restX);
        auto *hint = qobject_cast<TextField *>(dialog->panel()->findByName("messageHint"));
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->text(), DialogBroadcast::emptyMessageHint);
        // Typing puts the word away.
        dialog->messageField()->setFocus();
        typeInto(app->shell->stage(), QStringLiteral("r"));
        QVERIFY(!hint->isVisible());

        dialog->messageField()->setText("ready");
        // The same dialog is used again, so a refused OK must not have locked it.
        dialog->messageBroadcastOK();
        QCOMPARE(results, 1);
    }

    void messageDialogSendsAndCancels()
    {
        start("Ashfall");
        model().setPlayersData("Ann\nBo");
        DialogBroadcast *dialog = openMessage();
        QVERIFY(dialog);
        QCOMPARE(dialog->cb->labels(), (QStringList{"Ann", "Bo", "Everyone"}));
        QCOMPARE(dialog->cb->value(), QString()); // no row is chosen for the user
        // The row font is 22 units in the design, scaled with the view and rounded to whole
        // pixels.
        QCOMPARE(dialog->cb->renderer()->rowFont().pixelSize(), qRound(22 * dice()->scaleFactor));
        QVariantMap sent;
        int results = 0;
        dialog->listen<CustomEvent>("messageBroadcast", [&](const CustomEvent &e) {
            sent = e.arg.toMap();
            ++results;
        });
        app->advance(800);
        // The text holds markup characters on purpose: it must arrive exactly as typed, neither
        // escaped nor stripped.
        dialog->messageField()->setText("<b>torch</b> & rope");
        dialog->cb->setValue("Bo");
        const double restX = dialog->panel()->x();
        dialog->messageBroadcastOK();
        // The second tap falls while the dialog is leaving and must not send the message again.
        dialog->messageBroadcastOK();
        QCOMPARE(results, 1);
        QCOMPARE(sent.value("target").toString(), QString("confirm"));
        QCOMPARE(sent.value("value").toString(), QString("<b>torch</b> & rope"));
        QCOMPARE(sent.value("messageTarget").toString(), QString("Bo"));
        // After 200 ms the panel is still sliding, so its direction can be read; after another 800
        // ms it is gone.
        app->advance(200);
        QVERIFY(dialog->panel()->x() > restX); // "send" leaves to the right
        app->advance(800);
        QVERIFY(!dialog->panel());

        DialogBroadcast *second = openMessage();
        int none = 0;
        // This listener belongs to the new dialog, so a cancel that sent anything would be counted
        // here.
        second->listen<CustomEvent>("messageBroadcast", [&](const CustomEvent &) { ++none; });
        app->advance(800);
        const double x = second->panel()->x();
        second->messageBroadcastCancel();
        app->advance(200);
        QVERIFY(second->panel()->x() < x); // "cancel" leaves to the left
        QCOMPARE(none, 0);
    }
};

QTEST_MAIN(TestRollLogPanel)
#include "tst_rolllogpanel.moc"
