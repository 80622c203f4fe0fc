/*
 * Builds and reads the target/value payload record, so a listener gets back through value() and
 * target() what valueSet() packed.
 */
#include "classes/shell/CustomEvent.h"

#include <QDebug>

CustomEvent::CustomEvent(const QString &type, const QVariant &payload, bool bubbles, bool cancelable)
    : Event(type, bubbles, cancelable), arg(payload)
{
}

QVariantMap CustomEvent::payload(const QString &target, const QVariant &value)
{
    return QVariantMap{{QStringLiteral("target"), target}, {QStringLiteral("value"), value}};
}

QString CustomEvent::valueSetType(const QString &widgetName)
{
    // A widget named "wheel" gives "wheel_valueSet".
    return widgetName + QStringLiteral("_valueSet");
}

CustomEvent CustomEvent::valueSet(const QString &widgetName, const QVariant &value)
{
    return CustomEvent(valueSetType(widgetName), payload(widgetName, value));
}

QVariant CustomEvent::value() const
{
    // A payload that doesn't convert to a map, such as the number 5, gives an empty one, so the
    // lookup simply misses.
    return arg.toMap().value(QStringLiteral("value"));
}

QString CustomEvent::target() const
{
    return arg.toMap().value(QStringLiteral("target")).toString();
}

std::unique_ptr<Event> CustomEvent::clone() const
{
    return std::make_unique<CustomEvent>(*this);
}

QString CustomEvent::toString() const
{
    QString argText;
    // The temporary QDebug ends with this statement, which flushes its text into argText before it
    // is used below.
    QDebug(&argText).nospace() << arg;
    return QStringLiteral("[CustomEvent type=\"%1\" arg=%2 bubbles=%3 cancelable=%4 eventPhase=%5]")
        .arg(type(), argText, bubbles() ? "true" : "false", cancelable() ? "true" : "false")
        .arg(eventPhase());
}
