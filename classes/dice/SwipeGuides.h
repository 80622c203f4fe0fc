#pragma once

#include <QGraphicsItem>
#include <QList>

// The lines drawn across the dice table between its rows. They lie where one row's swipe
// band meets the next, so that a swipe started just above a line throws from the row
// above it and one started just below throws from the row below.
class SwipeGuides : public QGraphicsItem
{
public:
    explicit SwipeGuides(QGraphicsItem *parent = nullptr);

    // The lines' heights in the parent's coordinates, and how far they run across it.
    void setLines(const QList<double> &ys, double left, double right, double scale);
    const QList<double> &lines() const { return ys; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QList<double> ys;
    double left = 0;
    double right = 0;
    double scale = 1;
};
