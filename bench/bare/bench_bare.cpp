// One QGraphicsView of the app's window size holding one text item, ended as
// soon as its first frame is painted: what any Qt widgets window costs to
// start.

#include <QApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QTimer>

namespace {
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
    bool seen = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 1000, 800);
    scene.addItem(new QGraphicsSimpleTextItem(QStringLiteral("Tallowen")));
    QGraphicsView view(&scene);
    view.resize(1000, 800);
    FirstPaint watcher;
    view.viewport()->installEventFilter(&watcher);
    view.show();
    return app.exec();
}
