#pragma once

#include "MessageRelay.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <map>
#include <memory>

class QTcpSocket;

// The message server's sockets: it cuts what each connection sends into lines, hands them to
// the relay (MessageRelay.h says what the lines mean) and writes back what the relay answers.
// It holds against clients that misbehave: connections that never greet are let go, no address
// holds more than its share, lines and queues are bounded, and a connection dropped while
// replies go out is only forgotten once they have.
class MessageServer : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        int maxLineBytes = 64 * 1024;             // a longer line is cut there
        qint64 maxQueuedBytes = 8 * 1024 * 1024;  // a reader that falls this far behind is let go
        qint64 maxQueuedTotal = 64 * 1024 * 1024; // over all readers: the furthest behind go first
        int maxPerAddress = 16;                   // connections kept from one address
        int maxUngreeted = 64;                    // connections from all addresses that have not greeted
        qint64 greetingMs = 10000;                // a connection must greet within this time
        MessageRelay::Limits relay;
    };

    explicit MessageServer(QObject *parent = nullptr);
    MessageServer(const Limits &limits, QObject *parent = nullptr);
    ~MessageServer() override;

    bool listen(const QString &host, quint16 port, QString *error);
    quint16 port() const { return server.serverPort(); }
    int connectionCount() const;
    int greetedCount() const { return relay.greetedCount(); }
    const MessageRelay &messageRelay() const { return relay; }
    // Ends every connection from the server's side.
    void closeAll();

    // The clock of the greeting limit and of a log's keeping; nullptr for the system's.
    void setClock(const Clock *clock);
    // Closes connections that did not greet in time and forgets logs kept long enough. A timer
    // runs it every second.
    void sweep();

    // The log of a campaign as "getMessage" sends it (newest first, lines joined by "%##%").
    QString logFor(const QString &campaign, const QString &requester, bool showOwn, bool showColors) const
    {
        return relay.logFor(campaign, requester, showOwn, showColors);
    }

signals:
    // Each request line handled (tests wait on it).
    void requestHandled(const QString &kind);
    // Each new connection taken in or turned away.
    void connectionHandled();

private:
    struct Client
    {
        MessageRelay::SessionId id = 0;
        QPointer<QTcpSocket> socket;
        QHostAddress peer;
        qint64 acceptedAt = 0;
        QByteArray buffer;     // the line still being received
        bool skipping = false; // the rest of a line that was cut
        bool dropped = false;  // forgotten once no handler runs on it any more
    };

    void accept();
    bool admit(const QHostAddress &peer);
    void readFrom(Client *client);
    void handleLine(Client *client, const QByteArray &line);
    void deliver(const QList<MessageRelay::Delivery> &deliveries);
    void boundQueues();
    void drop(Client *client);
    void purge();
    qint64 now() const { return clock->now(); }

    Limits limits;
    MessageRelay relay;
    QTcpServer server;
    QTimer sweeper;
    SystemClock systemClock;
    const Clock *clock = &systemClock;
    std::map<MessageRelay::SessionId, std::unique_ptr<Client>> clients;
    MessageRelay::SessionId nextId = 1;
    bool purgePending = false;
};
