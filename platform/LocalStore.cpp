#include "platform/LocalStore.h"

#include "platform/StartupGate.h"
#include "platform/core/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {
QString &folderRef()
{
    // Made on first use, so a store built during static initialisation finds it ready. Paths are
    // worked out anew at each call, so a changed folder also redirects the next flush of stores
    // that already exist.
    static QString folder;
    return folder;
}

QByteArray jsonText(const QJsonValue &v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    // A scalar: write it as the only element of an array and drop the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // Compact output has no trailing newline, so exactly one byte goes at each end: 1.5 is written
    // as [1.5], five bytes, and mid(1, 3) gives 1.5.
    return wrapped.mid(1, wrapped.size() - 2);
}

LocalStore::Disk realDisk;
LocalStore::Disk *diskInUse = &realDisk;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A size as the user reads it: "9.4 MB".
QString sizeText(qint64 bytes)
{
    if (bytes >= 1000 * 1000)
        return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1);
    return QStringLiteral("%1 KB").arg((bytes + 999) / 1000);
}

// Where a save must land: a link is followed to the file it names, as reading does.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Something stands at the path: a file, a folder, a device or a link, even a dangling one.
bool occupied(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}
}

LocalStore::LocalStore(const QString &name) : storeName(name)
{
    load();
}

bool LocalStore::Disk::write(QFile &file, const QByteArray &bytes, QString &error)
{
    // The file is unbuffered, so a short write is a real one; writing the rest again
    // either goes on or fails with the reason the system gives.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            error = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

bool LocalStore::Disk::sync(QFile &file, QString &error)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_ANDROID)
    const int result = ::fdatasync(file.handle());
#else
    const int result = ::fsync(file.handle());
#endif
    if (result == 0)
        return true;
    error = systemError(errno);
    return false;
}

void LocalStore::setDisk(Disk *disk)
{
    diskInUse = disk ? disk : &realDisk;
}

void LocalStore::setDataFolder(const QString &folder)
{
    folderRef() = folder;
}

QString LocalStore::dataFolder()
{
    if (!folderRef().isEmpty())
        return folderRef();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString LocalStore::filePath() const
{
    return QDir(dataFolder()).filePath(storeName + QStringLiteral(".json"));
}

void LocalStore::removeStaleTemporaries(const QString &folder, const QString &storeName)
{
    // A save writes "<name>.json.XXXXXX" beside the file and renames it over the file;
    // one cut short leaves its temporary behind.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(storeName + QStringLiteral(".json.")) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-staleTemporarySeconds);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({storeName + QStringLiteral(".json.*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !pattern.match(entry.fileName()).hasMatch())
            continue;
        if (entry.lastModified().toUTC() >= staleBefore)
            continue;
        if (QFile::remove(entry.filePath()))
            Trace::write(QStringLiteral("Local store %1: removed %2, left by an interrupted save")
                             .arg(storeName, entry.fileName()));
    }
}

void LocalStore::load()
{
    records.clear();
    // Clearing up after an interrupted save is no part of the first frame; the store's
    // own saves run on this thread too, so none is under way when it runs.
    StartupGate::afterFirstFrame([folder = dataFolder(), name = storeName] { removeStaleTemporaries(folder, name); });
    const QFileInfo info(filePath());
    if (!occupied(info))
        return;
    // Opening a pipe or a device could wait for ever, and a folder holds no record.
    if (!info.isFile()) {
        moveAside(QStringLiteral("it is not a regular file"));
        return;
    }
    if (info.size() > maxFileSize) {
        moveAside(QStringLiteral("it is %1, larger than a record can be").arg(sizeText(info.size())));
        return;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(QStringLiteral("it cannot be opened (%1)").arg(file.errorString()));
        return;
    }
    // Read what the file holds rather than room for the largest: a file that grows
    // meanwhile is read on in small steps up to just past the cap.
    QByteArray bytes;
    for (qint64 want = info.size() + 1; bytes.size() <= maxFileSize; want = 64 * 1024) {
        const QByteArray part = file.read(std::min(want, maxFileSize + 1 - bytes.size()));
        if (part.isEmpty())
            break; // the end, or an error told below
        bytes += part;
    }
    if (file.error() != QFileDevice::NoError) {
        moveAside(QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
        return;
    }
    if (bytes.size() > maxFileSize) {
        moveAside(QStringLiteral("it is larger than a record can be (more than %1)").arg(sizeText(maxFileSize)));
        return;
    }
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error.error != QJsonParseError::NoError)
            Trace::write(
                QStringLiteral("Local store %1: %2 at byte %3").arg(storeName, error.errorString()).arg(error.offset));
        moveAside(error.error != QJsonParseError::NoError ? QStringLiteral("it is damaged")
                                                          : QStringLiteral("it holds no record"));
        return;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it)
        records.append({it.key(), jsonText(it.value())});
}

