// Start-up to the first painted frame, and peak memory: the whole app against a bare
// QGraphicsView window with one text item, each in fresh processes under the
// offscreen platform, in one run.
//
//   bench_startup            runs both kinds several times and prints the medians
//   bench_startup app|bare   one child run (prints "painted <rss KiB>")

#include "classes/shell/Main.h"
#include "platform/LocalStore.h"
#include "platform/Picture.h"
#include "platform/Stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen) {
            seen = true;
            // Report once the paint has been delivered.
            QTimer::singleShot(0, [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("painted %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
    bool seen = false;
};

int child(int argc, char **argv, bool app)
{
    QApplication application(argc, argv);
    FirstPaint watcher;
    QTemporaryDir data;
    if (app) {
        LocalStore::setDataFolder(data.path());
        // As the app does: drawings rendered by an earlier start are read back.
        Picture::setDiskCacheFolder(qEnvironmentVariable("TALLOWEN_BENCH_ART"));
        auto *shell = new Main(Main::Setup::fromBuild());
        shell->initMain();
        auto *view = new StageView(shell->stage());
        view->resize(int(shell->totalStageWidth), int(shell->currentStageHeight));
        view->viewport()->installEventFilter(&watcher);
        view->show();
    } else {
        auto *scene = new QGraphicsScene(0, 0, 1000, 800);
        scene->addItem(new QGraphicsSimpleTextItem(QStringLiteral("Tallowen")));
        auto *view = new QGraphicsView(scene);
        view->resize(1000, 800);
        view->viewport()->installEventFilter(&watcher);
        view->show();
    }
    return application.exec();
}

QString artFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

struct Run
{
    double ms;
    double rssMiB;
};

Run runChild(const QString &self, const QString &mode)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TALLOWEN_BENCH_ART"), artFolder());
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {mode});
    p.waitForFinished(60000);
    const double ms = t.nsecsElapsed() / 1e6;
    const QByteArray out = p.readAllStandardOutput();
    const int at = int(out.indexOf("painted "));
    const double kib = at >= 0 ? out.mid(at + 8).trimmed().toDouble() : 0;
    return {ms, kib / 1024.0};
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}

int main(int argc, char **argv)
{
    if (argc > 1)
        return child(argc, argv, QByteArray(argv[1]) == "app");

    QCoreApplication core(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 7;
    QList<double> appMs, bareMs, appRss, bareRss;
    // The first start renders every drawing and keeps it (as the app's first start
    // does); the later ones read them back.
    const Run cold = runChild(self, QStringLiteral("app"));
    for (int i = 0; i < runs; ++i) {
        const Run a = runChild(self, QStringLiteral("app"));
        const Run b = runChild(self, QStringLiteral("bare"));
        appMs << a.ms;
        appRss << a.rssMiB;
        bareMs << b.ms;
        bareRss << b.rssMiB;
    }
    const double app = median(appMs), bare = median(bareMs);
    const double peak = *std::max_element(appRss.begin(), appRss.end());
    std::printf("start-up to first painted frame (median of %d, offscreen)\n", runs);
    std::printf("  app, first start (drawings rendered and kept): %8.1f ms\n", cold.ms);
    std::printf("  app:        %8.1f ms   peak memory %6.1f MiB\n", app, peak);
    std::printf("  bare view:  %8.1f ms   peak memory %6.1f MiB\n", bare, median(bareRss));
    std::printf("  ratio:      %8.2f      (goal: at most 2.00)  %s\n", app / bare, app / bare <= 2.0 ? "met" : "MISSED");
    std::printf("  peak memory goal: at most 60 MiB  %s\n", peak <= 60 ? "met" : "MISSED");
    return 0;
}
