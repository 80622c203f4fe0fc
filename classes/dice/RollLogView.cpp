/*
 * Draws the roll log as a stack of rich-text documents, one for each newline-separated line of the
 * HTML, and lays out just as many as it takes to reach the bottom of the visible window. Text,
 * font, width, height and scroll changes lead to relayout, which rebuilds the stack from the first
 * line down, and clipToWholeLines then sets where painting stops. The scroller passes in the
 * window's top and height and listens to contentHeightChanged. Lines further down have no layout
 * yet, so the content height is an estimate until the last one is placed.
 */
#include "classes/dice/RollLogView.h"

#include "classes/ui/ThrowScroller.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QMultiHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

RollLogView::RollLogView(QGraphicsItem *parent) : Sprite(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

RollLogView::~RollLogView() = default;

void RollLogView::setLog(const QString &text)
{
    html = text;
    // Counted as relayout splits the text: one newline makes two lines, even when nothing follows
    // it.
    lines = html.isEmpty() ? 0 : int(html.count(QLatin1Char('\n'))) + 1;
    relayout();
}

void RollLogView::setFont(const QString &family, double pixelSize)
{
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    textFont = f;
    placed.clear(); // every line is laid out afresh in the new face
    relayout();
}

void RollLogView::setColor(const QColor &color)
{
    // The colour reaches the documents through the paint context, so a repaint is enough and the
    // layouts stay.
    textColor = color;
    update();
}

void RollLogView::setBoxWidth(double w)
{
    if (w == width)
        return;
    width = w;
    // Relayout reuses documents by their text alone, so those wrapped to the old width must go
    // first.
    placed.clear();
    relayout();
}

void RollLogView::setVisibleHeight(double height)
{
    if (height == windowHeight)
        return;
    windowHeight = height;
    // More lines are wanted when the box outgrows them, fewer when the last one shown
    // would start below it.
    const double bottom = top + height;
    // With 20-pixel lines and top at 0, a 100-pixel box holds five: growing to 110 lays out a
    // sixth, shrinking to 80 drops the fifth, and shrinking to 90 just clips.
    if (bottom > textHeight() || (!placed.isEmpty() && placed.last().y >= bottom))
        relayout();
    else
        clipToWholeLines();
    update();
}

void RollLogView::setViewTop(double at)
{
    // A strip pulled down past its start gives a negative top, which counts as 0.
    at = std::max(0.0, at);
    if (at == top)
        return;
    top = at;
    if (top + windowHeight > textHeight() && placed.size() < lines)
        relayout();
    else
        clipToWholeLines();
    update();
}

double RollLogView::contentHeight() const
{
    const double laidOut = textHeight();
    if (placed.isEmpty() || placed.size() >= lines)
        return laidOut;
    // Lines not yet laid out are taken at the average height so far: 4 of 10 lines filling 100
    // pixels give 100 + 6 * 100 / 4 = 250.
    return laidOut + (lines - placed.size()) * laidOut / placed.size();
}

void RollLogView::clipToWholeLines()
{
    // Once scrolled, the window is filled to its bottom edge, even if that cuts through a row of
    // text.
    if (top > 0) {
        shownHeight = top + windowHeight;
        return;
    }
    const double visibleHeight = windowHeight;
    shownHeight = 0;
    for (const Placed &p : std::as_const(placed)) {
        const double h = p.doc->size().height();
        if (p.y + h <= visibleHeight) {
            shownHeight = p.y + h;
            continue;
        }
        // The first entry that doesn't fit is shown up to its last whole row: in a 50-pixel box, a
        // 20-pixel entry followed by one with two 20-pixel rows ends at 40.
        for (QTextBlock b = p.doc->begin(); b.isValid(); b = b.next()) {
            const double top = p.y + p.doc->documentLayout()->blockBoundingRect(b).top();
            const QTextLayout *layout = b.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const double bottom = top + layout->lineAt(i).rect().bottom();
                if (bottom > visibleHeight)
                    return;
                shownHeight = bottom;
            }
        }
        return;
    }
}

double RollLogView::textHeight() const
{
    return placed.isEmpty() ? 0 : placed.last().y + placed.last().doc->size().height();
}

RollLogView::Document RollLogView::make(const QString &line)
{
    ++layouts;
    auto doc = std::make_shared<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(textFont);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setTextWidth(width);
    doc->setHtml(line);
    (void)doc->size(); // laid out now, not while painting
    return doc;
}

void RollLogView::relayout()
{
    // The lines laid out before, by their text: a line that stays is not laid out again.
    QMultiHash<QString, Document> kept;
    for (const Placed &p : std::as_const(placed))
        kept.insert(p.line, p.doc);

    prepareGeometryChange();
    placed.clear();
    double y = 0;
    qsizetype from = 0;
    while (!html.isEmpty() && y < top + windowHeight) {
        const qsizetype at = html.indexOf(QLatin1Char('\n'), from);
        const QString line = html.mid(from, at < 0 ? -1 : at - from);
        Document doc;
        if (auto found = kept.find(line); found != kept.end()) {
            doc = found.value();
            // Taken out once used, so equal lines each get a document of their own.
            kept.erase(found);
        } else {
            doc = make(line);
        }
        placed.append(Placed{line, doc, y});
        y += doc->size().height();
        if (at < 0)
            break;
        from = at + 1;
    }
    clipToWholeLines();
    update();
    emit contentHeightChanged();
}

QRectF RollLogView::boundingRect() const
{
    return QRectF(0, 0, width, textHeight());
}

void RollLogView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, textColor);
    for (const Placed &p : std::as_const(placed)) {
        if (p.y >= shownHeight)
            break;
        if (p.y + p.doc->size().height() <= top)
            continue;
        painter->save();
        painter->translate(0, p.y);
        context.clip = QRectF(0, 0, width, std::min(p.doc->size().height(), shownHeight - p.y));
        painter->setClipRect(context.clip);
        p.doc->documentLayout()->draw(painter, context);
        painter->restore();
    }
}

QString RollLogView::anchorAt(const QPointF &pos) const
{
    for (const Placed &p : placed) {
        const double h = p.doc->size().height();
        if (pos.y() >= p.y && pos.y() < p.y + h)
            return p.doc->documentLayout()->anchorAt(pos - QPointF(0, p.y));
    }
    return QString();
}

void RollLogView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressedAnchor = anchorAt(event->pos());
    pressedAt = event->scenePos();
    // Only a link takes the tap; elsewhere it goes to what lies below.
    if (pressedAnchor.isEmpty())
        event->ignore();
}

void RollLogView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const QString anchor = anchorAt(event->pos());
    // Measured in scene coordinates, because the view moves along with the scroller's strip.
    const bool dragged = std::abs(event->scenePos().y() - pressedAt.y()) >= ThrowScroller::CLICK_DISTANCE;
    if (!anchor.isEmpty() && anchor == pressedAnchor && !dragged)
        emit linkActivated(anchor);
    pressedAnchor.clear();
}
