#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// A record whose keys keep the order in which they are written.
using OrderedRecord = QList<QPair<QString, QJsonValue>>;

// One named local store: a JSON file "<name>.json" in the app's data folder holding
// named records of nested values. flush() writes the whole store atomically, so a
// crash mid-write leaves the previous file whole. A file that cannot be read is
// moved aside under a new name (and traced), never overwritten unseen.
class LocalStore
{
public:
    explicit LocalStore(const QString &name);

    // The folder that holds every store: the app's data folder unless set (tests).
    static void setDataFolder(const QString &folder);
    static QString dataFolder();

    QString filePath() const;

    // The stored value of that name as it is, or nothing when the store holds none.
    std::optional<QJsonValue> record(const QString &recordName) const;
    void setRecord(const QString &recordName, const OrderedRecord &record);
    // Writes the store to disk at once; false when the write failed.
    bool flush();
    // Deletes every record and the file.
    void clear();
    // The size in bytes of a record as last written by flush (0 when none).
    qint64 recordSize(const QString &recordName) const;

    // Moves the file aside (as "<name>.json.unreadable-<time>") and empties the store:
    // used when its content cannot be read, or holds values of the wrong kind.
    // Returns the new path, or an empty text when there was no file.
    QString moveAside(const QString &reason);

    // True when the last load found a file it could not parse and moved it aside.
    bool wasMovedAside() const { return !movedAsidePath.isEmpty(); }
    QString movedAsideTo() const { return movedAsidePath; }

private:
    void load();

    QString storeName;
    QList<QPair<QString, QByteArray>> records; // record name and its JSON text
    QString movedAsidePath;
};
