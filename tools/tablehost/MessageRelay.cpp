/*
 * Turns each line from an opened session into the replies it causes, returned to the caller as
 * deliveries. The first line has to be a greeting, which fixes the session's campaign and user;
 * later lines are split into fields and either answered from the campaign's log or fanned out to
 * its sessions. Rolls and messages meant for the whole campaign also enter that log, which is
 * trimmed per campaign and across all campaigns. Player and byte counts move in step with the maps
 * they describe. Campaigns whose log changed gather in a set that the caller empties to learn what
 * to write or remove.
 */
#include "MessageRelay.h"

#include <QRegularExpression>

const QString MessageRelay::endMessage = QStringLiteral("|endMessage|");
const QString MessageRelay::greetingText = QStringLiteral("Connected to Tallowen Message Server");

namespace {
const QString lineBreakCode = QStringLiteral("%##%");
const QString generalPool = QStringLiteral("generalPool");
const QString terminatorWord = QStringLiteral("endMessage");
constexpr int recordFields = 7;
constexpr int getMessageFields = 6;

// A roll or message text may not carry a line break into the log or the relay.
QString singleLine(QString text)
{
    // One pass can leave a new code behind: "%##%##%" becomes "%#%##%", and only the second pass
    // gives "%#%#%". Each replacement shortens the text, so the loop ends.
    while (text.contains(lineBreakCode))
        text.replace(lineBreakCode, QStringLiteral("%#%"));
    return text;
}

// logFor writes the colour into its font tag unescaped, so a value that fails here is kept as an
// empty colour instead.
bool isHexColor(const QString &colour)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(colour).hasMatch();
}

QString escapeHtml(const QString &text)
{
    // The apostrophe is replaced last; done earlier, the ampersand of its own entity would be
    // escaped again.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QByteArray wire(const QString &reply)
{
    return (reply + MessageRelay::endMessage).toUtf8();
}
} // namespace

// Applying this twice gives the same text as once, so restoreLog can pass already cleaned names
// through it and still reach the same campaign key.
QString MessageRelay::safeField(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('|'), QChar(0x00A6));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Between the bars of a record, this word alone would end the reply early. A zero-width
    // space keeps it looking the same, and no reader takes it for the end of a reply.
    if (out == terminatorWord)
        out += QChar(0x200B);
    return out;
}

std::optional<MessageRelay::Greeting> MessageRelay::parseGreeting(const QString &line)
{
    static const QString prefix = QStringLiteral("campaign:");
    if (!line.startsWith(prefix))
        return std::nullopt;
    const QString rest = line.mid(prefix.size());
    // Splitting at the last colon lets a campaign name hold colons: "campaign:Lost: Mines:Ann"
    // gives "Lost: Mines" and "Ann". With no second colon, the whole rest is the campaign and the
    // user is empty.
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    Greeting g;
    g.campaign = safeField(colon < 0 ? rest.trimmed() : rest.left(colon).trimmed());
    g.user = safeField(colon < 0 ? QString() : rest.mid(colon + 1).trimmed());
    return g;
}

void MessageRelay::open(SessionId id)
{
    sessions.try_emplace(id);
}

void MessageRelay::close(SessionId id, qint64 now)
{
    const auto it = sessions.find(id);
    if (it == sessions.end())
        return;
    // Only greet raises the counts, so a session that never greeted must not lower them.
    if (it->second.greeted) {
        --greeted;
        int &left = players[it->second.campaign];
        if (--left <= 0) {
            players.remove(it->second.campaign);
            // A campaign without a log gets no entry here, as there would be nothing to expire.
            if (logs.contains(it->second.campaign)) {
                emptySince.insert(it->second.campaign, now);
                changed.insert(it->second.campaign); // its file then tells when it was last used
            }
        }
    }
    sessions.erase(it);
}

bool MessageRelay::isGreeted(SessionId id) const
{
    const auto it = sessions.find(id);
    return it != sessions.end() && it->second.greeted;
}

