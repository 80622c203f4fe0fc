#pragma once

#include "CampaignLogStore.h"
#include "MessageRelay.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>

class QTcpSocket;

// The message server's sockets: it cuts what each connection sends into lines, hands them to
// the relay (MessageRelay.h says what the lines mean) and writes back what the relay answers.
// It holds against clients that misbehave: connections that never greet are let go, no address
// holds more than its share, lines and queues are bounded, and a connection dropped while
// replies go out is only forgotten once they have.
//
// One sender cannot crowd the others out: every byte queued for a reader is counted to the
// connection whose line made it, and a connection whose bytes fill more than its share of one
// reader's queue, or of all queues together, is read no further until they have gone out. It
// is held back at the pace of its campaign's slowest reader, and honest readers never fall
// behind on its account. A reader that takes nothing for a while and so holds a sender back
// is let go.
class MessageServer : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        int maxLineBytes = 64 * 1024;                // a longer line is cut there
        qint64 maxQueuedBytes = 8 * 1024 * 1024;     // a reader that falls this far behind is let go
        qint64 maxQueuedTotal = 64 * 1024 * 1024;    // over all readers: the furthest behind go first
        int maxPerAddress = 16;                      // connections kept from one address
        int maxUngreeted = 64;                       // connections from all addresses that have not greeted
        qint64 greetingMs = 10000;                   // a connection must greet within this time
        qint64 maxSenderQueued = 512 * 1024;         // one sender's bytes in one reader's queue
        qint64 maxSenderInFlight = 16 * 1024 * 1024; // one sender's bytes in all queues together
        qint64 stallMs = 30000;                      // a reader holding a sender back must take something within this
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

    // Keeps every campaign's log in this folder: reads back what is there now, and writes a
    // log again a little after it changes and when the server ends. False, with the reason,
    // when the folder cannot be made.
    bool keepLogsIn(const QString &folder, QString *error);
    // Writes every log changed since the last time now.
    void saveLogs();

    // Connections read no further for now, their replies still queued past their share.
    int heldBackCount() const;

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
        QByteArray inbox;      // read from the socket, its lines not all handled yet
        qsizetype inboxAt = 0;
        // As a reader: the bytes written for it and not yet sent, by the connection whose line
        // made them, oldest first, and the same by sender.
        struct Chunk
        {
            MessageRelay::SessionId from = 0;
            qint64 bytes = 0;
        };
        std::deque<Chunk> queue;
        QHash<MessageRelay::SessionId, qint64> queuedFrom;
        int holding = 0;         // senders past their share in this queue
        qint64 lastProgress = 0; // when its queue last moved
        // As a sender: its bytes in all queues, and the readers in whose queue it is past its share.
        qint64 inFlight = 0;
        int overAt = 0;
        bool resumePending = false;
    };

    void accept();
    bool admit(const QHostAddress &peer);
    void readFrom(Client *client);
    void takeLine(Client *client);
    bool heldBack(const Client *client) const;
    void handleLine(Client *client, const QByteArray &line);
    void deliver(Client *from, const QList<MessageRelay::Delivery> &deliveries);
    void account(Client *reader, MessageRelay::SessionId from, qint64 bytes);
    void written(Client *reader, qint64 bytes);
    void resumeLater(Client *sender);
    void boundQueues();
    void drop(Client *client);
    void purge();
    qint64 now() const { return clock->now(); }

    Limits limits;
    MessageRelay relay;
    std::unique_ptr<CampaignLogStore> logStore;
    QTimer logSaver;
    QTcpServer server;
    QTimer sweeper;
    SystemClock systemClock;
    const Clock *clock = &systemClock;
    std::map<MessageRelay::SessionId, std::unique_ptr<Client>> clients;
    MessageRelay::SessionId nextId = 1;
    bool purgePending = false;
};
