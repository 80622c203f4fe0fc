#include "platform/Stage.h"

#include "platform/DialogKeys.h"
#include "platform/Picture.h"
#include "platform/TextField.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

Stage::Stage(QObject *parent) : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::NoIndex); // most items move while animating
}

void Stage::addOnTop(QGraphicsItem *item)
{
    item->setZValue(++topZ);
    if (item->scene() != this)
        addItem(item);
}

void Stage::addAtPlace(QGraphicsItem *item, qreal place)
{
    item->setZValue(place);
    if (item->scene() != this)
        addItem(item);
}

void Stage::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
    if (event->button() == Qt::RightButton) {
        emit rightClicked(event->scenePos());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Keep the release coming to the scene even when no item took the press.
        event->accept();
        emit pointerPressed(event->scenePos());
    }
}

void Stage::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A quick second press arrives as a double click: it is still a press.
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pointerPressed(event->scenePos());
    }
}

void Stage::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit pointerReleased(event->scenePos());
}

void Stage::keyPressEvent(QKeyEvent *event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((escape || enter) && event->isAutoRepeat()) {
        // Held down, the key would close or confirm one dialog after another.
        event->accept();
        return;
    }
    if (escape && DialogKeys::escape()) {
        event->accept();
        return;
    }
    if (enter) {
        QGraphicsObject *focused = focusItem() ? focusItem()->toGraphicsObject() : nullptr;
        auto *field = focused ? qobject_cast<TextField *>(focused->parentObject()) : nullptr;
        const bool lineBreak =
            field && field->isEditable() && field->isMultiline() && !(event->modifiers() & Qt::ControlModifier);
        if (!lineBreak && DialogKeys::enter()) {
            event->accept();
            return;
        }
    }
    QGraphicsScene::keyPressEvent(event);
}

StageView::StageView(Stage *stage, QWidget *parent) : QGraphicsView(stage, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::black);
    // The view paints its whole background itself: no fill of the widget first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAlignment(Qt::AlignCenter);
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Scaled by hand: fitInView() keeps a margin, so a window of exactly the stage's
    // size would still draw every picture slightly shrunk, smoothed and much slower.
    const QRectF stage = sceneRect();
    if (stage.isEmpty())
        return;
    const QSize area = viewport()->size();
    const double scale = std::min(area.width() / stage.width(), area.height() / stage.height());
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(stage.center());
}

void StageView::paintEvent(QPaintEvent *event)
{
    // The first frame draws every drawing on it for the first time: they are rendered
    // side by side first, so that the paint finds them ready.
    if (!framePainted)
        Picture::prepareRenderings(scene(), viewportTransform(), viewport()->devicePixelRatioF(),
                                   mapToScene(event->rect()).boundingRect());
    QGraphicsView::paintEvent(event);
    if (framePainted)
        return;
    framePainted = true;
    // The window system gets the frame only after this paint returns: announce it from
    // the event loop, not from inside the paint.
    QTimer::singleShot(0, this, &StageView::firstFramePainted);
}

void StageView::drawForeground(QPainter *painter, const QRectF &rect)
{
    // Screens wait beside the views, outside the stage: a window of another shape than
    // the stage's shows only the background around it.
    const QRectF stage = sceneRect();
    if (stage.contains(rect))
        return;
    const QRectF exposed = rect.adjusted(-1, -1, 1, 1);
    const QRectF margins[] = {
        QRectF(QPointF(exposed.left(), exposed.top()), QPointF(stage.left(), exposed.bottom())),
        QRectF(QPointF(stage.right(), exposed.top()), QPointF(exposed.right(), exposed.bottom())),
        QRectF(QPointF(stage.left(), exposed.top()), QPointF(stage.right(), stage.top())),
        QRectF(QPointF(stage.left(), stage.bottom()), QPointF(stage.right(), exposed.bottom())),
    };
    for (const QRectF &margin : margins)
        if (margin.isValid() && !margin.isEmpty())
            painter->fillRect(margin, backgroundBrush());
}
