#include "platform/EventDispatcher.h"

EventDispatcher::Id EventDispatcher::addEventListener(const QString &type, Listener listener)
{
    const Id id = nextId++;
    entries.append({id, type, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void EventDispatcher::removeEventListener(Id id)
{
    entries.removeIf([id](const Entry &e) { return e.id == id; });
}

bool EventDispatcher::hasEventListener(const QString &type) const
{
    for (const Entry &e : entries)
        if (e.type == type)
            return true;
    return false;
}

void EventDispatcher::dispatchEvent(const Event &event)
{
    // A snapshot: listeners may register or remove others, or destroy this object's
    // owner's state, while the event is delivered.
    QList<std::shared_ptr<Listener>> targets;
    for (const Entry &e : entries)
        if (e.type == event.type())
            targets.append(e.listener);
    for (const auto &listener : targets)
        (*listener)(event);
}
