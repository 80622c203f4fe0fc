#include "platform/DisplayEffect.h"

#include "platform/DevicePixels.h"

#include <QGraphicsScene>

#include <QGraphicsObject>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

uchar clampByte(double v)
{
    return uchar(std::clamp(std::lround(v), 0L, 255L));
}

// Division of a window's sum by the window's size, as a multiplication: a division by
// a size known only at run time is the slowest step of the blur. For sums of up to 255
// times the window, and windows of up to 65,535 values, it gives exactly the quotient;
// a wider window divides.
struct WindowDivider
{
    explicit WindowDivider(int window)
        : window(window), half(window / 2),
          reciprocal(window <= 65535 ? ((quint64(1) << 40) + quint64(window) - 1) / quint64(window) : 0)
    {
    }
    uchar operator()(int sum) const
    {
        return reciprocal ? uchar((quint64(sum + half) * reciprocal) >> 40) : uchar((sum + half) / window);
    }
    int window;
    int half;
    quint64 reciprocal;
};

// One pass of a box blur along a row of n values; outside is 0.
void boxBlurRow(const uchar *src, uchar *dst, int n, int r, const WindowDivider &divide)
{
    int sum = 0;
    for (int i = 0; i < std::min(r, n); ++i)
        sum += src[i];
    for (int i = 0; i < n; ++i) {
        if (i + r < n)
            sum += src[i + r];
        dst[i] = divide(sum);
        if (i - r >= 0)
            sum -= src[i - r];
    }
}

// The same pass down every column at once, a row at a time: one running sum per column,
// so the image is read in memory order instead of a column at a time.
void boxBlurColumns(const uchar *src, uchar *dst, int w, int h, int r, std::vector<int> &sums,
                    const WindowDivider &divide)
{
    sums.assign(size_t(w), 0);
    for (int y = 0; y < std::min(r, h); ++y)
        for (int x = 0; x < w; ++x)
            sums[x] += src[size_t(y) * w + x];
    for (int y = 0; y < h; ++y) {
        if (y + r < h) {
            const uchar *in = src + size_t(y + r) * w;
            for (int x = 0; x < w; ++x)
                sums[x] += in[x];
        }
        uchar *out = dst + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = divide(sums[x]);
        if (y - r >= 0) {
            const uchar *gone = src + size_t(y - r) * w;
            for (int x = 0; x < w; ++x)
                sums[x] -= gone[x];
        }
    }
}

// Three box passes each way come close to a Gaussian; the spread is about 3 * r.
void blurMask(std::vector<uchar> &mask, int w, int h, int r)
{
    std::vector<uchar> tmp(mask.size());
    std::vector<int> sums;
    const WindowDivider divide(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxBlurRow(mask.data() + size_t(y) * w, tmp.data() + size_t(y) * w, w, r, divide);
        boxBlurColumns(tmp.data(), mask.data(), w, h, r, sums, divide);
    }
}

} // namespace

DisplayEffect::DisplayEffect(QObject *parent) : QGraphicsEffect(parent)
{
}

DisplayEffect *DisplayEffect::find(const QGraphicsObject *item)
{
    return item ? qobject_cast<DisplayEffect *>(item->graphicsEffect()) : nullptr;
}

DisplayEffect *DisplayEffect::of(QGraphicsObject *item)
{
    if (!item)
        return nullptr;
    if (DisplayEffect *effect = find(item))
        return effect;
    auto *effect = new DisplayEffect;
    effect->owner = item;
    // Installed neutral: disabled, so the item still draws directly until something is set.
    effect->setEnabled(false);
    item->setGraphicsEffect(effect);
    return effect;
}

bool DisplayEffect::glowShows() const
{
    return glowSet && glowSet->alpha > 0 && glowSet->strength > 0;
}

bool DisplayEffect::isNeutral() const
{
    return amount <= 0 && transform.isIdentity() && !glowShows();
}

void DisplayEffect::changed(bool marginChanged)
{
    resultSource = 0;
    resultInput = QImage();
    result = QImage();
    setEnabled(!isNeutral());
    if (marginChanged)
        updateBoundingRect();
    update();
    // The effect draws the object's children too, but an update of the effect marks
    // only the object's own bounds: mark everything it draws, or the views keep a stale
    // picture of the children outside those bounds.
    if (owner && owner->scene() && owner->isVisible())
        owner->scene()->update(
            owner->mapRectToScene(boundingRectFor(owner->boundingRect() | owner->childrenBoundingRect())));
}

qsizetype DisplayEffect::keptBytes() const
{
    return resultInput.sizeInBytes() + result.sizeInBytes();
}

void DisplayEffect::setTint(const QColor &color, double a)
{
    tint = color;
    amount = std::clamp(a, 0.0, 1.0);
    changed(false);
}

void DisplayEffect::setGlow(const std::optional<Glow> &g)
{
    const QRectF before = boundingRectFor(QRectF());
    glowSet = g;
    changed(boundingRectFor(QRectF()) != before);
}

void DisplayEffect::setColorTransform(const ColorTransform &t)
{
    transform = t;
    changed(false);
}

QRectF DisplayEffect::boundingRectFor(const QRectF &rect) const
{
    if (!glowShows())
        return rect;
    const double m = std::ceil(std::max(0.0, glowSet->blur)) + 1;
    return rect.adjusted(-m, -m, m, m);
}

