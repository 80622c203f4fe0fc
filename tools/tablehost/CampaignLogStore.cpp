/*
 * Keeps campaign logs as compact JSON files and reads them back. Saving, removing and the name
 * check in loadAll all go through pathOf, which gives a campaign the one path its log may have.
 * loadAll puts each file through a row of checks; one with wrong contents is renamed by setAside,
 * and a file that fails does not stop the others. No lines are held in memory between calls.
 */
#include "CampaignLogStore.h"

#include "platform/core/Trace.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

namespace {
const QString suffix = QStringLiteral(".log");
// Well within a file name's 255 bytes, with the suffix and a set-aside mark after it.
constexpr qsizetype maxEncodedName = 160;

bool setAside(const QString &path, const QString &why)
{
    // The new name no longer ends in ".log", so the next loadAll passes over it. At its longest it
    // is 160 + 4 + 12 + 17 = 193 bytes.
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const bool moved = QFile::rename(path, aside);
    Trace::write(QStringLiteral("table host: the campaign log %1 %2 (%3)")
                     .arg(QFileInfo(path).fileName(),
                          moved ? QStringLiteral("was moved aside") : QStringLiteral("could not be moved aside"), why));
    return moved;
}
}

CampaignLogStore::CampaignLogStore(const QString &folder) : dir(QDir(folder).absolutePath())
{
    // Also true when the folder is already there; ready() hands this result on.
    made = QDir().mkpath(dir);
}

QString CampaignLogStore::pathOf(const QString &campaign) const
{
    // "ä" takes six bytes encoded (%C3%A4), so a name of 26 of them (156) stays as it is and one
    // of 27 (162) is hashed. A hash cannot be turned back into a name, which is why loadAll takes
    // the campaign from inside the file.
    const QByteArray encoded = QUrl::toPercentEncoding(campaign);
    // "=" is always encoded in a name, so a hashed one can never be the name of another.
    const QString name =
        encoded.size() <= maxEncodedName
            ? QString::fromLatin1(encoded)
            : QLatin1Char('=') +
                  QString::fromLatin1(QCryptographicHash::hash(campaign.toUtf8(), QCryptographicHash::Sha256).toHex());
    return dir + QLatin1Char('/') + name + suffix;
}

bool CampaignLogStore::save(const QString &campaign, const QList<MessageRelay::LogLine> &lines, QString *error) const
{
    QJsonArray array;
    for (const MessageRelay::LogLine &line : lines)
        array.append(QJsonObject{{QStringLiteral("sender"), line.sender},
                                 {QStringLiteral("colour"), line.colour},
                                 {QStringLiteral("text"), line.text}});
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("campaign"), campaign}, {QStringLiteral("lines"), array}})
            .toJson(QJsonDocument::Compact);
    // Unbuffered, so that a failed write is seen here and the old file is left as it was.
    QSaveFile file(pathOf(campaign));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void CampaignLogStore::remove(const QString &campaign) const
{
    QFile::remove(pathOf(campaign));
}

QList<CampaignLogStore::Stored> CampaignLogStore::loadAll() const
{
    QList<Stored> out;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Hidden files are listed too, since a campaign name that begins with a dot gives a file name
    // that does.
    const QFileInfoList files =
        QDir(dir).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : files) {
        const QString path = info.absoluteFilePath();
        // Checked before reading, so that an oversized file is not brought into memory.
        if (info.size() > maxFileBytes) {
            setAside(path, QStringLiteral("too large"));
            continue;
        }
        QFile file(path);
        // Left where it is: its contents are not known to be bad, and a later load can try it
        // again.
        if (!file.open(QIODevice::ReadOnly)) {
            Trace::write(QStringLiteral("table host: the campaign log %1 cannot be read").arg(info.fileName()));
            continue;
        }
        QJsonParseError parsed;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parsed);
        // Closed before setAside may rename it, because Windows does not rename a file that is
        // held open like this.
        file.close();
        // After a failed parse this object is empty and both lookups give undefined values, which
        // the test below turns away.
        const QJsonObject root = doc.object();
        const QJsonValue campaign = root.value(QStringLiteral("campaign"));
        const QJsonValue lines = root.value(QStringLiteral("lines"));
        if (parsed.error != QJsonParseError::NoError || !doc.isObject() || !campaign.isString() || !lines.isArray()) {
            setAside(path,
                     parsed.error != QJsonParseError::NoError ? parsed.errorString() : QStringLiteral("not a log"));
            continue;
        }
        // A file put there under another campaign's name would be written over by that one.
        if (pathOf(campaign.toString()) != path) {
            setAside(path, QStringLiteral("named for another campaign"));
            continue;
        }
        Stored stored;
        stored.campaign = campaign.toString();
        // A file time ahead of the clock gives an age of 0, not a negative one.
        stored.ageMs = std::max<qint64>(0, info.lastModified().toUTC().msecsTo(now));
        // One bad line rejects the whole log, so a partial one is not returned. Only the text is
        // required: a missing sender or colour becomes an empty string.
        bool whole = true;
        for (const QJsonValue &value : lines.toArray()) {
            const QJsonObject line = value.toObject();
            if (!value.isObject() || !line.value(QStringLiteral("text")).isString()) {
                whole = false;
                break;
            }
            stored.lines.append({line.value(QStringLiteral("sender")).toString(),
                                 line.value(QStringLiteral("colour")).toString(),
                                 line.value(QStringLiteral("text")).toString()});
        }
        if (!whole) {
            setAside(path, QStringLiteral("a line is not a log line"));
            continue;
        }
        out.append(std::move(stored));
    }
    return out;
}
