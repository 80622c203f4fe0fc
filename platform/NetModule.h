#pragma once

#include "platform/NetDevice.h"

#include <QStringList>

// The network module, loaded with the first request or connection and kept for the run.
namespace NetModule {
// Its devices; null when it cannot be loaded (traced, and tried once per run).
const NetDevices *devices();
// Where it is looked for, in order.
QStringList paths();
// Looks for it in `paths` from the next request on, as if not tried yet; empty: where the
// app keeps it (tests). Devices already made keep working.
void lookIn(const QStringList &paths);
// Why the last load failed, for the user-facing error of the request that needed it.
inline const char *missingMessage = "The network module could not be loaded";
}
