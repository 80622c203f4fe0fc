#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>

// The debug trace: diagnostics only, never shown to the user. Silent unless the
// logging category "tallowen.trace" is enabled (QT_LOGGING_RULES=tallowen.trace=true).
Q_DECLARE_LOGGING_CATEGORY(lcTrace)

namespace Trace {
void write(const QString &line);
// Tests capture the trace: every written line is passed to the sink while one is set.
void setSink(std::function<void(const QString &)> sink);

// Collects trace lines for the lifetime of the object.
class Capture
{
public:
    Capture();
    ~Capture();
    const QStringList &lines() const { return captured; }
    bool contains(const QString &part) const;
    void clear() { captured.clear(); }

private:
    QStringList captured;
};
}
