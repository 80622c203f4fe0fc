/*
 * Runs the campaign dialog against a real table host on loopback, reached through a TLS front that
 * logs requests by method and path and can replace the answer for a chosen path. The host and the
 * front start once and serve the whole run, while the UI fixture, the log, the overrides and the
 * campaign's files are set up anew before each test. A typical test writes files or overrides,
 * calls open(), waits for the replies, then presses the dialog's questions by calling their
 * handlers. Results are read from the tab texts, the stored files, the model, the number of posts
 * and the number of closing events.
 */
#include "classes/dice/DialogCampaign.h"
#include "classes/dice/WebHost.h"
#include "classes/ui/DialogConfirm.h"
#include "platform/HttpClient.h"
#include "platform/TextArea.h"
#include "tallowen_config.h"
#include "tools/tablehost/HttpConnection.h"
#include "tools/tablehost/TableHost.h"
#include "ui/UiTestSupport.h"

#include "support/LocalTableHost.h"
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>

#include <QtTest>

namespace {
// Upper limit in milliseconds for the waits. The QTRY macros poll and go on as soon as the
// condition holds, so a large value costs time only when a test fails.
const int bound = 10000;
const QString password = QStringLiteral("k7q");
const QString campaign = QStringLiteral("Ravens");

// Port 0 lets the system pick a free port. The probe stops listening when it goes out of scope, so
// a connection to the returned port is refused instead of answered.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The table host's web side behind a switchboard: a path can be made to answer with a
// status of our choosing, the way a failing or refusing web host would.
class FaultyWebHost : public QObject
{
public:
    // The key has no method and no query, so one entry answers GET and POST alike until it is
    // cleared.
    QMap<QByteArray, HttpConnection::Response> overrides; // by request path
    // Entries look like "GET /tallowenData/Ravens_encounter.txt", without the query. Overridden
    // requests are logged too.
    QList<QByteArray> requests;

    // Presents the host's own certificate and key, so a client sees the same certificate here as
    // from the host itself. The host must already have written both files; false means that one
    // could not be opened or that listening failed. The handler keeps a reference to the host,
    // which therefore has to outlive this object.
    bool listen(TableHost &host, const QString &dataFolder)
    {
        QFile cert(host.certificateFile());
        QFile key(QDir(dataFolder).filePath(QStringLiteral("tablehost-key.pem")));
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(QSslCertificate::fromData(cert.readAll(), QSsl::Pem));
        tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
        // On the server side this means that clients are not asked for a certificate.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(tls);
        // With QSslServer this signal comes once a connection is ready for use after its
        // handshake, while newConnection can come earlier. The loop takes every connection queued
        // by then.
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this, &host] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                new HttpConnection(
                    socket,
                    [this, &host](const HttpConnection::Request &r) {
                        // A target such as "/a.txt?x=1" is looked up as "/a.txt", so a query added
                        // by the client does not hide an override.
                        const QByteArray path = r.target.split('?').first();
                        requests << r.method + ' ' + path;
                        if (overrides.contains(path))
                            return overrides.value(path);
                        // Without an override the host's real handler runs, so files are truly
                        // read and stored and the password is truly checked.
                        return host.web().handle(r);
                    },
                    this);
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }
    // Counts posts that reached the front, whatever answer they got. A post sent to another port
    // is not in the log.
    int posts() const
    {
        return int(
            std::count_if(requests.begin(), requests.end(), [](const QByteArray &r) { return r.startsWith("POST"); }));
    }

private:
    QSslServer server;
};

// Gives the path as it appears in the log and in the override keys: "Ravens_party.txt" becomes
// "/tallowenData/Ravens_party.txt".
QByteArray filePath(const QString &name)
{
    return "/tallowenData/" + name.toUtf8();
}
}

class TestCampaignDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir hostDir;
    // The order of these members matters. They are destroyed from the last to the first, so the
    // front goes before the host its handler refers to, and the host before the folder it works
    // in.
    TableHost host;
    FaultyWebHost web;
    std::unique_ptr<UiFixture> ui;
    // Becomes null when the dialog is deleted, which is how the tests see that it has really gone.
    QPointer<DialogCampaign> dialog;
    // Number of closing events since the last open().
    int closings = 0;

    // Writes straight into the host's file store, so no request is logged and no password is
    // involved. A failing QVERIFY here records the failure but leaves only this helper, not the
    // calling test.
    void writeFile(const QString &name, const QString &text) { QVERIFY(host.web().files().write(name, text.toUtf8())); }
    // A file that does not exist is no error; the result of the removal is ignored.
    void removeFile(const QString &name) { QFile::remove(host.web().files().pathOf(name)); }

    // The listener is attached before the dialog joins the scene, so even an early closing would
    // be counted. Replies arrive only when the test lets the event loop run, so checks made
    // directly after open() see the starting state.
    void open(bool second = false)
    {
        closings = 0;
        dialog = new DialogCampaign(QStringLiteral("campaign"), second);
        dialog->listen<CustomEvent>(QStringLiteral("campaign"), [this](const CustomEvent &e) {
            QCOMPARE(e.target(), QStringLiteral("campaign"));
            QCOMPARE(e.value().toInt(), 1);
            ++closings;
        });
        ui->host->addChild(dialog);
    }
    QString text(DialogCampaign::Tab tab) const { return dialog->field(tab)->text(); }
    // Lets the closing slide run out and the dialog go.
    void settle()
    {
        // Deferred deletions are sent by hand because the test function does not return to the
        // event loop that would carry them out. Several rounds are run so that a deletion queued
        // during one advance is done, and whatever follows from it gets time as well.
        for (int i = 0; i < 3; ++i) {
            ui->advance(1500);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private slots:
    // The host has to start first, since the front reads the certificate and key from disk.
    void initTestCase()
    {
        QString error;
        QVERIFY2(LocalTableHost::start(host, hostDir.path(), password, &error), qPrintable(error));
        QVERIFY(web.listen(host, hostDir.path()));
        writeFile(QString::fromLatin1(TallowenConfig::testCampaign) + QStringLiteral("_encounter.txt"),
                  QStringLiteral("#Test\nRat,0,1\n"));
        // existingCampaign expects this text in the Published tab. init() does not remove it, so
        // it is there for every test.
        writeFile(QStringLiteral("Published_encounter.txt"), QStringLiteral("#Crypt of Ash\nGhoul,1,9,9,3\n"));
    }
    void init()
    {
        ui = std::make_unique<UiFixture>(true);
        // The address and the password are static settings that some tests change, so they are set
        // again each time.
        WebHost::setBase(web.baseUrl());
        WebHost::setCampaignPassword(password);
        web.overrides.clear();
        web.requests.clear();
        ui->model().activeCampaign = campaign;
        // Without these files the host answers 404, so a test that writes nothing starts with a
        // new campaign.
        for (const char *suffix : {"_encounter.txt", "_party.txt", "_players.txt"})
            removeFile(campaign + QLatin1String(suffix));
    }
    void cleanup()
    {
        // The dialog goes before the fixture that holds its model and its scene. If it has already
        // deleted itself the pointer is null and the delete does nothing.
        delete dialog.data();
        ui.reset();
    }

    // The rows pin down the cleaning of campaign text: line ends become "\n", both ends are
    // trimmed, one line feed closes the text, and some replacements happen once instead of
    // throughout.
    void processCampaignData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The closing line feed is added even when nothing else is left.
        QTest::newRow("empty") << ""
                               << "\n";
        QTest::newRow("line ends") << "a\r\nb\rc"
                                   << "a\nb\nc\n";
        QTest::newRow("one blank line kept") << "a\n\nb"
                                             << "a\n\nb\n";
        // The first run of five line feeds becomes two, while the second keeps all five.
        QTest::newRow("only the first run folds") << "a\n\n\n\n\nb\n\n\n\n\nc"
                                                  << "a\n\nb\n\n\n\n\nc\n";
        // One fold takes at most 50 line feeds and puts two in their place. Of 60, ten are left
        // over, and 2 + 10 gives the 12 expected here.
        QTest::newRow("a run past 50 keeps its rest") << "a" + QString(60, u'\n') + "b"
                                                      << "a" + QString(12, u'\n') + "b\n";
        QTest::newRow("folded CR runs") << "a\r\n\r\n\r\n\r\nb"
                                        << "a\n\nb\n";
        // The comma after x goes and the one after y stays, because a comma before a line end is
        // removed only once.
        QTest::newRow("only the first comma") << "x,\ny,\nz"
                                              << "x\ny,\nz\n";
        QTest::newRow("comma and blank") << "x, \ny, \nz"
                                         << "x\ny, \nz\n";
        // A comma directly before the line end and a comma followed by a blank are separate
        // replacements. Each is used once, by x and by y, so the comma after z stays.
        QTest::newRow("each kind once") << "x,\ny, \nz,\n"
                                        << "x\ny\nz,\n";
        QTest::newRow("the run folds before the comma") << "a,\n\n\nb"
                                                        << "a\n\nb\n";
        QTest::newRow("trimmed") << "  \n a \n\t"
                                 << "a\n";
    }
    // The function is static, so it is checked without a dialog or a request.
    void processCampaignData()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DialogCampaign::processCampaignData(text), expected);
    }

    void newCampaign_data()
    {
        QTest::addColumn<bool>("marker"); // false: a plain 404
        QTest::newRow("404 from the host") << false;
        QTest::newRow("marker with status 200") << true;
    }
    // A missing encounter file means a new campaign, whether the host says so with a 404 or with a
    // page sent under status 200. The three editable tabs then show samples, and saving is
    // allowed.
    void newCampaign()
    {
        QFETCH(bool, marker);
        if (marker)
            web.overrides.insert(filePath(campaign + "_encounter.txt"),
                                 {200, "<html><div style=\"text-align:center\">no such file</div></html>"});
        open();
        // Read before the test waits for any reply, and compared at the end to show that clearing
        // the samples leaves this tab alone.
        const QString published = text(DialogCampaign::Tab::Published);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isNewCampaign(), bound);
        QCOMPARE(text(DialogCampaign::Tab::Encounter), DialogCampaign::sampleEncounter);
        QCOMPARE(text(DialogCampaign::Tab::Party), DialogCampaign::sampleParty);
        QCOMPARE(text(DialogCampaign::Tab::Player), DialogCampaign::samplePlayers);
        QVERIFY(dialog->canSave());

        // Focus in one sample tab empties all three. The second focus further down must not wipe
        // what the user has typed since.
        emit dialog->field(DialogCampaign::Tab::Party)->focusIn();
        for (auto tab : {DialogCampaign::Tab::Encounter, DialogCampaign::Tab::Party, DialogCampaign::Tab::Player})
            QCOMPARE(text(tab), QString());
        dialog->field(DialogCampaign::Tab::Encounter)->setText(QStringLiteral("#Mine\n"));
        emit dialog->field(DialogCampaign::Tab::Encounter)->focusIn(); // once only
        QCOMPARE(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Mine\n"));
        QCOMPARE(text(DialogCampaign::Tab::Published), published);
        // Once the encounter file is found missing, the party file is not asked for.
        QVERIFY(!web.requests.contains("GET " + filePath(campaign + "_party.txt")));
    }

    void existingCampaign_data()
    {
        QTest::addColumn<bool>("withParty");
        QTest::newRow("all files") << true;
        QTest::newRow("no party file") << false;
    }
    // Loaded text is cleaned like saved text: "\r\n" arrives as "\n", and the party line
    // "Ann,1,9,9," loses its last comma.
    void existingCampaign()
    {
        QFETCH(bool, withParty);
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\r\nWolf,2,6,6,4\r\n"));
        if (withParty)
            writeFile(campaign + "_party.txt", QStringLiteral("#Heroes\nAnn,1,9,9,\n"));
        writeFile(campaign + "_players.txt", QStringLiteral("Ann\nBo\n"));
        open();
        // A missing party file is not an error. The tab then keeps this starting text and the
        // other tabs load as usual.
        const QString startingParty = text(DialogCampaign::Tab::Party);
        // The file replaces this text when it arrives, as the check of the Player tab at the end
        // shows.
        dialog->field(DialogCampaign::Tab::Player)->setText(QStringLiteral("typed before the file came"));
        QVERIFY(!dialog->canSave()); // the starting texts are never posted
        // Called while canSave() is false, so it has to return without starting an upload.
        dialog->setRemoteCampaignData();
        QVERIFY(!dialog->isUploading());

        // The published text and the campaign's own files are waited for separately, so neither
        // wait relies on the order of the replies.
        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Published),
                                  QStringLiteral("#Crypt of Ash\nGhoul,1,9,9,3\n"), bound);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QCOMPARE(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Wolves\nWolf,2,6,6,4\n"));
        QCOMPARE(text(DialogCampaign::Tab::Party), withParty ? QStringLiteral("#Heroes\nAnn,1,9,9\n") : startingParty);
        QCOMPARE(text(DialogCampaign::Tab::Player), QStringLiteral("Ann\nBo\n"));
        QVERIFY(!dialog->isNewCampaign());
    }

    void unreadableEncounterAsksToRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("forbidden") << 403;
    }
    // A status such as 500 or 403 does not say that the file is missing. If it were taken for a
    // new campaign, the samples could be saved over the wolves stored here, so the dialog has to
    // ask and keep saving locked.
    void unreadableEncounterAsksToRetry()
    {
        QFETCH(int, status);
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        web.overrides.insert(filePath(campaign + "_encounter.txt"), {status, "oops"});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        QVERIFY(!dialog->isNewCampaign());
        QVERIFY(!dialog->canSave());
        QVERIFY(text(DialogCampaign::Tab::Encounter) != DialogCampaign::sampleEncounter);

        // The override must go before the retry, or the second fetch would get the same error.
        web.overrides.clear();
        dialog->fetchQuestion()->clearConfirmOK(); // retry
        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Wolves\nWolf,2,6\n"), bound);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QCOMPARE(closings, 0);
    }

    // Cancelling raises the closing event at once, but the dialog object lives on until its slide
    // has ended, hence settle() before the last check.
    void fetchCancelCloses()
    {
        web.overrides.insert(filePath(campaign + "_encounter.txt"), {503, ""});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        dialog->fetchQuestion()->clearConfirmCancel();
        QCOMPARE(closings, 1);
        settle();
        QVERIFY(!dialog);
    }

    void savePostsAndCloses()
    {
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        writeFile(campaign + "_party.txt", QStringLiteral("#Heroes\nAnn,1,9\n"));
        writeFile(campaign + "_players.txt", QStringLiteral("Ann\n"));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        // In URL-encoded form data "&" and "+" have meanings of their own, so they would come back
        // changed if sent there unescaped. The comma at the end is there to be cleaned away.
        dialog->field(DialogCampaign::Tab::Encounter)->setText(QStringLiteral("#Bandits & Co\nCut+throat,1,4,4,2,\n"));
        dialog->field(DialogCampaign::Tab::Player)->setText(QStringLiteral("Ann\nBo\n\n"));
        dialog->setRemoteCampaignData();
        dialog->setRemoteCampaignData(); // a second tap while it uploads does nothing
        QTRY_COMPARE_WITH_TIMEOUT(closings, 1, bound);
        // One post carries all the texts: both the encounter and the players file are checked
        // after it.
        QCOMPARE(web.posts(), 1);
        QByteArray stored;
        QVERIFY(host.web().files().read(campaign + "_encounter.txt", &stored));
        QCOMPARE(QString::fromUtf8(stored), QStringLiteral("#Bandits & Co\nCut+throat,1,4,4,2\n"));
        QVERIFY(host.web().files().read(campaign + "_players.txt", &stored));
        QCOMPARE(QString::fromUtf8(stored), QStringLiteral("Ann\nBo\n"));
        QCOMPARE(ui->model().getEncounterData(), QStringLiteral("#Bandits & Co\nCut+throat,1,4,4,2\n"));
        // The model holds the players without the closing line feed that the stored file has,
        // while the encounter text above keeps it.
        QCOMPARE(ui->model().getPlayersData(), QStringLiteral("Ann\nBo"));
        settle();
        QCOMPARE(closings, 1);
        QVERIFY(!dialog);
    }

    void refusedUploadIsNoSuccess_data()
    {
        QTest::addColumn<QString>("sentPassword");
        QTest::addColumn<int>("status"); // 0: the host's own answer
        QTest::newRow("wrong password") << "bad" << 0;
        QTest::newRow("server error") << password << 500;
    }
    // An upload that is refused must neither close the dialog nor mark the data as saved locally.
    // Only the user's choice in the question does that.
    void refusedUploadIsNoSuccess()
    {
        QFETCH(QString, sentPassword);
        QFETCH(int, status);
        WebHost::setCampaignPassword(sentPassword);
        // Only the upload path is overridden, so fetching still works and the dialog gets as far
        // as saving.
        if (status)
            web.overrides.insert("/campaignData.php", {status, ""});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        dialog->setRemoteCampaignData();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->uploadQuestion(), bound);
        QCOMPARE(closings, 0);
        QByteArray stored;
        // init() removed this file, so its absence shows that the refused upload stored nothing.
        QVERIFY(!host.web().files().read(campaign + "_encounter.txt", &stored));
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);

        dialog->uploadQuestion()->clearConfirmThree(); // save local
        QCOMPARE(closings, 1);
        QVERIFY(ui->model().savedLocalDataWithoutNetwork);
        // The local copy goes through the same cleaning as an upload, so it equals the processed
        // sample and not the raw one.
        QCOMPARE(ui->model().getEncounterData(), DialogCampaign::processCampaignData(DialogCampaign::sampleEncounter));
        settle();
        QCOMPARE(closings, 1);
    }

    void networkDownThenLocalData()
    {
        ui->model().setEncounterData(QStringLiteral("#Kept\nOgre,0,20\n"));
        ui->model().setPartyData(QStringLiteral("#Us\nAnn,1,9\n"));
        ui->model().setPlayersData(QStringLiteral("Ann"));
        // Nobody listens there, so connecting itself fails. Unlike an error status, this raises no
        // fetch question: the dialog shows the model's texts and lets the user save.
        WebHost::setBase(QStringLiteral("https://127.0.0.1:%1").arg(unusedPort()));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QCOMPARE(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Kept\nOgre,0,20\n"));
        QCOMPARE(text(DialogCampaign::Tab::Player), QStringLiteral("Ann"));
        dialog->field(DialogCampaign::Tab::Encounter)->setText(QStringLiteral("#Kept\nOgre,0,20\nTroll,1,30\n"));
        dialog->setRemoteCampaignData();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->uploadQuestion(), bound);
        dialog->uploadQuestion()->clearConfirmThree(); // save local
        QCOMPARE(closings, 1);
        settle();
        QVERIFY(!dialog);

        // The next opening, with the network back: the device copy is offered.
        WebHost::setBase(web.baseUrl());
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Remote\nImp,3,2\n"));
        ui->model().getData(); // as at the next start: the flag came back from the record
        QVERIFY(ui->model().savedLocalDataWithoutNetwork);
        open();
        // The question comes before the remote encounter is fetched. That is why a single GET for
        // the file is expected below, the one made after the upload.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->localDataQuestion(), bound);
        dialog->localDataQuestion()->clearConfirmOK(); // use local: uploads at once
        // The earlier failed upload went to the unused port and never reached the front, so it
        // does not count here.
        QTRY_COMPARE_WITH_TIMEOUT(web.posts(), 1, bound);
        QByteArray stored;
        // The text is compared only after a successful read, and both are polled together until
        // the upload has been stored.
        QTRY_VERIFY_WITH_TIMEOUT(host.web().files().read(campaign + "_encounter.txt", &stored) &&
                                     stored == "#Kept\nOgre,0,20\nTroll,1,30\n",
                                 bound);
        // It stays open and shows the campaign fetched again.
        QTRY_VERIFY_WITH_TIMEOUT(
            web.requests.count("GET " + filePath(campaign + "_encounter.txt")) == 1 && dialog->canSave(), bound);
        QCOMPARE(closings, 0);
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);
        dialog->addCampaignClose();
        QCOMPARE(closings, 1);
    }

    // Choosing the remote data clears the flag in memory but does not write that to the record, so
    // reading the record again brings the flag back.
    void useRemoteKeepsTheFlagStored()
    {
        ui->model().savedLocalDataWithoutNetwork = true;
        // Puts the flag into the record, so that getData() at the end has something to restore.
        ui->model().saveData();
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Remote\nImp,3,2\n"));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->localDataQuestion(), bound);
        dialog->localDataQuestion()->clearConfirmCancel(); // use remote
        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Remote\nImp,3,2\n"), bound);
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);
        dialog->addCampaignClose();
        QCOMPARE(closings, 1);
        ui->model().getData();
        QVERIFY(ui->model().savedLocalDataWithoutNetwork); // asked again next time
    }

    // Here canSave() is true, so it is not what stops the upload: without a campaign name the call
    // has to return before anything is posted.
    void emptyCampaignNeverPosts()
    {
        ui->model().activeCampaign.clear();
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        dialog->setRemoteCampaignData();
        QVERIFY(!dialog->isUploading());
        QCOMPARE(web.posts(), 0);
        QCOMPARE(closings, 0);
    }

    // Closing twice raises one event. The encounter request is not made either, although the event
    // loop runs for a while afterwards.
    void repliesAfterClosingDoNothing()
    {
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        open();
        dialog->addCampaignClose();
        dialog->addCampaignClose();
        QCOMPARE(closings, 1);
        QTest::qWait(300); // what was under way may still arrive: it must start nothing
        settle();
        QVERIFY(!dialog);
        QVERIFY(!web.requests.contains("GET " + filePath(campaign + "_encounter.txt")));
    }

    void secondViewAsksInTheFirst()
    {
        web.overrides.insert(filePath(campaign + "_encounter.txt"), {500, ""});
        open(true);
        // Lets the opening slide finish before the position is measured.
        ui->advance(1000);
        QVERIFY(dialog->panel()->sceneBoundingRect().left() >= 500); // stands in the second view
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        ui->advance(1000);
        // The dialog starts at 500 or beyond while its question ends by 520, so the question
        // stands in the first view.
        QVERIFY(dialog->fetchQuestion()->panel()->sceneBoundingRect().right() <= 520);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file and not in
// a header.
QTEST_MAIN(TestCampaignDialog)
#include "tst_campaigndialog.moc"
