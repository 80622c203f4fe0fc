#include "CampaignFiles.h"
#include "TableHost.h"

#include "classes/dice/CampaignFetch.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/GlobalData.h"
#include "platform/HttpClient.h"
#include "support/TestEnvironment.h"

#include "support/LocalTableHost.h"
#include <QTcpServer>

#include <QtTest>

namespace {
// Waits are bounds only: each one ends as soon as its condition holds.
constexpr int bound = 15000;

// Port 0 lets the system choose a free port. The probe closes on return, so nothing listens there
// and a connection fails quickly, without a time-out.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

// The battle panel's fetch of the campaign's encounter and party texts from the web host.
class TestBattleFetch : public QObject
{
    Q_OBJECT

    QTemporaryDir dataDir;
    // Declared after dataDir and so destroyed before it: the folder outlives the host that serves
    // it.
    TableHost host;
    std::unique_ptr<TestEnvironment> env;

    GlobalData &model() { return GlobalData::getInstance(); }

    // Each request is owned by the application until its answer has been handled.
    static int requestsUnderWay() { return int(QCoreApplication::instance()->findChildren<HttpClient *>().size()); }

    // Writes straight into the folder the host serves, with no upload. The suffix must match the
    // name the fetch asks for.
    void publish(const QString &campaign, const QString &suffix, const QByteArray &text)
    {
        QVERIFY(::CampaignFiles(dataDir.filePath("tallowenData")).write(campaign + suffix, text));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(LocalTableHost::start(host, dataDir.path(), QString(), &error), qPrintable(error));
    }
    // Points the fetches at the local host again, because some tests set another base address or
    // none.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        LocalTableHost::use(host);
    }
    void cleanup() { env.reset(); }

    void storedFilesAreTakenAndListed()
    {
        // A name that must be percent-encoded to name its own files.
        const QString campaign = QStringLiteral("Crypt & Keep #2");
        // Line ends, a blank line and a slash are mixed in on purpose: the title "Hall/West" is
        // listed as "HallWest", while the stored text keeps it.
        publish(campaign, "_encounter.txt", "#Gate\r\nTroll,3,30\r\n\r\n#Hall/West\r\nRat,0,2\r\n");
        publish(campaign, "_party.txt", "#Band\nAnna,1,7\n");
        model().setCampaign(campaign);
        SubDialogBattle panel({}, {}, 0, false);
        panel.getRemoteCampaignData();
        QTRY_COMPARE_WITH_TIMEOUT(panel._encounterArray, QStringList({"Gate", "HallWest"}), bound);
        QTRY_COMPARE_WITH_TIMEOUT(panel._partyArray, QStringList({"Band"}), bound);
        // Stored exactly as received.
        QCOMPARE(model().getEncounterData(), QString("#Gate\r\nTroll,3,30\r\n\r\n#Hall/West\r\nRat,0,2\r\n"));
        QCOMPARE(model().getPartyData(), QString("#Band\nAnna,1,7\n"));
        QVERIFY(model().adventureFlag);
    }

    void missingFilesChangeNothing()
    {
        model().setCampaign(QStringLiteral("Nobody Here"));
        model().setEncounterData("#Old\nImp,0,1\n");
        model().setPartyData("#Before\nBo,0,5\n");
        SubDialogBattle panel({}, {}, 0, false);
        panel.getRemoteCampaignData();
        // Nothing is expected to change, so there is no value to wait for; the end of the last
        // request is the signal.
        QTRY_VERIFY_WITH_TIMEOUT(requestsUnderWay() == 0, bound);
        QCOMPARE(model().getEncounterData(), QString("#Old\nImp,0,1\n"));
        QCOMPARE(model().getPartyData(), QString("#Before\nBo,0,5\n"));
        // With a "not found" answer even the old texts are not listed, unlike after a failed
        // request.
        QVERIFY(panel._encounterArray.isEmpty());
        QVERIFY(panel._partyArray.isEmpty());
    }

    void failedRequestListsTheStoredTexts()
    {
        WebHost::setBase(QStringLiteral("https://127.0.0.1:%1").arg(unusedPort()));
        model().setCampaign(QStringLiteral("Anyone"));
        model().setEncounterData("#Old\nImp,0,1\n");
        model().setPartyData("#Before\nBo,0,5\n");
        SubDialogBattle panel({}, {}, 0, false);
        panel.getRemoteCampaignData();
        QTRY_COMPARE_WITH_TIMEOUT(panel._encounterArray, QStringList({"Old"}), bound);
        // Checked without waiting, so the party list must be filled by the time the encounter list
        // is.
        QCOMPARE(panel._partyArray, QStringList({"Before"}));
        QCOMPARE(model().getEncounterData(), QString("#Old\nImp,0,1\n"));
    }

    void answerAfterThePanelIsGoneIsStillStored()
    {
        const QString campaign = QStringLiteral("Late");
        publish(campaign, "_encounter.txt", "#Late\nOwl,1,1\n");
        model().setCampaign(campaign);
        {
            // The panel dies at the end of this block, before the event loop runs again, so the
            // answer finds it gone. Storing the text must not depend on it.
            SubDialogBattle panel({}, {}, 0, false);
            panel.getRemoteCampaignData();
        }
        QTRY_COMPARE_WITH_TIMEOUT(model().getEncounterData(), QString("#Late\nOwl,1,1\n"), bound);
    }

    void campaignFileAnswers_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("campaign");
        QTest::addColumn<bool>("ioError");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isFile");
        QTest::newRow("a file") << true << "Status" << false << 200 << true;
        QTest::newRow("no such file") << true << "Nobody" << false << 404 << false;
        // With no answer at all the status stays 0, which sets this case apart from a 404.
        QTest::newRow("no host") << false << "Status" << true << 0 << false;
    }
    void campaignFileAnswers()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, campaign);
        publish("Status", "_players.txt", "Anna\nBo\n");
        if (!reachable)
            WebHost::setBase(QStringLiteral("https://127.0.0.1:%1").arg(unusedPort()));
        std::optional<CampaignFetch::Reply> got;
        QVERIFY(CampaignFetch::fetch(campaign, "_players.txt", [&got](const CampaignFetch::Reply &reply) {
            // The callback may run only once; a second answer would find the value already set.
            QVERIFY(!got);
            got = reply;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), bound);
        QTEST(got->ioError, "ioError");
        QTEST(got->status, "status");
        QTEST(got->isFile(), "isFile");
        // A failed connection must not count as "not found", since the panel treats the two
        // differently.
        QCOMPARE(got->notFound(), reachable && !got->isFile());
        if (got->isFile())
            QCOMPARE(got->body, QString("Anna\nBo\n"));
        QTRY_VERIFY_WITH_TIMEOUT(requestsUnderWay() == 0, bound);
    }

    void noAddressStartsNoRequest()
    {
        WebHost::setBase(QString());
        // A refused start returns false and must not call back either, so the caller has to act on
        // the return value.
        QVERIFY(!CampaignFetch::fetch("Status", "_players.txt",
                                      [](const CampaignFetch::Reply &) { QFAIL("no request was started"); }));
        QCOMPARE(requestsUnderWay(), 0);
    }
};

QTEST_MAIN(TestBattleFetch)
#include "tst_battlefetch.moc"
