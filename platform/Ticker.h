#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

// The frame ticker: one clock drives every delayed call and per-frame callback
// (tweens, throws, per-frame work). While a per-frame callback runs, the ticker
// fires at the display's frame rate, or at the moving rate (60) while an animation
// callback (a running tween) is pending; with only delayed calls pending it wakes
// once when the next one is due; with nothing pending it does no work at all.
//
// Tests install a ManualClock with useManualClock() and drive time with advance():
// no test sleeps through an animation.
class Ticker : public QObject
{
    Q_OBJECT

public:
    using Id = quint64;

    static Ticker &instance();

    qint64 now() const { return clock->now(); }

    // The display's frame rate, frames per second (12 at rest, 60 while something moves).
    void setFrameRate(int fps);
    int frameRate() const { return fps; }
    // The rate frames actually run at: the moving rate while an animation callback is
    // pending, else the set rate.
    static constexpr int movingFrameRate = 60;
    static constexpr int restFrameRate = 12;
    int effectiveFrameRate() const;

    // The one frame-rate switch for whatever moves (a wheel turning, a list sliding): the
    // moving rate at once, or the rest rate at once. Widgets flip it without knowing the
    // app that sets the rates; set or not, the rates are 60 moving and 12 at rest.
    void setMoving(bool moving);
    bool isMoving() const { return motion; }
    void setMotionRates(int moving, int atRest);

    // Runs fn once, `seconds` from now (0 or less: at the next tick). A destroyed
    // guard object cancels the call.
    Id callLater(double seconds, std::function<void()> fn, QObject *guard = nullptr);
    // Runs fn on every frame until removed.
    Id addFrameCallback(std::function<void()> fn, QObject *guard = nullptr);
    // A frame callback that keeps frames at the moving rate while it is pending:
    // whatever moves on screen (tweens) runs smoothly even at the rest rate.
    Id addAnimationCallback(std::function<void()> fn, QObject *guard = nullptr);
    void cancel(Id id);
    bool isPending(Id id) const;

    // True when nothing is pending: no frame callback and no delayed call.
    bool isIdle() const;
    // True while frames run (some per-frame callback is pending) or are about to: a
    // delayed call, such as the start of a tween, falls due within a few frames.
    bool framesDueSoon() const;
    // Number of ticks run so far (frames and wake-ups for delayed calls).
    quint64 ticksRun() const { return ticks; }

    // Tests: a manual clock replaces the system clock; the ticker then runs only in advance().
    void useManualClock(ManualClock *manual);
    void useSystemClock();
    // Manual clock only: moves time forward by ms, running every tick that falls due.
    void advance(qint64 ms);
    // Drops every pending call and callback (tests, between cases); emits cleared().
    void reset();

signals:
    // reset() dropped everything: whoever keeps work on the ticker drops its own.
    void cleared();
    // After each tick's work: the view may repaint.
    void frame();
    // framesDueSoon() became false after it was true: nothing is due for a while.
    void settled();

private:
    Ticker();
    struct Entry
    {
        std::function<void()> fn;
        QPointer<QObject> guard;
        bool guarded = false;
        qint64 due = 0;    // delayed calls only
        bool fast = false; // frame callbacks only: holds the moving rate
    };

    Id addPerFrame(std::function<void()> fn, QObject *guard, bool fast);
    void syncFrameRate();
    qint64 nextFrameDue() const;
    void schedule();
    void tick();
    qint64 nextDue() const; // -1 when idle
    bool alive(const Entry &e) const { return !e.guarded || e.guard; }

    SystemClock systemClock;
    Clock *clock = &systemClock;
    ManualClock *manualClock = nullptr;
    QTimer timer;
    int fps = 12;
    bool motion = false;
    int motionRate = movingFrameRate;
    int restRate = restFrameRate;
    Id nextId = 1;
    qint64 lastFrame = 0;
    // Frames fall due at frameOrigin + ceil(n * 1000 / originRate): whole milliseconds
    // that still average to the exact rate.
    qint64 frameOrigin = 0;
    qint64 frameIndex = 0;
    int originRate = 12;
    quint64 ticks = 0;
    // Whether framesDueSoon() was true when last asked or scheduled: whoever saw it true is
    // told when it no longer is.
    mutable bool wasDueSoon = false;
    std::map<Id, Entry> delayed;
    std::map<Id, Entry> perFrame;
};
