#include "classes/lookup/ScreenNotes.h"
#include "../ui/UiTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestNotesScreen : public QObject
{
    Q_OBJECT

private slots:
    void paintsGenerators()
    {
        UiFixture ui(true);
        ui.shell->menuClickUpdateScreens(5);
        ui.advance(1000);
        ui.shell->screenNotes->subMenu1Click();
        for (int i = 0; i < 20; ++i) {
            ui.advance(50);
            QImage image(1000, 800, QImage::Format_ARGB32);
            QPainter painter(&image);
            ui.stage()->render(&painter);
        }
    }
};

QTEST_MAIN(TestNotesScreen)
#include "tst_notesscreen.moc"
