/*
 * Puts new entries in front and drops the oldest past the limit.
 */
#include "classes/lookup/ShareLog.h"

void ShareLog::prepend(const QString &entry)
{
    entries.prepend(entry);
    while (entries.size() > limit)
        entries.removeLast();
}