MessageRelay::Outcome MessageRelay::handleLine(SessionId id, const QString &line, qint64 now)
{
    Q_UNUSED(now);
    const auto it = sessions.find(id);
    if (it == sessions.end())
        return Outcome{QString(), QStringLiteral("no such connection"), true, {}};
    Session &session = it->second;
    if (!session.greeted)
        return greet(id, session, line);

    // Empty fields are kept, so positions hold: "getMessage|Ann|Mines|generalPool|true|false" has
    // six fields, with showOwn at 4 and showColors at 5. The user and campaign it names are not
    // used; the session's own are.
    const QStringList fields = line.split(QLatin1Char('|'));
    const QString kind = fields.value(0);
    Outcome out;
    if (kind == QLatin1String("getMessage")) {
        if (fields.size() < getMessageFields) {
            out.ignored = QStringLiteral("getMessage without its fields");
            return out;
        }
        const bool showOwn = fields.value(4) == QLatin1String("true");
        const bool showColors = fields.value(5) == QLatin1String("true");
        out.kind = kind;
        out.deliveries.append(
            {id, wire(QStringLiteral("getMessage|") + logFor(session.campaign, session.user, showOwn, showColors))});
        return out;
    }
    if (kind == QLatin1String("setRoll") || kind == QLatin1String("setMessage") || kind == QLatin1String("setShare")) {
        if (fields.size() < recordFields) {
            out.ignored = kind + QStringLiteral(" without its fields");
            return out;
        }
        return relay(id, session, kind, fields);
    }
    out.ignored = QStringLiteral("not a request");
    return out;
}

MessageRelay::Outcome MessageRelay::greet(SessionId id, Session &session, const QString &line)
{
    Outcome out;
    const std::optional<Greeting> g = parseGreeting(line);
    if (!g) {
        out.ignored = QStringLiteral("no greeting");
        out.close = true;
        return out;
    }
    // Checked before anything is counted, so a refused session stays ungreeted and its later close
    // leaves the counts alone.
    if (greeted >= limits.maxPlayers) {
        out.ignored = QStringLiteral("no room for another player");
        out.close = true;
        return out;
    }
    session.greeted = true;
    session.campaign = g->campaign;
    session.user = g->user;
    ++greeted;
    ++players[session.campaign];
    // A returning player stops the expiry countdown; otherwise expireLogs could forget the log
    // while the campaign is being played.
    emptySince.remove(session.campaign);
    out.kind = QStringLiteral("greeting");
    out.deliveries.append({id, wire(greetingText)});
    return out;
}

MessageRelay::Outcome MessageRelay::relay(SessionId id, const Session &from, const QString &kind,
                                          const QStringList &fields)
{
    const bool share = kind == QLatin1String("setShare");
    // A shared text keeps its encoded line breaks; rolls and messages stay one line.
    const QString text = safeField(share ? fields[1] : singleLine(fields[1]));
    const QString colour = isHexColor(fields[4]) ? fields[4] : QString();
    // Cleaned and trimmed just as parseGreeting does with user names, so that the comparison below
    // can match them.
    QString target = safeField(fields[5].trimmed());
    // Only setMessage can name a single recipient; a roll or share goes to the whole campaign
    // whatever its field says.
    if (kind != QLatin1String("setMessage") || target.isEmpty())
        target = generalPool;
    const bool showOwn = fields[6] == QLatin1String("true");
    const bool toAll = target == generalPool;

    const QByteArray record = wire(QStringList{kind, text, from.user, from.campaign, colour, target,
                                               showOwn ? QStringLiteral("true") : QStringLiteral("false")}
                                       .join(QLatin1Char('|')));
    // Private messages and shares are relayed but not logged, so a later getMessage does not show
    // them.
    if (!share && toAll)
        addToLog(from.campaign, LogEntry{from.user, colour, text});

    Outcome out;
    out.kind = kind;
    // If Ann writes to Bob with showOwn "true", Ann and every session greeted as Bob in her
    // campaign get the record. With "false" she gets none, even when she names herself. A
    // recipient nobody uses yields no delivery and no error.
    for (const auto &[to, s] : sessions) {
        if (!s.greeted || s.campaign != from.campaign)
            continue;
        const bool self = to == id;
        if (self && !showOwn)
            continue;
        if (!self && !toAll && s.user != target)
            continue;
        out.deliveries.append({to, record});
    }
    return out;
}

