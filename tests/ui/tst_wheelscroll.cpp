#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowText.h"
#include "classes/ui/ThrowScroller.h"
#include "ui/UiTestSupport.h"

#include <QWheelEvent>
#include <QtTest>

namespace {
QStringList labels(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("Row %1").arg(i);
    return out;
}

QString longText(int lines)
{
    QString text = QStringLiteral("Heading\n");
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("Line %1 of a long result\n").arg(i);
    return text;
}

ThrowScroller *scrollerIn(QGraphicsItem *widget)
{
    for (QGraphicsItem *child : widget->childItems())
        if (auto *s = dynamic_cast<ThrowScroller *>(child))
            return s;
    return nullptr;
}
}

// The mouse wheel over a flick-scrolled list or text in the app's window, sent as the
// window system sends it: to the view, which hands it to the item under the pointer.
class TestWheelScroll : public QObject
{
    Q_OBJECT

    // notches > 0 turn the wheel away from the user (the content moves down).
    static void turn(StageView &view, QPointF scenePos, int notches, QPoint pixels = {})
    {
        const QPointF at = view.mapFromScene(scenePos);
        QWheelEvent e(at, view.viewport()->mapToGlobal(at), pixels, QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &e);
    }

private slots:
    void wheelMovesTheStripWithinItsEnds_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("count"); // rows or lines
        QTest::newRow("long list") << "list" << 40;
        QTest::newRow("long text") << "text" << 120;
        QTest::newRow("list that fits") << "list" << 3;
        QTest::newRow("text that fits") << "text" << 2;
    }
    void wheelMovesTheStripWithinItsEnds()
    {
        QFETCH(QString, widget);
        QFETCH(int, count);
        UiFixture ui(true);
        StageView view(ui.stage());
        view.resize(int(ui.shell->metrics().totalStageWidth), int(ui.shell->metrics().currentStageHeight));

        QGraphicsItem *item = nullptr;
        if (widget == "list")
            item = new ComponantThrowList("wheelList", labels(count), 0, 100, 400, 300, QColor(0x200000));
        else
            item = new ComponantThrowText(longText(count), 400, 300, 1);
        ui.stage()->addOnTop(item);
        item->setPos(550, 100); // in the second view
        ThrowScroller *scroller = scrollerIn(item);
        QVERIFY(scroller);
        const QPointF over = scroller->mapToScene(scroller->boundingRect().center());
        const double top = scroller->top();
        const double lowest = top - scroller->overlap();
        const double startY = scroller->strip()->y();
        QCOMPARE(startY, top);

        turn(view, over, 1); // at the top already: nothing above to show
        QCOMPARE(scroller->strip()->y(), top);

        turn(view, over, -1);
        if (scroller->overlap() == 0) {
            QCOMPARE(scroller->strip()->y(), top);
            return;
        }
        const double notch = top - scroller->strip()->y();
        QVERIFY2(notch > 10, qPrintable(QString::number(notch)));
        turn(view, over, -2);
        QCOMPARE(scroller->strip()->y(), std::max(lowest, top - 3 * notch));

        turn(view, over, -1000); // far past the end stops at the end
        QCOMPARE(scroller->strip()->y(), lowest);
        turn(view, over, 1);
        QCOMPARE(scroller->strip()->y(), std::min(top, lowest + notch));

        // A touchpad's pixels move it by as many units.
        const double before = scroller->strip()->y();
        turn(view, over, 0, QPoint(0, 7));
        QCOMPARE(scroller->strip()->y(), std::min(top, before + 7));

        turn(view, over, 1000);
        QCOMPARE(scroller->strip()->y(), top);
    }

    // A wheel turned while a flick coasts stops the flick and moves on from where it
    // stood; the rows still take their taps afterwards.
    void wheelStopsARunningThrow()
    {
        UiFixture ui(true);
        StageView view(ui.stage());
        view.resize(int(ui.shell->metrics().totalStageWidth), int(ui.shell->metrics().currentStageHeight));
        auto *list = new ComponantThrowList("wheelList", labels(60), 0, 100, 400, 300, QColor(0x200000));
        ui.stage()->addOnTop(list);
        ThrowScroller *scroller = scrollerIn(list);
        QVERIFY(scroller);
        sendMouse(ui.stage(), QEvent::GraphicsSceneMousePress, {200, 350});
        for (int i = 1; i <= 4; ++i) {
            ui.advance(16);
            sendMouse(ui.stage(), QEvent::GraphicsSceneMouseMove, {200, 350 - 40.0 * i});
        }
        ui.advance(16);
        sendMouse(ui.stage(), QEvent::GraphicsSceneMouseRelease, {200, 190});
        ui.advance(50);
        QVERIFY(scroller->isThrowing());

        const double stood = scroller->strip()->y();
        turn(view, {200, 250}, 1);
        QVERIFY(!scroller->isThrowing());
        const double after = scroller->strip()->y();
        QVERIFY(after > stood);
        ui.advance(5000);
        QCOMPARE(scroller->strip()->y(), after);
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
    }
};

QTEST_MAIN(TestWheelScroll)
#include "tst_wheelscroll.moc"
