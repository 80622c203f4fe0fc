#include "classes/dice/RollLogScroller.h"

#include "classes/dice/RollLogView.h"

#include <QGraphicsSceneWheelEvent>

#include <algorithm>

RollLogScroller::RollLogScroller(const QRectF &window, RollLogView *logView, QGraphicsItem *parent)
    : ThrowScroller(window, parent), view(logView), shown(window.height())
{
    view->setParentItem(strip());
    view->setPos(0, 0);
    view->setVisibleHeight(shown);
    // The view lays out only what reaches into the box, so it follows the strip.
    connect(strip(), &QGraphicsObject::yChanged, this, [this] {
        view->setViewTop(top() - strip()->y());
        if (isThrowing() && !rangeCheck)
            keepInRange();
    });
    connect(view, &RollLogView::contentHeightChanged, this, &RollLogScroller::updateRange);
    updateRange();
}

void RollLogScroller::updateRange()
{
    // The scroll range is the window's height less the height shown: the part of the
    // window below the box counts as content, so the last line can reach the box's bottom.
    setContentHeight(view->contentHeight() + boundingRect().height() - shown);
}

RollLogScroller::~RollLogScroller()
{
    if (rangeCheck)
        Ticker::instance().cancel(rangeCheck);
}

void RollLogScroller::keepInRange()
{
    rangeCheck = 0;
    if (isThrowing() || isDragging()) {
        rangeCheck = Ticker::instance().callLater(
            0.1, [this] { keepInRange(); }, this);
        return;
    }
    const double end = top() - overlap();
    if (strip()->y() < end)
        strip()->setY(end);
}

void RollLogScroller::setShownHeight(double height)
{
    shown = std::max(0.0, height);
    view->setVisibleHeight(shown);
    updateRange();
    // A shrinking box must not leave the strip past the log's end.
    if (!isDragging() && !isThrowing())
        strip()->setY(std::clamp(strip()->y(), top() - overlap(), top()));
}

void RollLogScroller::showNewest()
{
    stopThrow();
    if (!isDragging())
        strip()->setY(top());
}

void RollLogScroller::scrollBy(double dy)
{
    stopThrow();
    // The range grows as lines further down are laid out: step by step, each step sees
    // the range the one before it opened.
    strip()->setY(std::clamp(strip()->y() - dy, top() - overlap(), top()));
}

void RollLogScroller::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->orientation() != Qt::Vertical || isDragging()) {
        event->ignore();
        return;
    }
    // One notch moves three lines.
    const double line = view->font().pixelSize() * 1.25;
    scrollBy(-event->delta() / 120.0 * 3 * line);
    event->accept();
}
