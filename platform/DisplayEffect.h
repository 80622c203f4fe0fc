#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

#include <optional>

class QGraphicsObject;

// Glow around the drawn content: a blurred copy of the content's outline in one
// colour, drawn under the content.
struct Glow
{
    QColor color = Qt::black;
    double alpha = 1;    // 0..1, the opacity of the glow at its fullest
    double blur = 10;    // how far the glow reaches past the content, in the object's own pixels
    double strength = 1; // 0..255, multiplies the blurred outline's opacity (clamped to opaque) before alpha

    bool operator==(const Glow &) const = default;
};

// Per-channel multipliers and offsets (offsets in 0..255 units), applied to each pixel's
// unpremultiplied colour and alpha: c' = c * multiplier + offset.
struct ColorTransform
{
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const { return *this == ColorTransform(); }
    bool operator==(const ColorTransform &) const = default;
};

// The one effect of ours that a display object holds (Qt allows one effect per item):
// a colour transform, then a linear tint ((1 - a) * c + a * tint, alpha kept), and a glow
// drawn under the result. With everything neutral it is disabled, so the object is
// drawn as if it had no effect.
class DisplayEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    // The object's effect, installed on first use (replacing any other effect).
    static DisplayEffect *of(QGraphicsObject *item);
    // The object's effect if it has one; never installs.
    static DisplayEffect *find(const QGraphicsObject *item);

    void setTint(const QColor &color, double amount);
    QColor tintColor() const { return tint; }
    double tintAmount() const { return amount; }

    void setGlow(const std::optional<Glow> &glow);
    std::optional<Glow> glow() const { return glowSet; }

    void setColorTransform(const ColorTransform &transform);
    ColorTransform colorTransform() const { return transform; }

    bool isNeutral() const;
    // The bytes of the pictures kept from the last drawing, for tests and measuring.
    qsizetype keptBytes() const;

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;

private:
    explicit DisplayEffect(QObject *parent = nullptr);
    bool glowShows() const;
    // Whether any of what the effect draws falls within what the painter may paint now.
    bool reachesRepaint(QPainter *painter) const;
    // The content with the tint and colour transform applied.
    QImage recoloured(const QImage &input) const;
    // The glow of `content` with the content drawn over it.
    QImage glowUnder(const QImage &content, const QTransform &world, qreal sourceRatio) const;
    void changed(bool marginChanged);

    QColor tint = Qt::white;
    double amount = 0;
    std::optional<Glow> glowSet;
    ColorTransform transform;
    QPointer<QGraphicsObject> owner;
    // The last result, kept while the source picture is the same one: Qt keeps that
    // picture while the object only moves or the view repaints it unchanged.
    qint64 resultSource = 0;
    QImage resultInput; // the source picture the result was made from
    QImage result;      // the content as changed, over its glow if it has one
};
