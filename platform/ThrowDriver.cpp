#include "platform/ThrowDriver.h"

ThrowDriver::ThrowDriver(Setter setter) : setter(std::move(setter))
{
}

ThrowDriver::~ThrowDriver()
{
    stop();
}

void ThrowDriver::start(const ThrowPhysics &throwToRun, std::function<void()> onComplete)
{
    stop();
    flick = throwToRun;
    completion = std::move(onComplete);
    Ticker &ticker = Ticker::instance();
    startedAt = ticker.now();
    frameId = ticker.addFrameCallback([this] { frame(); });
}

void ThrowDriver::stop()
{
    if (frameId != 0)
        Ticker::instance().cancel(frameId);
    frameId = 0;
    completion = nullptr;
}

void ThrowDriver::frame()
{
    const Ticker::Id running = frameId;
    const double t = double(Ticker::instance().now() - startedAt) / 1000.0;
    if (setter)
        setter(flick.position(t));
    // The setter may have stopped this throw or started another.
    if (frameId != running || !flick.isDone(t))
        return;
    auto done = std::move(completion);
    stop();
    // Last: the completion may start the next throw or drop this driver.
    if (done)
        done();
}
