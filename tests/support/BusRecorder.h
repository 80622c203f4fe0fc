#pragma once

#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

// Records the events of the given types raised on a bus, in the order raised across the
// types, for as long as it lives. Its listeners go with it, so that no later test case
// hears them: the bus must outlive it (the app's bus always does).
class BusRecorder
{
public:
    struct Heard
    {
        QString type;
        QVariant value; // what the event carries
        QVariant arg;   // the whole payload
    };

    explicit BusRecorder(const QStringList &types = {}, EventDispatcher &bus = EventBroadcaster::getInstance())
        : bus(bus)
    {
        for (const QString &type : types)
            record(type);
    }
    BusRecorder(const BusRecorder &) = delete;
    BusRecorder &operator=(const BusRecorder &) = delete;
    ~BusRecorder()
    {
        for (EventDispatcher::Id id : std::as_const(ids))
            bus.removeEventListener(id);
    }

    void record(const QString &type)
    {
        ids << bus.listen<CustomEvent>(type, [this](const CustomEvent &e) {
            heard.append({e.type(), e.value(), e.arg});
            if (also)
                also(e);
        });
    }

    // Called as each recorded event is heard, for what a test must see at that moment.
    std::function<void(const CustomEvent &)> also;
    QList<Heard> heard;

    QStringList types() const
    {
        QStringList out;
        for (const Heard &h : heard)
            out << h.type;
        return out;
    }
    QList<QVariant> values(const QString &type) const
    {
        QList<QVariant> out;
        for (const Heard &h : heard)
            if (h.type == type)
                out << h.value;
        return out;
    }
    QStringList texts(const QString &type) const
    {
        QStringList out;
        for (const QVariant &v : values(type))
            out << v.toString();
        return out;
    }
    int count(const QString &type) const { return int(values(type).size()); }
    void clear() { heard.clear(); }

private:
    EventDispatcher &bus;
    QList<EventDispatcher::Id> ids;
};
