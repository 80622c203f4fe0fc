#pragma once

#include "platform/Sprite.h"
#include "platform/ThrowDriver.h"
#include "platform/ThrowPhysics.h"
#include "platform/Ticker.h"

#include <QGraphicsObject>
#include <QRectF>

// The masked scroller of the flick-scrolled list and text: a window that clips a
// vertical strip of live content, with the drag and the throw that move the strip.
// A press anywhere in the window (on a row or between rows) starts the drag; the
// release is taken wherever it comes, since the item that took the press keeps the
// pointer. Rows inside keep their own taps: the scroller only watches their presses.
class ThrowScroller : public Sprite
{
    Q_OBJECT

public:
    static constexpr double CLICK_DISTANCE = 20;
    // One notch of the wheel moves the strip by this share of the window's height.
    static constexpr double WHEEL_NOTCH_SHARE = 0.125;

    // `window` in the parent's coordinates; the strip starts at its top-left corner.
    ThrowScroller(const QRectF &window, QGraphicsItem *parent = nullptr);
    ~ThrowScroller() override;

    Sprite *strip() const { return content; }
    // How far the strip reaches below its own origin: this sets the scroll range.
    void setContentHeight(double height);
    double contentHeight() const { return extent; }
    // Empty room a throw may leave below the content's end.
    void setLowerSlack(double slack) { lowerSlack = slack; }

    double top() const { return window.top(); }
    double overlap() const;

    // Stops a throw under way where it stands, so that the strip can be placed.
    void stopThrow();
    bool isThrowing() const { return throwing; }
    bool isDragging() const { return dragging; }
    // Pointer y (parent coordinates) at the last press.
    double startY() const { return pressY; }
    // The last press and release were close enough to be a tap.
    bool wasTap() const;
    // The last press stopped a running throw: its tap does nothing else.
    bool pressStoppedThrow() const { return stoppedThrow; }

    QRectF boundingRect() const override { return window; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // The mouse wheel moves the strip as a drag of the same length would, never past
    // its ends; a throw under way stops where it stands.
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void press(QPointF scenePos);
    void move(QPointF scenePos);
    void release(QPointF scenePos);
    void dragFrame();
    void startThrow(double velocity);
    void throwEnded();
    void toRest();
    double pointerY(QPointF scenePos) const;
    ThrowPhysics::Settings bounds() const;

    QRectF window;
    Sprite *content = nullptr;
    double extent = 0;
    double lowerSlack = 0;

    bool dragging = false;
    bool throwing = false;
    bool stoppedThrow = false;
    double pressY = 0;
    double releaseY = 0;
    double pointer = 0;
    double offset = 0;
    ThrowPhysics::VelocityTracker tracker{50};
    Ticker::Id dragFrameId = 0;
    ThrowDriver driver;
};
