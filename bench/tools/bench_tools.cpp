// Main-thread cost on the tools tab, offscreen at the desktop size: from a tap on a
// generator row to its result panel's first frame (the result made, the panel and its
// text widget built, one frame advanced and the view painted), and the rebuild of the
// rules reference list for one category with its first frame. Budgets: 5 ms and 3 ms.
// Then one relayed share on the share page, in each view of the desktop window: the page
// filled with shares of one length, then the time of each further share. Two fills:
// 1,000 shares of 200 characters (the page at its limit, so every further share also
// drops the oldest) and 300 of 2,000. Budget: 2 ms per share and view at 1,000 shares.

#include "../support/BenchApp.h"
#include "../support/Timing.h"
#include "classes/lookup/GeneratorRows.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <utility>

namespace {

void paintView(Stage *stage, QImage &frame)
{
    // Source and target are the same size, so nothing is scaled. The painter ends when this
    // returns, which puts its finishing work inside the caller's timing.
    QPainter painter(&frame);
    stage->render(&painter, QRectF(0, 0, 500, 800), QRectF(0, 0, 500, 800));
}

CustomEvent valueSet(const QString &name, const QString &value)
{
    // For "generatorList" and "3" the event is named "generatorList_valueSet", and its payload
    // carries both strings.
    return CustomEvent(name + QStringLiteral("_valueSet"), CustomEvent::payload(name, value));
}

// A share as the roll log relays it: a result of `length` characters in all, with its
// lines, its sender and the separator.
QString entry(int n, int length)
{
    const QString tail = QStringLiteral("\n\nShared by Ann\n\n*****\n\n");
    QString body = QStringLiteral("Result %1: ").arg(n);
    static const QString words[] = {QStringLiteral("ogre "),  QStringLiteral("torch "),  QStringLiteral("d20 roll "),
                                    QStringLiteral("mill\n"), QStringLiteral("bridge "), QStringLiteral("armour ")};
    for (int i = 0; body.size() < length - tail.size(); ++i)
        body += words[(n + i) % 6];
    body.truncate(length - tail.size());
    return body + tail;
}

CustomEvent share(const QString &text)
{
    return CustomEvent(QStringLiteral("getShareLog"), CustomEvent::payload(QStringLiteral("getShareLog"), text));
}

void runShares(Main &shell, int held, int length)
{
    ScreenNotes *views[] = {shell.screenNotes(), shell.screenNotes2()};
    const double filled = timeMs([&] {
        for (int n = 0; n < held; ++n)
            for (ScreenNotes *notes : views)
                notes->getShareLog(share(entry(n, length)));
    });
    Samples each[2];
    for (int n = held; n < held + 30; ++n)
        for (int v = 0; v < 2; ++v) {
            const CustomEvent e = share(entry(n, length));
            each[v].add(timeMs([&] { views[v]->getShareLog(e); }));
        }
    std::printf("  %d shares of %d characters held (filled in %.0f ms):\n", held, length, filled);
    for (int v = 0; v < 2; ++v)
        std::printf("    view %d: one more share median %.3f ms, worst %.3f ms over %lld\n", v + 1, each[v].median(),
                    each[v].worst(), (long long)each[v].count());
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
    ScreenNotes *notes = shell.screenNotes();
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

    std::printf("tools tab share page, both views of the desktop window offscreen\n");
    for (const auto &[held, length] : {std::pair{1000, 200}, std::pair{300, 2000}}) {
        bench.shell.reset();
        Main &dual = bench.start();
        Ticker::instance().advance(2000);
        dual.menuClickUpdateScreens(5);
        dual.menuClickUpdateScreens(5, true);
        Ticker::instance().advance(1000);
        runShares(dual, held, length);
    }
    return 0;
}
