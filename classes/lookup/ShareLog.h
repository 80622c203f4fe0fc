#pragma once

#include <QString>
#include <QStringList>

// The results other players shared during this run, newest first. Peers can
// send without end, so only the newest `limit` entries are kept.
class ShareLog
{
public:
    static constexpr int limit = 1000;

    // Returns the entries that made way for it, oldest last.
    QStringList prepend(const QString &entry);
    // The entries as one text, newest first.
    QString text() const { return entries.join(QString()); }
    int size() const { return int(entries.size()); }

private:
    QStringList entries;
};
