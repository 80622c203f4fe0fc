#include "classes/shell/Main.h"
#include "platform/Stage.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowen"));
    QApplication::setOrganizationName(QStringLiteral("Tallowen"));

    Main shell(Main::Setup::fromBuild());
    shell.initMain();

    StageView view(shell.stage());
    view.setWindowTitle(QStringLiteral("Tallowen"));
    view.resize(int(shell.totalStageWidth), int(shell.currentStageHeight));
    view.show();
    return app.exec();
}
