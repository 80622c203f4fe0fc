#include "platform/TextField.h"

#include "platform/DevicePixels.h"
#include "platform/Fonts.h"
#include "platform/core/Trace.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

// The laid-out text of multi-line, HTML and editable fields. It reports focus changes
// to its field; the field keeps the text it shows. The item outlives its field's own
// members: a focused item gets its focus-out from inside the field's destruction, when
// `alive` has already expired and nothing of the field may be reached.
class TextFieldItem : public QGraphicsTextItem
{
public:
    TextFieldItem(TextField *field, std::weak_ptr<TextField::Private> alive)
        : QGraphicsTextItem(field), field(field), alive(std::move(alive))
    {
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // The field's well is drawn by its panel; the item's own dashed focus frame
        // would cross it.
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QGraphicsTextItem::paint(painter, &plain, widget);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QGraphicsTextItem::focusInEvent(event);
        // A tap puts the caret where it lands: the text must not move under it first.
        if (event->reason() != Qt::MouseFocusReason)
            field->keepCursorInView();
        emit field->focusIn();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QGraphicsTextItem::focusOutEvent(event);
        if (alive.expired())
            return;
        field->keepCursorInView();
        emit field->focusOut();
    }
    // Cursor keys, Home and End move the caret without changing the text.
    void keyPressEvent(QKeyEvent *event) override
    {
        emit field->editingStarts();
        QGraphicsTextItem::keyPressEvent(event);
        field->keepCursorInView();
    }
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        emit field->editingStarts();
        field->beginDrag(event->scenePos());
        QGraphicsTextItem::mousePressEvent(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (field->dragTo(event->scenePos()))
            return;
        QGraphicsTextItem::mouseMoveEvent(event);
        field->keepCursorInView();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsTextItem::mouseReleaseEvent(event);
        field->endDrag();
    }
    void wheelEvent(QGraphicsSceneWheelEvent *event) override
    {
        // A box that cannot scroll further lets the wheel through to what holds it.
        event->setAccepted(event->orientation() == Qt::Vertical && field->scrollByWheel(event->delta() / 120.0));
    }

private:
    TextField *field;
    std::weak_ptr<TextField::Private> alive;
};

struct TextField::Private
{
    QString plain;
    QString html;
    bool isHtml = false;
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    double box = 0;
    bool multiline = false;
    bool editable = false;
    QRegularExpression allowed; // one character; invalid or empty pattern: any
    int maxChars = 0;
    // Set smaller to fit the box (shrinkToBox), from the size the field was given.
    bool fits = false;
    bool fitting = false;
    double fitMargin = 0;
    int fitSmallest = 8;
    int fullSize = 0;

    // A multi-line box of fixed height: how far its text is scrolled up, and a drag
    // under way (a press that moved far enough up or down scrolls instead of selecting).
    double boxHeight = 0;
    double scroll = 0;
    QPointF dragStart;
    double dragStartScroll = 0;
    bool dragScrolls = false;

    // The single-line drawn path, measured when first asked for after the text or font
    // changed: loading a font's metrics costs more than anything else in making a field,
    // and many fields change font and text before they are ever shown.
    double advance = 0;
    double lineAscent = 0;
    double lineHeight = 0;
    bool measured = false;
    void measure()
    {
        if (measured)
            return;
        const QFontMetricsF metrics(font);
        lineAscent = metrics.ascent();
        lineHeight = metrics.height();
        advance = item ? 0 : metrics.horizontalAdvance(plain);
        measured = true;
    }
    // The single line as drawn at rest, at the device scale of its last drawing.
    QPixmap rendered;
    QRectF renderedArea;
    qreal renderedScaleX = 0, renderedScaleY = 0;
    QPointF renderedOrigin; // the field's origin on the device when it was made
    QPointF renderedCorner; // where the bitmap's top left corner goes, in device pixels
    qreal lastScale = -1;
    QPointF lastOrigin;

    TextFieldItem *item = nullptr;
    QString lastText;         // the item's text after the last accepted change
    bool settingText = false; // a change made by code, not by typing
    bool rewriting = false;   // taking out what the restriction refuses

