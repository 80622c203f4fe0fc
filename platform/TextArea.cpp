/*
 * Shows a Qt plain-text editor inside the graphics scene as a sprite, through a proxy widget.
 * Text, font, colour and size are passed on to that editor, which holds the text itself. An event
 * filter sees the editor's events first: it reports focus, and turns a vertical drag into
 * scrolling, while other events go on to normal handling. The drag state set on a press is used by
 * the moves that follow it.
 */
#include "platform/TextArea.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cmath>

TextArea::TextArea(QGraphicsItem *parent) : Sprite(parent)
{
    edit = new QPlainTextEdit;
    edit->setFrameShape(QFrame::NoFrame);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setTabChangesFocus(true);
    applyStyle();
    edit->viewport()->setAutoFillBackground(false);
    edit->setAttribute(Qt::WA_TranslucentBackground);
    // Two filters are needed: focus events reach the editor itself, but mouse events reach its
    // viewport.
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText emits textChanged before it returns, so this flag keeps setText from being
        // reported as an edit.
        if (!settingText)
            emit textEdited();
    });
    proxy = new QGraphicsProxyWidget(this);
    // The proxy takes ownership of the editor, which must have no parent widget here.
    proxy->setWidget(edit);
    // Comes last because setSize uses both the editor and the proxy.
    setSize(boxSize.width(), boxSize.height());
}

QRectF TextArea::boundingRect() const
{
    return QRectF(QPointF(0, 0), boxSize);
}

void TextArea::setSize(double width, double height)
{
    // Must come before boxSize changes, since boundingRect is computed from it and the scene has
    // to drop the old area first.
    prepareGeometryChange();
    boxSize = QSizeF(width, height);
    edit->setFixedSize(qRound(width), qRound(height));
    proxy->setPos(0, 0);
}

void TextArea::setFont(const QString &family, double pixelSize)
{
    QFont font(family);
    // Qt needs a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    edit->setFont(font);
}

void TextArea::setColor(const QColor &color)
{
    textColour = color;
    applyStyle();
}

void TextArea::applyStyle()
{
    // Transparent over the drawn well it sits in, with a thin brass scroll bar.
    edit->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: %1; selection-background-color: #8a5e1c; }"
                       "QScrollBar:vertical { background: #1a100a; width: 12px; margin: 0; border-radius: 6px; }"
                       "QScrollBar::handle:vertical { background: #c8972f; min-height: 30px; border-radius: 6px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(textColour.name()));
}

void TextArea::setEditable(bool on)
{
    edit->setReadOnly(!on);
    // Set after setReadOnly, which resets these flags itself; read-only text stays selectable.
    edit->setTextInteractionFlags(on ? Qt::TextEditorInteraction
                                     : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool TextArea::isEditable() const
{
    return !edit->isReadOnly();
}

void TextArea::setText(const QString &plain)
{
    QString text = plain;
    // Pairs go first, or each "\r\n" would become two line breaks: "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    settingText = true;
    edit->setPlainText(text);
    settingText = false;
}

QString TextArea::text() const
{
    return edit->toPlainText();
}

void TextArea::setFocus()
{
    proxy->setFocus();
    edit->setFocus();
}

bool TextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit && event->type() == QEvent::FocusIn)
        emit focusIn();
    const QEvent::Type type = event->type();
    // Returning true keeps a scrolling move from the editor, which would otherwise extend the
    // selection.
    if (watched == edit->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) &&
        dragScroll(static_cast<QMouseEvent *>(event), type))
        return true;
    return Sprite::eventFilter(watched, event);
}

// A hand that moves the text up or down by more than a little scrolls it, as on a touch
// screen; less than that, it selects as in any text box.
bool TextArea::dragScroll(QMouseEvent *event, QEvent::Type type)
{
    QScrollBar *bar = edit->verticalScrollBar();
    switch (type) {
    case QEvent::MouseButtonPress:
        dragStartY = event->position().y();
        dragStartValue = bar->value();
        dragScrolls = false;
        return false;
    case QEvent::MouseMove: {
        // With no range to scroll, the move is left to the editor for selecting.
        if (!(event->buttons() & Qt::LeftButton) || bar->maximum() <= 0)
            return false;
        const double moved = event->position().y() - dragStartY;
        // Once past 8 the drag keeps scrolling, even if the hand returns near its start.
        if (!dragScrolls && std::abs(moved) > 8)
            dragScrolls = true;
        if (dragScrolls) {
            // The bar counts lines.
            const double line = std::max(1.0, QFontMetricsF(edit->font()).lineSpacing());
            bar->setValue(dragStartValue - int(std::lround(moved / line)));
        }
        return dragScrolls;
    }
    case QEvent::MouseButtonRelease:
        dragScrolls = false;
        return false;
    default:
        return false;
    }
}
