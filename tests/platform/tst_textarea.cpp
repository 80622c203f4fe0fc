/*
 * Drives an editable multi-line box with synthetic scene events and reads the outcome from the
 * scroll bar and text cursor of its inner editor. Both tests start from the same 60-line box,
 * placed at a fixed spot so that the event positions fall inside it. Events go to the stage rather
 * than to the box, so their delivery through the scene is tested as well. The stage has to be
 * activated once before the tests, and it is emptied after each.
 */
#include "platform/Stage.h"
#include "platform/TextArea.h"

#include "support/SceneKeys.h"
#include "support/SceneMouse.h"

#include <QGraphicsSceneWheelEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

// A long text in the multi-line box scrolls within it: by the wheel, by a drag up or down,
// and with the caret as it is typed at.
class TestTextArea : public QObject
{
    Q_OBJECT

    Stage stage;

    TextArea *longText()
    {
        auto *area = new TextArea;
        area->setFont(QStringLiteral("Arial"), 16);
        area->setSize(300, 120);
        area->setEditable(true);
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("Orc %1,1,6").arg(i);
        area->setText(lines.join(QLatin1Char('\n')));
        stage.addItem(area);
        area->setPos(20, 30);
        return area;
    }
    // The vertical bar of a QPlainTextEdit counts lines of text, not pixels, so the bounds tested
    // on its value are numbers of lines.
    static QScrollBar *bar(TextArea *area) { return area->editor()->verticalScrollBar(); }

private slots:
    void initTestCase()
    {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&stage, &activate);
    }
    void cleanup() { stage.clear(); }

    void dragScrollsAndAShortOneSelects()
    {
        TextArea *area = longText();
        QVERIFY(bar(area)->maximum() > 20);
        mouse(stage, QEvent::GraphicsSceneMousePress, QPointF(100, 140));
        mouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(100, 120));
        mouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(100, 40));
        mouse(stage, QEvent::GraphicsSceneMouseRelease, QPointF(100, 40));
        const int dragged = bar(area)->value();
        const double line = QFontMetricsF(area->editor()->font()).lineSpacing();
        QVERIFY2(std::abs(dragged - 100 / line) <= 1, qPrintable(QString::number(dragged)));
        QVERIFY(!area->editor()->textCursor().hasSelection());
        // Back down by a drag the other way.
        mouse(stage, QEvent::GraphicsSceneMousePress, QPointF(100, 40));
        mouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(100, 140));
        mouse(stage, QEvent::GraphicsSceneMouseRelease, QPointF(100, 140));
        QCOMPARE(bar(area)->value(), 0);
        // Across the line, it selects.
        mouse(stage, QEvent::GraphicsSceneMousePress, QPointF(30, 40));
        mouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(90, 42));
        mouse(stage, QEvent::GraphicsSceneMouseRelease, QPointF(90, 42));
        QVERIFY(area->editor()->textCursor().hasSelection());
        QCOMPARE(bar(area)->value(), 0);
    }

    void wheelAndCaretScroll()
    {
        TextArea *area = longText();
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setScenePos(QPointF(100, 90));
        wheel.setDelta(-120);
        wheel.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(&stage, &wheel);
        QVERIFY(bar(area)->value() > 0);

        area->setFocus();
        // Ctrl+End is sent to the scene, which hands keys to the focused item, so setFocus has to
        // come first.
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(&stage, &end);
        typeInto(&stage, QStringLiteral("x"));
        QVERIFY(area->text().endsWith(QStringLiteral("Orc 60,1,6x")));
        QVERIFY(bar(area)->value() > 40);
        QVERIFY(area->editor()->viewport()->rect().contains(area->editor()->cursorRect()));
    }
};

QTEST_MAIN(TestTextArea)
#include "tst_textarea.moc"
