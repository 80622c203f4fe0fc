#pragma once

#include "platform/Event.h"

#include <QVariant>
#include <QVariantMap>

// The app's one event type: a type text and one free payload. By convention the
// payload is a record with "target" and "value".
class CustomEvent : public Event
{
public:
    explicit CustomEvent(const QString &type, const QVariant &arg = QVariant(), bool bubbles = false,
                         bool cancelable = false);

    QVariant arg;

    // The conventional payload record.
    static QVariantMap payload(const QString &target, const QVariant &value);

    // A value widget (a list, a wheel, a button row) tells that its value was set with an
    // event named after the widget. The widget raises it through valueSet and every
    // listener asks for it through valueSetType, so the two cannot drift apart.
    static QString valueSetType(const QString &widgetName);
    // The event of that name, with the payload {target: the widget's name, value}.
    static CustomEvent valueSet(const QString &widgetName, const QVariant &value);
    // arg.value, or an invalid QVariant when the payload has none.
    QVariant value() const;
    // arg.target as text.
    QString target() const;

    std::unique_ptr<Event> clone() const override;
    QString toString() const override;
};
