/*
 * Runs a CustomSocket against a QTcpServer in the same process and on one thread. open() makes the
 * client, records the events it raises in a Heard and keeps the accepted server side as peer; the
 * tests then play the server through write() and readLine() and compare what was heard. init() and
 * cleanup() give each test a fresh server and port. Tests that use open() read the greeting line
 * first, since its arrival shows that the client is connected.
 */
#include "classes/dice/CustomSocket.h"
#include "classes/shell/CustomEvent.h"
#include "platform/TextSocket.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// The connection class against a scripted server on loopback: what the server writes,
// in what pieces, and how it ends the connection.
class TestCustomSocket : public QObject
{
    Q_OBJECT

    // Waits are bounds only: each one ends as soon as its condition holds.
    static constexpr int bound = 10000;

    std::unique_ptr<QTcpServer> server;
    // Turns null by itself when the socket is deleted, so readLine() and cleanup() can cope with a
    // peer that is gone or was never accepted.
    QPointer<QTcpSocket> peer;

    struct Heard
    {
        QStringList types;
        QStringList values;
    };

    // The listeners keep a reference to heard, so it must outlive the returned socket; the tests
    // declare it first, which destroys it last. If no connection comes within the bound, peer is
    // null.
    std::unique_ptr<CustomSocket> open(Heard &heard)
    {
        auto socket = std::make_unique<CustomSocket>(
            [] {
                return LinkSettings{QStringLiteral(" Alice "), QStringLiteral(" Ravens "), QStringLiteral("FFE9B3"),
                                    true, true};
            },
            QStringLiteral("127.0.0.1"), server->serverPort());
        for (const char *type : {"socketResponse", "socketErrorResponse", "ioError", "securityError"}) {
            socket->listen<CustomEvent>(QString::fromLatin1(type), [&heard](const CustomEvent &e) {
                heard.types.append(e.type());
                heard.values.append(e.value().toString());
            });
        }
        (void)QTest::qWaitFor([this] { return server->hasPendingConnections(); }, bound);
        peer = server->nextPendingConnection();
        return socket;
    }
    QString readLine()
    {
        // Both ends live on this thread: wait with the event loop running.
        (void)QTest::qWaitFor([this] { return !peer || peer->canReadLine(); }, bound);
        return peer ? QString::fromUtf8(peer->readLine()) : QString();
    }
    void write(const QByteArray &bytes)
    {
        peer->write(bytes);
        // Hands the bytes to the system now, so that pieces written one after another are not
        // first gathered in Qt's buffer.
        peer->flush();
    }

private slots:
    void init()
    {
        server = std::make_unique<QTcpServer>();
        // Port 0 lets the system pick a free port, which serverPort() then tells.
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    }
    void cleanup()
    {
        delete peer;
        server.reset();
    }

    void greetsWhenOpen()
    {
        Heard heard;
        auto socket = open(heard);
        QVERIFY(peer);
        QCOMPARE(readLine(), QStringLiteral("campaign:Ravens:Alice\n"));
        QVERIFY(socket->isConnected());
        QVERIFY(socket->sendRequest(QStringLiteral("getMessage|Alice|Ravens|generalPool|true|true")));
        // sendRequest() was given no line end, yet the server reads one: the socket adds it.
        QCOMPARE(readLine(), QStringLiteral("getMessage|Alice|Ravens|generalPool|true|true\n"));
    }

    void characterSplitAcrossReads()
    {
        Heard heard;
        auto socket = open(heard);
        readLine();
        const QByteArray reply =
            QStringLiteral("setRoll|Grüße ⚔ d20|Bo|R|FFFFFF|generalPool|true|endMessage|").toUtf8();
        // The first piece ends after E2 and leaves 9A 94 for the second; decoding each piece by
        // itself would spoil the character.
        const qsizetype cut = reply.indexOf("\xE2\x9A\x94") + 1; // inside the three bytes of the sword
        QSignalSpy pieces(socket.get(), &TextSocket::textReceived);
        write(reply.left(cut));
        // Waiting until the first piece has been read keeps the two from arriving as one.
        QVERIFY(pieces.wait(bound));
        QVERIFY(heard.types.isEmpty());
        write(reply.mid(cut));
        QTRY_COMPARE_WITH_TIMEOUT(heard.types.size(), 1, bound);
        QCOMPARE(heard.values, QStringList{QStringLiteral("setRoll|Grüße ⚔ d20|Bo|R|FFFFFF|generalPool|true")});
    }

