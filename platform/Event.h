#pragma once

#include <QString>

#include <memory>

// The platform's event: a type text; no event in this app bubbles or can be cancelled.
class Event
{
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false)
        : eventType(std::move(type)), eventBubbles(bubbles), eventCancelable(cancelable)
    {
    }
    virtual ~Event() = default;

    const QString &type() const { return eventType; }
    bool bubbles() const { return eventBubbles; }
    bool cancelable() const { return eventCancelable; }
    // 2 while the event is at its target (the only phase, since nothing bubbles).
    int eventPhase() const { return 2; }

    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
    virtual QString toString() const
    {
        return QStringLiteral("[Event type=\"%1\" bubbles=%2 cancelable=%3 eventPhase=%4]")
            .arg(eventType, eventBubbles ? "true" : "false", eventCancelable ? "true" : "false")
            .arg(eventPhase());
    }

private:
    QString eventType;
    bool eventBubbles;
    bool eventCancelable;
};
