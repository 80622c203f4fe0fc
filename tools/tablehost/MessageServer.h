#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringDecoder>
#include <QTcpServer>

class QTcpSocket;

// The message server. Every connection greets first with "campaign:<campaign>:<user>"
// and is answered "Connected to Tallowen Message Server"; then it sends request lines:
//   setRoll|text|user|campaign|colour|generalPool|showOwn      relayed to the campaign
//   setMessage|text|user|campaign|colour|recipient|showOwn    to the recipient (or the
//                                                             campaign for generalPool)
//   setShare|text|user|campaign|colour|generalPool|showOwn    relayed to the campaign
//   getMessage|user|campaign|generalPool|showOwn|showColors   answered with the log
// A sender gets its own copy when its showOwn is "true". Every reply ends with
// "|endMessage|". The campaign and sender of a relayed record are those of the
// connection's greeting, not what the request claims.
class MessageServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxLogEntries = 1000;
    static constexpr int maxLineChars = 1024 * 1024;
    static constexpr int maxConnections = 256;
    static constexpr qint64 maxQueuedBytes = 8 * 1024 * 1024;

    explicit MessageServer(QObject *parent = nullptr);
    ~MessageServer() override;

    bool listen(const QString &host, quint16 port, QString *error);
    quint16 port() const { return server.serverPort(); }
    int connectionCount() const { return int(clients.size()); }
    // Ends every connection from the server's side.
    void closeAll();

    // The log of a campaign as "getMessage" sends it (newest first, lines joined by "%##%").
    QString logFor(const QString &campaign, const QString &requester, bool showOwn, bool showColors) const;

signals:
    // Each request line handled (tests wait on it).
    void requestHandled(const QString &kind);

private:
    struct Client
    {
        QTcpSocket *socket = nullptr;
        QStringDecoder decoder{QStringDecoder::Utf8};
        QString buffer;
        bool greeted = false;
        QString campaign;
        QString user;
    };
    struct LogEntry
    {
        QString sender;
        QString colour;
        QString text;
    };

    void accept();
    void readFrom(Client *client);
    void handleLine(Client *client, const QString &line);
    void relay(Client *from, const QString &kind, const QStringList &fields);
    void send(Client *client, const QString &reply);
    void drop(Client *client);

    QTcpServer server;
    QList<Client *> clients;
    QHash<QString, QList<LogEntry>> logs;
};
