#pragma once

#include "platform/Event.h"

#include <QList>
#include <QString>

#include <functional>

// Listeners by event type. Delivery is synchronous, in order of registration; a
// listener that dispatches another event sees it delivered before its own dispatch
// returns. Listeners added or removed during a dispatch take effect from the next one.
class EventDispatcher
{
public:
    using Listener = std::function<void(const Event &)>;
    using Id = int;

    virtual ~EventDispatcher() = default;

    Id addEventListener(const QString &type, Listener listener);
    // Typed convenience: the listener receives the event as E.
    template <class E, class F>
    Id listen(const QString &type, F fn)
    {
        return addEventListener(type, [fn](const Event &e) { fn(static_cast<const E &>(e)); });
    }
    void removeEventListener(Id id);
    bool hasEventListener(const QString &type) const;
    void dispatchEvent(const Event &event);

private:
    struct Entry
    {
        Id id;
        QString type;
        std::shared_ptr<Listener> listener;
    };
    QList<Entry> entries;
    Id nextId = 1;
};
