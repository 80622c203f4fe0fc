#pragma once

#include "platform/ThrowPhysics.h"
#include "platform/Ticker.h"

#include <functional>

// Runs a throw on the frame ticker: every frame hands the throw's position to a
// setter (a strip's x or y, or any other property), and once the throw is at
// rest it leaves the ticker and calls the completion. A driver belongs to the
// object it moves: its destruction stops the throw.
class ThrowDriver
{
public:
    using Setter = std::function<void(double)>;

    explicit ThrowDriver(Setter setter = {});
    ~ThrowDriver();
    ThrowDriver(const ThrowDriver &) = delete;
    ThrowDriver &operator=(const ThrowDriver &) = delete;

    void setSetter(Setter fn) { setter = std::move(fn); }

    // Replaces any running throw (without its completion). The first frame moves
    // it.
    void start(const ThrowPhysics &flick, std::function<void()> onComplete = {});
    // Leaves the position where the last frame put it; the completion does not
    // run.
    void stop();
    bool isThrowing() const { return frameId != 0; }
    const ThrowPhysics &current() const { return flick; }

private:
    void frame();

    Setter setter;
    std::function<void()> completion;
    ThrowPhysics flick;
    qint64 startedAt = 0;
    Ticker::Id frameId = 0;
};
