#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>

// The display: a scene whose coordinates are device pixels from the top-left corner.
// Items added with addOnTop() stack above everything added before. Presses and
// releases anywhere on the display are reported after the items under the pointer
// have handled them.
class Stage : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit Stage(QObject *parent = nullptr);

    void addOnTop(QGraphicsItem *item);
    // Keeps a place in the stacking order for an item made later, and puts it there.
    qreal reservePlace() { return ++topZ; }
    void addAtPlace(QGraphicsItem *item, qreal place);

signals:
    void pointerPressed(QPointF scenePos);
    void pointerReleased(QPointF scenePos);
    void rightClicked(QPointF scenePos);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    // Escape and Enter go to the dialog on top (DialogKeys) before any field: only a
    // multi-line field being edited keeps Enter, for its line break (Ctrl+Enter still
    // confirms).
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal topZ = 0;
};

// The window onto the stage. The stage keeps its fixed size in pixels; when the
// window is resized the whole scene is scaled to fit, keeping its shape.
class StageView : public QGraphicsView
{
    Q_OBJECT

public:
    StageView(Stage *stage, QWidget *parent = nullptr);

    bool firstFrameShown() const { return framePainted; }

signals:
    // Once, after the first frame has been painted and handed to the window system;
    // the event loop is free again by then, so work started here shows no blank window.
    void firstFramePainted();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    bool framePainted = false;
};
