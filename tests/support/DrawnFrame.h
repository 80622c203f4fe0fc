#pragma once

#include "platform/Sprite.h"

#include <QGraphicsItem>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

// Where a drawn symbol's own frame (its file's viewBox) lies on the display,
// and which of its parts lie outside it. Measuring the frame from the file, not
// from the sprite's bounds, is what shows art whose measured bounds reach past
// the drawing.
inline QRectF drawnFrame(const Sprite *symbol, const QString &className)
{
    QSvgRenderer file(QStringLiteral(":/assets/symbols/%1.svg").arg(className));
    return symbol->mapRectToScene(file.viewBoxF());
}

// Names (or "#index") of the direct parts that reach more than a pixel past the
// frame.
inline QStringList partsOutside(const Sprite *symbol, const QRectF &frame)
{
    QStringList outside;
    const QRectF allowed = frame.adjusted(-1, -1, 1, 1);
    const QList<QGraphicsItem *> parts = symbol->childItems();
    for (int i = 0; i < parts.size(); ++i) {
        const QGraphicsItem *part = parts.at(i);
        if (!part->isVisible())
            continue;
        const QRectF r = part->mapRectToScene(part->boundingRect() | part->childrenBoundingRect());
        if (!allowed.contains(r)) {
            const QGraphicsObject *named = part->toGraphicsObject();
            outside << (named && !named->objectName().isEmpty() ? named->objectName() : QStringLiteral("#%1").arg(i));
        }
    }
    return outside;
}
