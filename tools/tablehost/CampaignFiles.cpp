/*
 * Reads and writes whole files by requested name in one folder: read and write both take their
 * path from pathOf, and an empty path from it makes them return false.
 */
#include "CampaignFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

CampaignFiles::CampaignFiles(const QString &folder) : dir(QDir(folder).absolutePath())
{
    QDir().mkpath(dir);
}

QString CampaignFiles::pathOf(const QString &name) const
{
    // Percent-encoding leaves dots as they are, so these two would still mean the folder itself
    // and its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QByteArray encoded = QUrl::toPercentEncoding(name);
    if (encoded.size() > maxNameBytes)
        return QString();
    return dir + QLatin1Char('/') + QString::fromLatin1(encoded);
}

bool CampaignFiles::read(const QString &name, QByteArray *content) const
{
    const QString path = pathOf(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *content = file.readAll();
    return true;
}

bool CampaignFiles::write(const QString &name, const QByteArray &content) const
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile remembers a failed write, and commit then returns false and leaves the old file.
    file.write(content);
    return file.commit();
}
