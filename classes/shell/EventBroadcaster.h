#pragma once

#include "platform/EventDispatcher.h"

#include <QString>
#include <QVariant>

// The app-wide event bus. The shell registers every listener once at start-up.
class EventBroadcaster : public EventDispatcher
{
public:
    // A second construction is not refused: it only writes a diagnostic to the trace,
    // and getInstance() keeps returning the first bus.
    EventBroadcaster();
    static EventBroadcaster &getInstance();

    // The one way to raise a bus event: a CustomEvent of `type` with the payload record
    // {target, value}. Use it rather than building the event by hand.
    static void raise(const QString &type, const QString &target, const QVariant &value);
    // The same with the event type as the target, as most raisers send it.
    static void raise(const QString &type, const QVariant &value) { raise(type, type, value); }
};
