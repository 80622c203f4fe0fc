/*
 * Moves a clipped strip with the pointer and lets it run on after the release. Presses reach
 * press() either through the event filter, when they land on a row, or through the scroller's own
 * mouse events. Moves only store the pointer; dragFrame places the strip once per frame and feeds
 * the speed tracker. release() then chooses between a throw, a return to the limits and plain
 * rest. startThrow and toRest are the pair that switches throwing and the ticker's moving state,
 * so each way of ending a throw must come to toRest or to a new throw.
 */
#include "classes/ui/ThrowScroller.h"

#include "platform/Ticker.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

#include <algorithm>
#include <cmath>

ThrowScroller::ThrowScroller(const QRectF &window, QGraphicsItem *parent) : Sprite(parent), window(window)
{
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Presses on the rows are watched here before the rows take them as taps.
    setFiltersChildEvents(true);
    content = new Sprite(this);
    content->setPos(window.topLeft());
    driver.setSetter([this](double y) { content->setY(y); });
}

// The frame callback captures this, so a drag still under way must not outlive the scroller.
ThrowScroller::~ThrowScroller()
{
    if (dragFrameId)
        Ticker::instance().cancel(dragFrameId);
}

void ThrowScroller::setContentHeight(double height)
{
    extent = std::max(0.0, height);
}

// Content shorter than the window gives 0, so both limits fall together and the strip belongs at
// the top.
double ThrowScroller::overlap() const
{
    return std::max(0.0, extent - window.height());
}

// A distance of 19 is a tap, 20 is already a drag. Only the press and release points count, not
// the way between them. release() must store releaseY before asking.
bool ThrowScroller::wasTap() const
{
    return std::abs(pressY - releaseY) < CLICK_DISTANCE;
}

// Uses the parent's coordinates, the same in which the strip's y is limited. The strip's own would
// not do, since they move with every drag.
double ThrowScroller::pointerY(QPointF scenePos) const
{
    return parentItem() ? parentItem()->mapFromScene(scenePos).y() : scenePos.y();
}

// Limits for the strip's y: with the window's top at 50, a height of 400 and content of 1000, y
// runs from 50 down to -550. The lower slack is left out and added only where a throw is
// concerned.
ThrowPhysics::Settings ThrowScroller::bounds() const
{
    ThrowPhysics::Settings s;
    s.max = top();
    s.min = top() - overlap();
    s.edgeResistance = 0.5;
    return s;
}

bool ThrowScroller::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    // Rows pass on hover, key and wheel events too: cast only once the type is known.
    const auto mouse = [event] { return static_cast<QGraphicsSceneMouseEvent *>(event); };
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    // The second press of a quick pair arrives as a double click; without this case it would start
    // no drag.
    case QEvent::GraphicsSceneMouseDoubleClick:
        if (mouse()->button() == Qt::LeftButton)
            press(mouse()->scenePos());
        break;
    case QEvent::GraphicsSceneMouseMove:
        move(mouse()->scenePos());
        break;
    case QEvent::GraphicsSceneMouseRelease:
        if (mouse()->button() == Qt::LeftButton)
            release(mouse()->scenePos());
        break;
    default:
        break;
    }
    return false; // the row still gets its press and release
}

void ThrowScroller::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt sends the moves and the release only to an item that accepted the press.
    event->accept();
    press(event->scenePos());
}

void ThrowScroller::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    move(event->scenePos());
}

void ThrowScroller::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        release(event->scenePos());
}

void ThrowScroller::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // During a drag the next dragFrame would overwrite whatever the wheel did, so the event is
    // passed on.
    if (event->orientation() != Qt::Vertical || dragging) {
        event->ignore();
        return;
    }
    event->accept();
    // A touchpad reports pixels, a wheel notches of 120.
    const QPoint pixels = event->pixelDelta();
    // One notch in a window 400 high moves the strip by 0.125 * 400 = 50.
    const double distance =
        !pixels.isNull() ? pixels.y() : event->delta() / 120.0 * WHEEL_NOTCH_SHARE * window.height();
    if (throwing) {
        driver.stop();
        toRest();
    }
    const ThrowPhysics::Settings s = bounds();
    content->setY(std::clamp(content->y() + distance, s.min, s.max));
}

void ThrowScroller::press(QPointF scenePos)
{
    // throwing stays true although the driver is stopped: release() settles it, through toRest for
    // a tap or through a new throw.
    stoppedThrow = throwing;
    driver.stop(); // where it stands; its end does not run
    dragging = true;
    pointer = pressY = pointerY(scenePos);
    // Distance from the strip's origin to the pointer. With the pointer at 300 and the strip at
    // -100 it is 400, so moving the pointer to 280 asks for -120 and the strip does not jump at
    // the press.
    offset = pointer - content->y();
    tracker.reset(Ticker::instance().now(), content->y());
    if (!dragFrameId)
        dragFrameId = Ticker::instance().addFrameCallback([this] { dragFrame(); }, this);
}

void ThrowScroller::move(QPointF scenePos)
{
    if (dragging)
        pointer = pointerY(scenePos);
}

void ThrowScroller::dragFrame()
{
    if (!dragging)
        return;
    content->setY(bounds().dragPosition(pointer - offset));
    tracker.sample(Ticker::instance().now(), content->y());
}

void ThrowScroller::release(QPointF scenePos)
{
    if (!dragging)
        return;
    dragging = false;
    if (dragFrameId)
        Ticker::instance().cancel(dragFrameId);
    dragFrameId = 0;
    releaseY = pointerY(scenePos);
    // Taken before anything else moves the strip, so the speed belongs to the drag.
    const double velocity = tracker.velocity(Ticker::instance().now(), content->y());
    const ThrowPhysics::Settings s = bounds();
    const double y = content->y();
    if (!wasTap())
        startThrow(velocity);
    else if (y > s.max || y < s.min - lowerSlack)
        startThrow(0); // a short drag past an end must not leave the strip out there
    else if (stoppedThrow)
        toRest();
}

// Throws to limits widened by the lower slack: a lower limit of -550 with a slack of 80 becomes
// -630. With a speed of 0 it serves to bring a strip from outside the limits back in.
void ThrowScroller::startThrow(double velocity)
{
    ThrowPhysics::Settings s = bounds();
    s.min -= lowerSlack;
    s.resistance = 100;
    s.minDuration = 0.3;
    s.maxDuration = 10;
    s.overshootTolerance = 1;
    s.power = 5;
    throwing = true;
    Ticker::instance().setMoving(true);
    driver.start(ThrowPhysics(content->y(), velocity, s), [this] { throwEnded(); });
}

void ThrowScroller::stopThrow()
{
    // The driver's end callback does not run on a stop, so the resting state is set by hand.
    driver.stop();
    if (throwing)
        toRest();
}

void ThrowScroller::throwEnded()
{
    toRest();
}

void ThrowScroller::toRest()
{
    throwing = false;
    Ticker::instance().setMoving(false);
}
