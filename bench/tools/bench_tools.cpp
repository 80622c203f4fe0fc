// Main-thread cost on the tools tab, offscreen at the desktop size: from a tap on a
// generator row to its result panel's first frame (the result made, the panel and its
// text widget built, one frame advanced and the view painted), and the rebuild of the
// rules reference list for one category with its first frame. Budgets: 5 ms and 3 ms.

#include "../support/BenchApp.h"
#include "../support/Timing.h"
#include "classes/lookup/GeneratorRows.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/Main.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

void paintView(Stage *stage, QImage &frame)
{
    QPainter painter(&frame);
    stage->render(&painter, QRectF(0, 0, 500, 800), QRectF(0, 0, 500, 800));
}

CustomEvent valueSet(const QString &name, const QString &value)
{
    return CustomEvent(name + QStringLiteral("_valueSet"), CustomEvent::payload(name, value));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchApp bench;
    Main &shell = bench.start();
    Ticker::instance().advance(2000);
    shell.menuClickUpdateScreens(5);
    Ticker::instance().advance(1000);
    ScreenNotes *notes = shell.screenNotes;
    notes->subMenu1Click();
    Ticker::instance().advance(1000);

    QImage frame(500, 800, QImage::Format_ARGB32_Premultiplied);
    paintView(shell.stage(), frame);
    // What any frame of this view costs to paint, for comparison with the figures below.
    const Samples rest = timeRuns(50, nullptr, [&] { paintView(shell.stage(), frame); });

    // The first panel ever shown also renders the panel's drawing once; later ones reuse it.
    Samples cold, tap, make, build, tick, paint;
    for (int round = 0; round < 5; ++round) {
        for (int row = 0; row < GeneratorRows::count; ++row) {
            const double built = timeMs(
                [&] { notes->listGeneratorClick(valueSet(QStringLiteral("generatorList"), QString::number(row))); });
            const double ticked = timeMs([] { Ticker::instance().advance(16); });
            const double painted = timeMs([&] { paintView(shell.stage(), frame); });
            (round == 0 && row == 0 ? cold : tap).add(built + ticked + painted);
            if (round || row) {
                build.add(built);
                tick.add(ticked);
                paint.add(painted);
            }

            QString text;
            make.add(timeMs([&] { text = GeneratorRows::make(row); }));
            Q_UNUSED(text);

            Ticker::instance().advance(1000);
            notes->listGeneratorClick(
                valueSet(QStringLiteral("generatorList"), QString::number(row))); // locked: dropped
            if (QGraphicsObject *ok = notes->resultsPanel() ? notes->resultsPanel()->childByName("btnOK") : nullptr)
                emit static_cast<Sprite *>(ok)->clicked();
            Ticker::instance().advance(1000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    notes->subMenu2Click();
    Ticker::instance().advance(1000);
    paintView(shell.stage(), frame);
    Samples list, listBuild;
    for (int round = 0; round < 20; ++round)
        for (const char *category : {"classes", "combat", "general"}) {
            const double rebuilt = timeMs([&] {
                notes->referenceCategoryClick(
                    valueSet(QStringLiteral("referenceCategory"), QString::fromLatin1(category)));
            });
            listBuild.add(rebuilt);
            list.add(rebuilt + timeMs([&] {
                         Ticker::instance().advance(16);
                         paintView(shell.stage(), frame);
                     }));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

    std::printf("tools tab, one view of 500x800 offscreen; painting the whole view at rest: median %.2f ms\n",
                rest.median());
    std::printf("  generator row tap to the panel's first frame: median %.2f ms, worst %.2f ms over %lld taps"
                " (budget 5 ms)\n",
                tap.median(), tap.worst(), (long long)tap.count());
    std::printf("  the very first panel (its drawing rendered once): %.2f ms\n", cold.worst());
    std::printf("  of which the tap (result, panel, text widget): median %.2f ms; the frame's tick: %.2f ms;"
                " painting the view: %.2f ms\n",
                build.median(), tick.median(), paint.median());
    std::printf("  of which making the result alone: median %.3f ms, worst %.3f ms\n", make.median(), make.worst());
    std::printf("  reference list of one category with its first frame: median %.2f ms, worst %.2f ms over %lld"
                " (budget 3 ms)\n",
                list.median(), list.worst(), (long long)list.count());
    std::printf(
        "  of which the rebuild (file read and parsed, titles sorted, list built): median %.2f ms, worst %.2f ms\n",
        listBuild.median(), listBuild.worst());
    return 0;
}
