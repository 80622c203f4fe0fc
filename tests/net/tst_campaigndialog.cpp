/*
 * Drives the campaign dialog against a real table host whose web side can be made to fail path by
 * path, and checks what the user sees, what reaches the host and what the stored record keeps.
 * open() puts a dialog into the fixture's scene and counts its closing events; the tests then wait
 * on canSave() or on one of the dialog's questions, answer it and look at fields, model and
 * request log. The hosts last for the whole run, so init() clears overrides, log and the
 * campaign's files, while the fixture is built afresh for each test.
 */
#include "classes/dice/DialogCampaign.h"
#include "classes/dice/RollLogClient.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogConfirmThree.h"
#include "classes/ui/DialogMessage.h"
#include "platform/HttpClient.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "support/LocalTableHost.h"
#include "tallowen_config.h"
#include "tools/tablehost/HttpConnection.h"
#include "tools/tablehost/TableHost.h"
#include "ui/UiTestSupport.h"

#include <QFile>
#include <QSslServer>
#include <QTcpServer>

#include <QtTest>

namespace {
// In milliseconds. The waits end as soon as their condition holds, so a large value costs time in
// a failing run alone.
const int bound = 10000;
// The host is started with this password and init() sends the same one; a test that wants the
// host's own refusal sets another, such as "bad".
const QString password = QStringLiteral("k7q");
const QString campaign = QStringLiteral("Ravens");

// The probe closes when it goes out of scope, so the returned port was free a moment ago and has
// no listener: a connection to it fails as it would with the host out of reach.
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
    // Keyed without the query string, since the handler cuts the target at '?': "/a.txt?x=1" is
    // looked up as "/a.txt". The lookup is done per request, so a change to the map takes effect
    // from the next one, which is how a retry is made to succeed.
    QMap<QByteArray, HttpConnection::Response> overrides; // by request path
    // Entries read "GET /tallowenData/Ravens_party.txt": method, blank, path. Overridden paths are
    // logged too, so posts() also counts uploads that were refused.
    QList<QByteArray> requests;

    bool listen(TableHost &host, const QString &dataFolder)
    {
        QSslConfiguration tls;
        if (!LocalTableHost::serverTls(host, dataFolder, tls))
            return false;
        server.setSslConfiguration(tls);
        // The host is held by reference and used for as long as connections are served, so it must
        // outlive this object. The test class declares it before web, and members are destroyed in
        // reverse order.
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this, &host] {
            // One signal may find several sockets waiting; the loop takes them until none is left.
            while (QTcpSocket *socket = server.nextPendingConnection())
                new HttpConnection(
                    socket,
                    [this, &host](const HttpConnection::Request &r) {
                        const QByteArray path = r.target.split('?').first();
                        requests << r.method + ' ' + path;
                        if (overrides.contains(path))
                            return overrides.value(path);
                        return host.web().handle(r);
                    },
                    this);
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }
    int posts() const
    {
        return int(
            std::count_if(requests.begin(), requests.end(), [](const QByteArray &r) { return r.startsWith("POST"); }));
    }

private:
    QSslServer server;
};

QByteArray filePath(const QString &name)
{
    return "/tallowenData/" + name.toUtf8();
}

// With status 200 this page means that the file does not exist. With an error status the same page
// counts as a failed read, which several rows below check.
const QByteArray notFoundPage = "<html><div style=\"text-align:center\">no such file</div></html>";

QString textOf(Sprite *panel, const QString &name)
{
    // qobject_cast gives null for a null pointer or another type, so a missing panel, a missing
    // field and a child of another kind read as empty text and fail the comparison instead of
    // crashing.
    auto *field = panel ? qobject_cast<TextField *>(panel->findByName(name)) : nullptr;
    return field ? field->text() : QString();
}

QString questionOf(DialogConfirm *question)
{
    return question ? textOf(question->panel(), QStringLiteral("confirmQuestion")) : QString();
}

// A campaign text of many short foe lines, `length` characters long once normalised.
QString linesOf(int length)
{
    // The lines have no blank lines or closing commas for processCampaignData() to remove. For
    // length 20 the loop stops at 18 characters, since 18 + 6 is not below 20; one x and the final
    // break make 20.
    QString text;
    while (text.size() + 6 < length)
        text += QStringLiteral("Rat,1\n");
    text += QString(length - 1 - text.size(), u'x');
    return text + u'\n';
}
}

class TestCampaignDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir hostDir;
    TableHost host;
    FaultyWebHost web;
    std::unique_ptr<UiFixture> ui;
    // Turns null by itself once the dialog is deleted. Tests read !dialog as proof that a closed
    // dialog has really gone, and cleanup() can delete it in either state.
    QPointer<DialogCampaign> dialog;
    int closings = 0;

    // QVERIFY returns from this helper, not from its caller: on a failed write the test is marked
    // as failed but runs on.
    void writeFile(const QString &name, const QString &text) { QVERIFY(host.web().files().write(name, text.toUtf8())); }
    void removeFile(const QString &name) { QFile::remove(host.web().files().pathOf(name)); }

    void open(bool second = false)
    {
        // Closings are counted per opening, as networkDownThenLocalData() opens two dialogs in
        // turn.
        closings = 0;
        dialog = new DialogCampaign(QStringLiteral("campaign"), second);
        // The comparisons come before the count: on a wrong target or value QCOMPARE returns from
        // the lambda, so that event is not counted as a closing.
        dialog->listen<CustomEvent>(QStringLiteral("campaign"), [this](const CustomEvent &e) {
            QCOMPARE(e.target(), QStringLiteral("campaign"));
            QCOMPARE(e.value().toInt(), 1);
            ++closings;
        });
        ui->host->addChild(dialog);
    }
    QString text(DialogCampaign::Tab tab) const { return dialog->field(tab)->text(); }
    // The notices the dialog has raised, as "title: message".
    QStringList notices() const
    {
        // Looks at the dialog's direct children alone. toGraphicsObject() gives null for plain
        // items, which the cast then skips.
        QStringList out;
        for (QGraphicsItem *item : dialog->childItems())
            if (auto *notice = qobject_cast<DialogMessage *>(item->toGraphicsObject()))
                out << textOf(notice->panel(), QStringLiteral("title")) + QStringLiteral(": ") +
                           textOf(notice->panel(), QStringLiteral("message"));
        return out;
    }
    // A tap on "save" as the user makes it, once the panel stands.
    void tapSave() { ui->tap(dialog->saveTarget()); }
    // Asks for both the tap and the look: a button that takes taps but is still dimmed, or the
    // reverse, counts as not ready.
    bool saveLooksReady() const { return dialog->saveTarget()->isClickable() && dialog->saveTarget()->alpha() == 1; }
    // Lets the closing slide run out and the dialog go.
    void settle()
    {
        // A deleteLater() runs through a posted event, so it is delivered by hand after the clock
        // has moved. The further rounds serve what the earlier ones set going.
        for (int i = 0; i < 3; ++i) {
            ui->advance(1500);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(LocalTableHost::start(host, hostDir.path(), password, &error), qPrintable(error));
        QVERIFY(web.listen(host, hostDir.path()));
        writeFile(QString::fromLatin1(TallowenConfig::testCampaign) + QStringLiteral("_encounter.txt"),
                  QStringLiteral("#Test\nRat,0,1\n"));
        // Feeds the Published tab. init() leaves this file alone, so existingCampaign() and
        // oversizedFileIsRefused() can wait for its text.
        writeFile(QStringLiteral("Published_encounter.txt"), QStringLiteral("#Crypt of Ash\nGhoul,1,9,9,3\n"));
    }
    void init()
    {
        ui = std::make_unique<UiFixture>(true);
        // Base and password are static settings that some tests change, so both are put back
        // before each test.
        WebHost::setBase(web.baseUrl());
        WebHost::setCampaignPassword(password);
        web.overrides.clear();
        web.requests.clear();
        ui->model().activeCampaign = campaign;
        // With these files gone the campaign counts as new; a test that needs an existing one
        // writes them before open().
        for (const char *suffix : {"_encounter.txt", "_party.txt", "_players.txt"})
            removeFile(campaign + QLatin1String(suffix));
    }
    void cleanup()
    {
        // The dialog sits in the fixture's scene, so it goes first, while its host item still
        // stands. If it has already gone the pointer is null and the delete does nothing.
        delete dialog.data();
        ui.reset();
    }

    void processCampaignData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Even an empty text comes out as one line break: the result is trimmed and then closed
        // with a single break.
        QTest::newRow("empty") << ""
                               << "\n";
        QTest::newRow("line ends") << "a\r\nb\rc"
                                   << "a\nb\nc\n";
        QTest::newRow("one blank line kept") << "a\n\nb"
                                             << "a\n\nb\n";
        // Folding stops after one run: the first five breaks become two, the later five stay.
        QTest::newRow("only the first run folds") << "a\n\n\n\n\nb\n\n\n\n\nc"
                                                  << "a\n\nb\n\n\n\n\nc\n";
        // One fold takes at most 50 breaks: of 60, the first 50 become 2 and the remaining 10
        // stay, which gives the 12 expected.
        QTest::newRow("a run past 50 keeps its rest") << "a" + QString(60, u'\n') + "b"
                                                      << "a" + QString(12, u'\n') + "b\n";
        // The four CRLF pairs count as four breaks and fold to two, as if the text had come with
        // plain line ends.
        QTest::newRow("folded CR runs") << "a\r\n\r\n\r\n\r\nb"
                                        << "a\n\nb\n";
        QTest::newRow("only the first comma") << "x,\ny,\nz"
                                              << "x\ny,\nz\n";
        QTest::newRow("comma and blank") << "x, \ny, \nz"
                                         << "x\ny, \nz\n";
        // A comma right before the break and a comma with a blank after it are handled apart, once
        // each: x and y lose theirs, while z keeps its own because the first kind is used up.
        QTest::newRow("each kind once") << "x,\ny, \nz,\n"
                                        << "x\ny\nz,\n";
        QTest::newRow("the run folds before the comma") << "a,\n\n\nb"
                                                        << "a\n\nb\n";
        QTest::newRow("trimmed") << "  \n a \n\t"
                                 << "a\n";
    }
    void processCampaignData()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DialogCampaign::processCampaignData(text), expected);
    }

    void newCampaign_data()
    {
        // A missing encounter file is what makes a campaign new. The host may say so by a 404 or
        // by the marker page under status 200, and both must lead to the sample texts.
        QTest::addColumn<bool>("marker"); // false: a plain 404
        QTest::newRow("404 from the host") << false;
        QTest::newRow("marker with status 200") << true;
    }
    void newCampaign()
    {
        QFETCH(bool, marker);
        if (marker)
            web.overrides.insert(filePath(campaign + "_encounter.txt"),
                                 {200, "<html><div style=\"text-align:center\">no such file</div></html>"});
        open();
        const QString published = text(DialogCampaign::Tab::Published);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isNewCampaign(), bound);
        QCOMPARE(text(DialogCampaign::Tab::Encounter), DialogCampaign::sampleEncounter);
        QCOMPARE(text(DialogCampaign::Tab::Party), DialogCampaign::sampleParty);
        QCOMPARE(text(DialogCampaign::Tab::Player), DialogCampaign::samplePlayers);
        QVERIFY(dialog->canSave());

        // Entering one field clears the samples from the encounter, party and player fields
        // together, so a sample left in an untouched tab is not saved along with the user's own
        // text.
        emit dialog->field(DialogCampaign::Tab::Party)->focusIn();
        for (auto tab : {DialogCampaign::Tab::Encounter, DialogCampaign::Tab::Party, DialogCampaign::Tab::Player})
            QCOMPARE(text(tab), QString());
        dialog->field(DialogCampaign::Tab::Encounter)->setText(QStringLiteral("#Mine\n"));
        emit dialog->field(DialogCampaign::Tab::Encounter)->focusIn(); // once only
        QCOMPARE(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Mine\n"));
        QCOMPARE(text(DialogCampaign::Tab::Published), published);
        // For a new campaign the fetch ends with the encounter file; the party file is not even
        // asked for.
        QVERIFY(!web.requests.contains("GET " + filePath(campaign + "_party.txt")));
    }

    void existingCampaign_data()
    {
        QTest::addColumn<bool>("withParty");
        QTest::newRow("all files") << true;
        QTest::newRow("no party file") << false;
    }
    void existingCampaign()
    {
        QFETCH(bool, withParty);
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\r\nWolf,2,6,6,4\r\n"));
        if (withParty)
            writeFile(campaign + "_party.txt", QStringLiteral("#Heroes\nAnn,1,9,9,\n"));
        writeFile(campaign + "_players.txt", QStringLiteral("Ann\nBo\n"));
        open();
        // Without a party file on the host the field keeps this text, and the dialog still counts
        // the campaign as existing.
        const QString startingParty = text(DialogCampaign::Tab::Party);
        // The download wins over typing done before it: the player field is expected to show the
        // host's list in the end.
        dialog->field(DialogCampaign::Tab::Player)->setText(QStringLiteral("typed before the file came"));
        QVERIFY(!dialog->canSave()); // the starting texts are never posted
        dialog->setRemoteCampaignData();
        QVERIFY(!dialog->isUploading());

        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Published),
                                  QStringLiteral("#Crypt of Ash\nGhoul,1,9,9,3\n"), bound);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        // The files were written with CRLF and with a comma at a line's end, so these comparisons
        // also show that downloads are normalised the way processCampaignData() does it.
        QCOMPARE(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Wolves\nWolf,2,6,6,4\n"));
        QCOMPARE(text(DialogCampaign::Tab::Party), withParty ? QStringLiteral("#Heroes\nAnn,1,9,9\n") : startingParty);
        QCOMPARE(text(DialogCampaign::Tab::Player), QStringLiteral("Ann\nBo\n"));
        QVERIFY(!dialog->isNewCampaign());
    }

    void unreadableEncounterAsksToRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("forbidden") << 403 << QByteArray("oops");
        // The status decides before the body does. Taken as a missing file, this answer would
        // bring up the samples, and a save would put them over the real file.
        QTest::newRow("server error carrying the marker") << 500 << notFoundPage;
        QTest::newRow("bad gateway carrying the marker") << 502 << notFoundPage;
    }
    void unreadableEncounterAsksToRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        web.overrides.insert(filePath(campaign + "_encounter.txt"), {status, body});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        QVERIFY(!dialog->isNewCampaign());
        QVERIFY(!dialog->canSave());
        QVERIFY(text(DialogCampaign::Tab::Encounter) != DialogCampaign::sampleEncounter);

        // Clearing the map restores the host's real answers, so the retry finds the file written
        // above.
        web.overrides.clear();
        dialog->fetchQuestion()->clearConfirmOK(); // retry
        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Wolves\nWolf,2,6\n"), bound);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QCOMPARE(closings, 0);
    }

    // A file after the encounter file that the host could not read is asked about too: it
    // must not be taken as missing and its field saved over the real file.
    void unreadablePartAsksToRetry_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("party, plain error") << "_party.txt" << QByteArray("oops");
        QTest::newRow("party, carrying the marker") << "_party.txt" << notFoundPage;
        QTest::newRow("players, carrying the marker") << "_players.txt" << notFoundPage;
    }
    void unreadablePartAsksToRetry()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, body);
        // The three files exist, so the fetch gets past the encounter file and fails at a later
        // one. The retry must end with the remaining fields filled too.
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        writeFile(campaign + "_party.txt", QStringLiteral("#Heroes\nAnn,1,9\n"));
        writeFile(campaign + "_players.txt", QStringLiteral("Ann\n"));
        web.overrides.insert(filePath(campaign + suffix), {500, body});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        QVERIFY(!dialog->canSave());

        web.overrides.clear();
        dialog->fetchQuestion()->clearConfirmOK();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QCOMPARE(text(DialogCampaign::Tab::Party), QStringLiteral("#Heroes\nAnn,1,9\n"));
        QCOMPARE(text(DialogCampaign::Tab::Player), QStringLiteral("Ann\n"));
    }

    // The clock stands still here, so the answered question is still sliding out when
    // the retry fails again.
    void failedRetryAsksAgain_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("second"); // the status of the retry
        QTest::newRow("fetch, server error twice") << filePath(campaign + "_encounter.txt") << 500;
        // Two different failures: the encounter file fails first, then the retry reads it and
        // stops at the party file.
        QTest::newRow("fetch, then the party file") << filePath(campaign + "_party.txt") << 500;
        QTest::newRow("save, server error twice") << QByteArray("/campaignData.php") << 500;
        QTest::newRow("save, then refused") << QByteArray("/campaignData.php") << 403;
    }
    void failedRetryAsksAgain()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, second);
        const bool saving = path == "/campaignData.php";
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        // Evaluated anew at each use, because the dialog reports another question once a retry has
        // failed.
        const auto question = [&] { return saving ? dialog->uploadQuestion() : dialog->fetchQuestion(); };
        // A fetch row starts with a failing encounter file whatever its path says; the path column
        // takes effect with the retry.
        web.overrides.insert(saving ? path : filePath(campaign + "_encounter.txt"), {500, "oops"});
        open();
        if (saving) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
            dialog->setRemoteCampaignData();
        }
        QTRY_VERIFY_WITH_TIMEOUT(question(), bound);
        QPointer<DialogConfirm> first = question();

        web.overrides.clear();
        web.overrides.insert(path, {second, "oops"});
        first->clearConfirmOK(); // retry
        // The answered question may still be there, so a non-null pointer proves nothing by
        // itself; it must be another object.
        QTRY_VERIFY_WITH_TIMEOUT(question() && question() != first, bound);
        QVERIFY(first); // still on its way out
        QVERIFY(question()->panel());
        QCOMPARE(closings, 0);
        if (!saving)
            QVERIFY(!dialog->canSave());

        // And it answers: cancel closes.
        question()->clearConfirmCancel();
        // Exactly 1 also shows that the first question, still in the scene, adds no closing of its
        // own.
        QCOMPARE(closings, 1);
    }

    void fetchCancelCloses()
    {
        web.overrides.insert(filePath(campaign + "_encounter.txt"), {503, ""});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        dialog->fetchQuestion()->clearConfirmCancel();
        // The closing is announced at the cancel itself, while the dialog object lives on until
        // its slide has run.
        QCOMPARE(closings, 1);
        settle();
        QVERIFY(!dialog);
    }

    void saveIsDimmedUntilFilled()
    {
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        // The failing party file holds the dialog in the unfilled state until the test lets it go
        // on, so the dimmed button can be looked at without a race against the download.
        web.overrides.insert(filePath(campaign + "_party.txt"), {500, "oops"});
        open();
        ui->advance(1000); // the panel has slid in
        QVERIFY(!saveLooksReady());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        QVERIFY(!saveLooksReady());

        web.overrides.clear();
        dialog->fetchQuestion()->clearConfirmOK();
        ui->advance(1000); // the question and its shade are gone
        QVERIFY(!saveLooksReady());
        tapSave(); // may arrive before the files: posts nothing
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        // An early tap must not be remembered and carried out once the files are in.
        QCOMPARE(web.posts(), 0);
        QVERIFY(saveLooksReady());

        tapSave();
        QVERIFY(dialog->isUploading());
        QVERIFY(!saveLooksReady()); // while it uploads
        QTRY_COMPARE_WITH_TIMEOUT(closings, 1, bound);
        QCOMPARE(web.posts(), 1);
    }

    void savePostsAndCloses()
    {
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        writeFile(campaign + "_party.txt", QStringLiteral("#Heroes\nAnn,1,9\n"));
        writeFile(campaign + "_players.txt", QStringLiteral("Ann\n"));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        // Both & and + have a meaning of their own in form encoding, so a field posted without
        // escaping would reach the host cut off or with a blank for the plus. The closing comma is
        // there for the normalising to remove.
        dialog->field(DialogCampaign::Tab::Encounter)->setText(QStringLiteral("#Bandits & Co\nCut+throat,1,4,4,2,\n"));
        dialog->field(DialogCampaign::Tab::Player)->setText(QStringLiteral("Ann\nBo\n\n"));
        dialog->setRemoteCampaignData();
        dialog->setRemoteCampaignData(); // a second tap while it uploads does nothing
        QTRY_COMPARE_WITH_TIMEOUT(closings, 1, bound);
        QCOMPARE(web.posts(), 1);
        QByteArray stored;
        QVERIFY(host.web().files().read(campaign + "_encounter.txt", &stored));
        QCOMPARE(QString::fromUtf8(stored), QStringLiteral("#Bandits & Co\nCut+throat,1,4,4,2\n"));
        QVERIFY(host.web().files().read(campaign + "_players.txt", &stored));
        QCOMPARE(QString::fromUtf8(stored), QStringLiteral("Ann\nBo\n"));
        // The model keeps the encounter text as posted, but the player list without its last
        // break: "Ann\nBo\n" on the host, "Ann\nBo" here.
        QCOMPARE(ui->model().getEncounterData(), QStringLiteral("#Bandits & Co\nCut+throat,1,4,4,2\n"));
        QCOMPARE(ui->model().getPlayersData(), QStringLiteral("Ann\nBo"));
        settle();
        QCOMPARE(closings, 1);
        QVERIFY(!dialog);
    }

    void refusedUploadIsNoSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("unavailable") << 503;
    }
    void refusedUploadIsNoSuccess()
    {
        QFETCH(int, status);
        // The override answers in place of the host, so the post is logged but writes no file; the
        // read below must find none.
        web.overrides.insert("/campaignData.php", {status, ""});
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        dialog->setRemoteCampaignData();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->uploadQuestion(), bound);
        QCOMPARE(closings, 0);
        QByteArray stored;
        QVERIFY(!host.web().files().read(campaign + "_encounter.txt", &stored));
        // The flag marks texts as waiting for an upload, so it must stay off until the user picks
        // the local save.
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);

        QVERIFY(qobject_cast<DialogConfirmThree *>(dialog->uploadQuestion()));
        QVERIFY(questionOf(dialog->uploadQuestion()).startsWith(QStringLiteral("The network is unavailable.")));
        // The third answer stores the normalised samples in the model, sets the flag and closes in
        // one step.
        dialog->uploadQuestion()->clearConfirmThree(); // save local
        QCOMPARE(closings, 1);
        QVERIFY(ui->model().savedLocalDataWithoutNetwork);
        QCOMPARE(ui->model().getEncounterData(), DialogCampaign::processCampaignData(DialogCampaign::sampleEncounter));
        settle();
        QCOMPARE(closings, 1);
    }

    // A host that refuses the data will refuse a retry and the next opening's upload too:
    // the user is told so and may only keep the texts here, unqueued, or close.
    void refusedUploadIsToldAsSuch_data()
    {
        QTest::addColumn<QString>("sentPassword");
        QTest::addColumn<int>("status");  // 0: the host's own answer
        QTest::addColumn<bool>("queued"); // the texts were kept earlier for upload
        QTest::addColumn<bool>("keep");
        // Status 0 sets no override: the host itself checks the password and refuses. The 401 row
        // sends the right password and takes its refusal from an override instead.
        QTest::newRow("wrong password, kept") << "bad" << 0 << false << true;
        QTest::newRow("wrong password, closed") << "bad" << 0 << false << false;
        QTest::newRow("unauthorised, kept") << password << 401 << false << true;
        QTest::newRow("queued texts refused, kept") << "bad" << 0 << true << true;
        QTest::newRow("queued texts refused, closed") << "bad" << 0 << true << false;
    }
    void refusedUploadIsToldAsSuch()
    {
        QFETCH(QString, sentPassword);
        QFETCH(int, status);
        QFETCH(bool, queued);
        QFETCH(bool, keep);
        WebHost::setCampaignPassword(sentPassword);
        if (status)
            web.overrides.insert("/campaignData.php", {status, "no"});
        const QString before = QStringLiteral("#Before\nOgre,0,20\n");
        ui->model().setEncounterData(queued ? QStringLiteral("#Queued\nImp,3,2\n") : before);
        ui->model().savedLocalDataWithoutNetwork = queued;
        // Puts text and flag into the record, because getData() near the end reads them back;
        // after a cancel that is how the test sees that the earlier text still stands.
        ui->model().saveData();
        open();
        if (queued) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->localDataQuestion(), bound);
            dialog->localDataQuestion()->clearConfirmOK(); // use local: uploads at once
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
            dialog->field(DialogCampaign::Tab::Encounter)->setText(QStringLiteral("#Mine\nWolf,2,6\n"));
            dialog->setRemoteCampaignData();
        }
        QTRY_VERIFY_WITH_TIMEOUT(dialog->uploadQuestion(), bound);
        DialogConfirm *question = dialog->uploadQuestion();
        // DialogConfirmThree is the question with a retry and a local save that queues the texts.
        // After a refusal both would lead to the same refusal again, so the plain two-way question
        // must be shown.
        QVERIFY(!qobject_cast<DialogConfirmThree *>(question)); // no retry to offer
        QVERIFY2(questionOf(question).startsWith(QStringLiteral("The table host refused the campaign data")),
                 qPrintable(questionOf(question)));
        QCOMPARE(textOf(question->panel()->child<Sprite>(QStringLiteral("btn_OK")), QStringLiteral("value")),
                 QStringLiteral("keep here"));
        QCOMPARE(web.posts(), 1);

        if (keep)
            question->clearConfirmOK();
        else
            question->clearConfirmCancel();
        QCOMPARE(closings, 1);
        ui->model().getData(); // what the next start reads
        // Off in the queued rows as well: a text that the host refuses is not offered again at the
        // next opening, whether it was kept or the dialog closed.
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);
        // Queued texts were in the record already and stay there after either answer. Typed texts
        // replace the stored one when kept; on a cancel the earlier text stands.
        const QString expected = queued ? QStringLiteral("#Queued\nImp,3,2\n")
                                 : keep ? QStringLiteral("#Mine\nWolf,2,6\n")
                                        : before;
        QCOMPARE(ui->model().getEncounterData(), expected);
        settle();
        // One post in total: neither answer starts another upload, not even while the dialog
        // closes.
        QCOMPARE(web.posts(), 1);
    }

    // The record keeps campaign texts up to a length; a longer file would make a record
    // the next start cannot read.
    void oversizedFileIsRefused_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("length"); // once normalised
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("named");
        // The limit itself is still accepted; the next row goes past it by a single character.
        QTest::newRow("encounters at the bound") << "_encounter.txt" << GlobalData::maxTextLength << true << "";
        QTest::newRow("encounters one past")
            << "_encounter.txt" << GlobalData::maxTextLength + 1 << false << "encounter file";
        QTest::newRow("party one past") << "_party.txt" << GlobalData::maxTextLength + 1 << false << "party file";
        QTest::newRow("players, megabytes") << "_players.txt" << 3 * 1024 * 1024 << false << "players file";
    }
    void oversizedFileIsRefused()
    {
        QFETCH(QString, suffix);
        QFETCH(int, length);
        QFETCH(bool, kept);
        QFETCH(QString, named);
        const QString stored = QStringLiteral("#Kept\nOgre,0,20\n");
        for (const char *each : {"_encounter.txt", "_party.txt", "_players.txt"})
            writeFile(campaign + QLatin1String(each), QStringLiteral("#Small\nRat,0,1\n"));
        const QString big = linesOf(length);
        // Makes sure that normalising leaves the length alone; otherwise a row meant to be one
        // past the limit might fit after all.
        QCOMPARE(DialogCampaign::processCampaignData(big).size(), length);
        web.overrides.insert(filePath(campaign + suffix), {200, big.toUtf8()});
        ui->model().setEncounterData(stored);
        ui->model().setPartyData(stored);
        ui->model().setPlayersData(stored);
        ui->model().saveData();

        open();
        // A refused file does not block saving: the dialog still becomes ready, without the big
        // text in its field.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Published),
                                  QStringLiteral("#Crypt of Ash\nGhoul,1,9,9,3\n"), bound);
        const DialogCampaign::Tab tab = suffix == "_encounter.txt" ? DialogCampaign::Tab::Encounter
                                        : suffix == "_party.txt"   ? DialogCampaign::Tab::Party
                                                                   : DialogCampaign::Tab::Player;
        // Compares in both directions: an accepted file must show in full, and a refused one must
        // not.
        QCOMPARE(text(tab) == big, kept);
        const QStringList shown = notices();
        if (kept) {
            QVERIFY(shown.isEmpty());
            return;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("File Too Large: ")) && shown.first().contains(named),
                 qPrintable(shown.first()));
        // The other files came in as ever, and nothing was stored.
        for (auto other : {DialogCampaign::Tab::Encounter, DialogCampaign::Tab::Party, DialogCampaign::Tab::Player})
            if (other != tab)
                QCOMPARE(text(other), QStringLiteral("#Small\nRat,0,1\n"));
        QCOMPARE(ui->model().getEncounterData(), stored);
        QCOMPARE(ui->model().getPartyData(), stored);
        if (tab == DialogCampaign::Tab::Player) // the shell's own download takes a list that fits
            QCOMPARE(ui->model().getPlayersData(), stored);

        // A save stores and posts only what fits.
        dialog->setRemoteCampaignData();
        QTRY_COMPARE_WITH_TIMEOUT(closings, 1, bound);
        // Reads the record back, so the sizes checked are those the next start would meet, not
        // those still in memory.
        ui->model().getData();
        for (const QString &each :
             {ui->model().getEncounterData(), ui->model().getPartyData(), ui->model().getPlayersData()})
            QVERIFY(each.size() <= GlobalData::maxTextLength);
    }

    void overlongTextIsNotSaved()
    {
        // The host has no files for the campaign, so it opens as new and becomes ready to save.
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        dialog->field(DialogCampaign::Tab::Player)->setText(linesOf(GlobalData::maxTextLength + 1));
        dialog->setRemoteCampaignData();
        QVERIFY(!dialog->isUploading());
        const QStringList shown = notices();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("Text Too Long: The players text")),
                 qPrintable(shown.first()));
        // Nothing signals a post that does not happen, so a short wait gives a wrong one time to
        // show in the log.
        QTest::qWait(200);
        QCOMPARE(web.posts(), 0);
        QCOMPARE(closings, 0);

        // One character less brings the text to the limit, and the same dialog must now save it.
        dialog->field(DialogCampaign::Tab::Player)->setText(linesOf(GlobalData::maxTextLength));
        dialog->setRemoteCampaignData();
        QTRY_COMPARE_WITH_TIMEOUT(closings, 1, bound);
        QCOMPARE(ui->model().getPlayersData().size(), GlobalData::maxTextLength - 1); // stored without its last break
    }

    // The dice screen's download of the player list keeps the stored list unless the
    // host sent a list the record can keep.
    void playersDownloadTakesOnlyAList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a list") << 200 << QByteArray("Ann\nBo\n") << true;
        QTest::newRow("not found") << 200 << notFoundPage << false;
        QTest::newRow("server error") << 500 << QByteArray("Internal error") << false;
        QTest::newRow("server error carrying the marker") << 500 << notFoundPage << false;
        // The stored list drops its last break, as the first row shows, so a text one past the
        // limit could still fit. Two past leaves maxTextLength + 1 characters, one too many.
        QTest::newRow("longer than the record keeps")
            << 200 << linesOf(GlobalData::maxTextLength + 2).toUtf8() << false;
    }
    void playersDownloadTakesOnlyAList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, taken);
        web.overrides.insert(filePath(QStringLiteral("Lists_players.txt")), {status, body});
        ui->model().setPlayersData(QStringLiteral("Kept"));
        RollLogClient client;
        // Gives the client its campaign name, from which the overridden path with
        // Lists_players.txt follows.
        client.setSettingsSource([] {
            LinkSettings s;
            s.campaign = QStringLiteral("Lists");
            return s;
        });
        QSignalSpy loaded(&client, &RollLogClient::playersLoaded);
        // Held by shared pointers, because a QSignalSpy cannot be copied into a list.
        QList<std::shared_ptr<QSignalSpy>> answers;
        // Watches the HttpClient children that exist before the call; an answer at one of them
        // ends the wait. Waiting for playersLoaded would not do, since it is not emitted for a
        // refused list.
        for (HttpClient *http : client.findChildren<HttpClient *>())
            answers << std::make_shared<QSignalSpy>(http, &HttpClient::completed);
        client.getRemotePlayers();
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(answers.begin(), answers.end(), [](auto &a) { return a->count() > 0; }),
                                 bound);
        QCOMPARE(loaded.count(), taken ? 1 : 0);
        QCOMPARE(ui->model().getPlayersData(), taken ? QStringLiteral("Ann\nBo") : QStringLiteral("Kept"));
    }

    void networkDownThenLocalData()
    {
        ui->model().setEncounterData(QStringLiteral("#Kept\nOgre,0,20\n"));
        ui->model().setPartyData(QStringLiteral("#Us\nAnn,1,9\n"));
        ui->model().setPlayersData(QStringLiteral("Ann"));
        // The stored texts fill the fields when the host cannot be reached. An error status would
        // raise a question instead, as in unreadableEncounterAsksToRetry().
        WebHost::setBase(QStringLiteral("https://127.0.0.1:%1").arg(unusedPort()));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        QCOMPARE(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Kept\nOgre,0,20\n"));
        // Shown as stored, without the final break that a downloaded list has in this field.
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
        QTRY_VERIFY_WITH_TIMEOUT(dialog->localDataQuestion(), bound);
        // The question comes before the encounter file is fetched, so the log must hold exactly
        // one GET for it afterwards, made once this answer is given.
        dialog->localDataQuestion()->clearConfirmOK(); // use local: uploads at once
        QTRY_COMPARE_WITH_TIMEOUT(web.posts(), 1, bound);
        QByteArray stored;
        QTRY_VERIFY_WITH_TIMEOUT(host.web().files().read(campaign + "_encounter.txt", &stored) &&
                                     stored == "#Kept\nOgre,0,20\nTroll,1,30\n",
                                 bound);
        // It stays open and shows the campaign fetched again.
        QTRY_VERIFY_WITH_TIMEOUT(
            web.requests.count("GET " + filePath(campaign + "_encounter.txt")) == 1 && dialog->canSave(), bound);
        QCOMPARE(closings, 0);
        // The upload succeeded, so the texts no longer wait for one and the next opening has no
        // reason to ask.
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);
        dialog->addCampaignClose();
        QCOMPARE(closings, 1);
    }

    void useRemoteKeepsTheFlagStored()
    {
        // The flag is needed both in memory, where the dialog finds it, and in the record, which
        // is read back at the end.
        ui->model().savedLocalDataWithoutNetwork = true;
        ui->model().saveData();
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Remote\nImp,3,2\n"));
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->localDataQuestion(), bound);
        dialog->localDataQuestion()->clearConfirmCancel(); // use remote
        QTRY_COMPARE_WITH_TIMEOUT(text(DialogCampaign::Tab::Encounter), QStringLiteral("#Remote\nImp,3,2\n"), bound);
        // Cleared in memory but not in the record, which still holds true; getData() brings it
        // back below.
        QVERIFY(!ui->model().savedLocalDataWithoutNetwork);
        dialog->addCampaignClose();
        QCOMPARE(closings, 1);
        ui->model().getData();
        QVERIFY(ui->model().savedLocalDataWithoutNetwork); // asked again next time
    }

    void emptyCampaignNeverPosts()
    {
        // Without a name there is no campaign file to write. canSave() still turns true, so the
        // refusal has to come from setRemoteCampaignData() itself.
        ui->model().activeCampaign.clear();
        open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->canSave(), bound);
        dialog->setRemoteCampaignData();
        QVERIFY(!dialog->isUploading());
        QCOMPARE(web.posts(), 0);
        QCOMPARE(closings, 0);
    }

    void repliesAfterClosingDoNothing()
    {
        writeFile(campaign + "_encounter.txt", QStringLiteral("#Wolves\nWolf,2,6\n"));
        open();
        dialog->addCampaignClose();
        // A second close must not send the closing event again.
        dialog->addCampaignClose();
        QCOMPARE(closings, 1);
        QTest::qWait(300); // what was under way may still arrive: it must start nothing
        settle();
        QVERIFY(!dialog);
        // The dialog was closed before the event loop had run, so the encounter file must not be
        // asked for at all, not even from a reply that came in during the wait.
        QVERIFY(!web.requests.contains("GET " + filePath(campaign + "_encounter.txt")));
    }

    void secondViewAsksInTheFirst()
    {
        web.overrides.insert(filePath(campaign + "_encounter.txt"), {500, ""});
        open(true);
        ui->advance(1000);
        // Scene coordinates, taken after the slide-in: a left edge at 500 or beyond puts the panel
        // in the second view, while the question below has to end by 520 and so stands in the
        // first.
        QVERIFY(dialog->panel()->sceneBoundingRect().left() >= 500); // stands in the second view
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fetchQuestion(), bound);
        ui->advance(1000);
        QVERIFY(dialog->fetchQuestion()->panel()->sceneBoundingRect().right() <= 520);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the generated .moc has to be included after it;
// without that the meta-object code is missing at link time.
QTEST_MAIN(TestCampaignDialog)
#include "tst_campaigndialog.moc"
