#include "TableHost.h"

#include "classes/dice/LinkSettings.h"
#include "classes/dice/RollLogClient.h"
#include "platform/HttpClient.h"
#include "platform/NetModule.h"
#include "platform/StartupGate.h"
#include "platform/TextSocket.h"
#include "support/LocalTableHost.h"
#include "support/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Requests made while the app's first frame is still to come wait for it, and then go
// out as if made then.
class TestDeferredStart : public QObject
{
    Q_OBJECT

    // Waits are bounds only: each one ends as soon as its condition holds.
    static constexpr int bound = 15000;

    // Declared before the host so that the folder outlives it.
    QTemporaryDir dataDir;
    TableHost host;
    std::unique_ptr<TestEnvironment> env;

    // A plain HTTP server that answers every request with its path.
    struct EchoServer
    {
        QTcpServer server;
        // Paths in the order they arrived, which shows what was really sent and what was not.
        QStringList paths;
        EchoServer()
        {
            server.listen(QHostAddress::LocalHost, 0);
            QObject::connect(&server, &QTcpServer::newConnection, [this] {
                QTcpSocket *peer = server.nextPendingConnection();
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                    // The request line may come in pieces; the next readyRead tries again once it
                    // is complete.
                    if (!peer->canReadLine())
                        return;
                    // "GET /first HTTP/1.1" splits into three parts, and the second is the path.
                    // The header lines are not read.
                    const QList<QByteArray> request = peer->readLine().split(' ');
                    const QByteArray path = request.value(1);
                    paths << QString::fromLatin1(path);
                    peer->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(path.size()) +
                                "\r\nConnection: close\r\n\r\n" + path);
                    // Closes only after the pending answer has been written, as the "Connection:
                    // close" header announces.
                    peer->disconnectFromHost();
                });
            });
        }
        QUrl url(const QString &path) const
        {
            return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
        }
    };

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(LocalTableHost::start(host, dataDir.path(), QStringLiteral("k7q"), &error), qPrintable(error));
    }
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        LocalTableHost::use(host);
    }
    void cleanup()
    {
        // Runs after a failed check too. Without it, a test that ends with the gate held would
        // hold back the requests of the next one.
        StartupGate::open();
        env.reset();
    }

    // While the gate is held the client has no network manager and its port is still 0. After
    // opening, it must reach the host and learn the message port from it.
    void theRollLogConnectsOnceTheFirstFrameIsShown()
    {
        RollLogClient client;
        client.setSettingsSource([] {
            return LinkSettings{QStringLiteral("Alice"), QStringLiteral("Deferred"), QStringLiteral("FFE9B3"), true,
                                true};
        });
        int greetings = 0;
        connect(&client, &RollLogClient::greetingAnswered, this, [&] { ++greetings; });

        StartupGate::hold();
        client.getRollLoggerIP();
        // Gives anything already queued the chance to run, so that the checks below would notice a
        // request that did not wait.
        QCoreApplication::processEvents();
        // The network stack is not even made yet: nothing has been asked of the host.
        QVERIFY(client.findChildren<QNetworkAccessManager *>().isEmpty());
        QCOMPARE(client.currentRollLoggerPort, 0);
        StartupGate::open();
        QTRY_VERIFY_WITH_TIMEOUT(greetings > 0, bound);
        QCOMPARE(client.currentRollLoggerPort, int(host.messagePort()));
    }

    void onlyTheLastRequestMadeWhileWaitingGoesOut_data()
    {
        QTest::addColumn<bool>("abortAfter");
        QTest::newRow("second request replaces the first") << false;
        QTest::newRow("abort drops the waiting request") << true;
    }
    // A client keeps one waiting request: a newer one takes its place, and abort() drops it. The
    // request that was dropped raises neither completed nor ioError, which the counts at the end
    // confirm.
    void onlyTheLastRequestMadeWhileWaitingGoesOut()
    {
        QFETCH(bool, abortAfter);
        EchoServer echo;
        HttpClient http;
        QSignalSpy completed(&http, &HttpClient::completed);
        QSignalSpy failed(&http, &HttpClient::ioError);

        StartupGate::hold();
        // Accepting a request returns true even though nothing is sent yet.
        QVERIFY(http.get(echo.url(QStringLiteral("/first"))));
        QVERIFY(http.get(echo.url(QStringLiteral("/second"))));
        // A waiting request counts as busy, just like one under way.
        QVERIFY(http.isBusy());
        if (abortAfter) {
            http.abort();
            QVERIFY(!http.isBusy());
        }
        QCoreApplication::processEvents();
        QVERIFY(!http.findChild<QNetworkAccessManager *>());
        QVERIFY(echo.paths.isEmpty());
        StartupGate::open();

        if (abortAfter) {
            // Something sent now would come before this one.
            QVERIFY(http.get(echo.url(QStringLiteral("/later"))));
            // With "/first" and "/second" both dropped, the one completion can only belong to
            // "/later".
            QVERIFY(completed.wait(bound));
            QCOMPARE(echo.paths, QStringList{"/later"});
        } else {
            QVERIFY(completed.wait(bound));
            QCOMPARE(echo.paths, QStringList{"/second"});
            // The signal's first argument is the body, which from this server is the path that was
            // asked for.
            QCOMPARE(completed.first().first().toString(), QString("/second"));
        }
        QCOMPARE(completed.count(), 1);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!http.isBusy());
    }

    // A network module that cannot be loaded (an install with a file missing) fails each
    // request and connection as a lost network does, with a message, and hangs nothing;
    // what was made before it went missing keeps working.
    void missingNetworkModuleFailsEachRequestPlainly()
    {
        EchoServer echo;
        HttpClient before;
        QSignalSpy beforeDone(&before, &HttpClient::completed);
        QVERIFY(before.get(echo.url(QStringLiteral("/before"))));
        QVERIFY(beforeDone.wait(bound));

        NetModule::lookIn({QStringLiteral("/nonexistent/libtallowen_net.so")});
        HttpClient http;
        QSignalSpy status(&http, &HttpClient::status);
        QSignalSpy failed(&http, &HttpClient::ioError);
        QVERIFY(http.get(echo.url(QStringLiteral("/lost"))));
        QVERIFY(failed.wait(bound));
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.first().first().toInt(), 0);
        QCOMPARE(failed.first().first().toString(), QString::fromLatin1(NetModule::missingMessage));

        TextSocket socket;
        QSignalSpy socketFailed(&socket, &TextSocket::ioError);
        socket.connectToHost(QStringLiteral("127.0.0.1"), echo.server.serverPort());
        QVERIFY(socketFailed.wait(bound));
        QVERIFY(!socket.isOpenOrOpening());

        QVERIFY(before.get(echo.url(QStringLiteral("/still"))));
        QVERIFY(beforeDone.wait(bound));
        QCOMPARE(echo.paths, (QStringList{"/before", "/still"}));
        NetModule::lookIn({});
    }

    // An invalid address is still refused at once, waiting or not.
    void badAddressIsRefusedWhileWaiting()
    {
        // The ftp address is turned down by get() itself, so the caller learns of it without
        // waiting for the gate, and the client does not stay busy. The gate is still held at the
        // end and is opened by cleanup().
        HttpClient http;
        StartupGate::hold();
        QVERIFY(!http.get(QUrl(QStringLiteral("ftp://127.0.0.1/x"))));
        QVERIFY(!http.isBusy());
    }
};

QTEST_MAIN(TestDeferredStart)
#include "tst_deferredstart.moc"
