#pragma once

#include "CampaignFiles.h"
#include "HttpConnection.h"

#include <QObject>
#include <QSslServer>

// The web host's paths over HTTPS:
//   GET  /rollLoggerIP.txt        the message server's host, "|", its port;
//   GET  /tallowenData/<name>     a campaign file; a missing one is a 404 whose body
//                                 holds the not-found marker;
//   POST /campaignData.php        createFiles=1, password, campaignName, encounterData,
//                                 partyData, playerData: writes the campaign's three files.
// Without a password the host takes no campaign data at all.
class WebHostServer : public QObject
{
    Q_OBJECT

public:
    static const QByteArray notFoundBody;

    WebHostServer(const QString &dataFolder, QObject *parent = nullptr);

    void setMessageServerAddress(const QString &host, quint16 port);
    void setPassword(const QString &password) { campaignPassword = password; }
    bool listen(const QString &host, quint16 port, const QString &certificateFile, const QString &keyFile,
                QString *error);
    quint16 port() const { return server.serverPort(); }
    const CampaignFiles &files() const { return campaignFiles; }

    HttpConnection::Response handle(const HttpConnection::Request &request) const;

private:
    HttpConnection::Response campaignData(const HttpConnection::Request &request) const;

    QSslServer server;
    CampaignFiles campaignFiles;
    QString messageHost;
    quint16 messagePort = 0;
    QString campaignPassword;
};
