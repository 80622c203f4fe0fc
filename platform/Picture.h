#pragma once

#include "platform/Sprite.h"

#include <QPixmap>
#include <QRectF>

#include <memory>
#include <optional>

class QGraphicsScene;
class QSvgRenderer;

// A picture on the display: one bitmap or one SVG drawing. SVG drawings are rendered
// to bitmaps per display scale (the scale the picture is drawn at on the device, in
// steps of a quarter octave) and those renderings are shared by every picture that
// shows the same art, so a picture that spins and scales every frame only draws a
// cached bitmap. Child pictures at rest are drawn into their parent's bitmap.
class Picture : public Sprite
{
    Q_OBJECT

public:
    // A drawing, shared by every picture showing it, with its cached renderings.
    class Art;
    // The part `source` (in the drawing's document coordinates) of an SVG drawing.
    static std::shared_ptr<Art> svgArt(std::shared_ptr<QSvgRenderer> renderer, const QRectF &source);
    // One element of an SVG drawing (found by its id), whose bounds in the drawing are
    // `source`; many arts may share one renderer this way.
    static std::shared_ptr<Art> svgElementArt(std::shared_ptr<QSvgRenderer> renderer, const QString &elementId,
                                              const QRectF &source);
    // The same, for a drawing given as SVG text whose renderer is made only when a
    // rendering is first needed (a start that finds every rendering on disk makes none).
    static std::shared_ptr<Art> svgElementArt(std::shared_ptr<const QByteArray> svg, const QString &elementId,
                                              const QRectF &source);
    // The same again, for a drawing whose renderer is already made from `svg`: it draws on
    // this thread, and the text lets other threads make renderers of their own.
    static std::shared_ptr<Art> svgElementArt(std::shared_ptr<QSvgRenderer> renderer,
                                              std::shared_ptr<const QByteArray> svg, const QString &elementId,
                                              const QRectF &source);
    // The folder set with setDiskCacheFolder, or empty.
    static QString diskCacheFolder();
    static std::shared_ptr<Art> bitmapArt(const QPixmap &pixmap);
    // Names an art the same way in every run (its source's content and part), which lets
    // its renderings be kept in the disk cache.
    static void setStableKey(const std::shared_ptr<Art> &art, const QByteArray &key);
    // Where renderings of stably named art are kept between runs; empty (the default):
    // nowhere. The app sets its cache folder; a start then draws what it drew before
    // without rendering the drawings again.
    static void setDiskCacheFolder(const QString &folder);
    // The most the renderings on disk may take (64 MiB unless set); the least recently
    // used are dropped beyond it.
    static void setDiskCacheLimit(qint64 bytes);
    // Renderings are written to disk behind the display's back: returns once every
    // rendering drawn so far is on disk (tests, and a run that ends).
    static void finishDiskWrites();
    // Other files kept beside the renderings: written whole on the same thread, without
    // waiting for the disk; read back only when whole (its length and checksum hold),
    // else empty, since whatever is kept there can be made again.
    static void writeCacheFile(const QString &path, const QByteArray &contents);
    static QByteArray readCacheFile(const QString &path);
    // Forgets every rendering kept in memory (tests).
    static void clearMemoryCache();
    // Makes, side by side on worker threads, the renderings that the pictures of `scene`
    // shown within `visible` (in scene coordinates) will draw when painted through
    // `viewTransform` on a device of `devicePixelRatio`, so that their paint finds them
    // ready: a first start renders the drawings of its first frame at once instead of one
    // after another. Renderings kept on disk are read instead. Returns once all are made.
    // `threads` 0: as many as the processors this process may run on; on one, nothing is
    // done here and every picture renders in its paint as before.
    static void prepareRenderings(QGraphicsScene *scene, const QTransform &viewTransform, qreal devicePixelRatio,
                                  const QRectF &visible, int threads = 0);
    // Renderings of drawings made so far, on any thread (tests: what a paint rendered).
    static quint64 renderingsMade();
    // The art of a bitmap or SVG file or resource (":/..."), read once per path; null
    // when it cannot be read (traced).
    static std::shared_ptr<Art> artFromFile(const QString &path);

    explicit Picture(QGraphicsItem *parent = nullptr);
    explicit Picture(const QString &path, QGraphicsItem *parent = nullptr);

    // Shows a file or resource at the picture's origin, at its own size; false when it
    // cannot be read (the picture is then empty).
    bool load(const QString &path);
    // Shows the art within `target` (in the picture's own coordinates).
    void setArt(std::shared_ptr<Art> art, const QRectF &target);
    // Bounds that reach beyond the drawn art (a symbol is as large as its viewBox,
    // transparent parts included).
    void setBounds(const QRectF &bounds);
    bool isEmpty() const { return !art; }
    // A linear tint baked into the picture's bitmap: each colour channel becomes
    // (1 - amount) * its own value + amount * the tint's; alpha is kept. Amount 0: none.
    // Baked in, a tinted picture costs no more per frame than an untinted one.
    void setTint(const QColor &color, double amount);
    QColor tintColor() const { return tint; }
    double tintAmount() const { return tintLevel; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Pieces;
    // What paint draws as one bitmap: this picture's art and the children at rest drawn
    // with it; false when there is nothing to draw. `painting`: for the paint itself, which
    // marks the children it draws and where they rest, and finds nothing to draw in a
    // picture its parent draws.
    bool collectPieces(Pieces &pieces, bool painting);
    // Whether the picture is drawn at the scale of its last drawing (or for the first time).
    bool restsAt(const QTransform &t) const;

    std::shared_ptr<Art> art;
    std::optional<QPointF> restPos; // where it was first drawn as part of its parent
    bool drawnByParent = false;
    qreal lastDrawnScale = -1; // the painter's scale at its last drawing
    QRectF target;
    QRectF bounds;
    QColor tint;
    double tintLevel = 0;
};
