#pragma once

#include "platform/Tween.h"

#include <QString>

// One slide between two sub-views of the tools tab ("generators", "rules" or "about"):
// where each sliding piece starts or ends off the view's edge, for how long and with
// which ease. The first view's tab slides over its left edge, the second view's over its
// right edge. `s` is the tab's own slide time.
struct SubViewSlide
{
    QString from;
    QString to;
    bool secondView = false;
    double s = 0.2;
    double viewWidth = 600;

    double seconds() const;
    Ease leavingEase() const;
    Ease arrivingEase() const;
    // Where an arriving piece of that width starts, and where a leaving one ends.
    double arrivingStart(double pieceWidth) const;
    double leavingEnd(double pieceWidth) const;
};
