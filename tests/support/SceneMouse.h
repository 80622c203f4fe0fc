#pragma once

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// Mouse events sent to a scene as a view would send them: the button is held from the
// press until the release, and a move carries no button of its own.
inline void sendMouse(QGraphicsScene &scene, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(at);
    e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    QCoreApplication::sendEvent(&scene, &e);
}

inline void sendMouse(QGraphicsScene *scene, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(*scene, type, at, button);
}

inline void mouse(QGraphicsScene &scene, QEvent::Type type, QPointF at)
{
    sendMouse(scene, type, at);
}

inline void mouse(QGraphicsScene *scene, QEvent::Type type, QPointF at)
{
    sendMouse(*scene, type, at);
}
