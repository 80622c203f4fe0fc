// The cost of one frame of 200 dice-like tweens running at once: each a quadratic
// Bezier hop with a turn, on sprites standing in a scene. Driven by the manual clock,
// so only the engine's own work (and the items' updates) is timed.
//
//   bench_tween              prints the median and mean cost of advancing one frame

#include "../support/Timing.h"
#include "platform/Sprite.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"

#include <QApplication>
#include <QGraphicsScene>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int tweenCount = 200;
constexpr int framesPerRound = 50; // well inside each tween's 2 s
constexpr int rounds = 20;

void startAll(const std::vector<Sprite *> &sprites)
{
    for (int i = 0; i < int(sprites.size()); ++i) {
        Sprite *s = sprites[size_t(i)];
        s->setPos(10 + i % 20 * 20, 10 + i / 20 * 40);
        s->setRotationDeg(i % 7 * 10);
        TweenVars v;
        v.bezierRelative = {QPointF(i % 5 * 11, -200 - i % 9), QPointF(225 + i % 3, 0)};
        v.rotation = 375 - i % 4 * 30;
        v.ease = Ease::SineInOut;
        Tween::to(s, 2, v);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QGraphicsScene scene(0, 0, 1000, 800);
    std::vector<Sprite *> sprites;
    for (int i = 0; i < tweenCount; ++i) {
        auto *s = new Sprite;
        scene.addItem(s);
        sprites.push_back(s);
    }

    ManualClock clock;
    Ticker &ticker = Ticker::instance();
    ticker.useManualClock(&clock);
    ticker.setFrameRate(12); // the tweens alone hold the moving rate

    Samples frameUs;
    for (int round = 0; round < rounds; ++round) {
        startAll(sprites);
        ticker.advance(0); // the tweens start on this tick
        if (Tween::activeCount() != tweenCount) {
            std::fprintf(stderr, "expected %d running tweens, found %d\n", tweenCount, Tween::activeCount());
            return 1;
        }
        for (int f = 0; f < framesPerRound; ++f) {
            frameUs.add(1000.0 * timeMs([&] { ticker.advance(17); })); // at least one frame at 60 per second
        }
        for (Sprite *s : sprites)
            Tween::killTweensOf(s);
    }

    const double median = frameUs.median();
    std::printf("%d concurrent tweens (Bezier hop + rotation), one frame: median %.1f us, mean %.1f us, "
                "%.2f us per tween (median), over %zu frames\n",
                tweenCount, median, frameUs.mean(), median / tweenCount, frameUs.count());
    ticker.useSystemClock();
    return 0;
}