    bool needsItem() const { return isHtml || multiline || editable; }
};

namespace {
QString withNewlines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}
}

TextField::TextField(QGraphicsItem *parent) : Sprite(parent), d(std::make_shared<Private>())
{
    setFont(Fonts::text, 12);
}

void TextField::setText(const QString &plain)
{
    d->isHtml = false;
    d->html.clear();
    d->plain = d->multiline ? withNewlines(plain) : plain;
    syncItem();
    relayout();
    fitToBox();
}

QString TextField::text() const
{
    QString shown = d->item ? d->item->document()->toPlainText() : d->plain;
    if (d->multiline)
        shown.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return shown;
}

void TextField::setHtmlText(const QString &html)
{
    d->isHtml = true;
    // The HTML reader folds line breaks into blanks; these are meant as lines.
    d->html = withNewlines(html).replace(QLatin1Char('\n'), QLatin1String("<br>"));
    syncItem();
    relayout();
}

void TextField::shrinkToBox(double margin, int smallestSize)
{
    if (!d->fits)
        d->fullSize = font().pixelSize();
    d->fits = true;
    d->fitMargin = margin;
    d->fitSmallest = smallestSize;
    fitToBox();
}

// From the size the field was given, one pixel smaller at a time until the text fits:
// a shorter text set later is shown as large again.
void TextField::fitToBox()
{
    if (!d->fits || boxWidth() <= 0)
        return;
    QFont f = font();
    const double room = boxWidth() - d->fitMargin;
    const QString shown = text();
    int size = d->fullSize;
    f.setPixelSize(size);
    while (size > d->fitSmallest && QFontMetricsF(f).horizontalAdvance(shown) > room)
        f.setPixelSize(--size);
    if (size != font().pixelSize()) {
        d->fitting = true;
        setFont(f.family(), size, f.bold());
        d->fitting = false;
    }
}

void TextField::setFont(const QString &family, double pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    d->font = f;
    d->measured = false;
    if (d->fits && !d->fitting)
        d->fullSize = f.pixelSize();
    if (d->item)
        d->item->setFont(f);
    relayout();
}

QFont TextField::font() const
{
    return d->font;
}

void TextField::setColor(const QColor &color)
{
    d->color = color;
    d->rendered = QPixmap();
    d->lastScale = -1;
    if (d->item)
        d->item->setDefaultTextColor(color);
    update();
}

QColor TextField::color() const
{
    return d->color;
}

void TextField::setAlignment(Qt::Alignment alignment)
{
    d->alignment = alignment & Qt::AlignHorizontal_Mask;
    syncItem();
    relayout();
}

void TextField::setBoxWidth(double width)
{
    d->box = std::max(0.0, width);
    syncItem();
    relayout();
}

double TextField::boxWidth() const
{
    return d->box;
}

void TextField::setBoxHeight(double height)
{
    d->boxHeight = std::max(0.0, height);
    relayout();
}

double TextField::boxHeight() const
{
    return d->boxHeight;
}

double TextField::scrollPosition() const
{
    return clipsBelow() ? d->scroll : 0;
}

double TextField::maxScrollPosition() const
{
    if (!clipsBelow() || !d->item)
        return 0;
    return std::max(0.0, d->item->document()->size().height() - d->boxHeight);
}

void TextField::setScrollPosition(double y)
{
    if (!clipsBelow() || !d->item)
        return;
    d->scroll = std::clamp(y, 0.0, maxScrollPosition());
    d->item->setY(-d->scroll);
}

void TextField::setMultiline(bool on)
{
    if (on == d->multiline)
        return;
    const QString current = text();
    d->multiline = on;
    if (!d->isHtml)
        d->plain = on ? withNewlines(current) : current;
    syncItem();
    relayout();
}

void TextField::setEditable(bool on)
{
    if (d->item && !d->isHtml)
        d->plain = d->item->document()->toPlainText();
    d->editable = on;
    syncItem();
    relayout();
}

bool TextField::isMultiline() const
{
    return d->multiline;
}

bool TextField::isEditable() const
{
    return d->editable;
}

