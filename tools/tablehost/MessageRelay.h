#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

// The message server's rules without its sockets: who plays in which campaign, what a request
// line does, who gets which reply, and what each campaign's log keeps. The server hands it
// every line a connection sends and writes out what it returns.
//
// Every connection greets first with "campaign:<campaign>:<user>"; then it sends
//   setRoll|text|user|campaign|colour|generalPool|showOwn      relayed to the campaign
//   setMessage|text|user|campaign|colour|recipient|showOwn    to the recipient (or the
//                                                             campaign for generalPool)
//   setShare|text|user|campaign|colour|generalPool|showOwn    relayed to the campaign
//   getMessage|user|campaign|generalPool|showOwn|showColors   answered with the log
// A sender gets its own copy when its showOwn is "true". Every reply ends with
// "|endMessage|". The campaign and sender of a relayed record are those of the
// connection's greeting, not what the request claims.
class MessageRelay
{
public:
    using SessionId = quint64;

    struct Limits
    {
        int maxPlayers = 256;                 // greeted connections at once
        int maxLogEntries = 1000;             // per campaign
        qint64 maxLogBytes = 4 * 1024 * 1024; // per campaign, as kept in memory
        qint64 maxTotalLogBytes = 64 * 1024 * 1024;
        qint64 keepLogMs = 24 * 60 * 60 * 1000; // after the campaign's last player left
    };

    struct Delivery
    {
        SessionId to;
        QByteArray bytes; // the whole reply as written, terminator included
    };
    struct Outcome
    {
        QString kind;       // "greeting" or the request's kind; empty when nothing was done
        QString ignored;    // why the line did nothing
        bool close = false; // the connection is to be closed
        QList<Delivery> deliveries;
    };
    struct Greeting
    {
        QString campaign;
        QString user;
    };
    // One line of a campaign's log as it is kept.
    struct LogLine
    {
        QString sender;
        QString colour;
        QString text;
    };

    static const QString endMessage;   // "|endMessage|"
    static const QString greetingText; // "Connected to Tallowen Message Server"

    MessageRelay() = default;
    explicit MessageRelay(const Limits &limits) : limits(limits) {}

    void open(SessionId id);
    // The session is gone; its campaign's log is kept for a while after its last player.
    void close(SessionId id, qint64 now);
    bool isGreeted(SessionId id) const;
    int greetedCount() const { return greeted; }

    Outcome handleLine(SessionId id, const QString &line, qint64 now);

    // Forgets the logs of campaigns whose last player left long enough ago.
    void expireLogs(qint64 now);

    // The log of a campaign as "getMessage" sends it (newest first, lines joined by "%##%").
    QString logFor(const QString &campaign, const QString &requester, bool showOwn, bool showColors) const;
    // A campaign's log, newest first.
    QList<LogLine> logLines(const QString &campaign) const;
    // Takes back a log kept from an earlier run (newest first), within the same bounds as lines
    // relayed now; the campaign has no player since then. Fields are made safe as when relayed.
    void restoreLog(const QString &campaign, const QList<LogLine> &lines, qint64 emptySince);
    // The campaigns whose log changed, was forgotten or was last used since the last call.
    QSet<QString> takeChangedLogs();
    void markLogChanged(const QString &campaign) { changed.insert(campaign); }
    qint64 logBytes(const QString &campaign) const;
    qint64 totalLogBytes() const { return totalBytes; }
    int logEntries(const QString &campaign) const;
    int loggedCampaigns() const { return int(logs.size()); }

    // "campaign:" + the campaign + ":" + the user: the user is what follows the last ":" (user
    // names hold none), the campaign everything between. Nothing for other lines.
    static std::optional<Greeting> parseGreeting(const QString &line);
    // A text made safe as one field of a relayed record: it can start no field, no line and no
    // end of a reply.
    static QString safeField(const QString &text);

private:
    struct Session
    {
        bool greeted = false;
        QString campaign;
        QString user;
    };
    struct LogEntry
    {
        QString sender;
        QString colour;
        QString text;
        quint64 sequence = 0; // orders entries of all campaigns, oldest lowest
        qint64 bytes() const { return qint64(sender.size() + colour.size() + text.size()) * qint64(sizeof(QChar)); }
    };
    struct Log
    {
        QList<LogEntry> entries; // newest first
        qint64 bytes = 0;
    };

    Outcome greet(SessionId id, Session &session, const QString &line);
    Outcome relay(SessionId id, const Session &from, const QString &kind, const QStringList &fields);
    void addToLog(const QString &campaign, LogEntry entry);
    void dropOldest(const QString &campaign, Log &log);

    Limits limits;
    // Ordered by id, which is the order connections came in: replies go out in that order.
    std::map<SessionId, Session> sessions;
    QHash<QString, int> players; // greeted sessions per campaign
    QHash<QString, Log> logs;
    QHash<QString, qint64> emptySince; // campaigns with a log and no player, since when
    QSet<QString> changed;
    qint64 totalBytes = 0;
    quint64 nextSequence = 0;
    int greeted = 0;
};
