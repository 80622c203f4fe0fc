// The cost of one frame while all 14 dice tumble at once: the ticker's frame work plus
// repainting, offscreen at the desktop size (1000 by 800), the areas the dice leave and
// enter, as the view repaints only what changed. A full repaint of the display at rest
// is printed beside it.

#include "classes/shell/Main.h"
#include "classes/shell/Screen.h"
#include "platform/LocalStore.h"
#include "platform/Stage.h"
#include "platform/Symbols.h"
#include "platform/Ticker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QRegion>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data;
    LocalStore::setDataFolder(data.path());
    ManualClock clock;
    Ticker::instance().useManualClock(&clock);

    Main shell(Main::Setup{QStringLiteral("desktop"), {}});
    shell.initMain();
    Ticker::instance().advance(1000);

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

    QImage frame(1000, 800, QImage::Format_ARGB32_Premultiplied);
    QList<double> costs;
    double tickCost = 0;
    QHash<int, QRect> last;
    for (int round = 0; round < 20; ++round) {
        int row = 0;
        for (int n : sides)
            screen->rollDie(screen->mc_d[n], n, 50 + 45 * (row++ % 14), n % 2 ? "right" : "left");
        // The tumble lasts about 0.9 s: frames of the whole flight.
        for (int f = 0; f < 54; ++f) {
            QElapsedTimer t;
            t.start();
            Ticker::instance().advance(16);
            tickCost += t.nsecsElapsed() / 1e6;
            // Repaint what changed, as the view does (it repaints only dirty areas):
            // where each die was and where it is now.
            QRegion dirty;
            for (int n : sides) {
                const QRect now = screen->mc_d[n]->sceneBoundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
                dirty += now;
                dirty += last.value(n);
                last[n] = now;
            }
            QPainter p(&frame);
            p.setClipRegion(dirty);
            const QRectF bounds = dirty.boundingRect();
            shell.stage()->render(&p, bounds, bounds);
            p.end();
            costs << t.nsecsElapsed() / 1e6;
        }
        Ticker::instance().advance(2000);
    }
    std::sort(costs.begin(), costs.end());
    const double median = costs[costs.size() / 2];
    const double p95 = costs[costs.size() * 95 / 100];
    std::printf("  of which ticker work: %.2f ms a frame\n", tickCost / costs.size());
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 50; ++i) {
            QPainter p(&frame);
            shell.stage()->render(&p);
        }
        std::printf("  a frame at rest (no dice moving): %.2f ms\n", t.nsecsElapsed() / 1e6 / 50);
    }
    std::printf("one frame with 14 dice tumbling, 1000x800 offscreen (%lld frames)\n", (long long)costs.size());
    std::printf("  median %.2f ms, 95th percentile %.2f ms  (goal: at most 4 ms)  %s\n", median, p95,
                median <= 4.0 ? "met" : "MISSED");
    return 0;
}