void TextField::setRestrict(const QString &characterClass)
{
    if (characterClass.isEmpty()) {
        d->allowed = QRegularExpression();
        return;
    }
    d->allowed = QRegularExpression(QStringLiteral("^[%1]$").arg(characterClass));
    if (!d->allowed.isValid()) {
        Trace::write(QStringLiteral("Text restriction \"%1\" is not a character class").arg(characterClass));
        d->allowed = QRegularExpression();
    }
}

void TextField::setMaxChars(int count)
{
    d->maxChars = std::max(0, count);
}

double TextField::textWidth() const
{
    if (d->box > 0)
        return d->box;
    d->measure();
    return d->item ? d->item->document()->size().width() : d->advance;
}

double TextField::textHeight() const
{
    d->measure();
    return d->item ? d->item->document()->size().height() : d->lineHeight;
}

double TextField::ascent() const
{
    d->measure();
    return d->lineAscent;
}

QRectF TextField::boundingRect() const
{
    return QRectF(0, 0, textWidth(), clipsBelow() ? d->boxHeight : textHeight());
}

void TextField::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (d->item || d->plain.isEmpty())
        return;
    d->measure();
    double x = 0;
    if (d->box > 0) {
        if (d->alignment & Qt::AlignHCenter)
            x = (d->box - d->advance) / 2;
        else if (d->alignment & Qt::AlignRight)
            x = d->box - d->advance;
    }
    // Shaping a line and laying its glyphs costs far more than copying it: a line drawn
    // again where and as large as it was last drawn is kept as a bitmap, made at the same
    // fraction of a device pixel so that it matches the line drawn as text, and copied
    // from then on. A line drawn once, or while it moves, grows or turns, is drawn as text.
    const QTransform t = painter->worldTransform();
    const qreal dpr = DevicePixels::ratio(painter);
    const QPointF origin = t.map(QPointF(0, 0)) * dpr;
    const qreal drawnScale = t.m11() + t.m22();
    const bool again = std::abs(drawnScale - d->lastScale) < 1e-9 && origin == d->lastOrigin;
    d->lastScale = drawnScale;
    d->lastOrigin = origin;
    qreal sx = 1, sy = 1;
    if (again && DevicePixels::exactScale(t, dpr, sx, sy)) {
        if (d->rendered.isNull() || t.m11() * dpr != d->renderedScaleX || t.m22() * dpr != d->renderedScaleY ||
            origin != d->renderedOrigin)
            renderLine(x, t, dpr);
        if (!d->rendered.isNull()) {
            painter->save();
            DevicePixels::useDeviceCoordinates(painter);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            const QPoint at = d->renderedCorner.toPoint();
            DevicePixels::drawInParts(painter, DevicePixels::paintableParts(painter, QRect(at, d->rendered.size())),
                                      [&] { painter->drawPixmap(at, d->rendered); });
            painter->restore();
            return;
        }
    }
    if (clipsToBox())
        painter->setClipRect(boundingRect(), Qt::IntersectClip);
    painter->setFont(d->font);
    painter->setPen(d->color);
    painter->drawText(QPointF(x, d->lineAscent), d->plain);
}

void TextField::renderLine(double x, const QTransform &t, qreal dpr)
{
    // Room around the line for glyphs that reach past their advance or line height;
    // a field that clips to its box shows no more than the box.
    const double pad = std::ceil(d->lineHeight / 4) + 1;
    QRectF area(x - pad, -pad, d->advance + 2 * pad, d->lineHeight + 2 * pad);
    if (clipsToBox())
        area &= boundingRect();
    d->rendered = QPixmap();
    d->renderedScaleX = t.m11() * dpr;
    d->renderedScaleY = t.m22() * dpr;
    d->renderedOrigin = t.map(QPointF(0, 0)) * dpr;
    // The bitmap starts on the whole device pixel at or before the area's corner.
    const QRectF onDevice(t.map(area.topLeft()) * dpr, t.map(area.bottomRight()) * dpr);
    d->renderedCorner = QPointF(std::floor(onDevice.left()), std::floor(onDevice.top()));
    const QSize size(int(std::ceil(onDevice.right() - d->renderedCorner.x())),
                     int(std::ceil(onDevice.bottom() - d->renderedCorner.y())));
    if (size.isEmpty() || qint64(size.width()) * size.height() > 4096 * 1024)
        return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(-d->renderedCorner);
    p.scale(dpr, dpr);
    p.setTransform(t, true);
    if (clipsToBox())
        p.setClipRect(boundingRect());
    p.setFont(d->font);
    p.setPen(d->color);
    p.drawText(QPointF(x, d->lineAscent), d->plain);
    p.end();
    // Kept at ratio 1: it is copied one pixel to one device pixel.
    d->rendered = QPixmap::fromImage(std::move(image));
}

