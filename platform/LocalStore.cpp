/*
 * Keeps a set of named JSON values in memory as an ordered list of names and JSON texts, read from
 * one file at construction and written back as a whole by flush(). setRecord() changes only the
 * list, so nothing reaches the disk until flush() runs. A file that load() cannot accept goes
 * through moveAside() to renameAside(), which sets `blocked` when the move fails; flush() and
 * clear() consult that flag before they touch the file. The data folder is shared by all stores.
 */
#include "platform/LocalStore.h"

#include "platform/StartupGate.h"
#include "platform/core/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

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

// Something stands at the path: a file, a folder, a device or a link, even a dangling one.
bool occupied(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}
}

LocalStore::LocalStore(const QString &name)
    : storeName(name)
{
    load();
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
    // A temporary exactly 60 seconds old is still kept; it has to be older than that to be
    // removed.
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-staleTemporarySeconds);
    // The wildcard only narrows the listing. It also matches the "<name>.json.unreadable-..."
    // files, which the pattern of exactly six letters or digits then spares.
    const QFileInfoList entries = QDir(folder).entryInfoList({storeName + QStringLiteral(".json.*")},
                                                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // The link test is needed beside isFile(), which follows links and is true for a link to a
        // regular file.
        if (entry.isSymLink() || !entry.isFile() || !pattern.match(entry.fileName()).hasMatch())
            continue;
        if (entry.lastModified().toUTC() >= staleBefore)
            continue;
        if (QFile::remove(entry.filePath()))
            Trace::write(QStringLiteral("Local store %1: removed %2, left by an interrupted save")
                             .arg(storeName, entry.fileName()));
    }
}

// The deferred clean-up gets its own copies of the folder and the name, so it does not depend on
// this store still existing when it runs.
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
        moveAside(QStringLiteral("not a regular file"));
        return;
    }
    if (info.size() > maxFileSize) {
        moveAside(QStringLiteral("%1 bytes, more than a record can hold").arg(info.size()));
        return;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(QStringLiteral("cannot be opened: %1").arg(file.errorString()));
        return;
    }
    // Asks for one byte over the limit, because the file may have grown since its size was taken:
    // 8388608 bytes are accepted, while 8388609 show that there is more than allowed.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        moveAside(QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return;
    }
    if (bytes.size() > maxFileSize) {
        moveAside(QStringLiteral("more than %1 bytes").arg(maxFileSize));
        return;
    }
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // An empty file is a parse error too; a valid array such as [1] parses, but is refused as not
    // being an object.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        moveAside(error.error != QJsonParseError::NoError ? error.errorString()
                                                           : QStringLiteral("not a record"));
        return;
    }
    // QJsonObject iterates in key order, so loaded records are sorted by name, whatever their
    // order in the file.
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
    // Each failing exit goes through here, so lastError() and the trace give the same reason.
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
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        if (QFileInfo(filePath()).isDir())
            return fail(QStringLiteral("a folder stands in the file's place"));
        return fail(file.errorString());
    }
    QByteArray text = "{";
    bool first = true;
    for (const auto &[name, body] : records) {
        if (!first)
            text += ',';
        first = false;
        text += jsonText(QJsonValue(name));
        text += ':';
        // The body is JSON text already; passing it through jsonText() would turn it into a quoted
        // string.
        text += body;
    }
    text += "}\n";
    if (file.write(text) != text.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // Until this succeeds the previous file is still in place.
    if (!file.commit())
        return fail(file.errorString());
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
    // Names taken within the same millisecond get -2, then -3, so an earlier file set aside is not
    // replaced.
    for (int n = 2; occupied(QFileInfo(to)); ++n)
        to = from + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    // A plain rename: it moves folders, pipes and links as they are, and never copies.
    if (!QDir().rename(from, to)) {
        // Each flush of a blocked store tries again, so this message is written only when the
        // block begins.
        if (!blocked)
            Trace::write(QStringLiteral("Local store %1 is unreadable (%2) and could not be moved aside; "
                                        "it is kept as it is and nothing is written over it")
                             .arg(storeName, reason));
        blocked = true;
        blockReason = reason;
        return {};
    }
    blocked = false;
    blockReason.clear();
    movedAsidePath = to;
    Trace::write(QStringLiteral("Local store %1 is unreadable (%2); moved aside to %3").arg(storeName, reason, to));
    return to;
}
