#include "MessageServer.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {
const QString endMessage = QStringLiteral("|endMessage|");
const QString lineBreakCode = QStringLiteral("%##%");
const QString generalPool = QStringLiteral("generalPool");

// What goes back into a relayed field may not start a field, a line or a reply.
QString field(QString text)
{
    text.replace(QLatin1Char('|'), QChar(0x00A6));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A roll or message text may not carry a line break into the log or the relay.
QString singleLine(QString text)
{
    while (text.contains(lineBreakCode))
        text.replace(lineBreakCode, QStringLiteral("%#%"));
    return field(text);
}

bool isHexColor(const QString &colour)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(colour).hasMatch();
}

QString escapeHtml(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}
}

MessageServer::MessageServer(QObject *parent)
    : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &MessageServer::accept);
}

MessageServer::~MessageServer()
{
    closeAll();
}

bool MessageServer::listen(const QString &host, quint16 port, QString *error)
{
    if (!server.listen(QHostAddress(host), port)) {
        *error = server.errorString();
        return false;
    }
    return true;
}

void MessageServer::accept()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        if (clients.size() >= maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *client = new Client;
        client->socket = socket;
        socket->setParent(this);
        clients.append(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(socket, &QTcpSocket::disconnected, this, [this, client] { drop(client); });
    }
}

void MessageServer::closeAll()
{
    const QList<Client *> all = clients;
    for (Client *c : all)
        c->socket->disconnectFromHost();
    for (Client *c : all)
        drop(c);
}

void MessageServer::drop(Client *client)
{
    if (!clients.removeOne(client))
        return;
    client->socket->disconnect(this);
    if (client->socket->state() != QAbstractSocket::UnconnectedState)
        client->socket->abort();
    client->socket->deleteLater();
    delete client;
}

void MessageServer::readFrom(Client *client)
{
    client->buffer += client->decoder(client->socket->readAll());
    qsizetype start = 0;
    for (;;) {
        const qsizetype nl = client->buffer.indexOf(QLatin1Char('\n'), start);
        if (nl < 0)
            break;
        QString line = client->buffer.mid(start, nl - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        start = nl + 1;
        handleLine(client, line);
        if (!clients.contains(client))
            return;
    }
    client->buffer.remove(0, start);
    if (client->buffer.size() > maxLineChars)
        drop(client);
}

void MessageServer::handleLine(Client *client, const QString &line)
{
    if (!client->greeted) {
        static const QString prefix = QStringLiteral("campaign:");
        if (!line.startsWith(prefix)) {
            drop(client);
            return;
        }
        const QString rest = line.mid(prefix.size());
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        client->campaign = field(colon < 0 ? rest : rest.left(colon)).trimmed();
        client->user = field(colon < 0 ? QString() : rest.mid(colon + 1)).trimmed();
        client->greeted = true;
        send(client, QStringLiteral("Connected to Tallowen Message Server"));
        emit requestHandled(QStringLiteral("greeting"));
        return;
    }
    const QStringList fields = line.split(QLatin1Char('|'));
    const QString kind = fields.value(0);
    if (kind == QLatin1String("getMessage")) {
        const bool showOwn = fields.value(4) == QLatin1String("true");
        const bool showColors = fields.value(5) == QLatin1String("true");
        send(client, QStringLiteral("getMessage|") + logFor(client->campaign, client->user, showOwn, showColors));
    } else if (kind == QLatin1String("setRoll") || kind == QLatin1String("setMessage")
               || kind == QLatin1String("setShare")) {
        relay(client, kind, fields);
    } else {
        return; // not a request of this protocol
    }
    emit requestHandled(kind);
}

void MessageServer::relay(Client *from, const QString &kind, const QStringList &fields)
{
    const bool share = kind == QLatin1String("setShare");
    // A shared text keeps its encoded line breaks; rolls and messages stay one line.
    const QString text = share ? field(fields.value(1)) : singleLine(fields.value(1));
    const QString colour = isHexColor(fields.value(4)) ? fields.value(4) : QString();
    QString target = field(fields.value(5)).trimmed();
    if (kind != QLatin1String("setMessage") || target.isEmpty())
        target = generalPool;
    const bool showOwn = fields.value(6) == QLatin1String("true");

    const QString record = QStringList{kind, text, from->user, from->campaign, colour, target,
                                       showOwn ? QStringLiteral("true") : QStringLiteral("false")}
                               .join(QLatin1Char('|'));
    const bool toAll = target == generalPool;
    if (!share && toAll) {
        QList<LogEntry> &log = logs[from->campaign];
        log.prepend(LogEntry{from->user, colour, text});
        while (log.size() > maxLogEntries)
            log.removeLast();
    }
    const QList<Client *> all = clients;
    for (Client *c : all) {
        if (!c->greeted || c->campaign != from->campaign)
            continue;
        const bool self = c == from;
        if (self && !showOwn)
            continue;
        if (!self && !toAll && c->user != target)
            continue;
        send(c, record);
    }
}

QString MessageServer::logFor(const QString &campaign, const QString &requester, bool showOwn, bool showColors) const
{
    QStringList lines;
    for (const LogEntry &e : logs.value(campaign)) {
        if (!showOwn && e.sender == requester)
            continue;
        const QString body = escapeHtml(e.text);
        lines.append(showColors && !e.colour.isEmpty()
                         ? QStringLiteral("<font color=\"#") + e.colour + QStringLiteral("\">") + body + QStringLiteral("</font>")
                         : body);
    }
    return lines.join(lineBreakCode);
}

void MessageServer::send(Client *client, const QString &reply)
{
    if (client->socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (client->socket->bytesToWrite() > maxQueuedBytes) {
        drop(client); // a reader that never reads is let go
        return;
    }
    client->socket->write((reply + endMessage).toUtf8());
}