void TextField::relayout()
{
    prepareGeometryChange();
    // A line that changes is drawn as text until it is drawn unchanged again.
    d->rendered = QPixmap();
    d->lastScale = -1;
    d->measured = false;
    setFlag(ItemClipsChildrenToShape, clipsToBox() || clipsBelow());
    keepCursorInView();
    update();
}

bool TextField::clipsToBox() const
{
    return d->box > 0 && !d->multiline;
}

bool TextField::clipsBelow() const
{
    return d->multiline && d->boxHeight > 0;
}

// Lines below the box scroll up under the clip, just far enough to show the caret's
// line while it is edited; a drag or the wheel may have left it out of view since.
void TextField::keepCaretLineInView()
{
    double scroll = d->scroll;
    if (d->editable && d->item->hasFocus() && !d->dragScrolls) {
        const QTextCursor cursor = d->item->textCursor();
        const QTextBlock block = cursor.block();
        d->item->document()->size(); // lays out the whole text
        if (const QTextLayout *layout = block.layout()) {
            const QTextLine line = layout->lineForTextPosition(cursor.position() - block.position());
            if (line.isValid()) {
                const double top = layout->position().y() + line.y();
                const double bottom = top + line.height();
                if (bottom - scroll > d->boxHeight)
                    scroll = bottom - d->boxHeight;
                if (top < scroll)
                    scroll = top;
            }
        }
    }
    setScrollPosition(scroll);
}

bool TextField::scrollByWheel(double steps)
{
    if (!clipsBelow() || !d->item)
        return false;
    const double before = d->scroll;
    // Three lines a notch, as text boxes scroll everywhere else.
    setScrollPosition(d->scroll - steps * 3 * QFontMetricsF(d->font).lineSpacing());
    return d->scroll != before;
}

void TextField::beginDrag(QPointF at)
{
    d->dragStart = mapFromScene(at);
    d->dragStartScroll = d->scroll;
    d->dragScrolls = false;
}

bool TextField::dragTo(QPointF at)
{
    if (!clipsBelow() || maxScrollPosition() <= 0)
        return false;
    const double moved = mapFromScene(at).y() - d->dragStart.y();
    // A hand that moves the text up or down by more than a little scrolls; less than
    // that, it selects as in any text box.
    if (!d->dragScrolls && std::abs(moved) > 8)
        d->dragScrolls = true;
    if (d->dragScrolls)
        setScrollPosition(d->dragStartScroll - moved);
    return d->dragScrolls;
}

void TextField::endDrag()
{
    d->dragScrolls = false;
}

// A line longer than its box slides under the clip while it is edited, just far enough
// to show the caret; out of focus it shows from its start, and a line that fits stays put.
void TextField::keepCursorInView()
{
    if (!d->item)
        return;
    if (clipsBelow()) {
        d->item->setX(0);
        keepCaretLineInView();
        return;
    }
    d->item->setY(0);
    double shift = 0;
    const QTextBlock block = d->item->document()->firstBlock();
    const QTextLayout *layout = block.layout();
    if (clipsToBox() && layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineAt(0);
        const double caretRoom = 2;
        const double first = std::min(0.0, line.x());
        const double last = line.x() + line.naturalTextWidth() + caretRoom - d->box;
        if (last > first) {
            shift = first;
            if (d->editable && d->item->hasFocus()) {
                const double caret = line.cursorToX(d->item->textCursor().position() - block.position());
                shift = -d->item->x();
                if (caret - shift > d->box - caretRoom)
                    shift = caret + caretRoom - d->box;
                if (caret < shift)
                    shift = caret;
                shift = std::max(first, std::min(shift, last));
            }
        }
    }
    d->item->setX(-shift);
}

