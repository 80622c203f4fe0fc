/*
 * Paints the fill first and the border over it as four thin filled strips, all through
 * DevicePixels. A turned or sheared painter, or a brush that is a pattern, gradient or texture,
 * goes to the base class instead.
 */
#include "platform/FlatRect.h"

#include "platform/DevicePixels.h"

#include <QPainter>

void FlatRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (painter->worldTransform().isRotating() || brush().style() > Qt::SolidPattern) {
        QGraphicsRectItem::paint(painter, option, widget);
        return;
    }
    const QRectF r = rect();
    if (brush().style() == Qt::SolidPattern)
        DevicePixels::fillRect(painter, r, brush().color());
    if (pen().style() == Qt::NoPen)
        return;
    // The border lies across the edge, half inside and half outside, as a stroke would.
    const QColor edge = pen().color();
    // Keeps the border at least one unit wide after scaling: at scale 0.5 a pen of 1 becomes 2
    // here.
    const qreal w = std::max<qreal>(pen().widthF(), 1.0 / std::max<qreal>(painter->worldTransform().m11(), 1e-6));
    const QRectF outer = r.adjusted(-w / 2, -w / 2, w / 2, w / 2);
    DevicePixels::fillRect(painter, QRectF(outer.left(), outer.top(), outer.width(), w), edge);
    DevicePixels::fillRect(painter, QRectF(outer.left(), outer.bottom() - w, outer.width(), w), edge);
    // The side strips stop short of the top and bottom ones, so a translucent colour is not
    // blended twice in the corners.
    DevicePixels::fillRect(painter, QRectF(outer.left(), outer.top() + w, w, outer.height() - 2 * w), edge);
    DevicePixels::fillRect(painter, QRectF(outer.right() - w, outer.top() + w, w, outer.height() - 2 * w), edge);
}
