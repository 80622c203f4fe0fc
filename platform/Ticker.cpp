/*
 * Serves timed calls and evenly spaced frames from one single-shot timer. Adding, cancelling or
 * clearing work ends in schedule(), which arms the timer for the earliest due moment; tick() then
 * runs the delayed calls that are due, at most one frame after them, and schedules again. Under a
 * manual clock the timer stays stopped and advance() calls the same tick(), so both modes share
 * one path.
 */
#include "platform/Ticker.h"

#include "platform/AppOwned.h"

#include <algorithm>
#include <cmath>

Ticker &Ticker::instance()
{
    return appOwned<Ticker>([] { return new Ticker; });
}

Ticker::Ticker()
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &Ticker::tick);
}

void Ticker::setFrameRate(int rate)
{
    fps = std::max(1, rate);
    schedule();
}

void Ticker::setMoving(bool moving)
{
    motion = moving;
    setFrameRate(moving ? motionRate : restRate);
}

void Ticker::setMotionRates(int moving, int atRest)
{
    motionRate = std::max(1, moving);
    restRate = std::max(1, atRest);
}

Ticker::Id Ticker::callLater(double seconds, std::function<void()> fn, QObject *guard)
{
    Entry e;
    e.fn = std::move(fn);
    e.guard = guard;
    e.guarded = guard != nullptr;
    // Rounded to whole milliseconds: 0.0166 seconds is 16.6 ms and falls due 17 ms from now. A
    // negative delay counts as zero.
    e.due = now() + std::max<qint64>(0, qint64(std::llround(seconds * 1000.0)));
    const Id id = nextId++;
    delayed.emplace(id, std::move(e));
    schedule();
    return id;
}

Ticker::Id Ticker::addFrameCallback(std::function<void()> fn, QObject *guard)
{
    return addPerFrame(std::move(fn), guard, false);
}

Ticker::Id Ticker::addAnimationCallback(std::function<void()> fn, QObject *guard)
{
    return addPerFrame(std::move(fn), guard, true);
}

Ticker::Id Ticker::addPerFrame(std::function<void()> fn, QObject *guard, bool fast)
{
    Entry e;
    e.fn = std::move(fn);
    e.guard = guard;
    e.guarded = guard != nullptr;
    e.fast = fast;
    const bool wasEmpty = perFrame.empty();
    const Id id = nextId++;
    perFrame.emplace(id, std::move(e));
    // Only the first callback restarts the count. A later one joins the frames already running, so
    // its first frame may come sooner.
    if (wasEmpty) {
        // Frames count from now: the first one falls a whole frame later.
        lastFrame = now();
        frameOrigin = lastFrame;
        frameIndex = 0;
        originRate = effectiveFrameRate();
    }
    schedule();
    return id;
}

// Both maps draw ids from one counter that starts at 1, so an id sits in at most one of them, and
// 0 or an id that has already run erases nothing.
void Ticker::cancel(Id id)
{
    delayed.erase(id);
    perFrame.erase(id);
    schedule();
}

bool Ticker::isPending(Id id) const
{
    return delayed.count(id) || perFrame.count(id);
}

bool Ticker::isIdle() const
{
    return delayed.empty() && perFrame.empty();
}

bool Ticker::framesDueSoon() const
{
    // Three frames at the moving rate: 3 * 1000 / 60 looks 50 ms ahead.
    const qint64 soon = now() + 3 * 1000 / movingFrameRate;
    bool due = !perFrame.empty();
    for (auto it = delayed.begin(); !due && it != delayed.end(); ++it)
        due = it->second.due <= soon;
    wasDueSoon = wasDueSoon || due;
    return due;
}

int Ticker::effectiveFrameRate() const
{
    for (const auto &[id, e] : perFrame)
        if (e.fast && alive(e))
            return movingFrameRate;
    return fps;
}

void Ticker::syncFrameRate()
{
    // A change of rate counts the new rate's frames from the last frame run.
    const int rate = effectiveFrameRate();
    if (rate == originRate)
        return;
    frameOrigin = lastFrame;
    frameIndex = 0;
    originRate = rate;
}

