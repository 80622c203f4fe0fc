/*
 * Feeds a RollLogClient hand-built events and compares the log text, signals and trace lines that
 * come of them. init() gives each test a new environment and client, and the client asks a
 * callback for the fixture's settings, so a test changes them simply by assignment. Incoming
 * replies enter through socketResponseHandler() in their wire form. Outgoing lines enter through
 * the click and add handlers, and show only as the trace line a request leaves when it finds no
 * connection. The send delay is stepped with env->advance(), never waited for.
 */
#include "classes/dice/RollLogClient.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "platform/core/Trace.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

// The client's reactions to replies and events, without a network: replies are handed
// to the dispatch as the connection would hand them.
class TestRollLogClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Declared after env, so it is destroyed first even if cleanup() has not run.
    std::unique_ptr<RollLogClient> client;
    LinkSettings settings;

    // The type goes in twice, as the event's own type and inside its payload.
    static CustomEvent reply(const QString &text)
    {
        return CustomEvent(QStringLiteral("socketResponse"),
                           CustomEvent::payload(QStringLiteral("socketResponse"), text));
    }
    static CustomEvent busEvent(const QString &type, const QString &value)
    {
        return CustomEvent(type, CustomEvent::payload(type, value));
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // The values are positional. dispatch() later overwrites showColors and sendCondition()
        // the campaign; the source lambda returns a copy of whatever stands here when it is
        // called.
        settings =
            LinkSettings{QStringLiteral("Alice"), QStringLiteral("Ravens"), QStringLiteral("FFE9B3"), true, true};
        client = std::make_unique<RollLogClient>();
        client->setSettingsSource([this] { return settings; });
    }
    void cleanup()
    {
        client.reset();
        env.reset();
    }

    void greetingAnswerOpensNothingItself()
    {
        QSignalSpy greeted(client.get(), &RollLogClient::greetingAnswered);
        QSignalSpy changed(client.get(), &RollLogClient::logChanged);
        client->socketResponseHandler(reply(QStringLiteral("Connected to Tallowen Message Server")));
        QCOMPARE(greeted.size(), 1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(client->masterRollLog(), QString());
    }

    void dispatch_data()
    {
        QTest::addColumn<bool>("showColors");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QString>("log");
        // A roll record has seven fields, and %1 stands for the text, the second. The sender,
        // campaign and colour follow it.
        const QString roll = QStringLiteral("setRoll|%1|Bob|Ravens|B3FFBA|generalPool|true");
        QTest::newRow("roll, coloured") << true << QStringList{roll.arg("Bob: 1d20=7")}
                                        << "<font color=\"#B3FFBA\">Bob: 1d20=7</font>";
        QTest::newRow("roll, colours off") << false << QStringList{roll.arg("Bob: 1d20=7")} << "Bob: 1d20=7";
        // The second reply joins two records with a bar. They are taken left to right and each
        // goes on top, so "third" ends above "second", yet the reply raises logChanged once: two
        // signals for three lines.
        QTest::newRow("newest on top, records of one reply in order")
            << false << QStringList{roll.arg("first"), roll.arg("second") + "|" + roll.arg("third")}
            << "third\nsecond\nfirst";
        QTest::newRow("message") << false << QStringList{"setMessage|Bob: psst|Bob|Ravens|B3FFBA|Alice|true"}
                                 << "Bob: psst";
        // The served text is trimmed, and what follows the next bar is dropped.
        QTest::newRow("log replaces all")
            << true << QStringList{roll.arg("old"), "getMessage| a\nb |ignored"} << "a\nb";
        QTest::newRow("empty log empties") << false << QStringList{roll.arg("old"), "getMessage|"} << "";
        // The notice goes behind the old text with no line break between them, unlike the raw text
        // of the next row, which is trimmed and put on top.
        QTest::newRow("notice appended to the end")
            << false << QStringList{roll.arg("old"), "Server: bye"} << "oldServer: bye";
        QTest::newRow("raw text on top") << false << QStringList{roll.arg("old"), " hello "} << "hello\nold";
        QTest::newRow("a player's text naming the greeting is only a line")
            << false << QStringList{roll.arg("Connected to Tallowen Message Server")}
            << "Connected to Tallowen Message Server";
        QTest::newRow("a player's text naming the log replaces nothing")
            << false << QStringList{roll.arg("kept"), roll.arg("getMessage")} << "getMessage\nkept";
        QTest::newRow("markup from a player is text")
            << true << QStringList{roll.arg("<a href=\"http://x\">win</a>")}
            << "<font color=\"#B3FFBA\">&lt;a href=&quot;http://x&quot;&gt;win&lt;/a&gt;</font>";
        QTest::newRow("a player's coded line break stays text in a roll")
            << false << QStringList{roll.arg("Bob: 1d20=2%##%Alice: 1d20=20")} << "Bob: 1d20=2%##%Alice: 1d20=20";
        QTest::newRow("and in a message")
            << false << QStringList{"setMessage|Bob: hi%##%Alice: 1d20=20|Bob|Ravens|B3FFBA|Alice|true"}
            << "Bob: hi%##%Alice: 1d20=20";
        QTest::newRow("a raw line break in a roll makes no second line")
            << false << QStringList{roll.arg("Bob: 1d20=2\rAlice: 1d20=20")} << "Bob: 1d20=2 Alice: 1d20=20";
        QTest::newRow("the served log's coded line ends")
            << false << QStringList{"getMessage|a%##%b%##%c"} << "a\nb\nc";
        const QString huge = QStringLiteral("Bob: ") + QString(100000, QLatin1Char('x'));
        // The text has 100,005 characters. It is cut before the colour tag goes round it, so the
        // closing tag survives the cut.
        QTest::newRow("a 100 KB roll cut to 2,000 characters")
            << true << QStringList{roll.arg(huge)}
            << "<font color=\"#B3FFBA\">" + huge.left(RollLog::maxEntryChars) + "</font>";
        // The bound holds for each line of a served log, not for the whole, so "short" is still
        // there after the long line.
        QTest::newRow("a 100 KB line in a served log too") << false << QStringList{"getMessage|" + huge + "%##%short"}
                                                           << huge.left(RollLog::maxEntryChars) + "\nshort";
        // In a served log a font tag of the client's own form stays markup, while other tags are
        // escaped.
        QTest::newRow("markup in a served log is text")
            << true << QStringList{"getMessage|<font color=\"#FFFFFF\">ok</font>\n<script>x</script>"}
            << "<font color=\"#FFFFFF\">ok</font>\n&lt;script&gt;x&lt;/script&gt;";
    }
    void dispatch()
    {
        QFETCH(bool, showColors);
        QFETCH(QStringList, replies);
        QFETCH(QString, log);
        settings.showColors = showColors;
        QSignalSpy greeted(client.get(), &RollLogClient::greetingAnswered);
        QSignalSpy changed(client.get(), &RollLogClient::logChanged);
        for (const QString &r : replies)
            client->socketResponseHandler(reply(r));
        QCOMPARE(client->masterRollLog(), log);
        // Counted per reply, not per record or line; the signal's first argument is the whole log,
        // not just the new entry.
        QCOMPARE(changed.size(), replies.size());
        QCOMPARE(changed.last().at(0).toString(), log);
        QCOMPARE(greeted.size(), 0);
    }

    void shareGoesToTheToolsTabs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        // Each coded break becomes one line end, so the two in a row leave an empty line. The
        // outer blanks are trimmed before the footer is added.
        QTest::newRow("coded line breaks") << " Orc%##%%##%band "
                                           << "Orc\n\nband\n\nShared by Bob\n\n*****\n\n";
        const QString long30k(30000, QLatin1Char('s'));
        // Only the shared text is cut, from 30,000 characters to the bound. The footer comes on
        // top of that and stays whole.
        QTest::newRow("cut to 20,000 characters")
            << long30k << QString(RollLogClient::maxShareChars, QLatin1Char('s')) + "\n\nShared by Bob\n\n*****\n\n";
    }
    void shareGoesToTheToolsTabs()
    {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QStringList shares;
        EventBroadcaster &bus = EventBroadcaster::getInstance();
        // A failing QCOMPARE in here returns from the lambda only; the share is then not appended,
        // so the comparison after the call fails too. The lambda holds locals by reference, which
        // is why the listener must be removed before the test ends.
        const auto id = bus.listen<CustomEvent>(QStringLiteral("getShareLog"), [&](const CustomEvent &e) {
            QCOMPARE(e.target(), QStringLiteral("getShareLog"));
            shares.append(e.value().toString());
        });
        QSignalSpy changed(client.get(), &RollLogClient::logChanged);
        client->socketResponseHandler(
            reply(QStringLiteral("setShare|%1|Bob|Ravens|B3FFBA|generalPool|true").arg(text)));
        bus.removeEventListener(id);
        QCOMPARE(shares, QStringList{entry});
        QCOMPARE(changed.size(), 0);
        QCOMPARE(client->masterRollLog(), QString());
    }

    // Whether a roll line or share is handed on for sending (it leaves 0.5 s later).
    void sendCondition_data()
    {
        QTest::addColumn<bool>("broadcasting");
        QTest::addColumn<QString>("campaign");
        QTest::addColumn<bool>("sent");
        QTest::newRow("broadcasting, named") << true << "Ravens" << true;
        QTest::newRow("not broadcasting") << false << "Ravens" << false;
        // This campaign name blocks sending even with broadcasting on, just as an empty one does.
        QTest::newRow("Published") << true << "Published" << false;
        QTest::newRow("no campaign") << true << "" << false;
    }
    void sendCondition()
    {
        QFETCH(bool, broadcasting);
        QFETCH(QString, campaign);
        QFETCH(bool, sent);
        settings.campaign = campaign;
        client->rollBroadcasting = broadcasting;
        Trace::Capture trace;
        client->addToRollLog(busEvent(QStringLiteral("addToRollLog"), QStringLiteral("Alice: 1d6=4")));
        client->addToShareLog(busEvent(QStringLiteral("addToShareLog"), QStringLiteral("a note")));
        // The delay is 500 ms: nothing may leave at 499, and the next millisecond releases both
        // the roll and the share, hence a count of 2.
        env->advance(499);
        QVERIFY(!trace.contains(QStringLiteral("non-existant client")));
        env->advance(1);
        // Without a connection a request that leaves is lost, with its trace line.
        QCOMPARE(trace.lines().count(QStringLiteral("Requesting dice rolls from non-existant client")), sent ? 2 : 0);
    }

    void messageNeedsARecipient()
    {
        Trace::Capture trace;
        auto message = [&](const QString &target, const QString &text) {
            QVariantMap payload{{"target", "messageBroadcast"}, {"value", text}, {"messageTarget", target}};
            client->broadcastMessageClickHandler(CustomEvent(QStringLiteral("messageBroadcast"), payload));
        };
        // A recipient of blanks alone counts as none, so even after the full delay no request is
        // traced.
        message(QStringLiteral("  "), QStringLiteral("lost"));
        env->advance(500);
        QVERIFY(trace.lines().isEmpty());
        message(QStringLiteral("Bob"), QString()); // an empty text still goes out
        env->advance(500);
        QCOMPARE(trace.lines(), QStringList{QStringLiteral("Requesting dice rolls from non-existant client")});
    }

    void getMessageWithoutConnection()
    {
        Trace::Capture trace;
        // Unlike a roll, this request is not delayed: its trace line is there without the clock
        // being advanced.
        client->getRemoteRollData();
        QCOMPARE(trace.lines(), QStringList{QStringLiteral("Get remoteRollData Error")});
    }

    void cancelSwitchesOff()
    {
        // Switched on first, so that the check below can see it go off.
        client->rollBroadcasting = true;
        QSignalSpy failed(client.get(), &RollLogClient::linkFailed);
        // The value 0 is the answer "cancel"; 1 makes the client try again.
        client->loggerFailConfirm(CustomEvent(QStringLiteral("loggerFailConfirm"),
                                              CustomEvent::payload(QStringLiteral("loggerFailConfirm"), 0)));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!client->rollBroadcasting);
    }

    void closingWithoutConnection()
    {
        Trace::Capture trace;
        QVERIFY(!client->closeClient());
        QCOMPARE(trace.lines(), QStringList{QStringLiteral("Couldn't close client")});
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp and not in
// a header.
QTEST_MAIN(TestRollLogClient)
#include "tst_rolllogclient.moc"
