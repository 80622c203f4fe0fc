// The table host's relay rules, without sockets: greetings, requests, routing, the
// terminator and what the logs keep.

#include "MessageRelay.h"

#include "classes/dice/ReplyFramer.h"

#include <QtTest>

namespace {
using Id = MessageRelay::SessionId;
// Times handed to the relay are plain numbers in milliseconds, so a test can step over a day
// (86,400,000) without waiting. The type is 64-bit, which carries over to sums such as 2 * day.
constexpr qint64 day = 24 * 60 * 60 * 1000;

// A relay with players already greeted, and the replies each one has been given.
struct Table
{
    MessageRelay relay;
    // Keyed by the connection that gets the reply, not by the one whose line caused it. A sender's
    // own copy is counted here too.
    QHash<Id, QList<QByteArray>> received;

    explicit Table(const MessageRelay::Limits &limits = {}) : relay(limits) {}

    // Opens the connection before its greeting, as the relay must know the id first. Emptying the
    // list afterwards lets the tests count replies from zero.
    Id join(Id id, const QString &campaign, const QString &user, qint64 now = 0)
    {
        relay.open(id);
        send(id, QStringLiteral("campaign:") + campaign + QLatin1Char(':') + user, now);
        received[id].clear(); // the greeting answer
        return id;
    }
    // Passes one line to the relay and files every resulting delivery under its recipient, so a
    // test can look at what other players got. The outcome is returned as well, for checks on
    // close, kind and ignored.
    MessageRelay::Outcome send(Id id, const QString &line, qint64 now = 0)
    {
        MessageRelay::Outcome out = relay.handleLine(id, line, now);
        for (const MessageRelay::Delivery &d : out.deliveries)
            received[d.to].append(d.bytes);
        return out;
    }
    // Sums the replies of all connections, not counting those cleared since. Zero therefore means
    // that nobody was sent anything, the sender included.
    int deliveries() const
    {
        int n = 0;
        for (const QList<QByteArray> &r : received)
            n += int(r.size());
        return n;
    }
};

// Builds a whole seven-field roll. The sender and campaign are fixed at Ann and Ravens even for
// players who greeted otherwise: the tests expect the relay to go by the greeting, not by these
// fields. Both values go into one arg() call, so a percent sign in the text is not taken for a
// placeholder.
QString roll(const QString &text, const QString &showOwn = QStringLiteral("true"))
{
    return QStringLiteral("setRoll|%1|Ann|Ravens|FFE9B3|generalPool|%2").arg(text, showOwn);
}
}

