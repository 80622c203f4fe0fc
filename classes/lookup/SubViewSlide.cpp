/*
 * Answers, from the names of the two sub-views, how long a slide lasts, which ease it uses and
 * where pieces start or end: negative x lies past the left edge, viewWidth past the right.
 */
#include "classes/lookup/SubViewSlide.h"

namespace {
bool is(const QString &view, const char *name)
{
    return view == QLatin1String(name);
}
} // namespace

double SubViewSlide::seconds() const
{
    if (secondView || (is(from, "generators") && is(to, "about")))
        return s;
    return s + 0.35;
}

Ease SubViewSlide::leavingEase() const
{
    return secondView ? Ease::QuadOut : Ease::BackInOut;
}

Ease SubViewSlide::arrivingEase() const
{
    if (secondView)
        return Ease::QuadOut;
    return is(to, "rules") && is(from, "generators") ? Ease::BackOut : Ease::BackInOut;
}

double SubViewSlide::arrivingStart(double pieceWidth) const
{
    if (secondView)
        return viewWidth;
    // Pieces that arrive from their own width off the edge come in with less of a run.
    if ((is(to, "generators") && is(from, "rules")) || (is(to, "rules") && is(from, "about")))
        return -pieceWidth;
    return -viewWidth;
}

double SubViewSlide::leavingEnd(double pieceWidth) const
{
    // With the default width of 600, "about" to "generators" ends at 610 and the other second-view
    // slides at 600.
    if (secondView)
        return is(from, "about") && is(to, "generators") ? viewWidth + 10 : viewWidth;
    return is(from, "rules") && is(to, "about") ? -pieceWidth : -viewWidth;
}
