/*
 * Puts bitmaps and flat fills onto rounded pixel positions, one clip rectangle at a time. Both
 * drawing paths save the painter, drop its transform, ask for the region it may still paint, then
 * repeat the same drawing once per rectangle of that region. The order matters: the region is
 * computed in untransformed coordinates and has to be read before the first rectangle replaces the
 * painter's clip. The final restore brings back both transform and clip.
 */
#include "platform/DevicePixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace DevicePixels {
bool exactScale(const QTransform &transform, qreal devicePixelRatio, qreal &scaleX, qreal &scaleY)
{
    if (transform.isRotating() || transform.m11() <= 0 || transform.m22() <= 0)
        return false;
    // Limits the scale to 1/64..64 and rounds it to a multiple of 1/4096, so 1.33333 becomes 5461
    // / 4096, about 1.33325. The outputs stay untouched when the function returns false.
    const auto exact = [](qreal scale) { return std::round(std::clamp(scale, 1.0 / 64, 64.0) * 4096) / 4096; };
    scaleX = exact(transform.m11() * devicePixelRatio);
    scaleY = exact(transform.m22() * devicePixelRatio);
    return true;
}

QRegion paintableParts(QPainter *painter, const QRect &area)
{
    QRegion parts(area);
    if (const QPaintEngine *engine = painter->paintEngine()) {
        const QRegion system = engine->systemClip();
        if (!system.isEmpty()) {
            const QTransform toDevice = painter->deviceTransform();
            // The system clip is in device coordinates, so the painter's device offset is taken
            // off before it meets the area. An empty system clip counts as no limit.
            parts &= system.translated(-int(toDevice.dx()), -int(toDevice.dy()));
        }
    }
    if (painter->hasClipping())
        parts &= painter->clipRegion();
    return parts;
}

void drawInParts(QPainter *painter, const QRegion &parts, const std::function<void()> &draw)
{
    for (const QRect &part : parts) {
        painter->setClipRect(part, Qt::ReplaceClip);
        draw();
    }
}

namespace {
template <typename Bitmap>
void drawBitmap(QPainter *painter, const QPointF &topLeft, const Bitmap &bitmap)
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPointF corner = painter->worldTransform().map(topLeft) * dpr;
    // Rounds in device pixels and converts back: at a ratio of 1.5, x = 10.3 is 15.45 device
    // pixels, becomes 15 and is drawn at 10.
    const QPointF at = QPointF(std::round(corner.x()), std::round(corner.y())) / dpr;
    Bitmap shown = bitmap;
    shown.setDevicePixelRatio(dpr);
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = QRectF(at, shown.deviceIndependentSize()).toAlignedRect();
    drawInParts(painter, paintableParts(painter, area), [&] {
        if constexpr (std::is_same_v<Bitmap, QImage>)
            painter->drawImage(at, shown);
        else
            painter->drawPixmap(at, shown);
    });
    painter->restore();
}
}

void draw(QPainter *painter, const QPointF &topLeft, const QPixmap &pixmap)
{
    drawBitmap(painter, topLeft, pixmap);
}

void draw(QPainter *painter, const QPointF &topLeft, const QImage &image)
{
    drawBitmap(painter, topLeft, image);
}
}

namespace DevicePixels {
void fillRect(QPainter *painter, const QRectF &rect, const QColor &color)
{
    // The raster engine blends a translucent fill of more than about 96 rows on its
    // worker threads, which costs more than it saves: the fill goes in bands.
    constexpr int bandRows = 64;
    const QRectF mapped = painter->worldTransform().mapRect(rect);
    // QRect's bottom right corner is inclusive, hence the - 1. Edges 0.4 and 10.6 round to 0 and
    // 11, giving columns 0 to 10. Rectangles that share an edge round it alike and neither overlap
    // nor leave a gap.
    const QRect onDevice(QPoint(int(std::round(mapped.left())), int(std::round(mapped.top()))),
                         QPoint(int(std::round(mapped.right())) - 1, int(std::round(mapped.bottom())) - 1));
    if (onDevice.isEmpty())
        return;
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Taken once for all bands: each band replaces the clip, so asking again inside the loop would
    // cut the next band by the previous one.
    const QRegion allowed = paintableParts(painter, onDevice);
    for (int y = onDevice.top(); y <= onDevice.bottom(); y += bandRows) {
        const QRect band(onDevice.left(), y, onDevice.width(), std::min(bandRows, onDevice.bottom() + 1 - y));
        drawInParts(painter, allowed & band, [&] { painter->fillRect(band, color); });
    }
    painter->restore();
}
}
