#include "platform/Sprite.h"

#include <QGraphicsScene>

Sprite::Sprite(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

void Sprite::addChild(QGraphicsItem *item)
{
    if (item->parentItem() != this)
        item->setParentItem(this);
    item->setZValue(++topZ);
}

void Sprite::removeChild(QGraphicsItem *item)
{
    if (item && item->parentItem() == this) {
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
    return transform().mapRect(contentRect()).width();
}

qreal Sprite::height() const
{
    return transform().mapRect(contentRect()).height();
}

void Sprite::setWidth(qreal w)
{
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

void Sprite::applyScale()
{
    setTransform(QTransform::fromScale(sx, sy));
}

void Sprite::setAlpha(qreal a)
{
    setOpacity(a);
    setVisible(a > 0);
}

QVariant Sprite::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged && scene() && !added) {
        added = true;
        addedToDisplay();
    }
    return QGraphicsObject::itemChange(change, value);
}
