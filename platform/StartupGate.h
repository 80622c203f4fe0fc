#pragma once

#include <QObject>

#include <functional>

// Work that the first frame does not need waits behind this gate until the window has
// shown its first frame: the tabs not on view, the sound device, the first network
// requests. While the gate is open (tests, tools, and the app after its first frame)
// such work runs at once, so nothing changes for code that never holds it.
namespace StartupGate {
// The app holds the gate before it starts up and opens it after its first frame.
void hold();
// Runs the waiting work, in the order it was given, and leaves the gate open.
void open();
bool isHeld();
// Runs fn now when the gate is open, else when it opens. A guard destroyed in the
// meantime drops the work.
void afterFirstFrame(std::function<void()> fn, QObject *guard = nullptr);
}