std::optional<QJsonValue> LocalStore::record(const QString &recordName) const
{
    for (const auto &[name, text] : records) {
        if (name != recordName)
            continue;
        // Stored texts are JSON values; wrap them to parse scalars too.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "]");
        // A stored null comes back as a JSON null value, distinct from the nullopt that means no
        // such record.
        return doc.array().at(0);
    }
    return std::nullopt;
}

void LocalStore::setRecord(const QString &recordName, const OrderedRecord &record)
{
    // Built by hand because a QJsonObject would sort the keys: b=1, a="x" becomes {"b":1,"a":"x"}.
    // Keys pass through jsonText() for their quotes and escapes.
    QByteArray text = "{";
    bool first = true;
    for (const auto &[key, value] : record) {
        if (!first)
            text += ',';
        first = false;
        text += jsonText(QJsonValue(key));
        text += ':';
        text += jsonText(value);
    }
    text += '}';
    for (auto &entry : records) {
        if (entry.first == recordName) {
            // Replacing the text in place keeps the record's position in the file.
            entry.second = text;
            return;
        }
    }
    records.append({recordName, text});
}

bool LocalStore::flush()
{
    auto fail = [this](const QString &reason) {
        flushError = reason;
        Trace::write(QStringLiteral("Local store %1 was not saved: %2").arg(storeName, reason));
        return false;
    };
    // The unreadable file may have become movable since; until it is, it is not written over.
    if (blocked && renameAside(blockReason).isEmpty())
        return fail(QStringLiteral("the stored file could not be read, and it is kept as it is"));
    if (!QDir().mkpath(dataFolder()))
        return fail(QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(dataFolder())));
    const QString target = finalTarget(filePath());
    if (QFileInfo(target).isDir())
        return fail(QStringLiteral("a folder stands in the file's place"));
    QByteArray text = "{";
    bool first = true;
    for (const auto &[name, body] : records) {
        if (!first)
            text += ',';
        first = false;
        text += jsonText(QJsonValue(name));
        text += ':';
        text += body;
    }
    text += "}\n";

    // The new file goes beside the old one under a name that the clearing of
    // interrupted saves knows, and replaces it only once it is whole on the disk.
    QFile file;
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0;; ++attempt) {
        QString name = target + u'.';
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (attempt == 20 || !QFileInfo::exists(name))
            return fail(file.errorString());
    }
    auto abandon = [&](const QString &reason) {
        file.close();
        file.remove();
        return fail(reason);
    };
    if (const QFileInfo old(target); old.isFile())
        file.setPermissions(old.permissions());
    QString error;
    if (!diskInUse->write(file, text, error))
        return abandon(error);
    if (!diskInUse->sync(file, error))
        return abandon(error);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return abandon(file.errorString());
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return abandon(systemError(errno));
    flushError.clear();
    return true;
}

void LocalStore::clear()
{
    // A block outlives this call: the next flush still has to move the unread file aside first.
    records.clear();
    if (!blocked)
        QFile::remove(filePath());
}

qint64 LocalStore::recordSize(const QString &recordName) const
{
    // Measures the text held in memory, without the record's name: {"a":1} counts 7.
    for (const auto &[name, text] : records)
        if (name == recordName)
            return text.size();
    return 0;
}

QString LocalStore::moveAside(const QString &reason)
{
    records.clear();
    // flush() calls renameAside() directly instead, so the records it is about to save are not
    // emptied.
    return renameAside(reason);
}

QString LocalStore::renameAside(const QString &reason)
{
    const QString from = filePath();
    if (!occupied(QFileInfo(from))) {
        blocked = false;
        return {};
    }
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString to = from + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; occupied(QFileInfo(to)); ++n)
        to = from + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    // A plain rename: it moves folders, pipes and links as they are, and never copies.
    if (!QDir().rename(from, to)) {
        if (!blocked)
            Trace::write(QStringLiteral("Local store %1 is unreadable (%2) and could not be moved aside; "
                                        "it is kept as it is and nothing is written over it")
                             .arg(storeName, reason));
        blocked = true;
        blockReason = reason;
        unreadable = reason;
        return {};
    }
    blocked = false;
    blockReason.clear();
    movedAsidePath = to;
    unreadable = reason;
    Trace::write(QStringLiteral("Local store %1 is unreadable (%2); moved aside to %3").arg(storeName, reason, to));
    return to;
}
