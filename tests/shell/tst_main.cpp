/*
 * Runs the whole shell inside a fixture and checks how it starts, how it routes events and how it
 * reads swipes. A test starts the shell with a desktop or mobile layout, then raises events on the
 * shared EventBroadcaster or sends mouse events to the stage, moves time on with the fixture's
 * advance, and reads the result from the screens, GlobalData or the Ticker. Those last two and the
 * broadcaster are reached through global instances, so state set by one step is seen by the next.
 */
#include "classes/dice/RollLogClient.h"
#include "classes/dice/ScreenDice.h"
#include "classes/lookup/ScreenCriticals.h"
#include "classes/lookup/ScreenFumbles.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/lookup/ScreenSpells.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/ui/ComponantThrowImage.h"
#include "platform/Stage.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"
#include "support/SceneMouse.h"
#include "tallowen_config.h"

#include <QGraphicsPathItem>
#include <QtTest>

namespace {
// Sends an event as the program's own parts would: the payload is built from both type and value,
// so the type can decide the form in which listeners get it.
void raise(const QString &type, const QVariant &value)
{
    EventBroadcaster::getInstance().dispatchEvent(CustomEvent(type, CustomEvent::payload(type, value)));
}

// A press and a release with no move between them, so the shell has just the two end points from
// which to judge a direction.
void swipe(Main &shell, QPointF from, QPointF to)
{
    mouse(shell.stage(), QEvent::GraphicsSceneMousePress, from);
    mouse(shell.stage(), QEvent::GraphicsSceneMouseRelease, to);
}

// What the shell hands on to the first view's spells tab, as "swipe <direction> <y>".
void recordSpellsSwipes(Main &shell, QStringList &received)
{
    // The list is captured by reference and must outlive any gesture handed on. Tab 1 is spells;
    // gestures for other tabs are dropped, so tests using this set mainMenuSelect to 1 first.
    shell.gestureHandedOn = [&received](int tab, const QString &direction, double y) {
        if (tab == 1)
            received << QStringLiteral("swipe %1 %2").arg(direction).arg(y);
    };
}
}

class TestMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so every row
    // starts with a new fixture. Cleanup runs even when a failed check has returned early from the
    // test.
    void init() { app = std::make_unique<AppFixture>(); }
    void cleanup() { app.reset(); }

    void desktopStartUp()
    {
        Main &shell = app->start(Layout::desktop());
        QCOMPARE(Main::instance, &shell);
        QCOMPARE(shell.osType, QString("windows"));
        QCOMPARE(shell.releaseType, QString("desktop"));
        QCOMPARE(shell.screenType, QString("desktop"));
        QCOMPARE(shell.metrics().totalStageWidth, 1000.0);
        QCOMPARE(shell.metrics().currentStageWidth, 500.0);
        QCOMPARE(shell.metrics().currentStageHeight, 800.0);
        QCOMPARE(shell.metrics().orientationLock, LayoutMetrics::Lock::None);
        // The desktop ticks at the fast rate; mobileLayouts expects 12, the default rate, on a
        // mobile start.
        QCOMPARE(Ticker::instance().frameRate(), 60);
        QCOMPARE(shell.getDefaultFramerate(), 12);
        QCOMPARE(shell.getFastFramerate(), 60);
        // No record was seeded, so this start counts as the first.
        QVERIFY(GlobalData::getInstance().firstTime());
        QCOMPARE(GlobalData::getInstance().versionNum, QString(TallowenConfig::appVersion));
        QVERIFY(GlobalData::getInstance().whatsNew.startsWith("1.8:\n* "));

        // Both views: the dice screens show, every other screen is parked beside its view.
        QCOMPARE(shell.screenDice()->pos(), QPointF(0, 0));
        QCOMPARE(shell.screenDice2()->pos(), QPointF(500, 0));
        // Parked means one view's width to the left, 0 - 500 = -500. The casts give the braced
        // list one common pointer type, without which the loop would not compile.
        for (Screen *s : {(Screen *)shell.screenSpells(), (Screen *)shell.screenCriticals(),
                          (Screen *)shell.screenFumbles(), (Screen *)shell.screenNotes()})
            QCOMPARE(s->pos(), QPointF(-500, 0));
        // The second view parks its screens to the right instead: 500 + 500 = 1000, so they never
        // cross the first view.
        for (Screen *s : {(Screen *)shell.screenSpells2(), (Screen *)shell.screenCriticals2(),
                          (Screen *)shell.screenFumbles2(), (Screen *)shell.screenNotes2()})
            QCOMPARE(s->pos(), QPointF(1000, 0));
        QVERIFY(shell.screenDice2()->secondScreen);
        QVERIFY(!shell.screenDice()->secondScreen);
        // Screens copy the metrics when they are made and build when they are shown.
        QCOMPARE(shell.screenNotes2()->scaleFactor, 0.78125);
        QCOMPARE(shell.screenNotes2()->initialMenu, 2);
        QVERIFY(shell.screenDice()->isOnDisplay());
        // The spells screens share the model's own lists.
        QCOMPARE(&shell.screenSpells()->casterArray, &GlobalData::getInstance().getCasters());
        // Addresses are compared, not contents, since a copy with equal contents would pass the
        // weaker check.
        QCOMPARE(&shell.screenSpells2()->favoriteSpells, &GlobalData::getInstance().getFavoriteSpells());

        // Once the menus have faded in and the first-run note has slid in (1.2 s after
        // start-up), nothing is pending, so the ticker never fires.
        app->advance(3000);
        QVERIFY(Ticker::instance().isIdle());
        // A ticker still running at 60 frames a second would add about 300 ticks in the next 5
        // seconds, so an unchanged count shows that it really rests.
        const quint64 ticks = Ticker::instance().ticksRun();
        app->advance(5000);
        QCOMPARE(Ticker::instance().ticksRun(), ticks);
    }

    // Starts the shell twice in one test. Each start has its own block so that the first shell
    // reference cannot be used after the stop between them.
    void mobileLayouts()
    {
        {
            Main &shell = app->start(Layout::mobile(600, 1024, DisplayOrientation::Default));
            QVERIFY(!shell.metrics().landscapeMode);
            // Portrait makes one view, and the getters for the second view's screens return null.
            QVERIFY(shell.screenDice() && !shell.screenDice2() && !shell.screenNotes2());
            QCOMPARE(shell.osType, QString("kindle"));
            QCOMPARE(shell.metrics().orientationLock, LayoutMetrics::Lock::Portrait);
            QCOMPARE(Ticker::instance().frameRate(), 12);
            QCOMPARE(shell.screenNotes()->pos(), QPointF(-600, 0));
        }
        // The global data outlives the shell, so it is cleared by hand before the second start;
        // init does this work only between tests.
        app->stop();
        GlobalData::getInstance().resetForTests();
        {
            Main &shell = app->start(Layout::mobile(1024, 600, DisplayOrientation::RotatedLeft));
            QVERIFY(shell.metrics().landscapeMode);
            // The bar is about 96.12 wide and the view 415.88, as in the layout test for the same
            // display.
            QVERIFY(shell.metrics().barWidth > 96 && shell.metrics().barWidth < 96.2);
            QCOMPARE(shell.screenDice()->pos().x(), shell.metrics().barWidth);
            // 1024 - 415.88 - 96.12 = 512, so the second view starts at the middle of the display.
            QCOMPARE(shell.screenDice2()->pos().x(),
                     1024 - shell.metrics().currentStageWidth - shell.metrics().barWidth);
            // The parked screen starts where the right bar does, so its first 96 pixels are still
            // inside the display. It is the bar on top that hides them.
            QCOMPARE(shell.screenNotes2()->pos().x(), 1024 - shell.metrics().barWidth);
            // The two edge bars lie above every screen.
            const QList<QGraphicsItem *> top = shell.stage()->items(QPointF(5, 300));
            // items() lists the topmost item first, and x = 5 falls inside the left bar. The list
            // is checked before first(), which must not be called on an empty one.
            QVERIFY(!top.isEmpty());
            QVERIFY(dynamic_cast<QGraphicsPathItem *>(top.first()));
        }
    }

    void busRouting()
    {
        Main &shell = app->start(Layout::desktop());
        // With broadcasting on and a named campaign, both lines reach the link's sending,
        // which finds no connection open.
        GlobalData::getInstance().activeCampaign = "Greyhollow";
        QVERIFY(shell.screenDice()->client);
        shell.screenDice()->client->rollBroadcasting = true;
        // The capture has to exist before the events are raised, or their trace lines would be
        // missed.
        Trace::Capture trace;
        // The event is expected to bring the old colour level with the current one, so the 7 set
        // here must turn up there.
        GlobalData::getInstance().optionsDieColor = 7;
        raise("loadDieColors", true);
        QCOMPARE(GlobalData::getInstance().optionsOldDieColor, 7);
        raise("addToRollLog", "VRT Fan: 1d20=14");
        raise("addToShareLog", "A dragon");
        raise("secondLog", "<p>log</p>");
        // Two shares in a row, to tell putting the newest in front from adding it at the end.
        raise("getShareLog", "one\n\nShared by Ann\n\n*****\n\n");
        raise("getShareLog", "two\n\nShared by Bo\n\n*****\n\n");
        // A QPointer turns null when its object is deleted. The checks below want the old wheels
        // still alive, which also rules out a new wheel reusing an old address and looking
        // unchanged.
        const QPointer<ComponantThrowImage> casterWheels[] = {shell.screenSpells()->caster.data(),
                                                              shell.screenSpells2()->caster.data()};
        raise("reloadCasters", 1);
        app->advance(1000);
        // One line for the roll and one for the share.
        QCOMPARE(trace.lines().count("Requesting dice rolls from non-existant client"), 2);
        // The second log belongs to the second view's dice screen alone; the first view's stays
        // empty.
        QCOMPARE(shell.screenDice2()->masterRollLog, QString("<p>log</p>"));
        QVERIFY(shell.screenDice()->masterRollLog.isEmpty());
        // Each tools screen puts the newest share in front of its own page.
        for (ScreenNotes *notes : {shell.screenNotes(), shell.screenNotes2()})
            QVERIFY(notes->sharedResults().startsWith("two\n\nShared by Bo"));
        // Both spells tabs build their caster wheel anew.
        QVERIFY(casterWheels[0] && shell.screenSpells()->caster && shell.screenSpells()->caster != casterWheels[0]);
        QVERIFY(casterWheels[1] && shell.screenSpells2()->caster && shell.screenSpells2()->caster != casterWheels[1]);

        // "saveData" writes the record.
        GlobalData::getInstance().optionsUserName = "Ysolde";
        // The name is saved, wiped from memory by the reset and read back, so it can only come
        // from the written record.
        raise("saveData", "saveData");
        GlobalData::getInstance().resetForTests();
        GlobalData::getInstance().getData();
        QCOMPARE(GlobalData::getInstance().optionsUserName, QString("Ysolde"));
    }

    void portraitHasNoSecondLog()
    {
        Main &shell = app->start(Layout::mobile(480, 800, DisplayOrientation::Default));
        // With no second dice screen there is nobody to show the second log, so no listener may be
        // registered for it.
        QVERIFY(!EventBroadcaster::getInstance().hasEventListener("secondLog"));
        raise("getShareLog", "x");
        QCOMPARE(shell.screenNotes()->sharedResults(), QString("x"));
    }

    // Offsets run from press to release, with y growing downwards. The diagonal rows fix which
    // direction owns each boundary: 45 degrees counts as down, -45 as right, 135 as left and -135
    // as up.
    void swipeDirections_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QString>("direction"); // empty: no swipe
        QTest::newRow("down 30") << 0.0 << 30.0 << "UP_TO_DOWN";
        QTest::newRow("45 degrees") << 100.0 << 100.0 << "UP_TO_DOWN";
        QTest::newRow("-45 degrees") << 100.0 << -100.0 << "LEFT_TO_RIGHT";
        QTest::newRow("135 degrees") << -100.0 << 100.0 << "RIGHT_TO_LEFT";
        QTest::newRow("-135 degrees") << -100.0 << -100.0 << "DOWN_TO_UP";
        // The limit is 30 pixels and includes 30 itself, so 29 gives nothing.
        QTest::newRow("right 29") << 29.0 << 0.0 << "";
        QTest::newRow("right 30") << 30.0 << 0.0 << "LEFT_TO_RIGHT";
        QTest::newRow("up 30") << 0.0 << -30.0 << "DOWN_TO_UP";
        // The distance is about 32, over 30, but neither offset reaches 30 alone. The limit
        // therefore applies to each axis, not to the length.
        QTest::newRow("short steep") << 20.0 << 25.0 << "";
        // This row and the next lie either side of 180 degrees, where an angle jumps from about
        // -179.4 to 179.4; both must still read as left.
        QTest::newRow("left drifting up") << -100.0 << -1.0 << "RIGHT_TO_LEFT";
        QTest::newRow("left drifting down") << -100.0 << 1.0 << "RIGHT_TO_LEFT";
        QTest::newRow("tap") << 0.0 << 0.0 << "";
    }
    void swipeDirections()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(QString, direction);
        Main &shell = app->start(Layout::desktop());
        QStringList received;
        recordSpellsSwipes(shell, received);
        shell.mainMenuSelect = 1;
        swipe(shell, {200, 300}, {200 + dx, 300 + dy});
        // The y handed on is that of the press: the "45 degrees" row releases at 400 and still
        // reports 300. An empty direction expects no gesture at all.
        QCOMPARE(received, direction.isEmpty() ? QStringList() : QStringList{"swipe " + direction + " 300"});
    }

    void swipesReachTheFirstViewsCurrentScreen()
    {
        Main &shell = app->start(Layout::desktop());
        QStringList received;
        recordSpellsSwipes(shell, received);
        shell.mainMenuSelect = 1;
        // A press within 30 pixels past the first view's right edge still counts; beyond it, none.
        swipe(shell, {529, 100}, {429, 100});
        // The first view is 500 wide, so the limit is 530: a press at 529 counted and 531 does
        // not, though both releases are well inside the view.
        swipe(shell, {531, 100}, {431, 100});
        QCOMPARE(received, QStringList{"swipe RIGHT_TO_LEFT 100"});
        swipe(shell, {100, 50}, {300, 60});
        QCOMPARE(received, (QStringList{"swipe RIGHT_TO_LEFT 100", "swipe LEFT_TO_RIGHT 50"}));
    }

    // A swipe goes to the first view's current tab screen itself: only the dice tab
    // throws a die (and sounds the throw) for it; the table tabs with no pager open and
    // the second view take no part.
    void swipesGoToTheCurrentTabsOwnScreen_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("throws");
        QTest::newRow("spells") << 1 << false;
        QTest::newRow("dice") << 2 << true;
        QTest::newRow("criticals") << 3 << false;
        QTest::newRow("fumbles") << 4 << false;
        QTest::newRow("tools") << 5 << false;
    }
    void swipesGoToTheCurrentTabsOwnScreen()
    {
        QFETCH(int, tab);
        app->env->seedRecord(); // no first-run note holding the swipes
        Main &shell = app->start(Layout::desktop(), 1000);
        shell.menuClickUpdateScreens(tab);
        // The second view shows dice in every row but the dice one. A swipe that wrongly reached
        // it would sound a throw and fail those rows; in the dice row it shows spells, so the
        // throw must come from the first view.
        shell.menuClickUpdateScreens(tab == 2 ? 1 : 2, true); // the second view elsewhere
        app->advance(2000);
        QCOMPARE(shell.mainMenuSelect, tab);
        // Forgets sounds made by the start and the tab changes, so that what follows belongs to
        // the swipe.
        app->sound->plays.clear();
        swipe(shell, {100, 300}, {300, 300});
        app->advance(1000);
        QStringList played;
        for (const auto &play : std::as_const(app->sound->plays))
            played << play.first;
        QTEST(played.contains("wav_roll"), "throws");
    }

    void swipeDetectionOffAndOn()
    {
        Main &shell = app->start(Layout::desktop());
        QStringList received;
        recordSpellsSwipes(shell, received);
        shell.mainMenuSelect = 1;
        // Sent twice on purpose: switching off when already off must do no harm.
        raise("removeSwipeListeners", "value");
        raise("removeSwipeListeners", "value");
        swipe(shell, {100, 100}, {300, 100});
        QVERIFY(received.isEmpty());
        // A press made before detection went off does not pair with a later release.
        raise("restoreSwipeListeners", "value");
        mouse(shell.stage(), QEvent::GraphicsSceneMousePress, {100, 100});
        // Going off and on between press and release must forget the press. Otherwise the release
        // 200 pixels to the right would read as a swipe.
        raise("removeSwipeListeners", "value");
        raise("restoreSwipeListeners", "value");
        raise("restoreSwipeListeners", "value");
        mouse(shell.stage(), QEvent::GraphicsSceneMouseRelease, {300, 100});
        QVERIFY(received.isEmpty());
        swipe(shell, {100, 100}, {300, 100});
        // Exactly one entry, although detection was restored twice in a row: a second restore must
        // not make each swipe count double.
        QCOMPARE(received, QStringList{"swipe LEFT_TO_RIGHT 100"});
    }
};

// Creates the application object that the graphics scene needs, unlike an appless main.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
