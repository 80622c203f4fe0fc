#pragma once

#include "CampaignFiles.h"
#include "HttpConnection.h"
#include "platform/Clock.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslServer>
#include <QTimer>

// The web host's paths over HTTPS:
//   GET  /rollLoggerIP.txt        the message server's host, "|", its port;
//   GET  /tallowenData/<name>     a campaign file; a missing one is a 404 whose body
//                                 holds the not-found marker;
//   GET  /tutorials.html          a written guide to the app's tabs;
//   POST /campaignData.php        createFiles=1, password, campaignName, encounterData,
//                                 partyData, playerData: writes the campaign's three files.
// Without a password the host takes no campaign data at all.
//
// It holds against clients that misbehave: connections are bounded per address and in all
// (counted from the first byte of the handshake, so that half-open handshakes count too), a
// request must arrive whole within its time, and a body is bounded (HttpRequestParser.h).
class WebHostServer : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        int maxConnections = 48;  // a player's app opens up to five at once
        int maxPerAddress = 16;   // several players' apps on one machine share an address
        qint64 requestMs = 30000; // from the connection's first byte to the request's last
    };

    static const QByteArray notFoundBody;
    static const QByteArray tutorialsPath;

    explicit WebHostServer(const QString &dataFolder, QObject *parent = nullptr);
    WebHostServer(const QString &dataFolder, const Limits &limits, QObject *parent = nullptr);
    ~WebHostServer() override;

    void setMessageServerAddress(const QString &host, quint16 port);
    void setPassword(const QString &password) { campaignPassword = password; }
    bool listen(const QString &host, quint16 port, const QString &certificateFile, const QString &keyFile,
                QString *error);
    quint16 port() const { return server.serverPort(); }
    const CampaignFiles &files() const { return campaignFiles; }
    // Connections held now, in handshake or in a request.
    int connectionCount() const { return int(open.size()); }

    // The clock of the request time; nullptr for the system's.
    void setClock(const Clock *clock);
    // Answers requests that took too long. A timer runs it every second.
    void sweep();

    HttpConnection::Response handle(const HttpConnection::Request &request) const;

signals:
    // Each connection taken in or turned away, once its handshake starts.
    void connectionHandled();

private:
    HttpConnection::Response campaignData(const HttpConnection::Request &request) const;
    void admit(QSslSocket *socket);
    void serve(QTcpSocket *socket);
    qint64 now() const { return clock->now(); }

    Limits limits;
    QSslServer server; // a child, so that every socket of the host is found under it
    CampaignFiles campaignFiles;
    QString messageHost;
    quint16 messagePort = 0;
    QString campaignPassword;
    struct Held
    {
        QHostAddress peer;
        qint64 since = 0;
    };
    QHash<QObject *, Held> open; // every socket held, from its handshake's start
    struct Exchange
    {
        QPointer<HttpConnection> connection;
        qint64 startedAt = 0;
    };
    QList<Exchange> exchanges;
    QTimer sweeper;
    SystemClock systemClock;
    const Clock *clock = &systemClock;
};
