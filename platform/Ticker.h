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
// fires at the display's frame rate; with only delayed calls pending it wakes once
// when the next one is due; with nothing pending it does no work at all.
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

    // Runs fn once, `seconds` from now (0 or less: at the next tick). A destroyed
    // guard object cancels the call.
    Id callLater(double seconds, std::function<void()> fn, QObject *guard = nullptr);
    // Runs fn on every frame until removed.
    Id addFrameCallback(std::function<void()> fn, QObject *guard = nullptr);
    void cancel(Id id);
    bool isPending(Id id) const;

    // True when nothing is pending: no frame callback and no delayed call.
    bool isIdle() const;
    // Number of ticks run so far (frames and wake-ups for delayed calls).
    quint64 ticksRun() const { return ticks; }

    // Tests: a manual clock replaces the system clock; the ticker then runs only in advance().
    void useManualClock(ManualClock *manual);
    void useSystemClock();
    // Manual clock only: moves time forward by ms, running every tick that falls due.
    void advance(qint64 ms);
    // Drops every pending call and callback (tests, between cases).
    void reset();

signals:
    // After each tick's work: the view may repaint.
    void frame();

private:
    Ticker();
    struct Entry
    {
        std::function<void()> fn;
        QPointer<QObject> guard;
        bool guarded = false;
        qint64 due = 0; // delayed calls only
    };

    void schedule();
    void tick();
    qint64 nextDue() const; // -1 when idle
    bool alive(const Entry &e) const { return !e.guarded || e.guard; }

    SystemClock systemClock;
    Clock *clock = &systemClock;
    ManualClock *manualClock = nullptr;
    QTimer timer;
    int fps = 12;
    Id nextId = 1;
    qint64 lastFrame = 0;
    quint64 ticks = 0;
    std::map<Id, Entry> delayed;
    std::map<Id, Entry> perFrame;
};
