#pragma once

// The animation speed setting and the one reading of it as durations. The options offer
// three values; the record may hold any number, and one that is none of the three is
// taken as the first-run speed.
namespace AnimationSpeed {

inline constexpr double normal = 0.7;
inline constexpr double fast = 0.5; // the first-run speed
inline constexpr double instant = 0.01;

enum class Pace { Normal, Fast, Instant };

// Compared exactly: the setting only ever holds one of the three as the options wrote it.
constexpr Pace paceOf(double setting)
{
    if (setting == normal)
        return Pace::Normal;
    if (setting == instant)
        return Pace::Instant;
    return Pace::Fast;
}

// What a slide or fade takes (a duration, a delay) at the setting's pace.
constexpr double durationFor(double setting, double atNormal, double atFast, double atInstant = 0)
{
    switch (paceOf(setting)) {
    case Pace::Normal:
        return atNormal;
    case Pace::Instant:
        return atInstant;
    case Pace::Fast:
        break;
    }
    return atFast;
}

// The setting as one of the three values.
constexpr double guarded(double setting)
{
    return durationFor(setting, normal, fast, instant);
}

}