void DisplayEffect::draw(QPainter *painter)
{
    if (isNeutral()) {
        drawSource(painter);
        return;
    }
    // Qt draws an object that has children through its effect even when none of it is
    // to be repainted, as for a tab waiting off the view's edge, and would have its
    // source rendered and kept for it: nothing the repaint can show, nothing drawn, so
    // that a tab nobody has opened holds no pictures.
    if (!reachesRepaint(painter))
        return;
    const bool withGlow = glowShows();
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, withGlow ? PadToEffectiveBoundingRect : NoPad);
    if (pixmap.isNull())
        return;
    const auto drawResult = [&] {
        painter->save();
        painter->setWorldTransform(QTransform());
        DevicePixels::draw(painter, offset, result);
        painter->restore();
    };
    if (resultSource != 0 && pixmap.cacheKey() == resultSource) {
        drawResult();
        return;
    }
    const QImage input = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Qt draws the source afresh whenever the object is shown again or moves; the
    // result of a source with the same pixels is the same, and comparing the pixels
    // costs far less than making the result again.
    if (!resultInput.isNull() && input == resultInput && input.devicePixelRatio() == resultInput.devicePixelRatio()) {
        resultSource = pixmap.cacheKey();
        drawResult();
        return;
    }
    resultInput = input;
    const QImage content = recoloured(input);
    result = withGlow ? glowUnder(content, painter->worldTransform(), pixmap.devicePixelRatio()) : content;
    resultSource = pixmap.cacheKey();
    drawResult();
}

bool DisplayEffect::reachesRepaint(QPainter *painter) const
{
    const QRect area = DevicePixels::toDevice(painter)
                           .mapRect(boundingRectFor(sourceBoundingRect()))
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1);
    const QPaintDevice *device = painter->device();
    // A painter redirected onto another device names the first one: only a device
    // painted directly gives the bounds.
    if (device && painter->paintEngine() && painter->paintEngine()->paintDevice() == device) {
        const qreal ratio = DevicePixels::ratio(painter);
        if (!area.intersects(
                QRect(0, 0, int(std::ceil(device->width() * ratio)), int(std::ceil(device->height() * ratio)))))
            return false;
    }
    painter->save();
    DevicePixels::useDeviceCoordinates(painter);
    const bool reaches = !DevicePixels::paintableParts(painter, area).isEmpty();
    painter->restore();
    return reaches;
}

QImage DisplayEffect::recoloured(const QImage &input) const
{
    // Shared with the source picture when nothing changes its colours: the glow is
    // made from it and the content drawn over it, so no copy of it need be kept.
    if (amount <= 0 && transform.isIdentity())
        return input;
    QImage content = input.copy();
    // Kept at ratio 1: results are copied one pixel to one device pixel.
    content.setDevicePixelRatio(1);
    // Each channel maps through its own table: the transform, then the tint.
    const double mul[3] = {transform.redMultiplier, transform.greenMultiplier, transform.blueMultiplier};
    const double off[3] = {transform.redOffset, transform.greenOffset, transform.blueOffset};
    const double to[3] = {double(tint.red()), double(tint.green()), double(tint.blue())};
    uchar lut[4][256];
    for (int v = 0; v < 256; ++v) {
        for (int c = 0; c < 3; ++c) {
            const double t = std::clamp(v * mul[c] + off[c], 0.0, 255.0);
            lut[c][v] = clampByte((1 - amount) * t + amount * to[c]);
        }
        lut[3][v] = clampByte(v * transform.alphaMultiplier + transform.alphaOffset);
    }
    for (int y = 0; y < content.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(content.scanLine(y));
        for (int x = 0; x < content.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0)
                continue;
            const QRgb u = qUnpremultiply(p);
            line[x] = qPremultiply(qRgba(lut[0][qRed(u)], lut[1][qGreen(u)], lut[2][qBlue(u)], lut[3][qAlpha(u)]));
        }
    }
    return content;
}

QImage DisplayEffect::glowUnder(const QImage &content, const QTransform &world, qreal sourceRatio) const
{
    // The blur is in the object's pixels: scale it with the object on screen.
    const double scale = std::sqrt(std::abs(world.determinant())) * sourceRatio;
    const int r = std::max(1, int(std::lround(glowSet->blur * scale / 3)));
    const int w = content.width();
    const int h = content.height();
    std::vector<uchar> mask(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(content.constScanLine(y));
        for (int x = 0; x < w; ++x)
            mask[size_t(y) * w + x] = uchar(qAlpha(line[x]));
    }
    blurMask(mask, w, h, r);
    QImage glowImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // Strength lifts the blurred outline up to opaque; alpha then caps the whole glow.
    const double gain = glowSet->strength / 255.0;
    const double cap = std::clamp(glowSet->alpha, 0.0, 1.0) * 255;
    const QColor gc = glowSet->color;
    QRgb shade[256];
    for (int v = 0; v < 256; ++v)
        shade[v] = qPremultiply(qRgba(gc.red(), gc.green(), gc.blue(), clampByte(std::min(1.0, v * gain) * cap)));
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(glowImage.scanLine(y));
        const uchar *m = mask.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            line[x] = shade[m[x]];
    }
    // The content goes over its glow here, once, rather than as a second picture kept
    // and drawn every frame. Given as pixel rectangles, so that the content is laid
    // pixel for pixel whatever ratio it carries (setting its ratio would copy it).
    QPainter over(&glowImage);
    over.drawImage(QRect(0, 0, w, h), content, QRect(0, 0, w, h));
    return glowImage;
}
