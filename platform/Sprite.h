#pragma once

#include "platform/EventDispatcher.h"

#include <QGraphicsObject>

// A display container. Content is built in addedToDisplay(), which runs once, the
// first time the sprite (or a parent of it) is put on the display. Children are
// found by name; alpha also sets visibility, as a fully transparent object takes
// no pointer input.
class Sprite : public QGraphicsObject, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(qreal scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(qreal scaleY READ scaleY WRITE setScaleY)
    Q_PROPERTY(qreal rotationDeg READ rotationDeg WRITE setRotationDeg)

public:
    explicit Sprite(QGraphicsItem *parent = nullptr);

    // A plain container draws nothing; a clickable one is hit wherever its children are.
    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    void setName(const QString &name) { setObjectName(name); }
    QString name() const { return objectName(); }

    // Puts an item on top of this sprite's children (again on top when already a child).
    void addChild(QGraphicsItem *item);
    // Takes a child off this sprite; the caller owns it afterwards.
    void removeChild(QGraphicsItem *item);
    // The direct child of that name, or nullptr.
    QGraphicsObject *childByName(const QString &name) const;
    template <class T>
    T *child(const QString &name) const
    {
        return qobject_cast<T *>(childByName(name));
    }
    // A named item anywhere below this sprite, depth first.
    QGraphicsObject *findByName(const QString &name) const;

    // Size of the content (this sprite and its children) in the parent's coordinates.
    qreal width() const;
    qreal height() const;
    void setWidth(qreal w);
    void setHeight(qreal h);

    qreal scaleX() const { return sx; }
    qreal scaleY() const { return sy; }
    void setScaleX(qreal v);
    void setScaleY(qreal v);

    // Rotation about the origin in degrees, applied after the scale; reads back
    // normalised to -180..180.
    qreal rotationDeg() const { return rot; }
    void setRotationDeg(qreal degrees);

    qreal alpha() const { return opacity(); }
    void setAlpha(qreal a);

    // Taps: a clickable sprite takes presses on itself and on all its children as its
    // own (its children take none) and reports them; it shows a hand cursor.
    void setClickable(bool on);
    bool isClickable() const { return clickable; }

    bool isOnDisplay() const { return added; }

signals:
    void pressed(QPointF scenePos);
    void released(QPointF scenePos);
    // A press and release on the sprite with the left button.
    void clicked();
    void rightClicked();

protected:
    virtual void addedToDisplay() {}
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void applyScale();
    QRectF contentRect() const; // in own coordinates
    bool handleMouse(QEvent *event);
    qreal sx = 1;
    qreal sy = 1;
    qreal rot = 0;
    bool clickable = false;
    bool pressedInside = false;
    qreal topZ = 0;
    bool added = false;
};
