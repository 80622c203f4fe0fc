#pragma once

#include "platform/EventDispatcher.h"

// The app-wide event bus. The shell registers every listener once at start-up.
class EventBroadcaster : public EventDispatcher
{
public:
    // A second construction is not refused: it only writes a diagnostic to the trace,
    // and getInstance() keeps returning the first bus.
    EventBroadcaster();
    static EventBroadcaster &getInstance();
};