    void twoRepliesInOneRead()
    {
        Heard heard;
        auto socket = open(heard);
        readLine();
        // Two whole replies and the first five characters of a third: two events may come, and
        // setRo has to wait for its rest.
        write("getMessage|a%##%b|endMessage|setRoll|x|endMessage|setRo");
        QTRY_COMPARE_WITH_TIMEOUT(heard.types.size(), 2, bound);
        QCOMPARE(heard.values, (QStringList{QStringLiteral("getMessage|a%##%b"), QStringLiteral("setRoll|x")}));
        // A request sent meanwhile keeps the reply that has begun.
        QVERIFY(socket->sendRequest(QStringLiteral("getMessage|Alice|Ravens|generalPool|true|true")));
        write("ll|y|endMessage|");
        QTRY_COMPARE_WITH_TIMEOUT(heard.types.size(), 3, bound);
        QCOMPARE(heard.values.last(), QStringLiteral("setRoll|y"));
    }

    void serverCloseIsACloseNotAnError()
    {
        Heard heard;
        auto socket = open(heard);
        readLine();
        write("last words|endMessage|");
        peer->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(heard.types.size(), 2, bound);
        // The reply sent before the close is delivered first; the close then adds one
        // socketErrorResponse and no ioError.
        QCOMPARE(heard.types, (QStringList{QStringLiteral("socketResponse"), QStringLiteral("socketErrorResponse")}));
        QCOMPARE(heard.values.first(), QStringLiteral("last words"));
        QVERIFY(!socket->isConnected());
        QVERIFY(!socket->sendRequest(QStringLiteral("setRoll|late")));
    }

    void closeFromThisSideRaisesNothing()
    {
        Heard heard;
        auto socket = open(heard);
        readLine();
        QSignalSpy closed(socket.get(), &TextSocket::closed);
        socket->close();
        QVERIFY(!socket->isConnected());
        // The server sees the close; whatever it does then is not heard.
        QVERIFY(QTest::qWaitFor([this] { return peer->state() == QAbstractSocket::UnconnectedState; }, bound));
        QVERIFY(heard.types.isEmpty());
        QCOMPARE(closed.size(), 0);
    }

    void refusedConnectIsAnIoError()
    {
        const quint16 port = server->serverPort();
        server.reset(); // nobody listens there now
        Heard heard;
        CustomSocket socket([] { return LinkSettings(); }, QStringLiteral("127.0.0.1"), port);
        // Listening starts after the constructor has begun to connect, so the failure has to be
        // raised later, from the event loop, to be heard here.
        socket.listen<CustomEvent>(QStringLiteral("socketErrorResponse"),
                                   [&](const CustomEvent &e) { heard.types.append(e.type()); });
        socket.listen<CustomEvent>(QStringLiteral("ioError"),
                                   [&](const CustomEvent &e) { heard.types.append(e.type()); });
        QTRY_COMPARE_WITH_TIMEOUT(heard.types.size(), 2, bound);
        QCOMPARE(heard.types, (QStringList{QStringLiteral("socketErrorResponse"), QStringLiteral("ioError")}));
        server = std::make_unique<QTcpServer>();
    }

    void noHostNoConnection()
    {
        // Each of the two sockets lacks one half of its address: first the host, then the port,
        // where 0 counts as none.
        CustomSocket socket([] { return LinkSettings(); }, QString(), 9);
        QVERIFY(!socket.isOpenOrOpening());
        CustomSocket portless([] { return LinkSettings(); }, QStringLiteral("127.0.0.1"), 0);
        QVERIFY(!portless.isOpenOrOpening());
    }
};

QTEST_MAIN(TestCustomSocket)
#include "tst_customsocket.moc"
