/*
 * Checks how the base Screen lays itself out, throws dice and runs its sub menu, and how the shell
 * slides between tabs. Each case gets a new fixture; most then call start, which seeds a record
 * and brings up the shell, and many put a ProbeScreen on its stage to log the calls the base
 * makes. Time moves on through advance, so positions, angles and frame rates are read at chosen
 * milliseconds. Settings are changed through the shared GlobalData after the start, and the
 * numbers a throw draws are queued in ScriptedRandom before rollDie runs.
 */
#include "classes/dice/ScreenDice.h"
#include "classes/lookup/ScreenCriticals.h"
#include "classes/lookup/ScreenFumbles.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/lookup/ScreenSpells.h"
#include "classes/main/Main.h"
#include "classes/shell/AnimationSpeed.h"
#include "classes/shell/DieSet.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/Screen.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

#include <cmath>

namespace {
// A screen that records what the base calls on it.
class ProbeScreen : public Screen
{
public:
    using Screen::Screen;
    QList<int> subMenuClicks;
    QStringList faces;
    // Passes the call on to the base first, so that the normal selection still happens, and then
    // logs it.
    void subMenuClick(int item) override
    {
        Screen::subMenuClick(item);
        subMenuClicks << item;
    }
    // Logs the face without calling the base. An entry reads like "20 final 0.3": the number,
    // whether it is the last face of the throw, and the extra delay.
    void updateDiceText(int n, bool final, double extraDelay) override
    {
        faces << QString("%1 %2 %3").arg(n).arg(final ? "final" : "tumble").arg(extraDelay);
    }
};

using Layout::portrait;
}

class TestScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    TestEnvironment *env = nullptr; // the fixture's, for as long as a case runs
    Main *shell = nullptr;          // the fixture's, once `start` has made it

    // Goes through the singleton, so it also works in cases that start no shell, such as
    // speedSetting. With a shell it is the same object as shell->globalData, as
    // screensLayOutInTheShellsViews checks.
    GlobalData &model() { return GlobalData::getInstance(); }

    void start(const Main::Setup &setup)
    {
        env->seedRecord();                // no first-run note over the screens
        shell = &app->start(setup, 1000); // the menus fade in
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        env = app->env.get();
    }
    void cleanup()
    {
        // Both pointers lead into the fixture, so they are cleared before it is destroyed.
        shell = nullptr;
        env = nullptr;
        app.reset();
    }

    // Slots count up with the die size: d3 is 0, d20 is 10, d100 is 13. An unknown or empty size
    // falls back to 0, the slot of the d3, so callers cannot tell the two apart by the result.
    void helpers_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("slot");
        const QStringList sizes{"3", "4", "5", "6", "7", "8", "10", "12", "14", "16", "20", "24", "30", "100"};
        for (int i = 0; i < sizes.size(); ++i)
            QTest::newRow(qPrintable("d" + sizes[i])) << sizes[i] << i;
        QTest::newRow("other") << "2" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void helpers()
    {
        QFETCH(QString, size);
        QTEST(Screen::getModArrayPosition(size), "slot");
        // Only the ends are trimmed; the blank between a and b stays. A null string comes back as
        // an empty one.
        QCOMPARE(Screen::trimWhitespace(" \t a b \n"), QString("a b"));
        QCOMPARE(Screen::trimWhitespace(QString()), QString(""));
        QVERIFY(Screen::stristr("Roll", "ol"));
        // The search heeds case: "rO" is not found in "Roll". An empty needle counts as found.
        QVERIFY(!Screen::stristr("Roll", "rO"));
        QVERIFY(Screen::stristr("Roll", ""));
    }

    // The dice tab builds, tints and clears in this order, the d20 last so that it lies
    // on top; the record's per-die lists are in slot order.
    void dieSetOrders()
    {
        // The building order and the slot order differ: the d20 is last in dieArray but has slot
        // 10. The loop goes from size to slot and back, so a size missing from either table, or in
        // the wrong slot, fails here.
        ProbeScreen screen;
        QCOMPARE(screen.dieArray, (QList<int>{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 24, 30, 100, 20}));
        for (int sides : screen.dieArray)
            QCOMPARE(DieSet::slotSizes[Screen::getModArrayPosition(QString::number(sides))], sides);
    }

    // The durations 1, 2 and 3 are simply the arguments speedSetting passes for normal, fast and
    // instant, so the column shows which of them was picked.
    void speedSetting_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("guarded");
        QTest::newRow("normal") << 0.7 << 1.0 << 0.7;
        QTest::newRow("fast") << 0.5 << 2.0 << 0.5;
        QTest::newRow("instant") << 0.01 << 3.0 << 0.01;
        // Anything else a record may hold is the first-run speed.
        QTest::newRow("unknown") << 0.3 << 2.0 << 0.5;
        // Being off by 0.0000001 is enough to count as unknown, so the match must not be loosened
        // to a rough comparison.
        QTest::newRow("close to normal") << 0.7000001 << 2.0 << 0.5;
        // NaN equals nothing, itself included, so it has to end in the fallback as well.
        QTest::newRow("not a number") << std::nan("") << 2.0 << 0.5;
    }
    void speedSetting()
    {
        QFETCH(double, setting);
        QTEST(Screen::durationFor(setting, 1, 2, 3), "duration");
        QTEST(AnimationSpeed::guarded(setting), "guarded");
        // The model keeps the raw setting as it was stored; the guard is applied when scrollSpeed
        // reads it.
        model().optionsScroll = setting;
        QTEST(model().scrollSpeed(), "guarded");
    }

    void subMenuSelectsItsInitialItemOnce()
    {
        start(portrait());
        auto *screen = new ProbeScreen(2);
        shell->stage()->addOnTop(screen);
        // Five labels go in and four items come out. The initial item is selected through
        // subMenuClick, exactly once, which the log shows as a single 2.
        screen->loadSubMenu({"one", "two", "three", "four", "five"});
        QCOMPARE(screen->subMenuArray.size(), 4);
        QCOMPARE(screen->subMenuClicks, QList<int>{2});
        QCOMPARE(screen->subMenuSelect, 2);
        // Gives the selected item time to grow to 1.2; the others stay at 1.0.
        env->advance(400);
        QCOMPARE(screen->subMenu2->scaleX(), 1.2);
        QCOMPARE(screen->subMenu1->scaleX(), 1.0);
        // Moves the selection without a click: subMenuSelect becomes 3 while the log still holds
        // just the first 2.
        screen->updateSubMenu(3, true);
        QCOMPARE(screen->subMenuClicks, QList<int>{2});
        QCOMPARE(screen->subMenuSelect, 3);
        // A tap anywhere on an item's label selects it, also past its small drawing.
        const QRectF label = screen->subMenu1->mapRectToScene(screen->subMenu1->childrenBoundingRect());
        // Three units inside the right edge of all that the item's children cover, so the point
        // lies on the label's far end. The tap needs both press and release.
        const QPointF at(label.right() - 3, label.center().y());
        mouse(shell->stage(), QEvent::GraphicsSceneMousePress, at);
        mouse(shell->stage(), QEvent::GraphicsSceneMouseRelease, at);
        QCOMPARE(screen->subMenuClicks, (QList<int>{2, 1}));
    }

    // Every screen works in the layout the shell fixed, and places itself in either view
    // where the shell put that view's tab screens; without a shell it is one design view.
    void screensLayOutInTheShellsViews()
    {
        {
            // Has to come before start, while there is no shell to take a layout from. The inner
            // block ends this screen's life before the shell appears.
            ProbeScreen loose;
            QCOMPARE(loose.currentStageWidth, LayoutMetrics::defaultStageWidth);
            QCOMPARE(loose.scaleFactor, 1.0);
            QCOMPARE(loose.viewLeft(true), 0.0);
            QVERIFY(!loose.globalData); // nothing saves through a screen without a shell
            QCOMPARE(&loose.model(), &model());
        }
        start({"kindle", {1024, 600, DisplayOrientation::RotatedLeft, "linux"}}); // dual view with bars
        const LayoutMetrics &m = shell->metrics();
        QVERIFY(m.barWidth > 0);
        ProbeScreen screen;
        QCOMPARE(screen.currentStageWidth, m.currentStageWidth);
        QCOMPARE(screen.menuY, m.menuY);
        // The screen holds this width as an int, so the metrics' value is cut down in the same way
        // before comparing.
        QCOMPARE(screen.totalStageWidth, int(m.totalStageWidth));
        QCOMPARE(&screen.model(), shell->globalData);
        QCOMPARE(screen.viewLeft(false), shell->screenDice()->x());
        QCOMPARE(screen.viewLeft(true), shell->screenDice2()->x());
        // With bars, the first view starts to the right of the bar and not at 0.
        QCOMPARE(screen.viewLeft(false), m.barWidth);
    }

    // The width must span all views: 600 in portrait, 1000 for two views of 500 side by side. The
    // fade time follows the scroll speed.
    void shadeCoversTheViews_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("fadeMs");
        QTest::newRow("portrait, normal") << false << 0.7 << 600.0 << 500;
        QTest::newRow("dual, fast") << true << 0.5 << 1000.0 << 250;
        QTest::newRow("dual, instant") << true << 0.01 << 1000.0 << 10;
    }
    void shadeCoversTheViews()
    {
        QFETCH(bool, dual);
        QFETCH(double, speed);
        QFETCH(double, width);
        QFETCH(int, fadeMs);
        start(dual ? Main::Setup{"desktop", {}} : portrait());
        model().optionsScroll = speed;
        auto *screen = new ProbeScreen;
        shell->stage()->addOnTop(screen);
        screen->showShadeScreen();
        QVERIFY(screen->mc_shade);
        QCOMPARE(qRound(screen->mc_shade->width()), qRound(width));
        // Halfway through, the shade must still be on its way to 0.75, which tells a fade from a
        // jump.
        env->advance(fadeMs / 2);
        QVERIFY(screen->mc_shade->alpha() < 0.75);
        env->advance(fadeMs / 2 + 17); // the next frame after the fade's end
        QCOMPARE(screen->mc_shade->alpha(), 0.75);
        screen->removeShadeScreen();
        // Removal fades too, so the pointer is checked after another full fade and one frame.
        env->advance(fadeMs + 17);
        QVERIFY(!screen->mc_shade);
    }

    // The travel is a base plus three times the jitter, which keeps its sign on either side. A d20
    // going right with jitter 4 covers 550 + 12 = 562; going left with -12 it covers -550 - 36 =
    // -586. The d3 going right and the d4 going left use a base of 582.
    void tumbleLandsWhereItShould_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("j");
        QTest::addColumn<double>("travel"); // in units of scaleFactorX
        QTest::newRow("d20 right") << 20 << "right" << 0 << 550.0;
        QTest::newRow("d20 left") << 20 << "left" << 0 << -550.0;
        QTest::newRow("d20 right, jitter 4") << 20 << "right" << 4 << 562.0;
        QTest::newRow("d20 left, jitter -12") << 20 << "left" << -12 << -586.0;
        QTest::newRow("d3 right") << 3 << "right" << 0 << 582.0;
        QTest::newRow("d3 right, jitter 1") << 3 << "right" << 1 << 585.0;
        QTest::newRow("d4 left") << 4 << "left" << 0 << -582.0;
    }
    void tumbleLandsWhereItShould()
    {
        QFETCH(int, n);
        QFETCH(QString, side);
        QFETCH(int, j);
        QFETCH(double, travel);
        start(portrait());
        auto *screen = new ProbeScreen;
        shell->stage()->addOnTop(screen);
        auto *die = new Sprite;
        screen->addChild(die);
        // These two throws travel further and draw their jitter from -1 to 1 in place of -12 to
        // 12, so a different range has to be queued for them.
        const bool shortRow = (n == 3 && side == "right") || (n == 4 && side == "left");
        ScriptedRandom rnd;
        if (shortRow)
            rnd.pushRoll(-1, 1, j);
        else
            rnd.pushRoll(-12, 12, j);
        // Queued in the order rollDie draws: the sideways jitter, then the range of 25, then the
        // start delay. The 10 changes neither the starting nor the resting height, as the checks
        // on y show.
        rnd.pushRoll(-25, 25, 10);
        rnd.pushRoll(-15, 15, 0);
        screen->rollDie(die, n, 300, side);
        // The side names the direction of travel. A die going right starts at -140 and one going
        // left at 740, in units of scaleFactorX, so a d20 without jitter rests at 410 or 190.
        const double startX = side == "right" ? -140 * screen->scaleFactorX : 740 * screen->scaleFactorX;
        QCOMPARE(die->x(), startX);
        QCOMPARE(die->y(), 300 + 60 * screen->scaleFactorY);
        env->advance(1000);
        QVERIFY2(std::abs(die->x() - (startX + travel * screen->scaleFactorX)) < 1e-6,
                 qPrintable(QString::number(die->x() - startX)));
        QVERIFY(std::abs(die->y() - (300 + 60 * screen->scaleFactorY)) < 1e-6);
        QVERIFY(std::abs(die->rotationDeg()) < 1e-6);
        QCOMPARE(die->scaleX(), screen->scaleFactor);
        QVERIFY(die->isVisible());
        // Each throw shows a face three times, twice while tumbling and once for the result.
        QCOMPARE(screen->faces, (QStringList{QString("%1 tumble 0").arg(n), QString("%1 tumble 0").arg(n),
                                             QString("%1 final 0").arg(n)}));
        // Nothing left over means the throw drew exactly the three queued numbers.
        QCOMPARE(rnd.remaining(), 0);
    }

    void tumbleTimingAndAngles()
    {
        start(portrait());
        auto *screen = new ProbeScreen;
        shell->stage()->addOnTop(screen);
        auto *die = new Sprite;
        screen->addChild(die);
        ScriptedRandom rnd;
        rnd.pushRoll(-12, 12, 0);
        rnd.pushRoll(-25, 25, 0);
        rnd.pushRoll(-15, 15, 10); // starts 0.1 s late
        screen->rollDie(die, 20, 0, "right", 0.3);
        // The delay is 0.3 s passed in plus 10 hundredths drawn, 0.4 s in all, so one millisecond
        // earlier no face has been shown. The ticker already runs at 60 while the die waits.
        env->advance(399);
        QVERIFY(screen->faces.isEmpty());
        QCOMPARE(Ticker::instance().frameRate(), 60);
        env->advance(301); // 0.4 s delay + 0.3 s first hop
        QCOMPARE(screen->faces.size(), 1);
        QVERIFY(std::abs(die->rotationDeg() - 15) < 1e-6);
        // Now at 900 ms, the end of the second hop, with the die tilted the other way.
        env->advance(200);
        QVERIFY(std::abs(die->rotationDeg() + 15) < 1e-6);
        env->advance(70);
        // 180 and -180 are the same attitude, so the sign is left open.
        QVERIFY(std::abs(std::abs(die->rotationDeg()) - 180) < 1e-6);
        env->advance(120);
        QCOMPARE(screen->faces.last(), QString("20 final 0.3"));
        // Back to rest 0.5 s after the landing hop.
        env->advance(210 + 499);
        QCOMPARE(Ticker::instance().frameRate(), 60);
        env->advance(2);
        QCOMPARE(Ticker::instance().frameRate(), 12);
        QVERIFY(Ticker::instance().isIdle());
    }

    void negativeStartDelayStartsAtOnce()
    {
        start(portrait());
        auto *screen = new ProbeScreen;
        shell->stage()->addOnTop(screen);
        auto *die = new Sprite;
        die->setAlpha(0);
        screen->addChild(die);
        ScriptedRandom rnd;
        rnd.pushRolls(-12, 12, {0});
        rnd.pushRolls(-25, 25, {0});
        // A draw of -15 would mean a start 0.15 s in the past. The throw begins at once instead,
        // and its first face is there after the first hop of 300 ms.
        rnd.pushRolls(-15, 15, {-15});
        screen->rollDie(die, 20, 0);
        env->advance(300);
        QVERIFY(die->isVisible());
        QCOMPARE(screen->faces.size(), 1);
    }

    void fadeAndRethrow()
    {
        start(portrait());
        model().optionsFade = 2;
        auto *screen = new ProbeScreen;
        shell->stage()->addOnTop(screen);
        auto *die = new Sprite;
        screen->addChild(die);
        ScriptedRandom rnd;
        // Three throws follow, each drawing three numbers, so all nine are queued up front.
        for (int i = 0; i < 3; ++i) {
            rnd.pushRoll(-12, 12, 0);
            rnd.pushRoll(-25, 25, 0);
            rnd.pushRoll(-15, 15, 0);
        }
        screen->rollDie(die, 20, 0);
        // A throw without delay lands after 900 ms. With this fade setting the die is still there
        // 7.5 s later and has shrunk to nothing by 7.9 s.
        env->advance(900 + 7500);
        QVERIFY(die->scaleX() > 0);
        env->advance(400);
        QCOMPARE(die->scaleX(), 0.0);
        // A throw again while the shrink waits drops it.
        screen->rollDie(die, 20, 0);
        env->advance(900 + 5000);
        screen->rollDie(die, 20, 0);
        // This is 9.8 s after the second throw, whose shrink would have been over by 8.8 s. Full
        // size therefore proves that it was dropped. Five seconds later the third throw's own
        // shrink is over.
        env->advance(900 + 3000);
        QCOMPARE(die->scaleX(), screen->scaleFactor);
        env->advance(5000);
        QCOMPARE(die->scaleX(), 0.0);
    }

    // An instant change has a slide time of 0, which makes tabSlides skip its checks in mid-slide.
    void tabSlides_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("slideMs");
        QTest::newRow("normal") << 0.7 << 500;
        QTest::newRow("fast") << 0.5 << 250;
        QTest::newRow("instant") << 0.01 << 0;
        // A stored speed that is none of the three is read as the first-run speed.
        QTest::newRow("unknown, read as fast") << 0.3 << 250;
    }
    void tabSlides()
    {
        QFETCH(double, speed);
        QFETCH(int, slideMs);
        start(portrait());
        model().optionsScroll = speed;
        // dice (285) to tools (45): both travel right.
        shell->menuClickUpdateScreens(5);
        QCOMPARE(shell->mainMenuSelect, 5);
        if (slideMs > 0) {
            QCOMPARE(shell->screenNotes()->x(), -600.0);
            env->advance(slideMs / 2);
            QVERIFY(shell->screenNotes()->x() > -600 && shell->screenNotes()->x() < 0);
            QVERIFY(shell->screenDice()->x() > 0 && shell->screenDice()->x() < 600);
            QCOMPARE(Ticker::instance().frameRate(), 60);
        }
        // The second half of the slide plus a little over one frame. The old screen then rests one
        // view width away and is hidden.
        env->advance(slideMs / 2 + 20);
        QCOMPARE(shell->screenNotes()->x(), 0.0);
        QVERIFY(shell->screenNotes()->isVisible());
        QCOMPARE(shell->screenDice()->x(), 600.0);
        QVERIFY(!shell->screenDice()->isVisible());
        QCOMPARE(shell->mc_menuClickCircles->x(), 45.0);
        // tools to fumbles (520): both travel left.
        shell->menuClickUpdateScreens(4);
        // Going left, the tools screen leaves towards -600, the side it came in from before.
        env->advance(slideMs + 20);
        QCOMPARE(shell->screenFumbles()->x(), 0.0);
        QCOMPARE(shell->screenNotes()->x(), -600.0);
        // A tap on the current tab changes nothing.
        shell->menuClickUpdateScreens(4);
        env->advance(slideMs + 20);
        QCOMPARE(shell->screenFumbles()->x(), 0.0);
        QVERIFY(shell->screenFumbles()->isVisible());
        QCOMPARE(shell->mainMenuSelect, 4);
    }

    void quickTapsNeverLeaveTheViewBlank()
    {
        start(portrait());
        model().optionsScroll = 0.7;
        // Each gap is shorter than the 500 ms slide, so opposite slides of the same two screens
        // overlap. The end of an earlier one must not hide the dice screen, which the last tap
        // brought back.
        shell->menuClickUpdateScreens(3);
        env->advance(100);
        shell->menuClickUpdateScreens(2);
        env->advance(100);
        shell->menuClickUpdateScreens(3);
        env->advance(60);
        shell->menuClickUpdateScreens(2);
        env->advance(2000);
        QCOMPARE(shell->mainMenuSelect, 2);
        QVERIFY(shell->screenDice()->isVisible());
        QCOMPARE(shell->screenDice()->x(), 0.0);
        QVERIFY(!shell->screenCriticals()->isVisible() || std::abs(shell->screenCriticals()->x()) >= 600);
    }

    // Taps on further tabs while a slide runs: at the end only the last tab's screen
    // shows, and while the last slide runs only its two screens may show.
    void tapsDuringASlideHideTheOtherScreens_data()
    {
        // The gaps of a case add up to less than one slide, 500 ms at normal and 250 ms at fast
        // speed, so every tap after the first meets a running slide.
        QTest::addColumn<double>("speed");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<int>("gapMs");
        QTest::newRow("three tabs, normal") << 0.7 << QList<int>{3, 4} << 120;
        QTest::newRow("three tabs, fast") << 0.5 << QList<int>{3, 4} << 100;
        QTest::newRow("four tabs, normal") << 0.7 << QList<int>{3, 4, 5} << 80;
        QTest::newRow("four tabs back and forth") << 0.7 << QList<int>{1, 5, 3} << 60;
        QTest::newRow("four tabs, fast") << 0.5 << QList<int>{1, 4, 5} << 50;
    }
    void tapsDuringASlideHideTheOtherScreens()
    {
        QFETCH(double, speed);
        QFETCH(QList<int>, taps);
        QFETCH(int, gapMs);
        start(portrait());
        model().optionsScroll = speed;
        const int last = taps.last();
        int before = 2;
        for (int tab : taps) {
            // Read ahead of each tap, so after the loop it holds the tab that the last slide
            // leaves. For the taps 3, 4, 5 that is 4, and tabs 1, 2 and 3 must be out of view.
            before = shell->mainMenuSelect;
            shell->menuClickUpdateScreens(tab);
            env->advance(gapMs);
        }
        auto onView = [&](int tab) {
            const Screen *s = shell->tabScreen(tab);
            // A visible screen parked a full view width away does not count as on view.
            return s->isVisible() && std::abs(s->x()) < shell->metrics().currentStageWidth;
        };
        for (int tab = 1; tab <= 5; ++tab)
            if (tab != last && tab != before)
                QVERIFY2(!onView(tab), qPrintable(QString("tab %1 mid-slide").arg(tab)));
        env->advance(2000);
        QCOMPARE(shell->mainMenuSelect, last);
        for (int tab = 1; tab <= 5; ++tab) {
            Screen *s = shell->tabScreen(tab);
            if (tab == last) {
                QVERIFY(s->isVisible());
                QCOMPARE(s->x(), 0.0);
            } else {
                QVERIFY2(!onView(tab), qPrintable(QString("tab %1 at x %2").arg(tab).arg(s->x())));
                // Once all is at rest the rule is stricter: the other screens must be hidden,
                // wherever they stand.
                QVERIFY(!s->isVisible());
            }
        }
    }

    void dualViewChangesAtOnce()
    {
        start({"desktop", {}});
        model().optionsScroll = 0.7;
        shell->menuClickUpdateScreens(1, true);
        // No time passes, yet the change is complete although the speed is set to normal: with two
        // views there is no slide. The new screen stands at 500, the second view's left edge, and
        // the old one is hidden at 1000.
        env->advance(0);
        QCOMPARE(shell->screenSpells2()->x(), 500.0);
        QVERIFY(shell->screenSpells2()->isVisible());
        QCOMPARE(shell->screenDice2()->x(), 1000.0);
        QVERIFY(!shell->screenDice2()->isVisible());
        QCOMPARE(shell->mainMenuSelect, 2);
        QCOMPARE(shell->mainMenuSelect2, 1);
        // The place within the view is scaled, while the view's own left edge of 500 is added as
        // it is.
        QCOMPARE(shell->mc_menuClick2Circles->x(), 163 * shell->metrics().scaleFactorX + 500);
        // The first view is untouched, and swipes still reach its dice screen.
        QCOMPARE(shell->screenDice()->x(), 0.0);
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
