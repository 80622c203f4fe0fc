#pragma once

#include <QPointF>
#include <QRegion>

#include <functional>

class QColor;
class QImage;
class QPainter;
class QPixmap;
class QTransform;

// Drawing kept bitmaps at the device's own pixels. The raster engine copies a bitmap
// that meets the device pixel for pixel several times faster than it resamples a
// scaled one, and it lays a bitmap over a clip of several rectangles (a partial
// repaint, or a clip within one) span by span on its worker threads, again several
// times slower than over a single rectangle. A drawing at rest is therefore rendered at
// the exact device scale, put on whole device pixels and drawn one clip rectangle at a
// time.
namespace DevicePixels {
// The device scale of `transform` as x and y, exact to a few thousandths so that nearly
// equal scales share a rendering; false when it turns, shears or mirrors.
bool exactScale(const QTransform &transform, qreal devicePixelRatio, qreal &scaleX, qreal &scaleY);

// The device pixel ratio of the painter's device.
qreal ratio(const QPainter *painter);

// From the painter's current coordinates to the pixels of its device. A painter on a
// device with a pixel ratio other than 1 works in device-independent units: kept
// bitmaps and the clip of a partial repaint, which come in device pixels, are only
// matched through this.
QTransform toDevice(const QPainter *painter);

// Sets the painter's coordinates to the device's own pixels.
void useDeviceCoordinates(QPainter *painter);

// The rectangles of `area` (in device pixels) that the painter may paint: the repaint's
// own clip and the painter's. The painter must be set to device coordinates.
QRegion paintableParts(QPainter *painter, const QRect &area);

// Calls `draw` once for each rectangle of `parts` (in device pixels), clipped to it,
// with the painter set to device coordinates; `draw` may change the transform. Leaves
// the painter's clip replaced.
void drawInParts(QPainter *painter, const QRegion &parts, const std::function<void()> &draw);

// Fills `rect` (in the painter's current coordinates, which must not turn it) with
// `color` on whole device pixels, without smoothing its edges. The painter's state is
// kept.
void fillRect(QPainter *painter, const QRectF &rect, const QColor &color);

// Draws `pixmap`, rendered at the painter's device scale, with its top left corner at
// `topLeft` (in the painter's current coordinates) moved to the nearest device pixel.
// The painter's state is kept.
void draw(QPainter *painter, const QPointF &topLeft, const QPixmap &pixmap);
void draw(QPainter *painter, const QPointF &topLeft, const QImage &image);
}
