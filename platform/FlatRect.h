#pragma once

#include <QGraphicsRectItem>

// A plain rectangle with a fill and a border of one colour each, drawn on whole device
// pixels: the rectangle item's own drawing strokes its border as a smoothed outline,
// which costs several times more per frame for a shape that is all straight edges.
class FlatRect : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
