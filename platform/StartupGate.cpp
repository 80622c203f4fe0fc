#include "platform/StartupGate.h"

#include <QPointer>

#include <vector>

namespace {
struct Waiting
{
    std::function<void()> fn;
    QPointer<QObject> guard;
    bool guarded = false;
};

// Plain data only: no Qt object is kept here, so the statics may outlive the app.
bool held = false;
std::vector<Waiting> &waiting()
{
    static std::vector<Waiting> list;
    return list;
}
}

void StartupGate::hold()
{
    held = true;
}

bool StartupGate::isHeld()
{
    return held;
}

void StartupGate::open()
{
    held = false;
    // Work run here may queue more; it then runs at once, since the gate is open.
    std::vector<Waiting> list;
    list.swap(waiting());
    for (Waiting &w : list)
        if (!w.guarded || w.guard)
            w.fn();
}

void StartupGate::afterFirstFrame(std::function<void()> fn, QObject *guard)
{
    if (!held) {
        fn();
        return;
    }
    waiting().push_back({std::move(fn), guard, guard != nullptr});
}
