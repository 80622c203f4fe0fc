/*
 * Runs a table host on loopback addresses and drives it with the app's own client, with bare TCP
 * sockets and with bare TLS sockets. A Player fetches the message server's address over HTTPS,
 * connects and greets, as the app does, while RawClient and TlsClient write chosen bytes and keep
 * what comes back. One host started in initTestCase() is shared, and campaigns named after the
 * running test keep its logs apart. Tests of limits, timeouts or stored logs start a server of
 * their own, often with a clock that they set by hand before calling sweep().
 */
#include "TableHost.h"

#include "classes/dice/ReplyFramer.h"

#include "classes/dice/MessageProtocol.h"
#include "classes/dice/RollLogClient.h"
#include "classes/dice/WebHost.h"
#include "classes/lookup/ScreenNotes.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "platform/HttpClient.h"
#include "platform/core/Trace.h"
#include "platform/net/NetTls.h"
#include "support/TestEnvironment.h"

#include "CampaignLogStore.h"
#include "HostCertificate.h"
#include "HttpRequestParser.h"

#include "tallowen_config.h"
#include <QDirIterator>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>

#include "support/LocalTableHost.h"

#include <QtTest>

namespace {
// Waits are bounds only: each one ends as soon as its condition holds.
constexpr int bound = 15000;
// The shared host is started with this. wrongPasswordStoresNothing() sends another one and then
// puts this back.
const QString password = QStringLiteral("k7q");

// One player's app: its link and what it has been told.
struct Player
{
    // Declared before the client, so it outlives it: the client's settings source reads it through
    // this. For the same reason a Player must stay where it was built, and its QObject member
    // rules out copying.
    LinkSettings settings;
    RollLogClient client;
    QStringList retryQuestions;
    QStringList notices;
    int greetings = 0;
    int failures = 0;

    Player(const QString &name, const QString &campaign, const QString &colour = QStringLiteral("FFE9B3"))
    {
        settings = LinkSettings{name, campaign, colour, true, true};
        // Returns the settings as they are at the moment of the call, so a test may still change
        // showOwnRolls after building the Player.
        client.setSettingsSource([this] { return settings; });
        // The dialog is replaced by a list. A test that wants to answer the question calls
        // loggerFailConfirm() itself.
        client.showRetryDialog = [this](const QString &q) { retryQuestions.append(q); };
        client.showNotice = [this](const QString &n) { notices.append(n); };
        QObject::connect(&client, &RollLogClient::greetingAnswered, [this] { ++greetings; });
        QObject::connect(&client, &RollLogClient::linkFailed, [this] { ++failures; });
    }
    // Only hands the line to the client. It leaves if rollBroadcasting is on, and then only once
    // the send delay has been advanced.
    void roll(const QString &line)
    {
        client.addToRollLog(
            CustomEvent(QStringLiteral("addToRollLog"), CustomEvent::payload(QStringLiteral("addToRollLog"), line)));
    }
    QString log() const { return client.masterRollLog(); }
};

// Port 0 lets the system choose a free port. Nothing reserves the number once the probe has
// closed, so callers use it straight away.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

struct HttpResult
{
    // Stays -1 until a status signal comes. A connection that fails before any response reports 0,
    // which certificatesAreChecked() tells apart from this.
    int status = -1;
    QString body;
    bool completed = false;
    bool ioError = false;
    // Either outcome ends the wait, so a test waiting for success does not sit out the whole bound
    // when the request has failed.
    bool done() const { return completed || ioError; }
};

// A client of our own making on a bare socket, from a chosen loopback address: it says
// exactly what it is told and keeps every reply it gets.
struct RawClient
{
    QTcpSocket socket;
    // Kept from read to read, because TCP may deliver several replies at once or end a read in the
    // middle of one.
    ReplyFramer framer;
    QStringList replies;
    bool reading = true;

    explicit RawClient(quint16 port, const QString &from = QStringLiteral("127.0.0.1"))
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            if (reading)
                replies += framer.feed(QString::fromUtf8(socket.readAll()));
        });
        socket.bind(QHostAddress(from));
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool connected() { return socket.state() == QAbstractSocket::ConnectedState || socket.waitForConnected(bound); }
    // Adds the line end itself, so the text given should hold none unless it is meant as several
    // lines.
    void say(const QByteArray &line) { socket.write(line + '\n'); }
    // Takes at most this much of what has come, as a reader on a slow line would.
    void readSome(qint64 most) { replies += framer.feed(QString::fromUtf8(socket.read(most))); }
    // Stops taking what comes, with buffers this small, so that what is sent to it waits
    // at the host rather than in this process or the kernel.
    void stopReading(qint64 appBuffer, int kernelBuffer)
    {
        // With the handler idle, Qt fills its own buffer and then leaves data in the kernel, whose
        // buffer fills in turn until TCP stops the sender. Call this after greet(), which needs
        // the handler to be reading.
        reading = false;
        socket.setReadBufferSize(appBuffer);
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kernelBuffer);
    }
    bool greet(const QString &campaign, const QString &user)
    {
        say(("campaign:" + campaign + ':' + user).toUtf8());
        // The greeting is taken out of the list, so a test can count from zero the replies that
        // follow. If nothing comes in time, takeFirst() is not reached, as it must not be called
        // on an empty list.
        return QTest::qWaitFor([this] { return !replies.isEmpty(); }, bound) &&
               replies.takeFirst() == QLatin1String("Connected to Tallowen Message Server");
    }
};

// Builds the seven fields of a roll request. The two x stand where sender and campaign go; the
// host passes the roll on under the name given in the greeting, as the tests that look at the
// third field show. The last field decides whether the sender gets a copy of its own roll.
QByteArray rollLine(const QByteArray &text, const QByteArray &showOwn = "false")
{
    return "setRoll|" + text + "|x|x|FFE9B3|generalPool|" + showOwn;
}

// A client of the web host on a bare TLS socket, from a chosen loopback address: it sends
// exactly what it is told, trusts the host's certificate and keeps what comes back.
struct TlsClient
{
    QSslSocket socket;
    QByteArray received;

    explicit TlsClient(quint16 port, const QString &from = QStringLiteral("127.0.0.1"))
    {
        // The trusted certificate file is read from HttpClient when the client is built, so a
        // later setExtraCaFile() does not change this socket.
        socket.setSslConfiguration(NetTls::configuration(HttpClient::extraCaFile()));
        QObject::connect(&socket, &QSslSocket::readyRead, [this] { received += socket.readAll(); });
        socket.bind(QHostAddress(from));
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }
    // The wait also ends when the socket is disconnected, so a connection that is turned away is
    // known at once. The result is therefore asked of the socket and not taken from the wait.
    bool encrypted()
    {
        (void)QTest::qWaitFor(
            [this] { return socket.isEncrypted() || socket.state() == QAbstractSocket::UnconnectedState; }, bound);
        return socket.isEncrypted();
    }
    bool closed()
    {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, bound);
    }
    // The status of the response, once the host has closed; -1 for none.
    int status()
    {
        // Relies on the host closing after its response. "HTTP/1.1 " is nine characters long, so
        // the three digits from index 9 are the status: 200 in "HTTP/1.1 200 OK".
        if (!closed() || !received.startsWith("HTTP/1.1 "))
            return -1;
        return received.mid(9, 3).toInt();
    }
    // The name must be given in lower case, since only the received one is lowered. Splitting at
    // the line feed leaves a carriage return on each line, which trimmed() removes. A missing
    // header gives an empty array.
    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : received.left(received.indexOf("\r\n\r\n")).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name)
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }
    // Call status() first: the body is complete only once the host has closed, and the offset of 4
    // assumes that the blank line after the head has come.
    QByteArray body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }
};

