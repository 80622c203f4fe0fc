/*
 * Draws the grooves across the dice table from heights given by setLines; boundingRect and paint
 * both work from those stored values.
 */
#include "classes/dice/SwipeGuides.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

SwipeGuides::SwipeGuides(QGraphicsItem *parent) : QGraphicsItem(parent)
{
    // Takes no mouse buttons, so presses reach what lies beneath.
    setAcceptedMouseButtons(Qt::NoButton);
}

void SwipeGuides::setLines(const QList<double> &lineYs, double from, double to, double lineScale)
{
    // Must precede the changes, because the scene still needs the old bounds.
    prepareGeometryChange();
    ys = lineYs;
    left = from;
    right = to;
    scale = lineScale;
}

QRectF SwipeGuides::boundingRect() const
{
    if (ys.isEmpty())
        return QRectF();
    const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
    // Leaves room for pen widths and the lighter edge: heights 100 and 200 at scale 1 give 96 to
    // 204.
    const double pad = 4 * scale;
    return QRectF(left, *top - pad, right - left, *bottom - *top + 2 * pad);
}

void SwipeGuides::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A groove: a dark cut with a lighter edge just under it.
    const QPen cut(QColor(0x0e, 0x09, 0x06, 140), 2 * scale);
    const QPen edge(QColor(0x7a, 0x5a, 0x3a, 90), 1 * scale);
    for (double y : std::as_const(ys)) {
        painter->setPen(cut);
        painter->drawLine(QPointF(left, y), QPointF(right, y));
        painter->setPen(edge);
        painter->drawLine(QPointF(left, y + 2 * scale), QPointF(right, y + 2 * scale));
    }
}
