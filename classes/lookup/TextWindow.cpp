/*
 * Clips one text field to a fixed rectangle and scrolls by moving the field's y position, so no
 * separate offset is stored. Events bound for the field pass through the scene event filter first,
 * where the wheel is turned into scrolling and a key or mouse release brings the cursor back into
 * view.
 */
#include "classes/lookup/TextWindow.h"

#include "platform/TextField.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

#include <algorithm>

TextWindow::TextWindow(const QRectF &rect, TextField *field, QGraphicsItem *parent)
    : Sprite(parent)
    , window(rect)
    , text(field)
{
    setFlag(ItemClipsChildrenToShape);
    // Without this the field's own events would not reach sceneEventFilter().
    setFiltersChildEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    if (field) {
        field->setParentItem(this);
        field->setPos(window.topLeft());
        connect(field, &TextField::textEdited, this, &TextWindow::ensureCursorVisible);
    }
}

double TextWindow::maxScroll() const
{
    return text ? std::max(0.0, text->textHeight() - window.height()) : 0;
}

double TextWindow::scrolled() const
{
    // With the window's top at 50 and the field at y 20, the text is scrolled by 30.
    return text ? window.top() - text->y() : 0;
}

void TextWindow::scrollTo(double offset)
{
    if (text)
        text->setY(window.top() - std::clamp(offset, 0.0, maxScroll()));
}

void TextWindow::ensureCursorVisible()
{
    if (!text)
        return;
    const QRectF cursor = text->cursorRect();
    // A caret rectangle may have no width and still count, so only one without height is passed
    // over.
    if (cursor.isEmpty() && cursor.height() <= 0)
        return;
    const double offset = scrolled();
    if (cursor.top() < offset)
        scrollTo(cursor.top());
    else if (cursor.bottom() > offset + window.height())
        scrollTo(cursor.bottom() - window.height());
    else
        scrollTo(offset); // a shorter text may leave less to scroll
}

bool TextWindow::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::GraphicsSceneMouseRelease:
        ensureCursorVisible();
        break;
    case QEvent::GraphicsSceneWheel:
        wheelEvent(static_cast<QGraphicsSceneWheelEvent *>(event));
        // Stops the event here, so the field does not handle the wheel as well.
        return true;
    default:
        break;
    }
    return false;
}

void TextWindow::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (maxScroll() <= 0) {
        event->ignore();
        return;
    }
    // One notch of the wheel moves by about three lines of text.
    scrollTo(scrolled() - event->delta() / 120.0 * 60);
    event->accept();
}

void TextWindow::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !text || !text->isEditable()) {
        event->ignore();
        return;
    }
    text->setFocus(Qt::MouseFocusReason);
    event->accept();
}
