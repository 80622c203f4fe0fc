// One frame of the dice tumble: 14 drawn dice (symbols with a face text) turning and
// scaling on a 1000 x 800 display, drawn into an image as the view would draw them.
//
//   bench_display [frames [last.png]]   prints the first frame, the mean, median and
//                            slowest frame after the warm-up, against the 4 ms goal;
//                            saves the last frame when a file is named

#include "../support/Timing.h"
#include "platform/Stage.h"
#include "platform/Symbols.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr double goalMs = 4.0;
constexpr int diceCount = 14;

void renderFrame(Stage &stage, QImage &image, const std::vector<Sprite *> &dice, int frame)
{
    for (int i = 0; i < diceCount; ++i) {
        Sprite *die = dice[size_t(i)];
        // A tumble: each die spins and breathes between half and twice its size.
        const double t = frame / 60.0 + i * 0.37;
        die->setRotationDeg(frame * (7 + i) % 360);
        const double scale = 1.25 + 0.75 * std::sin(t * 3.1);
        die->setScaleX(scale);
        die->setScaleY(scale);
        // The shown face changes every few frames.
        if (frame % 3 == i % 3)
            die->child<TextField>(QStringLiteral("dice_text"))->setText(QString::number((frame + i) % 20 + 1));
    }
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    stage.render(&painter, QRectF(image.rect()), stage.sceneRect());
    painter.end();
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;

    Symbols::setSearchPath(QStringLiteral(BENCH_SYMBOLS_DIR));
    Stage stage;
    stage.setSceneRect(0, 0, 1000, 800);
    std::vector<Sprite *> dice;
    for (int i = 0; i < diceCount; ++i) {
        Sprite *die = Symbols::create(QStringLiteral("BenchDie"));
        if (!die) {
            std::fprintf(stderr, "BenchDie.svg not found in %s\n", BENCH_SYMBOLS_DIR);
            return 1;
        }
        die->setPos(110 + (i % 5) * 190, 130 + (i / 5) * 260);
        stage.addItem(die);
        dice.push_back(die);
    }
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);

    const double first = timeMs([&] { renderFrame(stage, image, dice, 0); });
    // One full breath of the scale renders every size step once; after that the tumble
    // only draws cached bitmaps.
    const int warmUp = 120;
    for (int f = 1; f < warmUp; ++f)
        renderFrame(stage, image, dice, f);
    Samples times;
    for (int f = 0; f < frames; ++f)
        times.add(timeMs([&] { renderFrame(stage, image, dice, warmUp + f); }));
    if (argc > 2)
        image.save(QString::fromLocal8Bit(argv[2]));
    const double median = times.median();
    std::printf("display: %d dice on 1000x800, %d frames after %d warm-up frames\n", diceCount, frames, warmUp);
    std::printf("  first frame (parse and first renderings): %.2f ms\n", first);
    std::printf("  per frame: mean %.3f ms, median %.3f ms, 95th %.3f ms, slowest %.3f ms\n", times.mean(), median,
                times.percentile(0.95), times.worst());
    std::printf("  goal %.1f ms per frame: %s\n", goalMs, median <= goalMs ? "met" : "MISSED");
    return 0;
}
