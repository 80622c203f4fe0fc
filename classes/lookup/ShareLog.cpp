/*
 * Inserts at the front, trims from the back.
 */
#include "classes/lookup/ShareLog.h"

QStringList ShareLog::prepend(const QString &entry)
{
    entries.prepend(entry);
    QStringList dropped;
    // Runs at most once per call.
    while (entries.size() > limit)
        dropped << entries.takeLast();
    return dropped;
}
