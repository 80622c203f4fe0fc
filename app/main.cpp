#include "classes/main/Main.h"
#include "platform/Fonts.h"
#include "platform/HttpClient.h"
#include "platform/Picture.h"
#include "platform/SoundBackend.h"
#include "platform/Stage.h"
#include "platform/StartupGate.h"
#include "platform/Symbols.h"
#include "platform/core/Trace.h"
#include "tallowen_config.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
const char usage[] = "Usage: tallowen [options]\n"
                     "A table-side assistant for the Vorrathane tabletop role-playing game: dice, batch\n"
                     "scripts, shared rolls, battles, tables, generators and notes.\n"
                     "\n"
                     "  -h, --help     show this help and exit\n"
                     "  -v, --version  show the version and exit\n"
                     "\n"
                     "Qt's own options (such as -platform or -style) are taken as well.\n"
                     "Settings and data are kept in ~/.local/share/Tallowen/Tallowen/quelvane.json.\n";

bool isOption(const char *arg, const char *shortForm, const char *longForm)
{
    return std::strcmp(arg, shortForm) == 0 || std::strcmp(arg, longForm) == 0;
}
}

int main(int argc, char **argv)
{
    // Answered before the application object is made, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (isOption(argv[i], "-h", "--help")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (isOption(argv[i], "-v", "--version")) {
            std::printf("Tallowen %s\n", TallowenConfig::appVersion);
            return 0;
        }
    }

    QApplication app(argc, argv);
    // What is left once Qt has taken its own options is not ours either.
    for (int i = 1; i < argc; ++i) {
        std::fprintf(stderr, "tallowen: unknown option '%s'\nTry 'tallowen --help'.\n", argv[i]);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Tallowen"));
    QApplication::setOrganizationName(QStringLiteral("Tallowen"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tallowen"));

    // The platform knows none of the build's settings nor where its resources sit.
    HttpClient::setExtraCaFile(QString::fromUtf8(TallowenConfig::extraCaFile));
    Symbols::setSearchPath(QStringLiteral(":/assets/symbols"));
    Fonts::setFolder(QStringLiteral(":/assets/fonts"));

    // Drawings rendered once are kept between runs, so later starts draw at once.
    Picture::setDiskCacheFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                QStringLiteral("/art"));

    // Made after the application object and so ended before it: the sound effects it
    // holds must not outlive the application.
    QtSoundBackend sound;
    SoundBackend::setInstance(&sound);
    // Looked for only: the module itself loads with the first sound.
    const QString soundModule = QtSoundBackend::modulePath();
    Trace::write(
        soundModule.isEmpty()
            ? QStringLiteral("no sound module at %1").arg(QtSoundBackend::modulePaths().join(QStringLiteral(", ")))
            : QStringLiteral("sound module at %1").arg(soundModule));

    // What the first frame does not show waits until it is on the screen.
    StartupGate::hold();
    // The window system is handed every size of the icon, decoded, as soon as it is set.
    StartupGate::afterFirstFrame([] {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/assets/icons/tallowen-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    Main shell(Main::Setup::fromBuild());
    shell.initMain();

    StageView view(shell.stage());
    view.setWindowTitle(QStringLiteral("Tallowen"));
    view.resize(int(shell.metrics().totalStageWidth), int(shell.metrics().currentStageHeight));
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
