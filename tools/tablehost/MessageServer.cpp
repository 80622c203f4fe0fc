#include "MessageServer.h"

#include "platform/core/Trace.h"

#include <QTcpSocket>

namespace {
// Qt's own buffer for one connection's arrivals; the kernel holds the rest until read.
constexpr qint64 readBufferBytes = 256 * 1024;
// What one read's lines can put in a reader's queue before the event loop writes it out:
// a reader with less than a few times this is not behind, whatever the total.
constexpr qint64 behindBytes = 4 * readBufferBytes;

bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}
} // namespace

MessageServer::MessageServer(QObject *parent) : MessageServer(Limits(), parent)
{
}

MessageServer::MessageServer(const Limits &l, QObject *parent) : QObject(parent), limits(l), relay(l.relay)
{
    connect(&server, &QTcpServer::newConnection, this, &MessageServer::accept);
    sweeper.setInterval(1000);
    connect(&sweeper, &QTimer::timeout, this, &MessageServer::sweep);
    sweeper.start();
    // Lines relayed within these seconds of a host's end are what its end can lose at most.
    logSaver.setInterval(2000);
    connect(&logSaver, &QTimer::timeout, this, &MessageServer::saveLogs);
}

MessageServer::~MessageServer()
{
    closeAll();
    saveLogs();
    purge();
}

bool MessageServer::keepLogsIn(const QString &folder, QString *error)
{
    auto store = std::make_unique<CampaignLogStore>(folder);
    if (!store->ready()) {
        if (error)
            *error = QStringLiteral("cannot make the folder for campaign logs: ") + folder;
        return false;
    }
    const qint64 t = now();
    for (const CampaignLogStore::Stored &log : store->loadAll())
        relay.restoreLog(log.campaign, log.lines, t - log.ageMs);
    logStore = std::move(store);
    logSaver.start();
    return true;
}

void MessageServer::saveLogs()
{
    if (!logStore)
        return;
    const QSet<QString> changed = relay.takeChangedLogs();
    for (const QString &campaign : changed) {
        if (relay.logEntries(campaign) == 0) {
            logStore->remove(campaign);
            continue;
        }
        QString error;
        if (!logStore->save(campaign, relay.logLines(campaign), &error)) {
            Trace::write(
                QStringLiteral("table host: a campaign log could not be written (%1); tried again later").arg(error));
            relay.markLogChanged(campaign);
        }
    }
}

bool MessageServer::listen(const QString &host, quint16 port, QString *error)
{
    if (!server.listen(QHostAddress(host), port)) {
        *error = server.errorString();
        return false;
    }
    return true;
}

int MessageServer::connectionCount() const
{
    int n = 0;
    for (const auto &[id, c] : clients)
        n += c->dropped ? 0 : 1;
    return n;
}

void MessageServer::setClock(const Clock *c)
{
    clock = c ? c : &systemClock;
}

void MessageServer::accept()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (!admit(peer)) {
            Trace::write(QStringLiteral("table host: connection from %1 refused").arg(peer.toString()));
            socket->abort();
            socket->deleteLater();
            emit connectionHandled();
            continue;
        }
        auto client = std::make_unique<Client>();
        Client *c = client.get();
        c->id = nextId++;
        c->socket = socket;
        c->peer = peer;
        c->acceptedAt = now();
        socket->setParent(this);
        socket->setReadBufferSize(readBufferBytes);
        // Replies are small and go out at once: waiting to fill a packet would only delay them.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        clients.emplace(c->id, std::move(client));
        relay.open(c->id);
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] { drop(c); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, c](qint64 n) { written(c, n); });
        emit connectionHandled();
        readFrom(c); // what came with the connection
    }
}

