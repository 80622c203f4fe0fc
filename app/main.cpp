#include "classes/shell/Main.h"
#include "platform/Picture.h"
#include "platform/SoundBackend.h"
#include "platform/Stage.h"
#include "platform/StartupGate.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowen"));
    QApplication::setOrganizationName(QStringLiteral("Tallowen"));

    // Drawings rendered once are kept between runs, so later starts draw at once.
    Picture::setDiskCacheFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                + QStringLiteral("/art"));

    // Made after the application object and so ended before it: the sound effects it
    // holds must not outlive the application.
    QtSoundBackend sound;
    SoundBackend::setInstance(&sound);

    // What the first frame does not show waits until it is on the screen.
    StartupGate::hold();
    Main shell(Main::Setup::fromBuild());
    shell.initMain();

    StageView view(shell.stage());
    view.setWindowTitle(QStringLiteral("Tallowen"));
    view.resize(int(shell.totalStageWidth), int(shell.currentStageHeight));
    // For start-up timing by benchmarks and outside tools: the real executable, ended
    // as soon as its first frame is on the screen, before the waiting work runs.
    if (qEnvironmentVariable("TALLOWEN_EXIT_AFTER_FIRST_FRAME") == QLatin1String("1")) {
        QObject::connect(&view, &StageView::firstFramePainted, &app, [] { QCoreApplication::exit(0); });
    } else {
        QObject::connect(&view, &StageView::firstFramePainted, &app, &StartupGate::open);
        // A window that is never painted (started minimised, or on a hidden desktop)
        // still gets its tabs and its network.
        QTimer::singleShot(1000, &app, &StartupGate::open);
    }
    view.show();
    return app.exec();
}
