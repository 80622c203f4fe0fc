#pragma once

#include "MessageRelay.h"

#include <QList>
#include <QString>

// Each campaign's log kept in a folder, one file per campaign, so that the evening's rolls
// outlive the host. A file is written whole and atomically; its name is the campaign's name
// percent-encoded (or, for a name too long for a file name, a hash of it), so no name can
// reach outside the folder or name another campaign's file. The file holds the name itself.
class CampaignLogStore
{
public:
    struct Stored
    {
        QString campaign;
        QList<MessageRelay::LogLine> lines; // newest first
        qint64 ageMs = 0;                   // since the file was last written
    };

    static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

    explicit CampaignLogStore(const QString &folder);

    const QString &folder() const { return dir; }
    bool ready() const { return made; }
    QString pathOf(const QString &campaign) const;
    bool save(const QString &campaign, const QList<MessageRelay::LogLine> &lines, QString *error) const;
    void remove(const QString &campaign) const;
    // Every log in the folder. A file that cannot be read as a log is moved aside under a new
    // name, and the rest are read all the same.
    QList<Stored> loadAll() const;

private:
    QString dir;
    bool made = false;
};
