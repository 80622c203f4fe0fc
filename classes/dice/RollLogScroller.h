#pragma once

#include "classes/ui/ThrowScroller.h"

class RollLogView;
class QGraphicsSceneWheelEvent;

// The roll log's scroller: a drag, a flick or the wheel moves the log's lines through
// the box that shows them, from the newest at the top down to the oldest kept. The
// window is as tall as the log can grow; the box around it shows `shownHeight` of it,
// and the scroll range is reckoned on that.
class RollLogScroller : public ThrowScroller
{
    Q_OBJECT

public:
    // Takes `view` into its strip.
    RollLogScroller(const QRectF &window, RollLogView *view, QGraphicsItem *parent = nullptr);
    ~RollLogScroller() override;

    void setShownHeight(double height);
    double shownHeight() const { return shown; }
    // Back to the top, where the newest line is.
    void showNewest();
    // Moves the lines up by dy (down for a negative dy), within the log.
    void scrollBy(double dy);

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void updateRange();
    // A throw is planned on the range known when it starts; lines laid out on its way may
    // show the log ends sooner: once it is over, the strip is brought back within the log.
    void keepInRange();

    RollLogView *view;
    double shown;
    Ticker::Id rangeCheck = 0;
};
