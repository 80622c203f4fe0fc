#pragma once

#include <QtGlobal>

#include <limits>
#include <vector>

// Flick physics on one axis (lists scroll on y, wheels on x), free of any
// display.
//
// A throw starts at a position with the release velocity and slows down along a
// power ease-out (power 5: the strong ease), so its first instant moves at the
// release velocity. Resistance sets how soon it stops: left alone it travels
// v|v| / (2r) in power |v| / (2r) seconds, the time held between the least and
// most duration. The whole path is planned when the throw is made, so its end
// and duration can be read before it runs: a wheel asks for the end, rounds it
// to a cell, and throws again with both bounds on that cell.
//
// Bounds: a throw whose free end lies past a bound comes to rest on it. Without
// overshoot it is re-aimed at the bound; with an overshoot tolerance (seconds)
// it crosses the bound, runs on for at most half the tolerance with the speed
// it crossed at, and eases back onto the bound in the other half. A throw that
// starts past a bound (a drag left it there) and is not carried inside settles
// back onto the bound.
class ThrowPhysics
{
public:
    static constexpr double unbounded = std::numeric_limits<double>::infinity();

    struct Settings
    {
        double resistance = 100; // units per second lost every second
        double min = -unbounded;
        double max = unbounded;
        double minDuration = 0.3; // seconds
        double maxDuration = 10;
        double overshootTolerance = 0; // seconds a throw may add to pass a bound and come back
        double edgeResistance = 0.5;   // dragging past a bound shows this share of the move
        double power = 5;              // of the ease-out; 5 is the strong ease, 2 the quadratic

        // Where a drag that wants `wanted` puts the content: free inside the
        // bounds, held back by the edge resistance past them.
        double dragPosition(double wanted) const;
        // A copy with both bounds on `target`: a throw with it comes to rest
        // exactly there.
        Settings aimedAt(double target) const;
    };

    // The release velocity from two drag samples: the older sample moves up to
    // the newer once more than `interval` ms have passed since it was taken, so
    // the velocity measures roughly the last 50 to 100 ms of the drag.
    class VelocityTracker
    {
    public:
        explicit VelocityTracker(qint64 interval = 50) : interval(interval) {}

        // At the press: both samples at (time, position).
        void reset(qint64 timeMs, double position);
        // Every frame of the drag.
        void sample(qint64 timeMs, double position);
        // At the release, in units per second. A release in the older sample's
        // millisecond (or earlier) gives 0: the drag has no measurable speed.
        double velocity(qint64 timeMs, double position) const;

    private:
        struct Sample
        {
            qint64 time = 0;
            double position = 0;
        };
        qint64 interval;
        Sample newer, older;
    };

    ThrowPhysics() = default; // at rest at 0, already done
    ThrowPhysics(double start, double velocity, const Settings &settings);

    double start() const { return from; }
    double end() const { return to; }
    double duration() const { return total; } // seconds, the overshoot included
    double position(double seconds) const;
    bool isDone(double seconds) const { return seconds >= total; }

private:
    // One stretch of the path: from `a` toward `b` by an ease over `span` seconds
    // from `t0`, cut short at `t1` (a free throw cut where it crosses a bound).
    struct Segment
    {
        double t0, t1, span, a, b;
        bool inOut; // the way back onto a bound; otherwise the ease-out
    };

    void plan(double velocity, const Settings &settings);
    void addEaseOut(double t0, double span, double cut, double a, double b);
    double ease(const Segment &s, double u) const;

    double from = 0;
    double to = 0;
    double total = 0;
    double power = 5;
    std::vector<Segment> path;
};
