#include "platform/Stage.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>

Stage::Stage(QObject *parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::NoIndex); // most items move while animating
}

void Stage::addOnTop(QGraphicsItem *item)
{
    item->setZValue(++topZ);
    if (item->scene() != this)
        addItem(item);
}

void Stage::bringToTop(QGraphicsItem *item)
{
    item->setZValue(++topZ);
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

StageView::StageView(Stage *stage, QWidget *parent)
    : QGraphicsView(stage, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::black);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAlignment(Qt::AlignCenter);
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}
