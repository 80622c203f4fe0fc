/*
 * Keeps one bus, built by the first getInstance() call unless one was constructed before, and
 * dispatches each raised event on it as a CustomEvent with the payload record.
 */
#include "classes/shell/EventBroadcaster.h"

#include "classes/shell/CustomEvent.h"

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

void EventBroadcaster::raise(const QString &type, const QString &target, const QVariant &value)
{
    getInstance().dispatchEvent(CustomEvent(type, CustomEvent::payload(target, value)));
}
