#include "platform/ThrowPhysics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double ThrowPhysics::Settings::dragPosition(double wanted) const
{
    if (wanted > max)
        return max + (wanted - max) * edgeResistance;
    if (wanted < min)
        return min + (wanted - min) * edgeResistance;
    return wanted;
}

ThrowPhysics::Settings ThrowPhysics::Settings::aimedAt(double target) const
{
    Settings s = *this;
    s.min = s.max = target;
    return s;
}

void ThrowPhysics::VelocityTracker::reset(qint64 timeMs, double position)
{
    newer = older = Sample{timeMs, position};
}

void ThrowPhysics::VelocityTracker::sample(qint64 timeMs, double position)
{
    if (timeMs - older.time > interval) {
        older = newer;
        newer = Sample{timeMs, position};
    }
}

double ThrowPhysics::VelocityTracker::velocity(qint64 timeMs, double position) const
{
    const qint64 dt = timeMs - older.time;
    if (dt <= 0)
        return 0;
    const double v = (position - older.position) * 1000.0 / double(dt);
    return std::isfinite(v) ? v : 0;
}

ThrowPhysics::ThrowPhysics(double start, double velocity, const Settings &settings) : from(start), to(start)
{
    plan(velocity, settings);
    total = path.back().t1;
    to = path.back().b;
}

void ThrowPhysics::addEaseOut(double t0, double span, double cut, double a, double b)
{
    path.push_back(Segment{t0, t0 + cut, span, a, b, false});
}

void ThrowPhysics::plan(double velocity, const Settings &s)
{
    power = std::max(1.0, s.power);
    const double n = power;
    // A throw with no resistance would never stop: the least resistance still
    // ends it.
    const double r = s.resistance > 0 ? s.resistance : 1e-9;
    const double lo = s.min;
    const double hi = std::max(s.min, s.max);
    const double v = std::isfinite(velocity) ? velocity : 0;
    const auto hold = [&](double t) { return std::max(s.minDuration, std::min(t, s.maxDuration)); };

    const double freeTime = hold(n * std::abs(v) / (2 * r));
    const double freeEnd = from + v * freeTime / n;
    if (freeEnd >= lo && freeEnd <= hi) {
        addEaseOut(0, freeTime, freeTime, from, freeEnd);
        return;
    }

    const double bound = freeEnd > hi ? hi : lo;
    const double outward = freeEnd > hi ? 1 : -1;
    const double tolerance = std::max(0.0, s.overshootTolerance);
    const double back = tolerance / 2;
    if (tolerance > 0 && (from - bound) * outward < 0) {
        // Crosses the bound on its free path: follow that path to the crossing,
        // then run on with the crossing speed for at most half the tolerance.
        const double f = (bound - from) / (freeEnd - from);
        const double uc = 1 - std::pow(1 - f, 1 / n);
        const double tc = uc * freeTime;
        const double vc = (freeEnd - from) * n * std::pow(1 - uc, n - 1) / freeTime;
        const double tau = std::min(freeTime - tc, back);
        const double peak = bound + vc * tau / n;
        addEaseOut(0, freeTime, tc, from, freeEnd);
        addEaseOut(tc, tau, tau, bound, peak);
        path.push_back(Segment{tc + tau, tc + tau + back, back, peak, bound, true});
        return;
    }
    if (tolerance > 0 && v * outward > 0) {
        // Starts past the bound and moves further out: run out briefly, then come
        // back.
        const double tau = std::min(freeTime, back);
        const double peak = from + v * tau / n;
        addEaseOut(0, tau, tau, from, peak);
        path.push_back(Segment{tau, tau + back, back, peak, bound, true});
        return;
    }

    // Re-aimed at the bound. Keep the release speed when it heads there and is
    // enough to reach it; otherwise take the speed that would just reach it, so a
    // short re-aim feels like a throw of that length rather than a crawl.
    const double distance = bound - from;
    const double toward = distance * v > 0 ? std::abs(v) : 0;
    const double speed = std::max(toward, std::sqrt(2 * r * std::abs(distance)));
    const double time = hold(distance == 0 ? 0 : n * std::abs(distance) / speed);
    addEaseOut(0, time, time, from, bound);
}

double ThrowPhysics::ease(const Segment &s, double u) const
{
    u = std::clamp(u, 0.0, 1.0);
    if (s.inOut)
        return (1 - std::cos(std::numbers::pi * u)) / 2;
    return 1 - std::pow(1 - u, power);
}

double ThrowPhysics::position(double seconds) const
{
    if (!(seconds > 0))
        return from;
    if (seconds >= total)
        return to;
    for (const Segment &s : path) {
        if (seconds < s.t1) {
            const double u = s.span > 0 ? (seconds - s.t0) / s.span : 1;
            return s.a + (s.b - s.a) * ease(s, u);
        }
    }
    return to;
}
