#include "classes/shell/EventBroadcaster.h"

#include "platform/core/Trace.h"

namespace {
EventBroadcaster *first = nullptr;
}

EventBroadcaster::EventBroadcaster()
{
    if (first)
        Trace::write(QStringLiteral("Error: an instance of EventBroadcaster() already exists."));
    else
        first = this;
}

EventBroadcaster &EventBroadcaster::getInstance()
{
    static EventBroadcaster bus;
    return *first;
}
