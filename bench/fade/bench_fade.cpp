// The frames right after start-up, while the tab menus fade in (half a second): the gaps
// between the frames the view paints, and when the tabs not on view are all made. Each
// round is a fresh process that starts the shell as the app does (gate held until the
// first frame, the real clock, a 1000 by 800 view, offscreen), with the record and the
// drawings kept on disk by the first round, which is not counted.
//
//   bench_fade [--pin] [rounds]

#include "../support/Pinning.h"
#include "classes/main/Main.h"
#include "platform/LocalStore.h"
#include "platform/Picture.h"
#include "platform/Stage.h"
#include "platform/StartupGate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct PaintTimes : QObject
{
    QElapsedTimer clock;
    QList<double> ms;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ms << clock.nsecsElapsed() / 1e6;
        return false;
    }
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

bool allTabsMade(const Main &shell)
{
    for (bool second : {false, true})
        for (int tab = 1; tab <= 5; ++tab)
            if (!shell.tabScreen(tab, second))
                return false;
    return true;
}

// The fade lasts 0.5 s from the first frame: its frames are those painted within the
// 0.5 s and the one frame more that its end may fall into.
constexpr double fade = 520;

// One start: prints the gaps between the frames of the fade, and when the tabs were all
// made, as "gaps g1 g2 ... made t".
int oneRound(QApplication &app, const QString &data, const QString &cache)
{
    LocalStore::setDataFolder(data);
    Picture::setDiskCacheFolder(cache);
    StartupGate::hold();
    Main shell(Main::Setup{QStringLiteral("desktop"), {}});
    shell.initMain();
    StageView view(shell.stage());
    view.resize(int(shell.metrics().totalStageWidth), int(shell.metrics().currentStageHeight));
    PaintTimes paints;
    view.viewport()->installEventFilter(&paints);
    double firstFrame = -1, made = -1;
    QObject::connect(&view, &StageView::firstFramePainted, &app, [&] {
        firstFrame = paints.clock.nsecsElapsed() / 1e6;
        StartupGate::open();
    });
    paints.clock.start();
    view.show();
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < 5000 && (firstFrame < 0 || paints.clock.nsecsElapsed() / 1e6 < firstFrame + 1500)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (made < 0 && firstFrame >= 0 && allTabsMade(shell))
            made = paints.clock.nsecsElapsed() / 1e6 - firstFrame;
    }
    Picture::finishDiskWrites();
    std::printf("gaps");
    for (qsizetype i = 1; i < paints.ms.size(); ++i)
        if (paints.ms[i - 1] >= firstFrame && paints.ms[i] <= firstFrame + fade)
            std::printf(" %.2f", paints.ms[i] - paints.ms[i - 1]);
    std::printf(" made %.2f\n", made);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--round") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return oneRound(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    const std::string pinning = pinIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    int rounds = 8;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0)
            rounds = std::max(2, std::atoi(argv[i]));
    // A returning user: the record and the drawings are those of the first round.
    QTemporaryDir data, cache;

    QList<double> worstGaps, medianGaps, slowGaps, tabsMade;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--round"), data.path(), cache.path()});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "round %d failed\n", round);
            return 1;
        }
        const QList<QByteArray> words = child.readAllStandardOutput().simplified().split(' ');
        if (round == 0)
            continue; // drew the art for the first time
        QList<double> gaps;
        double made = -1;
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (words[i] == "made" && i + 1 < words.size()) {
                made = words[i + 1].toDouble();
                break;
            }
            gaps << words[i].toDouble();
        }
        worstGaps << (gaps.isEmpty() ? 0 : *std::max_element(gaps.begin(), gaps.end()));
        medianGaps << median(gaps);
        slowGaps << double(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 20; }));
        tabsMade << made;
        std::printf("  round %d: %lld frames in the fade, gaps median %5.1f ms, worst %5.1f ms, %2.0f over 20 ms; "
                    "hidden tabs all made %6.1f ms after the first frame\n",
                    round, (long long)gaps.size() + 1, medianGaps.last(), worstGaps.last(), slowGaps.last(), made);
    }
    std::printf("frames of the menu fade after the first frame, 1000x800 offscreen, a fresh process each; %s;\n"
                "  the machine may be shared with other builds, so take the medians\n",
                pinning.c_str());
    const double worst = median(worstGaps);
    std::printf("  worst gap between frames in the fade:  median %6.1f ms  goal at most 20 ms: %s\n", worst,
                worst <= 20 ? "met" : "MISSED");
    std::printf("  gaps over 20 ms in the fade:           median %6.0f\n", median(slowGaps));
    std::printf("  usual gap between frames in the fade:  median %6.1f ms\n", median(medianGaps));
    std::printf("  hidden tabs all made after the first frame: median %6.1f ms\n", median(tabsMade));
    return 0;
}