class TestTableHostRelay : public QObject
{
    Q_OBJECT

private slots:
    void greeting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isGreeting");
        QTest::addColumn<QString>("campaign");
        QTest::addColumn<QString>("user");
        QTest::newRow("plain") << "campaign:Ravens:Ann" << true << "Ravens"
                               << "Ann";
        QTest::newRow("campaign holds a colon") << "campaign:Vorr: Act 1:Ann" << true << "Vorr: Act 1"
                                                << "Ann";
        QTest::newRow("campaign of colons") << "campaign:::Ann" << true << ":"
                                            << "Ann";
        QTest::newRow("blanks trimmed") << "campaign: Ravens : Ann " << true << "Ravens"
                                        << "Ann";
        QTest::newRow("no user") << "campaign:Ravens:" << true << "Ravens"
                                 << "";
        QTest::newRow("no colon after the campaign") << "campaign:Ravens" << true << "Ravens"
                                                     << "";
        QTest::newRow("both empty") << "campaign::" << true << ""
                                    << "";
        QTest::newRow("bars cannot make fields") << "campaign:a|b:c|d" << true << "a\u00A6b"
                                                 << "c\u00A6d";
        QTest::newRow("the terminator's word") << "campaign:endMessage:endMessage" << true << "endMessage\u200B"
                                               << "endMessage\u200B";
        QTest::newRow("not a greeting") << "setRoll|x|Ann|Ravens|FFE9B3|generalPool|true" << false << ""
                                        << "";
        QTest::newRow("prefix in the wrong case") << "Campaign:Ravens:Ann" << false << ""
                                                  << "";
    }
    void greeting()
    {
        QFETCH(QString, line);
        QFETCH(bool, isGreeting);
        QFETCH(QString, campaign);
        QFETCH(QString, user);
        const std::optional<MessageRelay::Greeting> g = MessageRelay::parseGreeting(line);
        QCOMPARE(g.has_value(), isGreeting);
        if (g) {
            QCOMPARE(g->campaign, campaign);
            QCOMPARE(g->user, user);
        }

        // A connection whose first line is no greeting is closed with nothing said.
        MessageRelay relay;
        relay.open(1);
        const MessageRelay::Outcome out = relay.handleLine(1, line, 0);
        QCOMPARE(out.close, !isGreeting);
        QCOMPARE(relay.isGreeted(1), isGreeting);
        QCOMPARE(out.deliveries.size(), isGreeting ? 1 : 0);
    }

    void campaignsWithColonsStayApart()
    {
        Table t;
        const Id ann = t.join(1, QStringLiteral("Vorr: Act 1"), QStringLiteral("Ann"));
        const Id bob = t.join(2, QStringLiteral("Vorr: Act 2"), QStringLiteral("Bob"));
        const Id cara = t.join(3, QStringLiteral("Vorr: Act 1"), QStringLiteral("Cara"));
        // With "false" at the end Ann gets no copy of her own roll. That is why she has exactly
        // one reply after Cara's message below.
        t.send(ann, roll(QStringLiteral("Ann: 1d20=3"), QStringLiteral("false")));
        QCOMPARE(t.received[cara].size(), 1);
        QVERIFY(t.received[bob].isEmpty());
        t.send(cara, QStringLiteral("setMessage|Cara: psst|Cara|Vorr: Act 1|FFE9B3|Ann|false"));
        QCOMPARE(t.received[ann].size(), 1);
        // Compares the start only, because the delivered bytes go on after the record with the
        // terminator.
        QVERIFY(t.received[ann][0].startsWith("setMessage|Cara: psst|Cara|Vorr: Act 1|FFE9B3|Ann|false"));
        QVERIFY(t.received[bob].isEmpty());
    }

    void requestsWithoutTheirFieldsAreIgnored_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("bare setRoll") << "setRoll";
        // One field short of the seven a roll needs, so this row sits right at the limit.
        QTest::newRow("setRoll of six fields") << "setRoll|Ann: 1d4=2|Ann|Ravens|FFE9B3|generalPool";
        QTest::newRow("bare setMessage") << "setMessage|hi";
        QTest::newRow("setMessage of six fields") << "setMessage|Ann: hi|Ann|Ravens|FFE9B3|Bob";
        QTest::newRow("bare setShare") << "setShare";
        QTest::newRow("setShare of six fields") << "setShare|note|Ann|Ravens|FFE9B3|generalPool";
        // A log request needs six fields, one fewer than the other kinds.
        QTest::newRow("getMessage of five fields") << "getMessage|Ann|Ravens|generalPool|true";
        // Eight fields, so the line can be refused for its kind alone and not for its length.
        QTest::newRow("unknown kind") << "setDice|1|2|3|4|5|6|7";
        QTest::newRow("empty line") << "";
    }
    void requestsWithoutTheirFieldsAreIgnored()
    {
        QFETCH(QString, line);
        Table t;
        const Id ann = t.join(1, QStringLiteral("Ravens"), QStringLiteral("Ann"));
        t.join(2, QStringLiteral("Ravens"), QStringLiteral("Bob"));
        const MessageRelay::Outcome out = t.send(ann, line);
        QVERIFY(out.kind.isEmpty());
        QVERIFY(!out.ignored.isEmpty());
        QVERIFY(!out.close); // a player's stray line does not end its link
        QCOMPARE(t.deliveries(), 0);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 0);

        // Whole requests still work on that connection; extra fields are let be.
        t.send(ann, roll(QStringLiteral("Ann: 1d4=2")) + QStringLiteral("|extra"));
        // One copy goes to Bob and one to Ann, whose roll asks for her own.
        QCOMPARE(t.deliveries(), 2);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 1);
    }

    // A field that is the terminator's word would end every reader's reply early.
    void terminatorWordRelayedHarmlessly_data()
    {
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("roll text") << "campaign:Ravens:Ann" << roll(QStringLiteral("endMessage")) << 1
                                   << "endMessage\u200B";
        QTest::newRow("share text") << "campaign:Ravens:Ann"
                                    << "setShare|endMessage|Ann|Ravens|FFE9B3|generalPool|true" << 1
                                    << "endMessage\u200B";
        QTest::newRow("user name") << "campaign:Ravens:endMessage" << roll(QStringLiteral("1d6=4")) << 2
                                   << "endMessage\u200B";
        QTest::newRow("campaign") << "campaign:endMessage:Ann" << roll(QStringLiteral("1d6=4")) << 3
                                  << "endMessage\u200B";
        QTest::newRow("recipient") << "campaign:Ravens:Ann"
                                   << "setMessage|Ann: hi|Ann|Ravens|FFE9B3|endMessage|true" << 5 << "endMessage\u200B";
        QTest::newRow("the only log line")
            << "campaign:Ravens:Ann" << roll(QStringLiteral("endMessage")) << -1 << "getMessage|endMessage\u200B";
        QTest::newRow("word with a blank is left as it is")
            << "campaign:Ravens:Ann" << roll(QStringLiteral("endMessage x")) << 1 << "endMessage x";
    }
    void terminatorWordRelayedHarmlessly()
    {
        QFETCH(QString, greeting);
        QFETCH(QString, line);
        QFETCH(int, field);
        QFETCH(QString, shown);
        Table t;
        t.relay.open(1);
        t.send(1, greeting);
        t.received[1].clear();
        t.send(1, line);
        if (field < 0)
            t.send(1, QStringLiteral("getMessage|Ann|Ravens|generalPool|true|false"));
        QCOMPARE(t.received[1].size(), field < 0 ? 2 : 1);

        // The client's own framing cuts exactly one whole reply from it, seven fields for a record.
        ReplyFramer framer;
        const QStringList replies = framer.feed(QString::fromUtf8(t.received[1].last()));
        QCOMPARE(replies.size(), 1);
        QCOMPARE(framer.pending(), QString());
        if (field < 0) {
            QCOMPARE(replies[0], shown);
        } else {
            const QStringList fields = replies[0].split(QLatin1Char('|'));
            QCOMPARE(fields.size(), 7);
            QCOMPARE(fields[field], shown);
        }
    }

    void oneCampaignKeepsItsNewestFourMebibytes()
    {
        Table t;
        const Id ann = t.join(1, QStringLiteral("Ravens"), QStringLiteral("Ann"));
        const MessageRelay::Limits limits;
        // 61,440 characters take 122,880 bytes at two bytes each, so 200 such lines far exceed the
        // limit.
        const QString big(60 * 1024, QLatin1Char('x'));
        for (int i = 0; i < 200; ++i)
            t.send(ann, roll(QString::number(i) + big));
        QVERIFY(t.relay.logBytes(QStringLiteral("Ravens")) <= limits.maxLogBytes);
        // The slack is two lines of 61 * 1024 characters, 249,856 bytes. It catches trimming that
        // throws away more than it has to.
        QVERIFY(t.relay.logBytes(QStringLiteral("Ravens")) > limits.maxLogBytes - 2 * 61 * 1024 * 2);
        const QString log = t.relay.logFor(QStringLiteral("Ravens"), QStringLiteral("Ann"), true, false);
        // The log is given newest first, so the last number sent leads it.
        QVERIFY(log.startsWith(QStringLiteral("199x")));
        // The separator in front makes sure that 150 begins an entry. Around 34 of these lines fit
        // into four mebibytes, so it is long gone.
        QVERIFY(!log.contains(QStringLiteral("%##%150x"))); // the oldest are gone
        QCOMPARE(t.relay.totalLogBytes(), t.relay.logBytes(QStringLiteral("Ravens")));

        // Many small lines: the count bound holds as before.
        for (int i = 0; i < 1500; ++i)
            t.send(ann, roll(QStringLiteral("1d4=%1").arg(i % 4 + 1)));
        // This is an exact match, so the loop above must send enough lines to reach maxLogEntries;
        // raise its count if that limit grows.
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), limits.maxLogEntries);
    }

    void allCampaignsTogetherAreBounded()
    {
        MessageRelay::Limits limits;
        // 65,536 bytes hold eight lines of a little over 8,000, so two of the ten each campaign
        // sends drop out.
        limits.maxLogBytes = 64 * 1024;
        // 262,144 bytes hold 32 such lines, which is four full campaigns: C6 to C9.
        limits.maxTotalLogBytes = 256 * 1024;
        Table t(limits);
        const QString line(4000, QLatin1Char('y')); // 8,000 bytes kept, with sender and colour a little more
        for (int c = 0; c < 10; ++c) {
            const Id id = t.join(Id(c + 1), QStringLiteral("C%1").arg(c), QStringLiteral("Ann"));
            for (int i = 0; i < 10; ++i)
                t.send(id, roll(line));
        }
        QVERIFY(t.relay.totalLogBytes() <= limits.maxTotalLogBytes);
        // The slack is a bit more than one line, so no more than needed may have been dropped.
        QVERIFY(t.relay.totalLogBytes() > limits.maxTotalLogBytes - 10000);
        // The oldest lines of all went first: the first campaigns lost theirs, the last kept theirs.
        // Each campaign holds eight lines of its own; all together hold 32.
        QCOMPARE(t.relay.logEntries(QStringLiteral("C5")), 0);
        QCOMPARE(t.relay.logEntries(QStringLiteral("C6")), 8);
        QCOMPARE(t.relay.logEntries(QStringLiteral("C9")), 8);
        qint64 sum = 0;
        for (int c = 0; c < 10; ++c)
            sum += t.relay.logBytes(QStringLiteral("C%1").arg(c));
        // The total must agree with the separate logs after both kinds of trimming.
        QCOMPARE(sum, t.relay.totalLogBytes());
    }

    void logForgottenADayAfterItsLastPlayerLeft()
    {
        Table t;
        const Id ann = t.join(1, QStringLiteral("Ravens"), QStringLiteral("Ann"));
        const Id bob = t.join(2, QStringLiteral("Ravens"), QStringLiteral("Bob"));
        t.send(ann, roll(QStringLiteral("Ann: 1d20=20")));
        t.relay.close(ann, 1000);
        t.relay.expireLogs(1000 + 2 * day); // Bob is still there
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 1);

        t.relay.close(bob, 5000);
        // One millisecond short of a day since Bob, the last player, left. Ann's earlier leaving
        // at 1000 does not count.
        t.relay.expireLogs(5000 + day - 1);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 1);

        // A player back within the day keeps it for another day after leaving again.
        const Id cara = t.join(3, QStringLiteral("Ravens"), QStringLiteral("Cara"), 6000);
        // More than a day after Bob left, yet Cara's return has stopped that clock.
        t.relay.expireLogs(6000 + 2 * day);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 1);
        const qint64 left = 7000 + 2 * day;
        t.relay.close(cara, left);
        // Exactly one day is enough for the log to go; the bound is inclusive.
        t.relay.expireLogs(left + day);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 0);
        QCOMPARE(t.relay.loggedCampaigns(), 0);
        QCOMPARE(t.relay.totalLogBytes(), 0);
        QCOMPARE(t.relay.greetedCount(), 0);
    }

    // A log read back from a file is held to what a relayed one is: its bounds, and fields that
    // can start no field, line or end of a reply.
    void restoredLogKeptLikeARelayedOne()
    {
        MessageRelay::Limits limits;
        limits.maxLogEntries = 3;
        Table t(limits);
        QList<MessageRelay::LogLine> lines; // newest first, as kept
        lines.append({QStringLiteral("Ann|x"), QStringLiteral("red"), QStringLiteral("newest|endMessage|")});
        lines.append({QStringLiteral("Bob"), QStringLiteral("B3FFBA"), QStringLiteral("two%##%lines\nhere")});
        lines.append({QStringLiteral("Cara"), QStringLiteral("FFE9B3"), QStringLiteral("endMessage")});
        lines.append({QStringLiteral("Dan"), QStringLiteral("FFE9B3"), QStringLiteral("oldest, past the bound")});
        t.relay.restoreLog(QStringLiteral("Ravens"), lines, 0);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Ravens")), 3);
        const QList<MessageRelay::LogLine> kept = t.relay.logLines(QStringLiteral("Ravens"));
        QCOMPARE(kept[0].sender, QStringLiteral("Ann\u00A6x"));
        QCOMPARE(kept[0].colour, QString());
        QCOMPARE(kept[0].text, QStringLiteral("newest\u00A6endMessage\u00A6"));
        QCOMPARE(kept[1].text, QStringLiteral("two%#%lines here"));
        QCOMPARE(kept[2].text, QStringLiteral("endMessage\u200B"));
        QCOMPARE(t.relay.logFor(QStringLiteral("Ravens"), QString(), true, true).count(QStringLiteral("%##%")), 2);

        // A log read as it was needs no writing; one cut to the bounds does, and so does one
        // forgotten a day after its last player, here the day after it was read.
        t.relay.restoreLog(QStringLiteral("Kell"), {{QStringLiteral("Eve"), QString(), QStringLiteral("1d6=2")}}, 0);
        QCOMPARE(t.relay.takeChangedLogs(), QSet<QString>{QStringLiteral("Ravens")});
        t.relay.expireLogs(day - 1);
        QCOMPARE(t.relay.logEntries(QStringLiteral("Kell")), 1);
        QCOMPARE(t.relay.takeChangedLogs(), QSet<QString>());
        t.relay.expireLogs(day);
        QCOMPARE(t.relay.loggedCampaigns(), 0);
        QCOMPARE(t.relay.takeChangedLogs(), (QSet<QString>{QStringLiteral("Ravens"), QStringLiteral("Kell")}));
    }

    void playersBeyondTheLimitAreTurnedAway()
    {
        MessageRelay::Limits limits;
        limits.maxPlayers = 2;
        MessageRelay relay(limits);
        // All three may connect, as the limit applies to greeted players and is checked at the
        // greeting.
        for (Id id = 1; id <= 3; ++id)
            relay.open(id);
        QVERIFY(!relay.handleLine(1, QStringLiteral("campaign:R:A"), 0).close);
        QVERIFY(!relay.handleLine(2, QStringLiteral("campaign:R:B"), 0).close);
        QVERIFY(relay.handleLine(3, QStringLiteral("campaign:R:C"), 0).close);
        // Leaving frees a place, which the new connection 4 then takes.
        relay.close(1, 0);
        relay.open(4);
        QVERIFY(!relay.handleLine(4, QStringLiteral("campaign:R:D"), 0).close);
        QCOMPARE(relay.greetedCount(), 2);
    }
};

// No application object is created; the relay is driven by direct calls and needs no event loop
// here.
QTEST_APPLESS_MAIN(TestTableHostRelay)
#include "tst_tablehostrelay.moc"
