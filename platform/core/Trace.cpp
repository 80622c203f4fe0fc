/*
 * Hands each trace line to an optional sink and then to the logging category; Capture is such a
 * sink for as long as it lives.
 */
#include "platform/core/Trace.h"

Q_LOGGING_CATEGORY(lcTrace, "tallowen.trace", QtWarningMsg)

namespace {
std::function<void(const QString &)> &sinkRef()
{
    static std::function<void(const QString &)> sink;
    return sink;
}
}

namespace Trace {

void write(const QString &line)
{
    // The sink gets the line even when the category is disabled.
    if (sinkRef())
        sinkRef()(line);
    qCDebug(lcTrace).noquote() << line;
}

void setSink(std::function<void(const QString &)> sink)
{
    sinkRef() = std::move(sink);
}

Capture::Capture()
{
    setSink([this](const QString &line) { captured.append(line); });
}

Capture::~Capture()
{
    setSink({});
}

bool Capture::contains(const QString &part) const
{
    for (const QString &l : captured)
        if (l.contains(part))
            return true;
    return false;
}

}
