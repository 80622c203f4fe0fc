#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QFile;

// A record whose keys keep the order in which they are written.
using OrderedRecord = QList<QPair<QString, QJsonValue>>;

// One named local store: a JSON file "<name>.json" in the app's data folder holding
// named records of nested values. flush() writes the whole store atomically, so a
// crash mid-write leaves the previous file whole.
//
// A file that exists and is not read whole (not a regular file, too large, unopenable,
// unreadable, not JSON) is moved aside under a new name before anything is written. When
// even that fails, the file is left exactly as it is and writing stays switched off
// until a later flush manages to move it aside.
class LocalStore
{
public:
    // A larger file is moved aside unread. The model bounds what it stores so that the
    // largest record it can write stays below this.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;
    // Temporaries of interrupted saves younger than this may belong to a save in progress.
    static constexpr int staleTemporarySeconds = 60;

    explicit LocalStore(const QString &name);

    // How a save reaches the disk. The app writes through the real one; tests put in
    // one that fails, and the fuzz target one that does not wait for the disk.
    class Disk
    {
    public:
        virtual ~Disk() = default;
        // Writes all of the bytes; false, with the reason, when that could not be done.
        virtual bool write(QFile &file, const QByteArray &bytes, QString &error);
        // Returns once what was written is on the disk itself; false, with the reason,
        // when the disk reports that it could not keep it.
        virtual bool sync(QFile &file, QString &error);
    };
    // The disk every store writes through from now on (not owned); nullptr: the real one.
    static void setDisk(Disk *disk);

    // The folder that holds every store: the app's data folder unless set (tests).
    static void setDataFolder(const QString &folder);
    static QString dataFolder();

    QString filePath() const;

    // The stored value of that name as it is, or nothing when the store holds none.
    std::optional<QJsonValue> record(const QString &recordName) const;
    void setRecord(const QString &recordName, const OrderedRecord &record);
    // Writes the store to disk at once, whole: a new file is written beside the old one
    // and put in its place only once every byte of it is on the disk. False when the
    // write failed (see lastError()); the old file is then left exactly as it was.
    bool flush();
    // Why the last flush failed, in a few words; empty after one that worked.
    QString lastError() const { return flushError; }
    // Deletes every record and the file. A file that could not be read is kept.
    void clear();
    // The size in bytes of a record as last written by flush (0 when none).
    qint64 recordSize(const QString &recordName) const;

    // Moves the file aside (as "<name>.json.unreadable-<time>") and empties the store:
    // used when its content cannot be read, or holds values of the wrong kind. When the
    // move fails, the file stays untouched and writing is switched off.
    // Returns the new path, or an empty text when nothing was moved.
    QString moveAside(const QString &reason);

    // True when the last load found a file it could not read and moved it aside.
    bool wasMovedAside() const { return !movedAsidePath.isEmpty(); }
    QString movedAsideTo() const { return movedAsidePath; }
    // Why the file could not be read, in words for the user ("it is damaged ..."): set
    // when it was moved aside, or when it could not be moved and writing is blocked.
    QString unreadableReason() const { return unreadable; }
    // True while a file that could not be read stands in the store's place.
    bool writingBlocked() const { return blocked; }

private:
    void load();
    static void removeStaleTemporaries(const QString &folder, const QString &storeName);
    QString renameAside(const QString &reason); // moveAside without emptying the store

    QString storeName;
    QList<QPair<QString, QByteArray>> records; // record name and its JSON text
    QString movedAsidePath;
    QString blockReason;
    QString unreadable;
    QString flushError;
    bool blocked = false;
};