// The slots write to r through a reference, so it has to stay in place while the request runs;
// callers wait for done() before leaving.
void watch(HttpClient &http, HttpResult &r)
{
    QObject::connect(&http, &HttpClient::status, [&r](int s) { r.status = s; });
    QObject::connect(&http, &HttpClient::completed, [&r](const QString &b) {
        r.body = b;
        r.completed = true;
    });
    QObject::connect(&http, &HttpClient::ioError, [&r](const QString &) { r.ioError = true; });
}
}

// The sockets and timers of the test's thread move only while it runs the event loop. A check on
// something that has to cross a connection therefore needs a QTRY macro, a qWaitFor() or a spy's
// wait(), not a plain comparison.
class TestTableHost : public QObject
{
    Q_OBJECT

    QTemporaryDir dataDir;
    // Declared after dataDir, so the host is destroyed before the temporary folder it writes to is
    // removed.
    TableHost host;
    std::unique_ptr<TestEnvironment> env;

    // The campaign of the running test, so that no log carries over between tests.
    static QString campaign()
    {
        // A test without data rows has a null tag, which becomes an empty string here. The row
        // "six fields" of hostileLinesAreNotRelayed gives "hostileLinesAreNotRelayed six fields".
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        return QString::fromLatin1(QTest::currentTestFunction()) + (tag.isEmpty() ? QString() : QLatin1Char(' ') + tag);
    }

    // Runs the whole way in: address file, connection, greeting. It looks for a greeting count
    // above zero, so it serves for a Player's first connection; for a second one, compare the
    // count itself.
    bool join(Player &p)
    {
        p.client.getRollLoggerIP();
        return QTest::qWaitFor([&p] { return p.greetings > 0; }, bound);
    }
    // sendDelay is in seconds, so 0.5 becomes 500 ms. This only makes the client send; the arrival
    // at the others still has to be waited for.
    void sendNow() { env->advance(qint64(RollLogClient::sendDelay * 1000)); }
    // A web host of its own over the test host's data folder and certificate.
    bool listen(WebHostServer &web)
    {
        QString error;
        // Port 0 gives the server a free port of its own. It uses the shared host's certificate
        // and key, so clients that trust that host trust this one too.
        const bool ok = web.listen(QStringLiteral("127.0.0.1"), 0, host.certificateFile(),
                                   HostCertificate::keyPath(dataDir.path()), &error);
        if (!ok)
            qWarning() << error;
        return ok;
    }

private slots:
    void initTestCase()
    {
        QString error;
        // A failure here makes Qt Test skip all the test functions, since there would be no host
        // to talk to.
        QVERIFY2(LocalTableHost::start(host, dataDir.path(), password, &error), qPrintable(error));
    }
    void init()
    {
        // Set up anew for each test, because some of them leave the web base pointing elsewhere or
        // the trusted certificate file empty.
        env = std::make_unique<TestEnvironment>();
        LocalTableHost::use(host);
    }
    void cleanup() { env.reset(); }

    void rollOfOneSeenByTheOther()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        Player bob(QStringLiteral("Bob"), campaign(), QStringLiteral("B3FFBA"));
        QVERIFY(join(alice));
        QVERIFY(join(bob));
        // The client learnt this port from the address file, so the comparison shows that the file
        // names the running message server.
        QCOMPARE(alice.client.currentRollLoggerPort, int(host.messagePort()));

        alice.client.rollBroadcasting = true;
        alice.roll(QStringLiteral("Alice: 1d20=14"));
        env->advance(499);
        QVERIFY(!Ticker::instance().isIdle()); // still waiting its half second
        env->advance(1);
        // The colour is Alice's, though Bob, whose own is different, is the one showing the line:
        // the colour travels with the roll.
        const QString line = QStringLiteral("<font color=\"#FFE9B3\">Alice: 1d20=14</font>");
        QTRY_COMPARE_WITH_TIMEOUT(bob.log(), line, bound);
        QTRY_COMPARE_WITH_TIMEOUT(alice.log(), line, bound); // her own copy: showOwnRolls

        // A late joiner gets the campaign's log on demand.
        Player cara(QStringLiteral("Cara"), campaign());
        QVERIFY(join(cara));
        cara.client.getRemoteRollData();
        QTRY_COMPARE_WITH_TIMEOUT(cara.log(), line, bound);

