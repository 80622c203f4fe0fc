/*
 * Implements a scene container that stacks its children, scales and rotates itself, and reports
 * clicks for its whole subtree. Scale and rotation are kept as separate numbers, from which the
 * setters rebuild the item's transform. Mouse events reach handleMouse() from the sprite's own
 * handlers or, for its children, from the scene event filter; pressedInside links a press to its
 * release.
 */
#include "platform/Sprite.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

Sprite::Sprite(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    // Only clickable sprites take presses; others let them through to what lies below.
    setAcceptedMouseButtons(Qt::NoButton);
}

QRectF Sprite::boundingRect() const
{
    // Children take no presses of their own, so without this a tap on them would find
    // nothing to hit.
    return clickable ? childrenBoundingRect() : QRectF();
}

void Sprite::addChild(QGraphicsItem *item)
{
    if (item->parentItem() != this)
        item->setParentItem(this);
    // topZ only grows, so children added as 1 and 2 swap order when the first is added again and
    // gets 3.
    item->setZValue(++topZ);
}

void Sprite::removeChild(QGraphicsItem *item)
{
    if (item && item->parentItem() == this) {
        // Clearing the parent alone would leave the item in the scene as a top-level item, hence
        // the removal that follows.
        item->setParentItem(nullptr);
        if (item->scene())
            item->scene()->removeItem(item);
    }
}

QGraphicsObject *Sprite::childByName(const QString &name) const
{
    for (QGraphicsItem *item : childItems()) {
        QGraphicsObject *obj = item->toGraphicsObject();
        if (obj && obj->objectName() == name)
            return obj;
    }
    return nullptr;
}

QGraphicsObject *Sprite::findByName(const QString &name) const
{
    // The search descends only into children that are Sprites, and tests a child's own name before
    // its subtree.
    for (QGraphicsItem *item : childItems()) {
        QGraphicsObject *obj = item->toGraphicsObject();
        if (!obj)
            continue;
        if (obj->objectName() == name)
            return obj;
        if (auto *sprite = qobject_cast<Sprite *>(obj))
            if (QGraphicsObject *found = sprite->findByName(name))
                return found;
    }
    return nullptr;
}

QRectF Sprite::contentRect() const
{
    return boundingRect() | childrenBoundingRect();
}

qreal Sprite::width() const
{
    // mapRect() gives the upright box around the transformed content: at scale 1, content of 100
    // by 20 turned by 90 degrees has width 20.
    return transform().mapRect(contentRect()).width();
}

qreal Sprite::height() const
{
    return transform().mapRect(contentRect()).height();
}

void Sprite::setWidth(qreal w)
{
    // The base is the unscaled width, so calls don't compound: for content 50 wide, setting 100
    // gives scale 2, then setting 25 gives 0.5. Empty content keeps its scale, avoiding a division
    // by zero.
    const qreal base = contentRect().width();
    if (base > 0)
        setScaleX(w / base);
}

void Sprite::setHeight(qreal h)
{
    const qreal base = contentRect().height();
    if (base > 0)
        setScaleY(h / base);
}

void Sprite::setScaleX(qreal v)
{
    sx = v;
    applyScale();
}

void Sprite::setScaleY(qreal v)
{
    sy = v;
    applyScale();
}

void Sprite::setRotationDeg(qreal degrees)
{
    // fmod() keeps the sign, so one correction is enough: 270 becomes -90, and -200 becomes 160.
    qreal r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    rot = r;
    applyScale();
}

void Sprite::applyScale()
{
    // Scale first, then rotate about the origin.
    QTransform t;
    // QTransform applies the last call to points first, so the calls stand in reverse: with sx 2
    // and rot 90, (1, 0) becomes (2, 0), then (0, 2).
    t.rotate(rot);
    t.scale(sx, sy);
    setTransform(t);
}

void Sprite::setClickable(bool on)
{
    // boundingRect() depends on clickable, so the scene must be told before the flag changes.
    prepareGeometryChange();
    clickable = on;
    setAcceptedMouseButtons(on ? (Qt::LeftButton | Qt::RightButton) : Qt::NoButton);
    setFiltersChildEvents(on);
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

bool Sprite::handleMouse(QEvent *event)
{
    auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
    // The second press of a quick pair arrives as a double click: it is a press like
    // any other, wherever taps are counted.
    if (event->type() == QEvent::GraphicsSceneMousePress || event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        if (e->button() == Qt::RightButton) {
            // Let the press reach the display as well; a right click is reported at once.
            emit rightClicked();
            e->ignore();
            return true;
        }
        if (e->button() != Qt::LeftButton)
            return false;
        // Accepting the press keeps the mouse grabbed, so the release comes back even from outside
        // the sprite.
        e->accept();
        pressedInside = true;
        emit pressed(e->scenePos());
        return true;
    }
    if (event->type() == QEvent::GraphicsSceneMouseRelease && e->button() == Qt::LeftButton) {
        // Read before the flag is cleared: a click needs both an earlier left press and a release
        // within the content, while released() is emitted either way.
        const bool inside =
            pressedInside && mapRectToScene(boundingRect() | childrenBoundingRect()).contains(e->scenePos());
        pressedInside = false;
        emit released(e->scenePos());
        if (inside)
            emit clicked();
        return true;
    }
    return false;
}

bool Sprite::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    if (!clickable)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneMouseRelease:
        return handleMouse(event);
    default:
        return false;
    }
}

void Sprite::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!clickable || !handleMouse(event))
        QGraphicsObject::mousePressEvent(event);
}

void Sprite::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!clickable || !handleMouse(event))
        QGraphicsObject::mouseDoubleClickEvent(event);
}

void Sprite::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!clickable || !handleMouse(event))
        QGraphicsObject::mouseReleaseEvent(event);
}

void Sprite::setAlpha(qreal a)
{
    // Visibility follows each call, so a positive alpha also shows a sprite hidden earlier.
    setOpacity(a);
    setVisible(a > 0);
}

QVariant Sprite::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is also sent on removal, when scene() is null. The flag is set before the call
    // and never reset, so content is not built again when the sprite returns to a scene.
    if (change == ItemSceneHasChanged && scene() && !added) {
        added = true;
        addedToDisplay();
    }
    return QGraphicsObject::itemChange(change, value);
}
