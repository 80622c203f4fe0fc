#pragma once

#include <QString>

// The campaign files of the web host, kept in one folder. A file's name on disk is its
// requested name percent-encoded, so no name, whatever it holds ("/", "..", "\"), can
// reach outside the folder or name two files.
class CampaignFiles
{
public:
    explicit CampaignFiles(const QString &folder);

    const QString &folder() const { return dir; }
    // The path on disk of a requested name; empty when the name can name no file.
    QString pathOf(const QString &name) const;
    // False when there is no such file.
    bool read(const QString &name, QByteArray *content) const;
    bool write(const QString &name, const QByteArray &content) const;

    static constexpr int maxNameBytes = 240;

private:
    QString dir;
};
