#include "platform/LocalStore.h"

#include "platform/core/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString &folderRef()
{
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
    return wrapped.mid(1, wrapped.size() - 2);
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

void LocalStore::load()
{
    records.clear();
    QFile file(filePath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        Trace::write(QStringLiteral("Local store %1 cannot be opened: %2").arg(storeName, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        moveAside(error.error != QJsonParseError::NoError ? error.errorString()
                                                           : QStringLiteral("not a record"));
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
        return doc.array().at(0);
    }
    return std::nullopt;
}

void LocalStore::setRecord(const QString &recordName, const OrderedRecord &record)
{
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
            entry.second = text;
            return;
        }
    }
    records.append({recordName, text});
}

bool LocalStore::flush()
{
    QDir().mkpath(dataFolder());
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        Trace::write(QStringLiteral("Local store %1 cannot be written: %2").arg(storeName, file.errorString()));
        return false;
    }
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
    file.write(text);
    if (!file.commit()) {
        Trace::write(QStringLiteral("Local store %1 was not saved: %2").arg(storeName, file.errorString()));
        return false;
    }
    return true;
}

void LocalStore::clear()
{
    records.clear();
    QFile::remove(filePath());
}

qint64 LocalStore::recordSize(const QString &recordName) const
{
    for (const auto &[name, text] : records)
        if (name == recordName)
            return text.size();
    return 0;
}

QString LocalStore::moveAside(const QString &reason)
{
    records.clear();
    const QString from = filePath();
    if (!QFile::exists(from))
        return {};
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString to = from + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFile::exists(to); ++n)
        to = from + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    if (!QFile::rename(from, to)) {
        Trace::write(QStringLiteral("Local store %1 is unreadable (%2) and could not be moved aside").arg(storeName, reason));
        return {};
    }
    movedAsidePath = to;
    Trace::write(QStringLiteral("Local store %1 is unreadable (%2); moved aside to %3").arg(storeName, reason, to));
    return to;
}