// Multiplying before dividing keeps the rounding from adding up: at 60 a second from origin 0,
// frames fall due at 17, 34 and 50 ms.
qint64 Ticker::nextFrameDue() const
{
    return frameOrigin + ((frameIndex + 1) * 1000 + originRate - 1) / originRate;
}

qint64 Ticker::nextDue() const
{
    qint64 next = -1;
    if (!perFrame.empty())
        next = nextFrameDue();
    for (const auto &[id, e] : delayed)
        if (next < 0 || e.due < next)
            next = e.due;
    return next;
}

void Ticker::schedule()
{
    syncFrameRate();
    // Calls only ever leave the soon window by running or being cancelled, both of
    // which come through here.
    if (wasDueSoon && !framesDueSoon()) {
        // Cleared before the signal, so a listener that schedules new work does not set it off
        // again.
        wasDueSoon = false;
        emit settled();
    }
    if (manualClock)
        return;
    const qint64 next = nextDue();
    if (next < 0) {
        timer.stop();
        return;
    }
    // Overdue work gives 0. The upper limit keeps the value within an int; a wake-up that comes
    // too early finds nothing due and arms the timer again.
    timer.start(int(std::clamp<qint64>(next - now(), 0, 1 << 30)));
}

void Ticker::tick()
{
    ++ticks;
    const qint64 t = now();
    // Delayed calls due now, in the order they fall due (ties: order of request).
    std::vector<std::pair<qint64, Id>> due;
    for (const auto &[id, e] : delayed)
        if (e.due <= t)
            due.emplace_back(e.due, id);
    std::sort(due.begin(), due.end());
    for (const auto &[when, id] : due) {
        auto it = delayed.find(id);
        if (it == delayed.end())
            continue; // cancelled by an earlier call of this tick
        // Taken out of the map before it runs, so the call may cancel itself or add others. What
        // it adds waits for a later tick, even with no delay.
        Entry e = std::move(it->second);
        delayed.erase(it);
        if (alive(e))
            e.fn();
    }
    syncFrameRate();
    if (!perFrame.empty() && t >= nextFrameDue()) {
        // At 60 a second from origin 0, a tick at 20 ms runs the frame due at 17 and leaves the
        // next at 34. A tick at 40 ms finds 34 already past, so the next falls at 57.
        ++frameIndex;
        if (t - nextFrameDue() >= 0) {
            // Fell behind by a whole frame (a busy system): count afresh from now.
            frameOrigin = t;
            frameIndex = 0;
        }
        lastFrame = t;
        // Callbacks may add or cancel entries, so the loop walks a copy of the ids: a cancelled
        // one is no longer found, and a new one waits for the next frame.
        std::vector<Id> ids;
        ids.reserve(perFrame.size());
        for (const auto &[id, e] : perFrame)
            ids.push_back(id);
        for (Id id : ids) {
            auto it = perFrame.find(id);
            if (it == perFrame.end())
                continue;
            if (!alive(it->second)) {
                perFrame.erase(it);
                continue;
            }
            auto fn = it->second.fn; // the callback may remove itself
            fn();
        }
    }
    emit frame();
    schedule();
}

void Ticker::useManualClock(ManualClock *manual)
{
    timer.stop();
    manualClock = manual;
    clock = manual ? static_cast<Clock *>(manual) : &systemClock;
    lastFrame = now();
    frameOrigin = lastFrame;
    frameIndex = 0;
    schedule();
}

void Ticker::useSystemClock()
{
    useManualClock(nullptr);
}

// Stops at each due moment in turn, so callbacks see their own due time in now(), and work they
// add within the span runs too. With one plain callback added at 0 and 12 frames a second,
// advance(200) ticks at 84 and 167 and ends at 200.
void Ticker::advance(qint64 ms)
{
    Q_ASSERT(manualClock);
    const qint64 target = manualClock->now() + ms;
    for (;;) {
        const qint64 next = nextDue();
        if (next < 0 || next > target)
            break;
        manualClock->set(std::max(next, manualClock->now()));
        tick();
    }
    manualClock->set(target);
}

// The signal goes out last, when the maps are already empty. Ids keep counting up, so an id from
// before never matches later work.
void Ticker::reset()
{
    delayed.clear();
    perFrame.clear();
    schedule();
    emit cleared();
}