// Puts the text into the laid-out item when the field needs one, and takes it away
// when a plain single line will do.
void TextField::syncItem()
{
    if (!d->needsItem()) {
        if (d->item) {
            setFocusProxy(nullptr);
            delete d->item;
            d->item = nullptr;
            setFlag(ItemIsFocusable, false);
        }
        return;
    }
    if (!d->item) {
        d->item = new TextFieldItem(this, d);
        QTextDocument *doc = d->item->document();
        doc->setDocumentMargin(0);
        // A restricted edit is rewritten in place; undo would bring back what was refused.
        doc->setUndoRedoEnabled(false);
        connect(doc, &QTextDocument::contentsChanged, this, &TextField::contentsChanged);
    }
    TextFieldItem *item = d->item;
    item->setFont(d->font);
    item->setDefaultTextColor(d->color);
    QTextOption option = item->document()->defaultTextOption();
    option.setAlignment(d->alignment);
    option.setWrapMode(d->multiline ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    item->document()->setDefaultTextOption(option);
    item->setTextWidth(d->box > 0 ? d->box : -1);

    d->settingText = true;
    if (d->isHtml)
        item->setHtml(d->html);
    else if (item->document()->toPlainText() != d->plain)
        item->setPlainText(d->plain);
    d->settingText = false;
    d->lastText = item->document()->toPlainText();

    item->setTextInteractionFlags(d->editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    // Shown text lets taps through to what lies below, as every display object does.
    item->setAcceptedMouseButtons(d->editable ? Qt::LeftButton : Qt::NoButton);
    setFlag(ItemIsFocusable, d->editable);
    setFocusProxy(d->editable ? item : nullptr);
}

// Typing and pasting are kept within the restriction and the maximum length by
// rewriting what was just inserted, whichever way it came in.
void TextField::contentsChanged()
{
    if (d->rewriting)
        return;
    QTextDocument *doc = d->item->document();
    QString now = doc->toPlainText();
    if (d->settingText || !d->editable) {
        d->lastText = now;
        return;
    }
    const QString &before = d->lastText;
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), now.size());
    while (prefix < shorter && before[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix);

    QString kept;
    QString refusedCharacters;
    for (QChar c : inserted) {
        if (isLineBreak(c)
                ? d->multiline
                : (!d->allowed.isValid() || d->allowed.pattern().isEmpty() || d->allowed.match(QString(c)).hasMatch()))
            kept += c;
        else if (!isLineBreak(c))
            refusedCharacters += c;
    }
    QString pastTheEnd;
    if (d->maxChars > 0) {
        const qsizetype room = std::max<qsizetype>(0, d->maxChars - (now.size() - inserted.size()));
        pastTheEnd = kept.mid(room);
        kept.truncate(room);
    }
    if (kept != inserted) {
        d->rewriting = true;
        QTextCursor cursor(doc);
        cursor.setPosition(int(prefix));
        cursor.setPosition(int(prefix + inserted.size()), QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        d->rewriting = false;
        QTextCursor typing = d->item->textCursor();
        typing.setPosition(int(prefix + kept.size()));
        d->item->setTextCursor(typing);
        now = doc->toPlainText();
    }
    // Told after the field is settled, so a listener may read or change it.
    auto tellRefusals = [this, refusedCharacters, pastTheEnd] {
        if (!refusedCharacters.isEmpty())
            emit inputRefused(Refusal::Character, refusedCharacters);
        else if (!pastTheEnd.isEmpty())
            emit inputRefused(Refusal::Length, pastTheEnd);
    };
    if (now == d->lastText) {
        keepCursorInView();
        tellRefusals();
        return;
    }
    d->lastText = now;
    d->plain = now;
    relayout();
    fitToBox();
    emit textEdited(text());
    tellRefusals();
}
