#pragma once

#include "platform/TextField.h"

#include <QPointer>
#include <QRectF>

// A fixed window onto one text field: what lies outside is clipped, the mouse
// wheel scrolls a text taller than the window, and while typing the cursor is
// kept in view.
class TextWindow : public Sprite
{
    Q_OBJECT

public:
    // `window` in the parent's coordinates; the field moves into the window, its
    // top-left at the window's.
    TextWindow(const QRectF &window, TextField *field, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override { return window; }
    TextField *field() const { return text; }
    // How far the text is scrolled up, in the window's units.
    double scrolled() const;
    void scrollTo(double offset);
    void ensureCursorVisible();

protected:
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    // A press on the window's empty part below a short text still starts typing.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double maxScroll() const;

    QRectF window;
    QPointer<TextField> text;
};
