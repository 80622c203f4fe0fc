/*
 * Checks that a battle panel replaces the stored encounter and party texts with a download on a
 * success status alone. One table host and one canned web host live for the whole run, while a new
 * TestEnvironment is made before each data row and dropped after it. A row sets the canned answer,
 * stores old texts in the model, starts the panel's fetch and waits until both requests are
 * answered and the clients are gone. Then it compares the model's texts and the panel's title
 * lists.
 */
#include "classes/dice/SubDialogBattle.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/GlobalData.h"
#include "platform/HttpClient.h"
#include "tools/tablehost/HttpConnection.h"
#include "tools/tablehost/TableHost.h"

#include "support/LocalTableHost.h"
#include "support/TestEnvironment.h"

#include <QSslServer>

#include <QtTest>

namespace {
constexpr int bound = 15000;

// A web host that answers every request with the same status and body, over the local
// table host's certificate: a host in trouble, or one that refuses.
class CannedWebHost
{
public:
    // Read at the moment a request comes in, so a test can set it after listen() and both requests
    // of a fetch get the same one.
    HttpConnection::Response answer;
    int requests = 0;

    bool listen(const TableHost &host, const QString &dataFolder)
    {
        QSslConfiguration tls;
        if (!LocalTableHost::serverTls(host, dataFolder, tls))
            return false;
        server.setSslConfiguration(tls);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                new HttpConnection(
                    socket,
                    [this](const HttpConnection::Request &) {
                        ++requests;
                        return answer;
                    },
                    &server);
        });
        // Port 0 lets the system pick a free port, so baseUrl() is meaningful once this has
        // succeeded.
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }

private:
    QSslServer server;
};
} // namespace

// The battle panel keeps the campaign's stored texts unless the web host really sends
// the files: an error page is never stored in their place.
class TestBattleFetchFaults : public QObject
{
    Q_OBJECT

    QTemporaryDir dataDir;
    TableHost host;
    CannedWebHost web;
    std::unique_ptr<TestEnvironment> env;

    GlobalData &model() { return GlobalData::getInstance(); }
    // The test takes a count of zero as the end of the fetch: web.requests rises when the host
    // answers, which is before the client has handled the reply.
    static int requestsUnderWay() { return int(QCoreApplication::instance()->findChildren<HttpClient *>().size()); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(LocalTableHost::start(host, dataDir.path(), QString(), &error), qPrintable(error));
        QVERIFY(web.listen(host, dataDir.path()));
    }
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        LocalTableHost::use(host);
        WebHost::setBase(web.baseUrl());
        // web outlives the rows, so a count left over would upset the wait for two requests.
        web.requests = 0;
    }
    void cleanup() { env.reset(); }

    void onlyTheFilesReplaceTheStoredTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        QTest::newRow("server error") << 500 << QByteArray("Internal Server Error") << false;
        QTest::newRow("forbidden") << 403 << QByteArray("<html><body>Forbidden</body></html>") << false;
        // This body has the shape of a real file, so the status 410 is the sole sign that it must
        // be refused.
        QTest::newRow("gone, no marker") << 410 << QByteArray("#Gone\nnothing,0,1\n") << false;
        QTest::newRow("empty error") << 502 << QByteArray() << false;
        QTest::newRow("the file") << 200 << QByteArray("#Fresh\nOrc,1,6\n") << true;
        // Same body as the row before: success is not tied to the status 200 itself.
        QTest::newRow("another success") << 203 << QByteArray("#Fresh\nOrc,1,6\n") << true;
    }
    void onlyTheFilesReplaceTheStoredTexts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        web.answer = {status, body};
        model().setCampaign(QStringLiteral("Ravens"));
        model().setEncounterData("#Old\nImp,0,1\n");
        model().setPartyData("#Before\nBo,0,5\n");
        SubDialogBattle panel({}, {}, 0, false);
        panel.getRemoteCampaignData();
        QTRY_COMPARE_WITH_TIMEOUT(web.requests, 2, bound);
        QTRY_VERIFY_WITH_TIMEOUT(requestsUnderWay() == 0, bound);
        const QString expected = stored ? QString::fromUtf8(body) : QString();
        QCOMPARE(model().getEncounterData(), stored ? expected : QString("#Old\nImp,0,1\n"));
        QCOMPARE(model().getPartyData(), stored ? expected : QString("#Before\nBo,0,5\n"));
        // Without the files, the titles come from what is stored, as when the host is
        // out of reach.
        QCOMPARE(panel._encounterArray, stored ? QStringList{"Fresh"} : QStringList{"Old"});
        if (stored)
            QCOMPARE(panel._partyArray, QStringList{"Fresh"});
        else
            QCOMPARE(panel._partyArray, QStringList{"Before"});
    }
};

QTEST_MAIN(TestBattleFetchFaults)
#include "tst_battlefetchfaults.moc"
