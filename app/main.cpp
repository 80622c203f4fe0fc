#include "classes/shell/Main.h"
#include "platform/Picture.h"
#include "platform/SoundBackend.h"
#include "platform/Stage.h"

#include <QApplication>
#include <QStandardPaths>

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

    Main shell(Main::Setup::fromBuild());
    shell.initMain();

    StageView view(shell.stage());
    view.setWindowTitle(QStringLiteral("Tallowen"));
    view.resize(int(shell.totalStageWidth), int(shell.currentStageHeight));
    view.show();
    return app.exec();
}