        // Without broadcasting nothing leaves.
        bob.roll(QStringLiteral("Bob: 1d4=1"));
        sendNow();
        cara.client.getRemoteRollData();
        // The spy may be set after the request, because the reply cannot be handled before the
        // event loop runs. It is needed since the log that comes back equals the one Cara already
        // shows, so the text alone would not prove an answer.
        QSignalSpy caraLog(&cara.client, &RollLogClient::logChanged);
        QVERIFY(caraLog.wait(bound));
        QCOMPARE(cara.log(), line);
    }

    void messageToOnePlayer()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        Player bob(QStringLiteral("Bob"), campaign());
        Player cara(QStringLiteral("Cara"), campaign());
        // Off before joining, so that Alice's log can later show that her own message did not come
        // back to her.
        alice.settings.showOwnRolls = false;
        QVERIFY(join(alice) && join(bob) && join(cara));

        // The blanks round the text and the recipient have to go, or no player called " Bob "
        // would be found. The message leaves although broadcasting was not switched on for Alice;
        // that switch holds back rolls and shares.
        QVariantMap payload{{"target", "messageBroadcast"}, {"value", " psst "}, {"messageTarget", " Bob "}};
        alice.client.broadcastMessageClickHandler(CustomEvent(QStringLiteral("messageBroadcast"), payload));
        sendNow();
        QTRY_COMPARE_WITH_TIMEOUT(bob.log(), QStringLiteral("<font color=\"#FFE9B3\">Alice: psst</font>"), bound);

        // Cara's own roll comes after the message at the server: by then she would have had it.
        cara.client.rollBroadcasting = true;
        cara.roll(QStringLiteral("Cara: 1d6=3"));
        sendNow();
        const QString caraLine = QStringLiteral("<font color=\"#FFE9B3\">Cara: 1d6=3</font>");
        QTRY_COMPARE_WITH_TIMEOUT(cara.log(), caraLine, bound);
        // Bob gets the roll too, on top of the private message, so his log has two lines where
        // Cara's has one.
        QTRY_VERIFY_WITH_TIMEOUT(bob.log().startsWith(caraLine + QLatin1Char('\n')), bound);
        QCOMPARE(alice.log(), caraLine); // not her own message: showOwnRolls is off

        // A private message stays out of the campaign's log.
        Player dan(QStringLiteral("Dan"), campaign());
        QVERIFY(join(dan));
        dan.client.getRemoteRollData();
        QTRY_COMPARE_WITH_TIMEOUT(dan.log(), caraLine, bound);
    }

    void shareReachesTheToolsTab()
    {
        ScreenNotes notes(1);
        EventBroadcaster &bus = EventBroadcaster::getInstance();
        // The listener holds notes by reference and the bus outlives this test, so it is removed
        // by its id further down.
        const auto id = bus.listen<CustomEvent>(QStringLiteral("getShareLog"),
                                                [&notes](const CustomEvent &e) { notes.getShareLog(e); });
        Player alice(QStringLiteral("Alice"), campaign());
        Player bob(QStringLiteral("Bob"), campaign());
        alice.settings.showOwnRolls = false;
        QVERIFY(join(alice) && join(bob));
        alice.client.rollBroadcasting = true;
        alice.client.addToShareLog(CustomEvent(
            QStringLiteral("addToShareLog"),
            CustomEvent::payload(QStringLiteral("addToShareLog"), QStringLiteral("Red dragon | HD 9\r\nbreath"))));
        sendNow();
        // The bar separates fields on the wire, so one inside the text arrives as the broken bar
        // U+00A6. The carriage return and the line feed each become a line end, which leaves an
        // empty line before "breath".
        const QString entry =
            QStringLiteral("Red dragon %1 HD 9\n\nbreath\n\nShared by Alice\n\n*****\n\n").arg(QChar(0x00A6));
        QTRY_COMPARE_WITH_TIMEOUT(notes.sharedResults(), entry, bound);
        bus.removeEventListener(id);
        QCOMPARE(bob.log(), QString()); // a share is not a log line
    }

    void playersTextShownAsText()
    {
        // The colour is itself a piece of markup. Bob's expected line has no font tag at all: a
        // value that is no colour is left out rather than put into an attribute.
        Player mallory(QStringLiteral("Mallory"), campaign(), QStringLiteral("red\"><b>"));
        Player bob(QStringLiteral("Bob"), campaign());
        QVERIFY(join(mallory) && join(bob));
        mallory.client.rollBroadcasting = true;
        mallory.roll(QStringLiteral("<a href=\"http://evil.example/\">free gold</a><script>x()</script>"));
        sendNow();
        const QString shown = QStringLiteral(
            "&lt;a href=&quot;http://evil.example/&quot;&gt;free gold&lt;/a&gt;&lt;script&gt;x()&lt;/script&gt;");
        QTRY_COMPARE_WITH_TIMEOUT(bob.log(), shown, bound);

        // A text that names the replies switches nothing and replaces nothing.
        mallory.roll(QStringLiteral("Connected to Tallowen Message Server getMessage setShare"));
        sendNow();
        // A new line goes on top with a line end behind it, so the first line feed in the log
        // shows that the second roll has come.
        QTRY_VERIFY_WITH_TIMEOUT(bob.log().contains(QLatin1Char('\n')), bound);
        QCOMPARE(bob.log(), QStringLiteral("Connected to Tallowen Message Server getMessage setShare\n") + shown);
        QCOMPARE(bob.greetings, 1);
        QCOMPARE(bob.failures, 0);

        // The served log shows it as text too.
        Player cara(QStringLiteral("Cara"), campaign());
        QVERIFY(join(cara));
        cara.client.getRemoteRollData();
        QTRY_COMPARE_WITH_TIMEOUT(cara.log(), bob.log(), bound);
    }

    void refusedConnectionAsksToRetry()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        alice.client.rollBroadcasting = true;
        Trace::Capture trace;
        // Goes straight to a port where nothing listens, without fetching an address, so what
        // fails is the message connection and not the web request.
        alice.client.initSocket(QStringLiteral("127.0.0.1"), unusedPort());
        QTRY_COMPARE_WITH_TIMEOUT(alice.retryQuestions,
                                  QStringList{QStringLiteral("Unable to access online features. Try again?")}, bound);
        QCOMPARE(alice.failures, 1);
        QVERIFY(!alice.client.rollBroadcasting);
        QVERIFY(trace.contains(QStringLiteral("ioErrorHandler: ")));

        // "refresh" fetches the address again and connects.
        alice.client.loggerFailConfirm(1);
        QTRY_COMPARE_WITH_TIMEOUT(alice.greetings, 1, bound);
        QVERIFY(alice.client.isClientOpen());
    }

    void serverClosingIsNoError()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        QVERIFY(join(alice));
        alice.client.rollBroadcasting = true;
        Trace::Capture trace;
        // The host ends the connection in good order. This counts as a failed link and switches
        // broadcasting off, but unlike a refused connection it raises neither the retry question
        // nor an error trace.
        host.messages().closeAll();
        QTRY_COMPARE_WITH_TIMEOUT(alice.failures, 1, bound);
        QVERIFY(!alice.client.rollBroadcasting);
        QVERIFY(alice.retryQuestions.isEmpty());
        QVERIFY(!trace.contains(QStringLiteral("ioErrorHandler")));
        QVERIFY(!alice.client.isClientOpen());
    }

    void reconnectSilencesThePreviousConnection()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        QVERIFY(join(alice));
        // A QPointer turns null when its object is deleted. The check below thus accepts a first
        // socket that is gone as well as one that is merely closed.
        QPointer<CustomSocket> first = alice.client.currentClient();
        alice.client.initSocket(alice.client.currentRollLoggerIP, alice.client.currentRollLoggerPort);
        QTRY_COMPARE_WITH_TIMEOUT(alice.greetings, 2, bound);
        QVERIFY(!first || !first->isOpenOrOpening());
        QCOMPARE(alice.failures, 0); // closing the old one from this side raises nothing
        // Gives true because there is a connection to close. Closing from this side must not count
        // as a failure, or the player would see an error after leaving on purpose.
        QVERIFY(alice.client.closeClient());
        QCOMPARE(alice.failures, 0);
        QVERIFY(!alice.client.isClientOpen());
    }

    void addressFetchFailureSwitchesOff()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        // The base points at a port where nothing listens, so not even the address is found. This
        // case switches the link off without the retry question that a refused message connection
        // brings.
        WebHost::setBase(QStringLiteral("https://127.0.0.1:%1").arg(unusedPort()));
        Trace::Capture trace;
        alice.client.getRollLoggerIP();
        QTRY_COMPARE_WITH_TIMEOUT(alice.failures, 1, bound);
        QVERIFY(trace.contains(QStringLiteral("No network: unable to get data IP")));
        QVERIFY(alice.retryQuestions.isEmpty());
        QVERIFY(alice.notices.isEmpty()); // no certificate was refused
    }

    // A host whose certificate the app does not trust: the link is off, the user is told
    // why once, and the log icon tries again.
    void untrustedCertificateIsExplained()
    {
        Player alice(QStringLiteral("Alice"), campaign());
        alice.client.rollBroadcasting = true;
        // The host keeps running; only the file that makes its certificate trusted is taken away.
        // The connection is therefore reached and refused in the TLS handshake, which is the case
        // that earns the notice.
        HttpClient::setExtraCaFile(QString());
        Trace::Capture trace;
        alice.client.getRollLoggerIP();
        QTRY_COMPARE_WITH_TIMEOUT(alice.failures, 1, bound);
        QCOMPARE(alice.notices, QStringList{RollLogClient::untrustedNotice});
        QVERIFY(alice.retryQuestions.isEmpty());
        QVERIFY(!alice.client.rollBroadcasting);
        QVERIFY(trace.contains(QStringLiteral("No network: unable to get data IP")));

        // Without an address the log icon fetches it again; still untrusted, it says so again.
        alice.client.reconnect();
        QTRY_COMPARE_WITH_TIMEOUT(alice.failures, 2, bound);
        QCOMPARE(alice.notices.size(), 2);

        // Once the certificate is trusted, the same tap connects.
        HttpClient::setExtraCaFile(host.certificateFile());
        alice.client.reconnect();
        QTRY_COMPARE_WITH_TIMEOUT(alice.greetings, 1, bound);
        QVERIFY(alice.client.isClientOpen());
        QCOMPARE(alice.notices.size(), 2);
    }

    void certificatesAreChecked()
    {
        HttpClient::setExtraCaFile(QString()); // the host's certificate is trusted no more
        HttpClient http;
        HttpResult r;
        watch(http, r);
        QVERIFY(http.get(WebHost::addressFileUrl()));
        QTRY_VERIFY_WITH_TIMEOUT(r.done(), bound);
        QVERIFY(r.ioError);
        // The result starts at -1, so 0 shows that a status was reported even though no response
        // was read.
        QCOMPARE(r.status, 0);
    }

    void missingFileHoldsTheMarker()
    {
        HttpClient http;
        HttpResult r;
        watch(http, r);
        QVERIFY(http.get(WebHost::campaignFileUrl(QStringLiteral("Nobody"), QStringLiteral("_party.txt"))));
        QTRY_VERIFY_WITH_TIMEOUT(r.done(), bound);
        QVERIFY(r.completed); // a status is a completion, whatever it is
        QCOMPARE(r.status, 404);
        // The marker is looked for in the body, so a caller that gets only the text can still tell
        // a missing file from an empty one.
        QVERIFY(WebHost::isNotFound(r.body));
    }

    void startsWithTheSeededFiles()
    {
        // The connection test's file and the published encounters are there from the start.
        for (const QString &name : {QString::fromUtf8(TallowenConfig::testCampaign), QStringLiteral("Published")}) {
            HttpClient http;
            HttpResult r;
            watch(http, r);
            QVERIFY(http.get(WebHost::campaignFileUrl(name, QStringLiteral("_encounter.txt"))));
            QTRY_VERIFY_WITH_TIMEOUT(r.done(), bound);
            QCOMPARE(r.status, 200);
            QVERIFY(r.body.startsWith(u'#'));
        }
        // A second start over the same folder keeps what the files hold by then.
        QVERIFY(host.web().files().write(QStringLiteral("Published_encounter.txt"), "#Mine\nImp,1,2\n"));
        // The first host is still running over the same folder. Zero for both ports lets the
        // system choose others, so the two do not collide.
        TableHost again;
        TableHost::Options options;
        options.dataFolder = dataDir.path();
        options.httpPort = 0;
        options.messagePort = 0;
        QString error;
        QVERIFY2(again.start(options, &error), qPrintable(error));
        QByteArray kept;
        QVERIFY(again.web().files().read(QStringLiteral("Published_encounter.txt"), &kept));
        // The file still holds what was written a moment ago and not the seeded text, so a start
        // does not overwrite a file that is already there.
        QCOMPARE(kept, QByteArray("#Mine\nImp,1,2\n"));
    }

    void campaignDataRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Ravens of Kell";
        QTest::newRow("climbs out") << "../../escape";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("url delimiters") << "x#y?z&w=1";
        // Guards against decoding the name once too often: that would turn it into "A /", another
        // name and one with a path separator in it.
        QTest::newRow("percent and plus") << "%41+%2F";
        QTest::newRow("non-ASCII") << "Grüße ⚔";
        QTest::newRow("dot dot") << "..";
    }
    void campaignDataRoundTrip()
    {
        QFETCH(QString, name);
        // Plus and ampersand have a meaning of their own in form data, so they arrive whole only
        // if they are percent-encoded on the way out.
        const QString players = QStringLiteral("Alice\nBob + Cara & Dan\n");
        HttpClient http;
        HttpResult post;
        watch(http, post);
        QVERIFY(http.postForm(WebHost::campaignDataUrl(),
                              WebHost::campaignDataFields(name, QStringLiteral("#Orcs\nOrc,0,3,3,5\n"),
                                                          QStringLiteral("#Party\nWarrior,1,8,8\n"), players)));
        QTRY_VERIFY_WITH_TIMEOUT(post.done(), bound);
        QCOMPARE(post.status, 200);

        const struct
        {
            const char *suffix;
            const char *text;
        } files[] = {{"_encounter.txt", "#Orcs\nOrc,0,3,3,5\n"}, {"_party.txt", "#Party\nWarrior,1,8,8\n"}};
        for (const auto &f : files) {
            HttpClient get;
            HttpResult r;
            watch(get, r);
            QVERIFY(get.get(WebHost::campaignFileUrl(name, QLatin1String(f.suffix))));
            QTRY_VERIFY_WITH_TIMEOUT(r.done(), bound);
            QCOMPARE(r.status, 200);
            QCOMPARE(r.body, QString::fromLatin1(f.text));
        }

        // The player list the message dialog offers.
        GlobalData::getInstance().setPlayersData(QString());
        Player alice(QStringLiteral("Alice"), name);
        QSignalSpy loaded(&alice.client, &RollLogClient::playersLoaded);
        alice.client.getRemotePlayers();
        QVERIFY(loaded.wait(bound));
        // The list was emptied before the fetch, so a match cannot be left over from an earlier
        // row. The line end that closes the posted text is trimmed on arrival.
        QCOMPARE(GlobalData::getInstance().getPlayersData(), players.trimmed());

        // Whatever the name held, every file stays a plain file inside the data folder.
        QDirIterator it(dataDir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString relative = QDir(dataDir.path()).relativeFilePath(info.filePath());
            const QString folder = relative.section(QLatin1Char('/'), 0, 0);
            const bool known = folder == QLatin1String("tallowenData") || folder == QLatin1String("campaignLogs");
            // Allowed are the two known folders themselves, entries beginning with "tablehost-",
            // and files directly inside a known folder. A campaign "a/b" stored as a path would
            // appear as "tallowenData/a/b_party.txt", whose two slashes fail the test.
            QVERIFY2((known && relative == folder) || relative.startsWith(QLatin1String("tablehost-")) ||
                         (known && info.isFile() && relative.count(QLatin1Char('/')) == 1),
                     qPrintable(relative));
        }
        QVERIFY(QFileInfo::exists(dataDir.filePath(QStringLiteral("tallowenData"))));
    }

    void wrongPasswordStoresNothing()
    {
        WebHost::setCampaignPassword(QStringLiteral("bad"));
        HttpClient http;
        HttpResult post;
        watch(http, post);
        QVERIFY(http.postForm(WebHost::campaignDataUrl(),
                              WebHost::campaignDataFields(QStringLiteral("Locked"), QStringLiteral("x"),
                                                          QStringLiteral("y"), QStringLiteral("z"))));
        QTRY_VERIFY_WITH_TIMEOUT(post.done(), bound);
        // Put back before the checks, since a failing one returns at once and would leave the
        // wrong password to the tests that follow.
        WebHost::setCampaignPassword(password);
        QCOMPARE(post.status, 403);
        QVERIFY(!QFileInfo::exists(host.web().files().pathOf(QStringLiteral("Locked_players.txt"))));
    }

    void tutorialsPageServed()
    {
        // The app's tutorials link names this host's page unless the build points it elsewhere.
        const QUrl link(QString::fromUtf8(TallowenConfig::tutorialLink));
        const bool local = link.host() == QLatin1String("127.0.0.1") || link.host() == QLatin1String("localhost");
        const QByteArray path = local ? link.path().toUtf8() : QByteArray("/tutorials.html");
        TlsClient client(host.httpPort());
        QVERIFY(client.encrypted());
        client.socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QCOMPARE(client.status(), 200);
        QVERIFY(client.header("content-type").startsWith("text/html"));
        const QByteArray page = client.body();
        // Equal sizes show that the page came whole before the host closed the connection.
        QCOMPARE(client.header("content-length").toLongLong(), page.size());
        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        // A tab may stand under a heading of either level; the message names the one that is
        // missing.
        for (const char *tab : {"Dice", "Batch", "Log", "Battle", "Criticals", "Fumbles", "Spells", "Tools",
                                "Generators", "Reference", "Notes"})
            QVERIFY2(page.contains(QByteArray("<h2>") + tab) || page.contains(QByteArray("<h3>") + tab), tab);

        // The app's own client takes it as a completed page.
        HttpClient http;
        HttpResult r;
        watch(http, r);
        QVERIFY(http.get(QUrl(host.baseUrl() + QString::fromUtf8(path))));
        QTRY_VERIFY_WITH_TIMEOUT(r.done(), bound);
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.contains(QStringLiteral("</html>")));
    }

    // The largest form the app can send is taken whole; a body past the bound is refused
    // before it is read, and nothing is stored.
    void campaignDataBodyBound_data()
    {
        QTest::addColumn<int>("textLength");
        QTest::addColumn<int>("status");
        QTest::newRow("texts at the app's bound") << GlobalData::maxTextLength << 200;
        // Three texts of n characters at nine bytes each make 27n bytes. Dividing the bound by 27
        // and adding one is just past it, before names are counted: a bound of 2,700 would give
        // 101 characters and 2,727 bytes.
        QTest::newRow("past the host's bound") << HttpRequestParser::maxBodyBytes / 27 + 1 << 413;
    }
    void campaignDataBodyBound()
    {
        QFETCH(int, textLength);
        QFETCH(int, status);
        // Three-byte characters take the most room once percent-encoded: nine bytes each.
        const QString text(textLength, QChar(0x20AC));
        const QString name = campaign() + QString(8, QChar(0x20AC));
        // All four fields at the longest text must still fit in a body. This ties the app's bound
        // to the host's, so raising the first alone fails here before anything is sent.
        const QString longest(GlobalData::maxTextLength, QChar(0x20AC));
        QVERIFY(HttpClient::formBody(WebHost::campaignDataFields(longest, longest, longest, longest)).size() <
                HttpRequestParser::maxBodyBytes);

        const QByteArray body = HttpClient::formBody(WebHost::campaignDataFields(name, text, text, text));
        TlsClient client(host.httpPort());
        QVERIFY(client.encrypted());
        client.socket.write("POST /campaignData.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QCOMPARE(client.status(), status);
        QByteArray stored;
        // Read from the host's store and not over HTTP, so a refused form is seen to have left no
        // file behind.
        const bool kept = host.web().files().read(name + QStringLiteral("_party.txt"), &stored);
        QCOMPARE(kept, status == 200);
        if (kept)
            QCOMPARE(stored, text.toUtf8());
    }

    void slowRequestAnsweredAndClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a head") << QByteArray("GET /rollLoggerIP.txt HTTP/1.1\r\nHo");
        // Promises 100 bytes and sends two, so the host goes on waiting for the body.
        QTest::newRow("half a body") << QByteArray("POST /campaignData.php HTTP/1.1\r\nContent-Length: 100\r\n\r\nab");
    }
    void slowRequestAnsweredAndClosed()
    {
        QFETCH(QByteArray, sent);
        // The server measures time by this clock, and the test calls sweep() itself. The time-out
        // is thus tested to the millisecond without waiting for it.
        ManualClock clock;
        clock.set(5000);
        const WebHostServer::Limits limits;
        WebHostServer web(dataDir.path());
        web.setClock(&clock);
        QVERIFY(listen(web));
        TlsClient slow(web.port());
        QVERIFY(slow.encrypted());
        slow.socket.write(sent);
        // The host must have taken the connection while the clock still stands at 5000, as the
        // limits below are counted from there.
        QTRY_COMPARE_WITH_TIMEOUT(web.connectionCount(), 1, bound);
        clock.set(5000 + limits.requestMs - 1);
        web.sweep();
        QTest::qWait(20); // a close would be on its way by now
        QCOMPARE(slow.socket.state(), QAbstractSocket::ConnectedState);
        // The limit is inclusive: one millisecond short of it the connection stands, at the limit
        // itself it is answered with 408 and closed.
        clock.set(5000 + limits.requestMs);
        web.sweep();
        QCOMPARE(slow.status(), 408);
        QTRY_COMPARE_WITH_TIMEOUT(web.connectionCount(), 0, bound);
    }

    void connectionsBounded_data()
    {
        QTest::addColumn<int>("perAddress");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("addresses"); // the held ones come from 127.0.0.2 on
        QTest::newRow("from one address") << 3 << 100 << 1;
        QTest::newRow("from all addresses") << 100 << 4 << 4;
    }
    void connectionsBounded()
    {
        QFETCH(int, perAddress);
        QFETCH(int, total);
        QFETCH(int, addresses);
        WebHostServer::Limits limits;
        limits.maxPerAddress = perAddress;
        limits.maxConnections = total;
        WebHostServer web(dataDir.path(), limits);
        // Only the text of the address file comes from this; no message server has to run at that
        // port.
        web.setMessageServerAddress(QStringLiteral("127.0.0.1"), 1234);
        QVERIFY(listen(web));
        QSignalSpy handled(&web, &WebHostServer::connectionHandled);
        const int held = std::min(perAddress, total);
        std::vector<std::unique_ptr<TlsClient>> clients;
        for (int i = 0; i < held; ++i) {
            clients.push_back(
                std::make_unique<TlsClient>(web.port(), QStringLiteral("127.0.0.%1").arg(2 + i % addresses)));
            QVERIFY(clients.back()->encrypted());
            // One byte of a thousand keeps the request unfinished, so the host holds the
            // connection open and its place stays taken.
            clients.back()->socket.write("POST /campaignData.php HTTP/1.1\r\nContent-Length: 1000\r\n\r\nx");
        }
        QTRY_COMPARE_WITH_TIMEOUT(int(handled.count()), held, bound);
        QCOMPARE(web.connectionCount(), held);

        // One more from the same address is turned away; from another address only while
        // the total leaves room.
        TlsClient extra(web.port(), QStringLiteral("127.0.0.2"));
        QVERIFY(!extra.encrypted());
        QVERIFY(extra.closed());
        TlsClient other(web.port(), QStringLiteral("127.0.0.%1").arg(2 + addresses));
        // In the first row 3 of 100 places are taken, so a new address gets in; in the second 4 of
        // 4 are taken, so it is turned away although it has no connection of its own.
        const bool room = held < total;
        QCOMPARE(other.encrypted(), room);
        if (room) {
            other.socket.write("GET /rollLoggerIP.txt HTTP/1.1\r\n\r\n");
            QCOMPARE(other.status(), 200);
            QCOMPARE(other.body(), QByteArray("127.0.0.1|1234"));
        }
        // The extra connection, whether answered or turned away, is already out of the count.
        QCOMPARE(web.connectionCount(), held);

        // Room comes back as the held ones leave, and no socket stays behind, turned away or not.
        clients.clear();
        QTRY_COMPARE_WITH_TIMEOUT(web.connectionCount(), 0, bound);
        QTRY_COMPARE_WITH_TIMEOUT(web.findChildren<QSslSocket *>().size(), 0, bound);
        TlsClient later(web.port(), QStringLiteral("127.0.0.2"));
        QVERIFY(later.encrypted());
        later.socket.write("GET /rollLoggerIP.txt HTTP/1.1\r\n\r\n");
        QCOMPARE(later.status(), 200);
    }

    // A player that sends but never reads is let go while its own copy goes out; the
    // relay then goes on to the others without touching what was let go.
    void slowReaderDroppedMidRelay_data()
    {
        // Small bounds make the slow one fall behind sooner; the kernel's buffers still take their share.
        QTest::addColumn<qint64>("ownQueue");
        QTest::addColumn<qint64>("allQueues");
        // The bound not under test is 2 to the 40th bytes, out of reach, so each row shows one
        // bound working alone. 256 KB is room for four of the 60 KB rolls sent below.
        QTest::newRow("its own queue too long") << qint64(256 * 1024) << (qint64(1) << 40);
        QTest::newRow("all queues together too long") << (qint64(1) << 40) << qint64(256 * 1024);
    }
    void slowReaderDroppedMidRelay()
    {
        QFETCH(qint64, ownQueue);
        QFETCH(qint64, allQueues);
        MessageServer::Limits limits;
        limits.maxQueuedBytes = ownQueue;
        limits.maxQueuedTotal = allQueues;
        // The slow one is its own sender: without a share of its own it is held back by nothing.
        limits.maxSenderQueued = limits.maxSenderInFlight = qint64(1) << 40;
        MessageServer server(limits);
        QString error;
        QVERIFY2(server.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));

        // The slow one came first, so others are served after it in every relay.
        RawClient slow(server.port());
        QVERIFY(slow.connected() && slow.greet(campaign(), QStringLiteral("Slow")));
        RawClient bob(server.port());
        QVERIFY(bob.connected() && bob.greet(campaign(), QStringLiteral("Bob")));
        // Only now, as the greeting still had to be read. The sender's own copies then pile up at
        // the host.
        slow.stopReading(4096, 4096);

        // 600 rolls of 60 KB are about 36 MB, far above what the small buffers and the bound of
        // the row can take up.
        const QByteArray pad(60 * 1024, 'x');
        const int sent = 600;
        for (int i = 0; i < sent; ++i)
            slow.say(rollLine(QByteArray::number(i) + pad, "true"));
        QTRY_VERIFY_WITH_TIMEOUT(slow.socket.state() == QAbstractSocket::UnconnectedState, bound);
        // Only Bob is left.
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 1, bound);
        QVERIFY(bob.replies.size() < sent); // it was let go before it had sent everything

        // Bob got every roll up to then, whole and in order, and the server serves on.
        RawClient cara(server.port());
        QVERIFY(cara.connected() && cara.greet(campaign(), QStringLiteral("Cara")));
        cara.say(rollLine("after"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !bob.replies.isEmpty() && bob.replies.last().startsWith(QStringLiteral("setRoll|after|")), bound);
        // The last reply is Cara's roll, so the loop stops one short of it. Each text starts with
        // its number, so a lost, doubled or misplaced roll fails at its index.
        for (qsizetype i = 0; i + 1 < bob.replies.size(); ++i) {
            const QStringList fields = bob.replies[i].split(QLatin1Char('|'));
            QCOMPARE(fields.size(), 7);
            QCOMPARE(fields[1], QString::number(i) + QString::fromLatin1(pad));
            QCOMPARE(fields[2], QStringLiteral("Slow"));
        }
        QCOMPARE(server.greetedCount(), 2);
    }

    // One player sends long rolls as fast as it can while the others read slowly: it is held
    // back to their pace, and none of them falls behind for it or loses a roll, theirs or its.
    void flooderHeldBackNotItsReaders()
    {
        MessageServer::Limits limits;
        limits.maxQueuedBytes = 2 * 1024 * 1024; // readers would be let go soon without the share
        ManualClock clock;                       // no reader is ever stalled here
        MessageServer server(limits);
        server.setClock(&clock);
        QString error;
        QVERIFY2(server.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));

        RawClient flooder(server.port());
        QVERIFY(flooder.connected() && flooder.greet(campaign(), QStringLiteral("Flood")));
        std::vector<std::unique_ptr<RawClient>> honest;
        for (int i = 0; i < 3; ++i) {
            honest.push_back(std::make_unique<RawClient>(server.port(), QStringLiteral("127.0.0.%1").arg(2 + i)));
            RawClient &h = *honest.back();
            QVERIFY(h.connected() && h.greet(campaign(), QStringLiteral("H%1").arg(i)));
            h.stopReading(16 * 1024, 64 * 1024);
        }

        // The padding letter doubles as the end of the number: in "17fff" the text before the
        // first f is 17. Other players' rolls start with a capital H, so the two kinds are told
        // apart below.
        const QByteArray pad(63 * 1024, 'f');
        const int floods = 200;
        const int own = 4; // each honest player's rolls, sent while the flood goes on
        for (int i = 0; i < floods; ++i)
            flooder.say(rollLine(QByteArray::number(i) + pad));
        // Each honest player rolls now and then while the flood comes in; the loop is bounded
        // in time, and ends once every honest player has had every roll or was let go.
        const qsizetype expected = floods + qsizetype(honest.size() - 1) * own;
        std::vector<int> ownSent(honest.size(), 0);
        // Each honest player awaits the 200 flood rolls and 4 from each of the 2 others, 208 in
        // all, as its own do not come back to it. A player that was let go counts as done, so a
        // failure ends the loop early and the state check reports it.
        auto done = [&] {
            return std::all_of(honest.begin(), honest.end(), [&](const auto &h) {
                return h->socket.state() != QAbstractSocket::ConnectedState || h->replies.size() == expected;
            });
        };
        QElapsedTimer spent;
        spent.start();
        while (!done() && spent.elapsed() < 60000) {
            for (size_t k = 0; k < honest.size(); ++k) {
                RawClient &h = *honest[k];
                // Spreads the player's rolls over the flood: its first goes out after one reply,
                // the others once more than 40, 80 and 120 have come.
                if (ownSent[k] < own && h.replies.size() > 40 * ownSent[k])
                    h.say(rollLine("H" + QByteArray::number(k) + " " + QByteArray::number(ownSent[k]++)));
                // A roll is some 63 KB, so at 8 KB a turn it takes about eight turns to read one.
                h.readSome(8 * 1024);
            }
            // Lets the event loop run; without it neither the buffers nor the replies would move.
            QTest::qWait(1);
        }

        for (size_t k = 0; k < honest.size(); ++k) {
            const RawClient &h = *honest[k];
            QCOMPARE(h.socket.state(), QAbstractSocket::ConnectedState);
            // Every flood roll in order, and every other honest player's rolls in theirs.
            QStringList flood;
            QHash<QString, QStringList> others;
            for (const QString &r : h.replies) {
                // A text such as "H1 2" is split at the blank into the player's name and the
                // number of its roll.
                const QString text = r.split(QLatin1Char('|')).value(1);
                if (text.startsWith(QLatin1Char('H')))
                    others[text.section(QLatin1Char(' '), 0, 0)].append(text.section(QLatin1Char(' '), 1));
                else
                    flood.append(text.left(text.indexOf(QLatin1Char('f'))));
            }
            QCOMPARE(flood.size(), floods);
            for (int i = 0; i < floods; ++i)
                QCOMPARE(flood[i], QString::number(i));
            QCOMPARE(others.size(), qsizetype(honest.size() - 1));
            for (auto it = others.begin(); it != others.end(); ++it)
                QCOMPARE(it.value(), (QStringList{"0", "1", "2", "3"}));
        }
        QCOMPARE(server.greetedCount(), 4);
        // Once the readers have caught up, no sender may stay held back.
        QCOMPARE(server.heldBackCount(), 0);
    }

    // A reader that takes nothing would hold a sender back for good: it is let go once it has
    // taken nothing for a while, and the sender goes on.
    void stalledReaderHoldingASenderBackLetGo()
    {
        ManualClock clock;
        clock.set(1000);
        MessageServer server;
        server.setClock(&clock);
        QString error;
        QVERIFY2(server.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));
        RawClient sender(server.port());
        QVERIFY(sender.connected() && sender.greet(campaign(), QStringLiteral("Ann")));
        RawClient stalled(server.port());
        QVERIFY(stalled.connected() && stalled.greet(campaign(), QStringLiteral("Asleep")));
        // Greets first and then stops, so that it is a full member of the campaign whose copies
        // the host has to queue.
        stalled.stopReading(4096, 4096);
        RawClient reader(server.port());
        QVERIFY(reader.connected() && reader.greet(campaign(), QStringLiteral("Bob")));

        const QByteArray pad(60 * 1024, 's');
        // 300 rolls of 60 KB come to about 18 MB, enough to fill the buffers and have the sender
        // held back.
        const int sent = 300;
        for (int i = 0; i < sent; ++i)
            sender.say(rollLine(QByteArray::number(i) + pad));
        QTRY_COMPARE_WITH_TIMEOUT(server.heldBackCount(), 1, bound);
        // The clock has not been moved since the start, so this is the time at which the holding
        // back began.
        const qint64 heldAt = clock.now();
        server.sweep();
        clock.set(heldAt + MessageServer::Limits().stallMs - 1);
        server.sweep();
        QCOMPARE(stalled.socket.state(), QAbstractSocket::ConnectedState);
        // The reader takes everything it is sent, yet lacks rolls here: the stalled one holds up
        // the sender and so all who wait for its lines.
        QVERIFY(reader.replies.size() < sent);

        clock.set(heldAt + MessageServer::Limits().stallMs);
        server.sweep();
        QTRY_COMPARE_WITH_TIMEOUT(reader.replies.size(), sent, bound);
        QCOMPARE(server.greetedCount(), 2); // the one asleep is gone: it cannot tell, it reads nothing
        QCOMPARE(server.connectionCount(), 2);
    }

    void campaignLogsOutliveTheHost_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Ravens of Kell";
        QTest::newRow("climbs out") << "../../escape";
        QTest::newRow("slash and backslash") << "a/b\\c";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
        QTest::newRow("non-ASCII") << "Grüße ⚔";
        // The letter takes two bytes in UTF-8, so the name is 600 bytes long, while common file
        // systems allow 255 for a file name.
        QTest::newRow("too long for a file name") << QString(300, QChar(0x00E9));
    }
    void campaignLogsOutliveTheHost()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString logs = folder.filePath(QStringLiteral("logs"));
        QString error;
        QString before;
        {
            MessageServer first;
            // The folder is set before listening, so kept logs are loaded before the first player
            // can greet.
            QVERIFY2(first.keepLogsIn(logs, &error), qPrintable(error));
            QVERIFY2(first.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));
            RawClient ann(first.port());
            QVERIFY(ann.connected() && ann.greet(name, QStringLiteral("Ann")));
            for (const QByteArray &roll :
                 {QByteArray("Ann: 1d20=17"), QByteArray("Ann: 3d6=11"), QByteArray("Ann: 1d4=1")})
                ann.say("setRoll|" + roll + "|x|x|B3FFBA|generalPool|true");
            QTRY_COMPARE_WITH_TIMEOUT(ann.replies.size(), 3, bound);
            // The last argument asks for the colour tags. Where tests pass false, they get the
            // lines as plain text.
            before = first.logFor(name, QString(), true, true);
        } // the host ends here, its players still connected
        // saveLogs() was not called, so the destructor has to leave the file complete. The last
        // roll is followed by a coded line end, which shows that the newest stands first.
        QVERIFY(before.contains(QStringLiteral("Ann: 1d4=1</font>%##%")));

        // Whatever the name, its log is one plain file right in the folder.
        const QFileInfoList files = QDir(logs).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].isFile());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"logs"});

        ManualClock clock;
        clock.set(1000);
        MessageServer second;
        second.setClock(&clock);
        QVERIFY2(second.keepLogsIn(logs, &error), qPrintable(error));
        QVERIFY2(second.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));
        RawClient bob(second.port());
        QVERIFY(bob.connected() && bob.greet(name, QStringLiteral("Bob")));
        bob.say("getMessage|Bob|x|generalPool|true|true");
        QTRY_COMPARE_WITH_TIMEOUT(bob.replies.size(), 1, bound);
        QCOMPARE(bob.replies[0], QStringLiteral("getMessage|") + before);

        // Kept a day after the last player left, as in memory; then the file goes too.
        bob.socket.disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(second.greetedCount(), 0, bound);
        // Bob left at 1000 on this clock. One millisecond short of keepLogMs the file must still
        // be there, and one past it must be gone.
        clock.set(1000 + MessageRelay::Limits().keepLogMs - 1);
        second.sweep();
        second.saveLogs();
        QCOMPARE(QDir(logs).entryList(QDir::Files | QDir::Hidden).size(), 1);
        clock.set(1000 + MessageRelay::Limits().keepLogMs + 1);
        second.sweep();
        second.saveLogs();
        QCOMPARE(QDir(logs).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The host as the command starts it keeps its logs in its data folder.
    void tableHostKeepsLogsInItsDataFolder()
    {
        QTemporaryDir folder;
        // The new host finds the certificate and key of the shared one where it looks for its own.
        QFile::copy(host.certificateFile(), HostCertificate::certificatePath(folder.path()));
        QFile::copy(HostCertificate::keyPath(dataDir.path()), HostCertificate::keyPath(folder.path()));
        TableHost::Options options;
        options.dataFolder = folder.path();
        options.httpPort = 0;
        options.messagePort = 0;
        QString error;
        {
            TableHost first;
            QVERIFY2(first.start(options, &error), qPrintable(error));
            RawClient ann(first.messagePort());
            QVERIFY(ann.connected() && ann.greet(QStringLiteral("Ravens"), QStringLiteral("Ann")));
            ann.say(rollLine("Ann: 1d20=20", "true"));
            QTRY_COMPARE_WITH_TIMEOUT(ann.replies.size(), 1, bound);
        }
        // Checked after the first host has been destroyed, so its end must have written the log.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("campaignLogs/Ravens.log"))).isFile());
        TableHost again;
        QVERIFY2(again.start(options, &error), qPrintable(error));
        QCOMPARE(again.messages().logFor(QStringLiteral("Ravens"), QString(), true, false),
                 QStringLiteral("Ann: 1d20=20"));
    }

    // A log file that cannot be read is moved aside; the host starts and keeps the others.
    void unreadableLogSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cut short") << QByteArray("{\"campaign\":\"Ravens\",\"lines\":[{\"sender\":\"Ann\",\"te");
        QTest::newRow("not a log") << QByteArray("[1,2,3]");
        QTest::newRow("a line of the wrong kind") << QByteArray("{\"campaign\":\"Ravens\",\"lines\":[7]}");
        // Well-formed in itself, but it will lie in the file for Ravens: the campaign inside has
        // to agree with the file's name.
        QTest::newRow("named for another campaign") << QByteArray("{\"campaign\":\"Kell\",\"lines\":[]}");
        // The length is given because the bytes hold a zero, where a plain C string would end.
        QTest::newRow("bytes that are no text") << QByteArray("\xff\xfe\x00\x01garbage", 12);
    }
    void unreadableLogSetAside()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const CampaignLogStore store(folder.path());
        // A good log beside the bad one, to show that the bad one does not stop it from being
        // loaded.
        QVERIFY(store.save(QStringLiteral("Kell"),
                           {{QStringLiteral("Ann"), QStringLiteral("FFE9B3"), QStringLiteral("Ann: 1d6=6")}}, nullptr));
        const QString ravens = store.pathOf(QStringLiteral("Ravens"));
        QFile bad(ravens);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(content);
        bad.close();

        // Capturing starts before keepLogsIn(), because that call loads the logs and traces the
        // file it moves.
        Trace::Capture trace;
        MessageServer server;
        QString error;
        QVERIFY2(server.keepLogsIn(folder.path(), &error), qPrintable(error));
        QVERIFY(trace.contains(QStringLiteral("was moved aside")));
        QCOMPARE(server.logFor(QStringLiteral("Kell"), QString(), true, false), QStringLiteral("Ann: 1d6=6"));
        QCOMPARE(server.logFor(QStringLiteral("Ravens"), QString(), true, false), QString());
        QVERIFY(!QFileInfo::exists(ravens));
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("Ravens.log.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(folder.filePath(aside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content); // nothing of it is lost

        // The campaign's next lines make a good file again, and the one set aside stays.
        QVERIFY2(server.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));
        RawClient ann(server.port());
        QVERIFY(ann.connected() && ann.greet(QStringLiteral("Ravens"), QStringLiteral("Ann")));
        ann.say(rollLine("Ann: 1d8=3", "true"));
        QTRY_COMPARE_WITH_TIMEOUT(ann.replies.size(), 1, bound);
        server.saveLogs();
        const QList<CampaignLogStore::Stored> read = store.loadAll();
        // Kell and the new Ravens. The file set aside lies in the same folder but is not loaded as
        // a log.
        QCOMPARE(read.size(), 2);
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("Ravens.log.unreadable-*")}), aside);
    }

    void silentConnectionsKeepNoPlayerOut_data()
    {
        QTest::addColumn<int>("firstAddress"); // of 127.0.0.x
        QTest::addColumn<int>("addresses");
        QTest::newRow("from one other address") << 2 << 1;
        QTest::newRow("from the player's own address") << 1 << 1;
        // 300 connections over 150 addresses are only two from each, so the bound on ungreeted
        // connections has to work here, not the one per address.
        QTest::newRow("from many addresses") << 2 << 150;
    }
    void silentConnectionsKeepNoPlayerOut()
    {
        QFETCH(int, firstAddress);
        QFETCH(int, addresses);
        ManualClock clock;
        clock.set(1000);
        MessageServer server;
        server.setClock(&clock);
        QString error;
        QVERIFY2(server.listen(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));
        QSignalSpy handled(&server, &MessageServer::connectionHandled);

        std::vector<std::unique_ptr<RawClient>> silent;
        const int count = 300;
        while (int(silent.size()) < count) { // in batches, within the listen backlog
            for (int i = 0; i < 25; ++i) {
                const int n = int(silent.size());
                silent.push_back(std::make_unique<RawClient>(
                    server.port(), QStringLiteral("127.0.0.%1").arg(firstAddress + n % addresses)));
            }
            QTRY_COMPARE_WITH_TIMEOUT(int(handled.count()), int(silent.size()), bound);
        }
        const MessageServer::Limits limits;
        // Which bound applies depends on the row: with one address the limit per address, with
        // many the limit on connections that have not greeted.
        QVERIFY(server.connectionCount() <= (addresses == 1 ? limits.maxPerAddress : limits.maxUngreeted));

        Player ann(QStringLiteral("Ann"), campaign());
        // Connects directly, because the address file names the shared host and not this server.
        ann.client.initSocket(QStringLiteral("127.0.0.1"), server.port());
        QTRY_COMPARE_WITH_TIMEOUT(ann.greetings, 1, bound);
        QCOMPARE(server.greetedCount(), 1);

        // Ten seconds on the server's clock, and the silent ones are let go; the player stays.
        clock.set(1000 + limits.greetingMs - 1);
        server.sweep();
        QVERIFY(server.connectionCount() > 1);
        clock.set(1000 + limits.greetingMs);
        server.sweep();
        QCOMPARE(server.connectionCount(), 1);
        // The closing reaches the clients only through the event loop, so it is waited for,
        // although the server's own count is already right.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(silent.begin(), silent.end(),
                        [](const auto &c) { return c->socket.state() == QAbstractSocket::UnconnectedState; }),
            bound);
        QVERIFY(ann.client.isClientOpen());
        QCOMPARE(ann.failures, 0);
    }

    void hostileLinesAreNotRelayed_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("traced");
        QTest::newRow("bare setRoll") << QByteArray("setRoll") << "line ignored (setRoll without its fields)";
        // The seventh field is missing, so the whole line is dropped rather than filled in.
        QTest::newRow("six fields") << QByteArray("setRoll|1d4=2|x|x|FFE9B3|generalPool")
                                    << "line ignored (setRoll without its fields)";
        QTest::newRow("not a request") << QByteArray("hello|there") << "line ignored (not a request)";
        QTest::newRow("over-long line") << rollLine(QByteArray(200 * 1024, 'x')) << "was cut";
        // Cut where a whole request begins: the rest of a cut line is no line of its own.
        QByteArray head = "setRoll|";
        // Pads the head to exactly maxLineBytes, counting the eight characters of "setRoll|". The
        // roll appended next then starts at the first byte past the cut, where a reader that began
        // afresh would take it for a whole request.
        head += QByteArray(MessageServer::Limits().maxLineBytes - int(head.size()), 'x');
        QTest::newRow("cut line's tail") << head + rollLine("tail") << "was cut";
    }
    void hostileLinesAreNotRelayed()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, traced);
        RawClient mallory(host.messagePort());
        RawClient bob(host.messagePort());
        QVERIFY(mallory.connected() && mallory.greet(campaign(), QStringLiteral("Mallory")));
        QVERIFY(bob.connected() && bob.greet(campaign(), QStringLiteral("Bob")));
        Trace::Capture trace;
        mallory.say(line);
        mallory.say(rollLine("after"));
        // Requests are taken in order, so anything relayed from the line before would have come
        // ahead of this roll and would be the first reply.
        QTRY_COMPARE_WITH_TIMEOUT(bob.replies.size(), 1, bound);
        QVERIFY2(bob.replies[0].startsWith(QStringLiteral("setRoll|after|Mallory|")),
                 qPrintable(bob.replies[0].left(80)));
        QVERIFY(trace.contains(traced));
        QCOMPARE(host.messages().logFor(campaign(), QString(), true, false), QStringLiteral("after"));
    }

    void campaignNamesHoldingColons()
    {
        // The greeting has the form campaign, colon, user, so a colon in the campaign could be
        // taken for the separator. Split at the first one, both acts would share one campaign and
        // Bob would see Ann's roll.
        const QString act1 = campaign() + QStringLiteral(": Act 1");
        const QString act2 = campaign() + QStringLiteral(": Act 2");
        Player ann(QStringLiteral("Ann"), act1);
        Player bob(QStringLiteral("Bob"), act2);
        Player cara(QStringLiteral("Cara"), act1);
        // Without her own copy, Ann's log will hold nothing but Cara's message.
        ann.settings.showOwnRolls = false;
        cara.settings.showOwnRolls = false;
        QVERIFY(join(ann) && join(bob) && join(cara));

        ann.client.rollBroadcasting = true;
        ann.roll(QStringLiteral("Ann: 1d20=7"));
        sendNow();
        QTRY_COMPARE_WITH_TIMEOUT(cara.log(), QStringLiteral("<font color=\"#FFE9B3\">Ann: 1d20=7</font>"), bound);

        QVariantMap payload{{"target", "messageBroadcast"}, {"value", "behind you"}, {"messageTarget", "Ann"}};
        cara.client.broadcastMessageClickHandler(CustomEvent(QStringLiteral("messageBroadcast"), payload));
        sendNow();
        QTRY_COMPARE_WITH_TIMEOUT(ann.log(), QStringLiteral("<font color=\"#FFE9B3\">Cara: behind you</font>"), bound);
        bob.client.getRemoteRollData(); // its own campaign's log, empty
        // Bob's log is empty before and after, so only the signal shows that the answer has come.
        QSignalSpy bobLog(&bob.client, &RollLogClient::logChanged);
        QVERIFY(bobLog.wait(bound));
        QCOMPARE(bob.log(), QString());
    }

    void terminatorWordInARollSplitsNoReply()
    {
        RawClient old(host.messagePort());
        QVERIFY(old.connected() && old.greet(campaign(), QStringLiteral("Old")));
        Player bob(QStringLiteral("Bob"), campaign());
        QVERIFY(join(bob));
        // Sent on a bare socket, so the word reaches the host as it is.
        old.say(rollLine("endMessage"));
        old.say(rollLine("1d6=4"));
        // The zero-width space after the word keeps it from being read as the end of a reply. Both
        // rolls arrive whole, the newer on top.
        const QString shown =
            QStringLiteral("<font color=\"#FFE9B3\">1d6=4</font>\n<font color=\"#FFE9B3\">endMessage\u200B</font>");
        QTRY_COMPARE_WITH_TIMEOUT(bob.log(), shown, bound);
        QCOMPARE(bob.failures, 0);
    }
};

QTEST_MAIN(TestTableHost)
#include "tst_tablehost.moc"