void MessageRelay::addToLog(const QString &campaign, LogEntry entry)
{
    entry.sequence = nextSequence++;
    changed.insert(campaign);
    Log &log = logs[campaign];
    // Both totals are raised before the entry is moved away, since its size can't be read from it
    // afterwards.
    log.bytes += entry.bytes();
    totalBytes += entry.bytes();
    log.entries.prepend(std::move(entry));
    // An entry larger than maxLogBytes on its own is dropped again here, which leaves the log
    // empty but still present in the map.
    while (log.entries.size() > limits.maxLogEntries || log.bytes > limits.maxLogBytes)
        dropOldest(campaign, log);
    while (totalBytes > limits.maxTotalLogBytes) {
        // The oldest entry of all campaigns goes first.
        auto oldest = logs.end();
        for (auto it = logs.begin(); it != logs.end(); ++it) {
            // Within a log the last entry is its oldest, so comparing the last entries' sequence
            // numbers finds the oldest of all. Empty logs have no last entry and are passed over.
            if (!it->entries.isEmpty() &&
                (oldest == logs.end() || it->entries.last().sequence < oldest->entries.last().sequence))
                oldest = it;
        }
        if (oldest == logs.end())
            break;
        dropOldest(oldest.key(), *oldest);
    }
}

void MessageRelay::dropOldest(const QString &campaign, Log &log)
{
    if (log.entries.isEmpty())
        return;
    changed.insert(campaign);
    const qint64 bytes = log.entries.last().bytes();
    log.bytes -= bytes;
    totalBytes -= bytes;
    log.entries.removeLast();
}

void MessageRelay::expireLogs(qint64 now)
{
    for (auto it = emptySince.begin(); it != emptySince.end();) {
        // With the default of 86,400,000 ms, a log goes at the first call made a full day or more
        // after its campaign emptied.
        if (now - it.value() >= limits.keepLogMs) {
            const auto log = logs.constFind(it.key());
            if (log != logs.constEnd()) {
                totalBytes -= log->bytes;
                logs.erase(log);
                // With no entries left, this mark is what leads the server to remove the
                // campaign's stored log.
                changed.insert(it.key());
            }
            it = emptySince.erase(it);
        } else {
            ++it;
        }
    }
}

QString MessageRelay::logFor(const QString &campaign, const QString &requester, bool showOwn, bool showColors) const
{
    QStringList lines;
    const auto log = logs.constFind(campaign);
    if (log == logs.constEnd())
        return QString();
    for (const LogEntry &e : log->entries) {
        // Own lines are told by name, not by connection: entries from an earlier session of the
        // same user count as own too.
        if (!showOwn && e.sender == requester)
            continue;
        const QString body = escapeHtml(e.text);
        lines.append(showColors && !e.colour.isEmpty() ? QStringLiteral("<font color=\"#") + e.colour +
                                                             QStringLiteral("\">") + body + QStringLiteral("</font>")
                                                       : body);
    }
    // No logged text contains this separator itself, because singleLine broke it up before the
    // text was stored.
    return lines.join(lineBreakCode);
}

QList<MessageRelay::LogLine> MessageRelay::logLines(const QString &campaign) const
{
    QList<LogLine> lines;
    const auto log = logs.constFind(campaign);
    if (log == logs.constEnd())
        return lines;
    lines.reserve(log->entries.size());
    for (const LogEntry &e : log->entries)
        lines.append({e.sender, e.colour, e.text});
    return lines;
}

void MessageRelay::restoreLog(const QString &campaign, const QList<LogLine> &lines, qint64 since)
{
    const QString name = safeField(campaign);
    // addToLog puts each entry in front, so the list is walked from its oldest line to keep the
    // newest first. Entries are numbered as they are restored, so a campaign restored later counts
    // as newer when the total bound is applied.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const LogLine &line = lines[i];
        addToLog(name, LogEntry{safeField(line.sender), isHexColor(line.colour) ? line.colour : QString(),
                                safeField(singleLine(line.text))});
    }
    // addToLog marked the campaign as changed. If the bounds cut lines, the counts differ and the
    // mark stays, so the shorter log is written back.
    if (logEntries(name) == lines.size())
        changed.remove(name); // the file holds it as it is
    // Without this start time, a restored campaign that nobody joins again would never expire.
    if (logs.contains(name) && !players.contains(name))
        emptySince.insert(name, since);
}

QSet<QString> MessageRelay::takeChangedLogs()
{
    QSet<QString> out;
    // The swap leaves the set empty, so each change is reported once; a caller that fails to store
    // a log has to mark it again.
    out.swap(changed);
    return out;
}

qint64 MessageRelay::logBytes(const QString &campaign) const
{
    // An unknown campaign gives 0, and value() adds no empty log for it as operator[] would.
    return logs.value(campaign).bytes;
}

int MessageRelay::logEntries(const QString &campaign) const
{
    return int(logs.value(campaign).entries.size());
}
