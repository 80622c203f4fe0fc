#include "platform/DevicePixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace DevicePixels {
bool exactScale(const QTransform &transform, qreal devicePixelRatio, qreal &scaleX, qreal &scaleY)
{
    if (transform.isRotating() || transform.m11() <= 0 || transform.m22() <= 0)
        return false;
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

void draw(QPainter *painter, const QPointF &topLeft, const QPixmap &pixmap)
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPointF corner = painter->worldTransform().map(topLeft) * dpr;
    const QPointF at = QPointF(std::round(corner.x()), std::round(corner.y())) / dpr;
    QPixmap shown = pixmap;
    shown.setDevicePixelRatio(dpr);
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = QRectF(at, shown.deviceIndependentSize()).toAlignedRect();
    drawInParts(painter, paintableParts(painter, area), [&] { painter->drawPixmap(at, shown); });
    painter->restore();
}
}
