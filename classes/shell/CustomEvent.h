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
    // arg.value, or an invalid QVariant when the payload has none.
    QVariant value() const;
    // arg.target as text.
    QString target() const;

    std::unique_ptr<Event> clone() const override;
    QString toString() const override;
};
