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

qreal ratio(const QPainter *painter)
{
    // A painter redirected onto another device (a widget rendered into an image) names
    // the widget as its device, but scales by the ratio of the device it really paints.
    if (const QPaintEngine *engine = painter->paintEngine())
        if (const QPaintDevice *target = engine->paintDevice())
            return target->devicePixelRatioF();
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

QTransform toDevice(const QPainter *painter)
{
    const qreal dpr = ratio(painter);
    return painter->worldTransform() * QTransform::fromScale(dpr, dpr);
}

void useDeviceCoordinates(QPainter *painter)
{
    const qreal dpr = ratio(painter);
    painter->setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
}

QRegion paintableParts(QPainter *painter, const QRect &area)
{
    QRegion parts(area);
    if (const QPaintEngine *engine = painter->paintEngine()) {
        // The repaint's clip is in the pixels of the whole window, whose origin the
        // device transform carries.
        const QRegion system = engine->systemClip();
        if (!system.isEmpty()) {
            const QTransform onWindow = painter->deviceTransform();
            parts &= system.translated(-int(std::lround(onWindow.dx())), -int(std::lround(onWindow.dy())));
        }
    }
    if (painter->hasClipping())
        parts &= painter->clipRegion();
    return parts;
}

void drawInParts(QPainter *painter, const QRegion &parts, const std::function<void()> &draw)
{
    for (const QRect &part : parts) {
        useDeviceCoordinates(painter);
        painter->setClipRect(part, Qt::ReplaceClip);
        draw();
    }
}

namespace {
template <typename Bitmap>
void drawBitmap(QPainter *painter, const QPointF &topLeft, const Bitmap &bitmap)
{
    const QPointF corner = toDevice(painter).map(topLeft);
    const QPoint at(int(std::lround(corner.x())), int(std::lround(corner.y())));
    // Drawn one bitmap pixel to one device pixel whatever ratio the bitmap carries;
    // setting the ratio copies the pixels, so bitmaps kept for drawing carry ratio 1.
    Bitmap shown = bitmap;
    if (shown.devicePixelRatio() != 1)
        shown.setDevicePixelRatio(1);
    painter->save();
    useDeviceCoordinates(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    drawInParts(painter, paintableParts(painter, QRect(at, shown.size())), [&] {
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
    const QRectF mapped = toDevice(painter).mapRect(rect);
    const QRect onDevice(QPoint(int(std::round(mapped.left())), int(std::round(mapped.top()))),
                         QPoint(int(std::round(mapped.right())) - 1, int(std::round(mapped.bottom())) - 1));
    if (onDevice.isEmpty())
        return;
    painter->save();
    useDeviceCoordinates(painter);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRegion allowed = paintableParts(painter, onDevice);
    for (int y = onDevice.top(); y <= onDevice.bottom(); y += bandRows) {
        const QRect band(onDevice.left(), y, onDevice.width(), std::min(bandRows, onDevice.bottom() + 1 - y));
        drawInParts(painter, allowed & band, [&] { painter->fillRect(band, color); });
    }
    painter->restore();
}
}
