#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// The app's one millisecond clock. Tests swap in a ManualClock and advance it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 now() const = 0; // milliseconds since an arbitrary start
};

class SystemClock final : public Clock
{
public:
    SystemClock() { timer.start(); }
    qint64 now() const override { return timer.elapsed(); }

private:
    QElapsedTimer timer;
};

class ManualClock final : public Clock
{
public:
    qint64 now() const override { return time; }
    void set(qint64 ms) { time = ms; }

private:
    qint64 time = 0;
};
