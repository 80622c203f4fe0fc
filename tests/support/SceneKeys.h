#pragma once

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QKeyEvent>

// Types text into a scene's focus item as a keyboard would: a press and a release per
// character (a tab as the tab key).
inline void typeInto(QGraphicsScene *scene, const QString &text)
{
    for (QChar c : text) {
        const int code = c == QLatin1Char('\t') ? int(Qt::Key_Tab) : c.isLetterOrNumber() ? c.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(scene, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(scene, &release);
    }
}