// Makes room for a new connection from this address. Room is made by letting go of the oldest
// connection that has not greeted yet, never of a player: silent connections cannot keep a
// player out, and one address cannot hold more than its share.
bool MessageServer::admit(const QHostAddress &peer)
{
    Client *oldestFromPeer = nullptr;
    Client *oldestSilent = nullptr;
    int fromPeer = 0;
    int silent = 0;
    for (const auto &[id, c] : clients) {
        if (c->dropped)
            continue;
        const bool greeted = relay.isGreeted(id);
        const bool same = sameAddress(c->peer, peer);
        fromPeer += same ? 1 : 0;
        if (greeted)
            continue;
        ++silent;
        if (!oldestSilent)
            oldestSilent = c.get();
        if (same && !oldestFromPeer)
            oldestFromPeer = c.get();
    }
    if (fromPeer >= limits.maxPerAddress) {
        if (!oldestFromPeer)
            return false; // that address already has its share of players
        drop(oldestFromPeer);
        if (oldestSilent == oldestFromPeer)
            oldestSilent = nullptr;
        --silent;
    }
    if (silent >= limits.maxUngreeted && oldestSilent)
        drop(oldestSilent);
    return true;
}

void MessageServer::sweep()
{
    const qint64 t = now();
    for (const auto &[id, c] : clients) {
        if (!c->dropped && !relay.isGreeted(id) && t - c->acceptedAt >= limits.greetingMs) {
            Trace::write(QStringLiteral("table host: no greeting from %1 in time").arg(c->peer.toString()));
            drop(c.get());
        } else if (!c->dropped && c->holding > 0 && t - c->lastProgress >= limits.stallMs) {
            Trace::write(
                QStringLiteral("table host: %1 takes nothing and holds others back: let go").arg(c->peer.toString()));
            drop(c.get());
        }
    }
    relay.expireLogs(t);
}

void MessageServer::closeAll()
{
    for (const auto &[id, c] : clients) {
        if (!c->dropped && c->socket)
            c->socket->disconnectFromHost();
    }
    for (const auto &[id, c] : clients)
        drop(c.get());
}

void MessageServer::drop(Client *client)
{
    if (client->dropped)
        return;
    client->dropped = true;
    relay.close(client->id, now());
    // What waited for it will never go out: its senders have that much room again.
    const QHash<MessageRelay::SessionId, qint64> held = client->queuedFrom;
    for (auto it = held.begin(); it != held.end(); ++it)
        account(client, it.key(), -it.value());
    client->queue.clear();
    if (QTcpSocket *socket = client->socket) {
        socket->disconnect(this);
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
        socket->deleteLater();
    }
    // Handlers further up the stack may still hold this client: it goes later.
    if (!purgePending) {
        purgePending = true;
        QMetaObject::invokeMethod(this, &MessageServer::purge, Qt::QueuedConnection);
    }
}

void MessageServer::purge()
{
    purgePending = false;
    for (auto it = clients.begin(); it != clients.end();)
        it = it->second->dropped ? clients.erase(it) : std::next(it);
}

void MessageServer::readFrom(Client *client)
{
    while (!client->dropped && client->socket && !heldBack(client)) {
        if (client->inboxAt >= client->inbox.size()) {
            if (client->socket->bytesAvailable() <= 0) {
                client->inbox.clear();
                client->inboxAt = 0;
                return;
            }
            client->inbox = client->socket->read(readBufferBytes);
            client->inboxAt = 0;
        }
        takeLine(client);
    }
}

// Handles the next whole line of what was read, or keeps the start of one.
void MessageServer::takeLine(Client *client)
{
    const QByteArray &data = client->inbox;
    const qsizetype start = client->inboxAt;
    const qsizetype nl = data.indexOf('\n', start);
    const qsizetype end = nl < 0 ? data.size() : nl;
    if (!client->skipping) {
        const qsizetype room = limits.maxLineBytes - client->buffer.size();
        client->buffer.append(data.constData() + start, std::min(end - start, room));
        if (end - start > room) {
            Trace::write(QStringLiteral("table host: a line of over %1 bytes was cut").arg(limits.maxLineBytes));
            client->skipping = true;
        }
    }
    if (nl < 0) {
        client->inboxAt = data.size();
        return;
    }
    client->inboxAt = nl + 1;
    QByteArray line;
    line.swap(client->buffer);
    client->skipping = false;
    if (line.endsWith('\r'))
        line.chop(1);
    handleLine(client, line);
}

bool MessageServer::heldBack(const Client *client) const
{
    return client->overAt > 0 || client->inFlight > limits.maxSenderInFlight;
}

int MessageServer::heldBackCount() const
{
    int n = 0;
    for (const auto &[id, c] : clients)
        n += !c->dropped && heldBack(c.get()) ? 1 : 0;
    return n;
}

