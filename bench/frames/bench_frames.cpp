// The cost of one frame of the whole app at the desktop size (a 1000 by 800
// window, offscreen), painted through the app's own view:
//   - 14 dice tumbling at once, repainting only the areas that changed (what
//   the view
//     does while dice roll), and the same frames repainted whole;
//   - a tab slide in both views, which moves the whole view and so repaints it
//   whole;
//   - the display at rest: a whole repaint, and the ticker's work while nothing
//   moves.
// Each frame is the ticker's work for 16 ms of animation plus the repaint.
//
//   bench_frames [--pin]

#include "../support/BenchApp.h"
#include "../support/Pinning.h"
#include "../support/Timing.h"
#include "classes/main/Main.h"
#include "classes/shell/Screen.h"
#include "platform/Stage.h"
#include "platform/Symbols.h"
#include "platform/Ticker.h"

#include <QApplication>
#include <QHash>
#include <QRegion>

#include <cstdio>
#include <functional>

namespace {
void report(const char *what, const Samples &f, double goal)
{
    const double m = f.median();
    std::printf("  %-44s median %6.2f ms  95th %6.2f ms  (%lld frames)", what, m, f.percentile(0.95),
                (long long)f.count());
    if (goal > 0)
        std::printf("  goal at most %.0f ms: %s", goal, m <= goal ? "met" : "MISSED");
    std::printf("\n");
}
} // namespace

int main(int argc, char **argv)
{
    const std::string pinning = pinIfAsked(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchApp bench;
    Main &shell = bench.start();
    StageView view(shell.stage());
    view.resize(int(shell.metrics().totalStageWidth), int(shell.metrics().currentStageHeight));
    view.show();
    // The bench paints the frames itself, so that each one is timed whole.
    view.setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    Ticker::instance().advance(2000);
    QCoreApplication::processEvents();
    QWidget *viewport = view.viewport();

    auto *screen = new Screen;
    shell.stage()->addOnTop(screen);
    const QList<int> sides{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 24, 30, 100};
    for (int n : sides) {
        Sprite *die = Symbols::create(QStringLiteral("D%1").arg(n));
        if (!die)
            die = new Sprite;
        screen->addChild(die);
        screen->mc_d[n] = die;
    }

    // One frame: 16 ms of ticker work, the scene's own bookkeeping, then the
    // repaint.
    auto frame = [&](Samples &into, const std::function<void()> &paint) {
        into.add(timeMs([&] {
            Ticker::instance().advance(16);
            QCoreApplication::processEvents();
            paint();
        }));
    };

    Samples changed, whole, slide, rest;
    QHash<int, QRect> last;
    auto changedAreas = [&] {
        QRegion dirty;
        for (int n : sides) {
            const QRect now =
                view.mapFromScene(screen->mc_d[n]->sceneBoundingRect()).boundingRect().adjusted(-2, -2, 2, 2);
            dirty += now;
            dirty += last.value(n);
            last[n] = now;
        }
        viewport->repaint(dirty);
    };
    auto wholeView = [&] { viewport->repaint(); };
    // Alternate the two kinds of repaint round by round, so both see the same
    // load.
    for (int round = 0; round < 30; ++round) {
        int row = 0;
        for (int n : sides)
            screen->rollDie(screen->mc_d[n], n, 50 + 45 * (row++ % 14), n % 2 ? "right" : "left");
        const bool whole_ = round % 2;
        // The tumble lasts about 0.9 s: frames of the whole flight.
        for (int f = 0; f < 54; ++f)
            frame(whole_ ? whole : changed, whole_ ? std::function<void()>(wholeView) : changedAreas);
        Ticker::instance().advance(2000);
    }
    screen->setVisible(false);

    // Tab switches in both views at once, through every tab and back to the dice. In the
    // dual view a switch is instant: one frame in which the whole view changes. The first
    // round draws each tab's art for the first time and is not counted.
    Samples firstSight;
    for (int round = 0; round < 4; ++round) {
        for (int tab : {1, 3, 4, 5, 2}) {
            shell.menuClickUpdateScreens(tab, false);
            shell.menuClickUpdateScreens(tab, true);
            // A slide takes well under a second at any speed setting.
            int f = 0;
            do
                frame(round ? slide : firstSight, wholeView);
            while (++f < 50 && !Ticker::instance().isIdle());
            Ticker::instance().advance(2000);
        }
    }

    const quint64 ticksBefore = Ticker::instance().ticksRun();
    Ticker::instance().advance(10000);
    const quint64 restTicks = Ticker::instance().ticksRun() - ticksBefore;
    for (int i = 0; i < 100; ++i)
        frame(rest, wholeView);

    std::printf("one frame of the app, 1000x800 offscreen through its view; %s;\n"
                "  the machine may be shared with other builds, so take the medians\n",
                pinning.c_str());
    report("14 dice tumbling, changed areas repainted:", changed, 3);
    report("14 dice tumbling, whole view repainted:", whole, 0);
    report("tab switch in both views, whole view:", slide, 4);
    report("  the same, each tab's first showing:", firstSight, 0);
    report("at rest, whole view repainted:", rest, 0);
    std::printf("  at rest, ticks run in 10 s with nothing moving: %llu  (goal: "
                "none)  %s\n",
                (unsigned long long)restTicks, restTicks == 0 ? "met" : "MISSED");
    return 0;
}
