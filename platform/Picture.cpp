#include "platform/Picture.h"

#include "platform/core/Trace.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>

class Picture::Art
{
public:
    std::shared_ptr<QSvgRenderer> renderer;
    QRectF source;
    QPixmap bitmap;
    // SVG renderings by scale step (quarter octaves); a picture that changes scale
    // every frame walks through a handful of steps and then only reuses them.
    std::map<int, QPixmap> renderings;

    const QPixmap &renderingFor(qreal deviceScale, qreal &renderScale);
};

namespace {
constexpr int stepsPerOctave = 4;
constexpr int maxRenderings = 8;
constexpr qreal maxSide = 4096;
}

const QPixmap &Picture::Art::renderingFor(qreal deviceScale, qreal &renderScale)
{
    deviceScale = std::clamp(deviceScale, 1.0 / 64, 64.0);
    // Round up so the bitmap is never magnified: a little larger and drawn smaller stays crisp.
    int step = int(std::ceil(std::log2(deviceScale) * stepsPerOctave - 1e-6));
    qreal scale = std::exp2(qreal(step) / stepsPerOctave);
    const qreal side = std::max(source.width(), source.height()) * scale;
    if (side > maxSide) {
        scale = maxSide / std::max(source.width(), source.height());
        step = int(std::floor(std::log2(scale) * stepsPerOctave));
        scale = std::exp2(qreal(step) / stepsPerOctave);
    }
    renderScale = scale;
    auto found = renderings.find(step);
    if (found != renderings.end())
        return found->second;

    if (int(renderings.size()) >= maxRenderings) {
        // Drop the rendering farthest from the one wanted.
        auto farthest = std::abs(renderings.begin()->first - step) > std::abs(renderings.rbegin()->first - step)
                            ? renderings.begin()
                            : std::prev(renderings.end());
        renderings.erase(farthest);
    }
    const QSize size(std::max(1, int(std::ceil(source.width() * scale))),
                     std::max(1, int(std::ceil(source.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        renderer->setViewBox(source);
        renderer->render(&p, QRectF(0, 0, source.width() * scale, source.height() * scale));
    }
    return renderings.emplace(step, QPixmap::fromImage(std::move(image))).first->second;
}

std::shared_ptr<Picture::Art> Picture::svgArt(std::shared_ptr<QSvgRenderer> renderer, const QRectF &source)
{
    if (!renderer || !renderer->isValid() || source.isEmpty())
        return nullptr;
    auto art = std::make_shared<Art>();
    art->renderer = std::move(renderer);
    art->source = source;
    return art;
}

std::shared_ptr<Picture::Art> Picture::bitmapArt(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return nullptr;
    auto art = std::make_shared<Art>();
    art->bitmap = pixmap;
    art->source = QRectF(QPointF(0, 0), pixmap.deviceIndependentSize());
    return art;
}

std::shared_ptr<Picture::Art> Picture::artFromFile(const QString &path)
{
    static QHash<QString, std::shared_ptr<Art>> loaded;
    if (auto found = loaded.constFind(path); found != loaded.constEnd())
        return *found;
    std::shared_ptr<Art> art;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto renderer = std::make_shared<QSvgRenderer>(path);
        if (renderer->isValid())
            art = svgArt(renderer, renderer->viewBoxF());
    } else {
        art = bitmapArt(QPixmap(path));
    }
    if (!art)
        Trace::write(QStringLiteral("Picture %1 could not be read").arg(path));
    loaded.insert(path, art);
    return art;
}

Picture::Picture(QGraphicsItem *parent)
    : Sprite(parent)
{
}

Picture::Picture(const QString &path, QGraphicsItem *parent)
    : Sprite(parent)
{
    load(path);
}

bool Picture::load(const QString &path)
{
    auto loaded = artFromFile(path);
    setArt(loaded, loaded ? QRectF(QPointF(0, 0), loaded->source.size()) : QRectF());
    return bool(loaded);
}

void Picture::setArt(std::shared_ptr<Art> newArt, const QRectF &newTarget)
{
    prepareGeometryChange();
    art = std::move(newArt);
    target = art ? newTarget : QRectF();
    update();
}

void Picture::setBounds(const QRectF &newBounds)
{
    prepareGeometryChange();
    bounds = newBounds;
}

QRectF Picture::boundingRect() const
{
    if (bounds.isNull())
        return target;
    return target.isNull() ? bounds : (target | bounds);
}

void Picture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!art || target.isEmpty())
        return;
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (art->renderer) {
        // The scale from the art's units to device pixels, on the larger axis.
        const QTransform &t = painter->worldTransform();
        const qreal sx = std::hypot(t.m11(), t.m12()) * target.width() / art->source.width();
        const qreal sy = std::hypot(t.m21(), t.m22()) * target.height() / art->source.height();
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        qreal renderScale = 1;
        const QPixmap &pixmap = art->renderingFor(std::max(sx, sy) * dpr, renderScale);
        painter->drawPixmap(target, pixmap,
                            QRectF(0, 0, art->source.width() * renderScale, art->source.height() * renderScale));
    } else {
        painter->drawPixmap(target, art->bitmap, QRectF(QPointF(0, 0), art->bitmap.size()));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