// Counts bytes into (or, negative, out of) a reader's queue to the sender whose line made
// them, and reads the sender again once it is back within its share.
void MessageServer::account(Client *reader, MessageRelay::SessionId from, qint64 bytes)
{
    qint64 &queued = reader->queuedFrom[from];
    const bool wasOver = queued > limits.maxSenderQueued;
    queued += bytes;
    const bool isOver = queued > limits.maxSenderQueued;
    if (queued <= 0)
        reader->queuedFrom.remove(from);
    reader->holding += int(isOver) - int(wasOver);
    const auto it = clients.find(from);
    if (it == clients.end() || it->second->dropped)
        return;
    Client *sender = it->second.get();
    const bool was = heldBack(sender);
    sender->inFlight += bytes;
    sender->overAt += int(isOver) - int(wasOver);
    if (was && !heldBack(sender))
        resumeLater(sender);
}

void MessageServer::written(Client *reader, qint64 bytes)
{
    reader->lastProgress = now();
    while (bytes > 0 && !reader->queue.empty()) {
        Client::Chunk &front = reader->queue.front();
        const qint64 part = std::min(bytes, front.bytes);
        front.bytes -= part;
        bytes -= part;
        const MessageRelay::SessionId from = front.from;
        if (front.bytes == 0)
            reader->queue.pop_front();
        account(reader, from, -part);
    }
}

void MessageServer::resumeLater(Client *sender)
{
    if (sender->resumePending)
        return;
    sender->resumePending = true;
    const MessageRelay::SessionId id = sender->id;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            const auto it = clients.find(id);
            if (it == clients.end())
                return;
            it->second->resumePending = false;
            readFrom(it->second.get());
        },
        Qt::QueuedConnection);
}

void MessageServer::handleLine(Client *client, const QByteArray &line)
{
    const MessageRelay::Outcome out = relay.handleLine(client->id, QString::fromUtf8(line), now());
    if (!out.ignored.isEmpty())
        Trace::write(QStringLiteral("table host: line ignored (%1)").arg(out.ignored));
    deliver(client, out.deliveries);
    if (out.close)
        drop(client);
    if (!out.kind.isEmpty())
        emit requestHandled(out.kind);
}

void MessageServer::deliver(Client *from, const QList<MessageRelay::Delivery> &deliveries)
{
    for (const MessageRelay::Delivery &d : deliveries) {
        const auto it = clients.find(d.to);
        if (it == clients.end())
            continue;
        Client *c = it->second.get();
        if (c->dropped || !c->socket || c->socket->state() != QAbstractSocket::ConnectedState)
            continue;
        if (c->socket->bytesToWrite() > limits.maxQueuedBytes) {
            Trace::write(QStringLiteral("table host: %1 reads too slowly and is let go").arg(c->peer.toString()));
            drop(c);
            continue;
        }
        const qint64 bytes = c->socket->write(d.bytes);
        if (bytes <= 0)
            continue;
        if (c->queue.empty())
            c->lastProgress = now();
        if (!c->queue.empty() && c->queue.back().from == from->id)
            c->queue.back().bytes += bytes;
        else
            c->queue.push_back({from->id, bytes});
        account(c, from->id, bytes);
    }
    boundQueues();
}

// Every reader within its own bound may still add up to more than the host should hold
// when many fall behind at once (a flood of long lines): then the ones furthest behind
// are let go until the rest fits. Replies just written and not yet sent are no sign of a
// reader falling behind, so a short queue is never the reason to let one go.
void MessageServer::boundQueues()
{
    for (;;) {
        qint64 total = 0;
        Client *furthest = nullptr;
        qint64 most = 0;
        for (const auto &[id, c] : clients) {
            if (c->dropped || !c->socket)
                continue;
            const qint64 queued = c->socket->bytesToWrite();
            total += queued;
            if (queued > most && queued > behindBytes) {
                most = queued;
                furthest = c.get();
            }
        }
        if (total <= limits.maxQueuedTotal || !furthest)
            return;
        Trace::write(QStringLiteral("table host: %1 is furthest behind and is let go").arg(furthest->peer.toString()));
        drop(furthest);
    }
}
