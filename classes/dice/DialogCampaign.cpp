#include "classes/dice/DialogCampaign.h"

#include "classes/dice/CampaignFetch.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogConfirmThree.h"
#include "classes/ui/DialogMessage.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Fonts.h"
#include "platform/HttpClient.h"
#include "platform/Stage.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "platform/core/Trace.h"
#include "tallowen_config.h"

#include <QGraphicsScene>
#include <QRegularExpression>

namespace {
// Where the text boxes lie on the drawn panel (its own units).
const QRectF textBox(42, 166, 476, 380);
const QColor cream(0xff, 0xf1, 0xc4);
const QString networkDownText = QStringLiteral(
    "We've loaded the encounter, party, and player fields with the most recent data accessed. If this isn't a new "
    "campaign, and you don't want to potentially overwrite information on the server, cancel out of the Campaign "
    "Data dialog.");

enum Part { PartyPart = 1, PlayersPart = 2 };

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}
}

const QString DialogCampaign::sampleEncounter =
    QStringLiteral("Nothing is stored for this campaign yet: replace these samples with your own encounters.\n"
                   "\n"
                   "#Sample Orc Band\n"
                   "Orc Chieftan,1,8,8\n"
                   "Orc,0,3,3,5\n"
                   "\n"
                   "#Encounter 2\n"
                   "Angry Tree,0,25\n"
                   "Nuclear Chicken,4,7");
const QString DialogCampaign::sampleParty =
    QStringLiteral("#Sample Party\nWarrior,1,8,8\nThief,3,3,3,\nCleric,1,5,5,\nWizard,0,2,2\n");
const QString DialogCampaign::samplePlayers = QStringLiteral("Pellim\nOdarnis\nKetrow\nSunto\n");

QString DialogCampaign::instructions(Tab tab)
{
    switch (tab) {
    case Tab::Encounter:
        return QStringLiteral(
            "Enter your encounters in the following format:\n"
            "#Encounter Name\n"
            "Foe Name,Init Bonus,Hit Points,Hit Points Max,Count\n"
            "Blank Line\n"
            "A Count adds that many foes of the line to the fight (at most 100 a line). Hit Points Max and Count may "
            "be left out, but a Count needs the Hit Points Max before it. Encounters can be copied from the "
            "'Published' tab.");
    case Tab::Party:
        return QStringLiteral(
            "Enter your parties in the following format:\n"
            "#Party Name\n"
            "Character Name,Init Bonus,Hit Points,Hit Points Max\n"
            "Blank Line\n"
            "Hit Points Max may be left out. Give a lower Hit Points value to let a character enter the fight already "
            "wounded. For more, tap the online help button and watch the video tutorials.");
    case Tab::Player:
        return QStringLiteral(
            "List the active players of this campaign here, one name per line, spelled as each player typed it in the "
            "options. These names fill the recipient list of the message dialog, so that every player at the table "
            "can be sent a message of their own. Remove a name when its player leaves the campaign.");
    case Tab::Published:
        return QStringLiteral(
            "These encounters come from published adventures, and the list will grow over time. Copy any of them "
            "into the encounter list of your campaign on the 'Encounters' tab. Have you written up the foes of "
            "another published adventure? Send them in, and they may be added here for every table.");
    }
    return QString();
}

QString DialogCampaign::processCampaignData(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    static const QRegularExpression blankRun(QStringLiteral("\n{3,50}"));
    const QRegularExpressionMatch run = blankRun.match(out);
    if (run.hasMatch())
        out.replace(run.capturedStart(), run.capturedLength(), QStringLiteral("\n\n"));
    for (const QString &comma : {QStringLiteral(",\n"), QStringLiteral(", \n")}) {
        const qsizetype at = out.indexOf(comma);
        if (at >= 0)
            out.replace(at, comma.size(), QStringLiteral("\n"));
    }
    return trimWhitespace(out) + u'\n';
}

DialogCampaign::DialogCampaign(const QString &eventTitle, bool second) : _eventTitle(eventTitle), secondScreen(second)
{
}

DialogCampaign::~DialogCampaign()
{
    // The panel lies on the stage, not under the dialog.
    delete addCampaignDialog.data();
}

double DialogCampaign::slideSeconds() const
{
    return speedDuration(0.7, 0.5);
}

double DialogCampaign::offStageX() const
{
    return secondScreen ? 2 * currentStageWidth : -currentStageWidth;
}

TextArea *DialogCampaign::field(Tab which) const
{
    switch (which) {
    case Tab::Encounter:
        return txtEncounter;
    case Tab::Party:
        return txtParty;
    case Tab::Player:
        return txtPlayer;
    case Tab::Published:
        return txtPublished;
    }
    return nullptr;
}

bool DialogCampaign::isUploading() const
{
    return saver && saver->isBusy();
}

void DialogCampaign::addedToDisplay()
{
    showShadeScreen(QStringLiteral("black"));

    Sprite *panel = UiArt::make(QStringLiteral("AddCampaignDialog"));
    addCampaignDialog = panel;
    wireButton(panel, QStringLiteral("btnEncounter"), QStringLiteral("Encounters"), [this] { clickEncounter(); });
    wireButton(panel, QStringLiteral("btnParty"), QStringLiteral("Parties"), [this] { clickParty(); });
    wireButton(panel, QStringLiteral("btnPlayer"), QStringLiteral("Players"), [this] { clickPlayer(); });
    wireButton(panel, QStringLiteral("btnPublished"), QStringLiteral("Published"), [this] { clickPublished(); });
    wireButton(panel, QStringLiteral("btn_add"), QStringLiteral("save"), [this] { setRemoteCampaignData(); });
    wireButton(panel, QStringLiteral("btn_quit"), QStringLiteral("cancel"), [this] { addCampaignClose(); });
    DialogKeys::open(
        this, [this] { addCampaignClose(); }, [this] { setRemoteCampaignData(); });
    buttonBorder = qobject_cast<Sprite *>(panel->childByName(QStringLiteral("buttonBorder")));
    txtInstructions = qobject_cast<TextField *>(panel->childByName(QStringLiteral("txtInstructions")));
    if (!txtInstructions) {
        txtInstructions = new TextField;
        panel->addChild(txtInstructions);
    }
    txtInstructions->setMultiline(true);

    const auto makeBox = [&](const QString &name, bool editable) {
        auto *box = new TextArea;
        box->setName(name);
        box->setSize(textBox.width(), textBox.height());
        box->setFont(Fonts::text, 20);
        box->setColor(cream);
        box->setEditable(editable);
        box->setPos(textBox.topLeft());
        panel->addChild(box);
        if (editable)
            connect(box, &TextArea::focusIn, this, &DialogCampaign::fieldFocused);
        return box;
    };
    txtEncounter = makeBox(QStringLiteral("txtEncounter"), true);
    txtParty = makeBox(QStringLiteral("txtParty"), true);
    txtPlayer = makeBox(QStringLiteral("txtPlayer"), true);
    txtPublished = makeBox(QStringLiteral("txtPublished"), false);
    txtPublished->setText(QStringLiteral("No published encounters have been loaded."));

    scaleResource(panel);
    if (Stage *stage = stageOf())
        stage->addOnTop(panel);
    const double shift = secondScreen ? totalStageWidth - currentStageWidth - barWidth : barWidth;
    centerObject(panel, QStringLiteral("hv"), shift, -50);
    const double x = panel->x();
    panel->setX(secondScreen ? 2 * currentStageWidth : -currentStageWidth);
    TweenVars slide;
    slide.x = x;
    slide.ease = Ease::BackOut;
    Tween::to(panel, slideSeconds(), slide);

    saver = new HttpClient(this);
    testConnection();
    chooseTab(Tab::Encounter);
}

void DialogCampaign::chooseTab(Tab chosen)
{
    if (!addCampaignDialog)
        return;
    tab = chosen;
    for (Tab each : {Tab::Encounter, Tab::Party, Tab::Player, Tab::Published})
        if (TextArea *box = field(each))
            box->setVisible(each == chosen);
    static const char *const buttons[] = {"btnEncounter", "btnParty", "btnPlayer", "btnPublished"};
    auto *button = qobject_cast<Sprite *>(addCampaignDialog->childByName(QLatin1String(buttons[int(chosen)])));
    if (buttonBorder && button) {
        buttonBorder->setWidth(button->width() - 4);
        buttonBorder->setHeight(button->height() - 10);
        buttonBorder->setPos(button->x() + 2, button->y() + 5);
        buttonBorder->setZValue(button->zValue() + 0.5);
    }
    if (txtInstructions)
        txtInstructions->setText(instructions(chosen));
}

void DialogCampaign::fieldFocused()
{
    if (!newCampaign)
        return;
    newCampaign = false;
    for (TextArea *box : {txtEncounter, txtParty, txtPlayer})
        box->setText(QString());
}

void DialogCampaign::fillFromModel()
{
    if (!globalData)
        return;
    txtEncounter->setText(globalData->getEncounterData());
    txtParty->setText(globalData->getPartyData());
    txtPlayer->setText(globalData->getPlayersData());
    filled = true;
}

void DialogCampaign::showSamples()
{
    newCampaign = true;
    txtEncounter->setText(sampleEncounter);
    txtParty->setText(sampleParty);
    txtPlayer->setText(samplePlayers);
    filled = true;
}

void DialogCampaign::markFilled(Tab part)
{
    waitingParts &= ~(part == Tab::Party ? PartyPart : PlayersPart);
    if (waitingParts == 0)
        filled = true;
}

void DialogCampaign::testConnection()
{
    if (closed)
        return;
    QPointer<DialogCampaign> self(this);
    const bool started =
        CampaignFetch::fetch(QString::fromUtf8(TallowenConfig::testCampaign), QStringLiteral("_encounter.txt"),
                             [self](const CampaignFetch::Reply &reply) {
                                 if (!self || self->closed)
                                     return;
                                 if (reply.ioError) {
                                     self->fillFromModel();
                                     self->addChild(new DialogMessage(QStringLiteral("Network Down"), networkDownText));
                                 } else if (self->globalData && self->globalData->savedLocalDataWithoutNetwork) {
                                     self->askLocalData();
                                 } else {
                                     self->getRemoteCampaignData();
                                 }
                             });
    if (!started)
        Trace::write(QStringLiteral("Test Network Error"));
}

void DialogCampaign::askLocalData()
{
    if (localQuestion)
        return;
    localQuestion = new DialogConfirm(
        QStringLiteral("localDataConfirm"),
        QStringLiteral("You saved data locally when the network was down. Would you like to use the local or remote "
                       "data? (Each will replace the other when you click save)."),
        QStringLiteral("use local"), QStringLiteral("use remote"));
    QPointer<DialogCampaign> self(this);
    localQuestion->listen<CustomEvent>(QStringLiteral("localDataConfirm"), [self](const CustomEvent &e) {
        if (self)
            self->localDataConfirm(e);
    });
    addChild(localQuestion);
}

void DialogCampaign::localDataConfirm(const CustomEvent &e)
{
    if (closed)
        return;
    if (e.value().toInt() == 1) {
        fillFromModel();
        setRemoteCampaignData();
    } else {
        if (globalData)
            globalData->savedLocalDataWithoutNetwork = false; // the record keeps it until its next save
        getRemoteCampaignData();
    }
}

void DialogCampaign::getRemoteCampaignData()
{
    if (closed || !globalData)
        return;
    const QString campaign = globalData->activeCampaign;
    if (campaign.isEmpty()) {
        filled = true;
        return;
    }
    // Answers of an earlier round (before a retry) are dropped.
    const int round = ++fetchRound;
    waitingParts = PartyPart | PlayersPart;
    QPointer<DialogCampaign> self(this);
    const auto current = [self, round] { return self && !self->closed && round == self->fetchRound; };

    const bool started =
        CampaignFetch::fetch(campaign, QStringLiteral("_encounter.txt"), [=](const CampaignFetch::Reply &reply) {
            if (!current())
                return;
            // Only a missing file makes a campaign new; one that could not be read is asked
            // about again, so the samples never stand over a campaign's real texts.
            if (!reply.ioError && (reply.status == 404 || reply.notFound())) {
                self->showSamples();
                return;
            }
            if (!reply.isFile()) {
                self->fetchFailed();
                return;
            }
            self->txtEncounter->setText(processCampaignData(reply.body));
            const struct
            {
                QString campaign;
                const char *suffix;
                const char *failure;
                Tab part;
            } files[] = {
                {campaign, "_party.txt", "Get Remote Party Data Error", Tab::Party},
                {campaign, "_players.txt", "Get Remote Players Data Error", Tab::Player},
                {QStringLiteral("Published"), "_encounter.txt", "Get Remote Published Data Error", Tab::Published},
            };
            for (const auto &file : files) {
                const Tab part = file.part;
                const bool fetching = CampaignFetch::fetch(
                    file.campaign, QLatin1String(file.suffix), [=](const CampaignFetch::Reply &answer) {
                        if (!current())
                            return;
                        const bool missing = !answer.ioError && (answer.status == 404 || answer.notFound());
                        if (!missing && !answer.isFile()) {
                            self->fetchFailed();
                            return;
                        }
                        if (!missing)
                            self->field(part)->setText(processCampaignData(answer.body));
                        if (part != Tab::Published)
                            self->markFilled(part);
                    });
                if (!fetching)
                    Trace::write(QLatin1String(file.failure));
            }
        });
    if (!started)
        Trace::write(QStringLiteral("Get Remote Encounter Data Error"));
}

void DialogCampaign::fetchFailed()
{
    if (closed || retryGetQuestion)
        return;
    retryGetQuestion =
        new DialogConfirm(QStringLiteral("retryGetConfirm"), QStringLiteral("The network is unavailable. Try again?"),
                          QStringLiteral("retry"), QStringLiteral("cancel"));
    QPointer<DialogCampaign> self(this);
    retryGetQuestion->listen<CustomEvent>(QStringLiteral("retryGetConfirm"), [self](const CustomEvent &e) {
        if (self)
            self->retryGetConfirm(e);
    });
    addChild(retryGetQuestion);
}

void DialogCampaign::retryGetConfirm(const CustomEvent &e)
{
    if (closed)
        return;
    if (e.value().toInt() == 1)
        getRemoteCampaignData();
    else
        addCampaignClose();
}

void DialogCampaign::setRemoteCampaignData()
{
    if (closed || !filled || !globalData || isUploading())
        return;
    const QString campaign = globalData->activeCampaign;
    if (campaign.isEmpty()) {
        addChild(new DialogMessage(QStringLiteral("No Campaign"),
                                   QStringLiteral("Give your campaign a name in the options before saving its data.")));
        return;
    }
    disconnect(saver, nullptr, this, nullptr);
    saveStatus = 0;
    connect(saver, &HttpClient::status, this, [this](int code) { saveStatus = code; });
    connect(saver, &HttpClient::completed, this, [this](const QString &) {
        if (closed)
            return;
        if (!isSuccess(saveStatus)) {
            Trace::write(QStringLiteral("Set Remote Campaign Data refused: status %1").arg(saveStatus));
            uploadFailed();
            return;
        }
        const bool local = globalData->savedLocalDataWithoutNetwork;
        saveLocalData();
        globalData->savedLocalDataWithoutNetwork = false; // in memory: the record was saved just before
        if (local)
            getRemoteCampaignData();
        else
            addCampaignClose();
    });
    connect(saver, &HttpClient::ioError, this, [this](const QString &) {
        if (!closed)
            uploadFailed();
    });
    const HttpClient::Fields fields =
        WebHost::campaignDataFields(campaign, processCampaignData(txtEncounter->text()),
                                    processCampaignData(txtParty->text()), processCampaignData(txtPlayer->text()));
    if (!saver->postForm(WebHost::campaignDataUrl(), fields))
        Trace::write(QStringLiteral("Set Remote Campaign Data Error"));
}

void DialogCampaign::uploadFailed()
{
    if (closed || retrySetQuestion)
        return;
    retrySetQuestion = new DialogConfirmThree(
        QStringLiteral("retrySetConfirm"),
        QStringLiteral("The network is unavailable. Try again? Or save this data to device and exit?"),
        QStringLiteral("retry"), QStringLiteral("cancel"), QStringLiteral("save local"), slideSeconds());
    QPointer<DialogCampaign> self(this);
    retrySetQuestion->listen<CustomEvent>(QStringLiteral("retrySetConfirm"), [self](const CustomEvent &e) {
        if (self)
            self->retrySetConfirm(e);
    });
    addChild(retrySetQuestion);
}

void DialogCampaign::retrySetConfirm(const CustomEvent &e)
{
    if (closed)
        return;
    switch (e.value().toInt()) {
    case 1:
        setRemoteCampaignData();
        break;
    case 2:
        if (globalData)
            globalData->savedLocalDataWithoutNetwork = true;
        saveLocalData();
        addCampaignClose();
        break;
    default:
        addCampaignClose();
        break;
    }
}

void DialogCampaign::saveLocalData()
{
    if (!globalData)
        return;
    globalData->setEncounterData(processCampaignData(txtEncounter->text()));
    globalData->setPartyData(processCampaignData(txtParty->text()));
    globalData->setPlayersData(trimWhitespace(processCampaignData(txtPlayer->text())));
    globalData->saveData();
}

void DialogCampaign::addCampaignClose()
{
    if (closed)
        return;
    closed = true;
    DialogKeys::close(this);
    if (saver)
        saver->abort();
    dispatchEvent(CustomEvent(_eventTitle, CustomEvent::payload(QStringLiteral("campaign"), 1)));
    removeShadeScreen();
    if (!addCampaignDialog) {
        finishClose();
        return;
    }
    TweenVars slide;
    slide.x = offStageX();
    slide.ease = Ease::BackIn;
    QPointer<DialogCampaign> self(this);
    slide.onComplete = [self] {
        if (self)
            self->finishClose();
    };
    Tween::to(addCampaignDialog, slideSeconds(), slide);
}

void DialogCampaign::finishClose()
{
    Sprite *panel = addCampaignDialog.data();
    addCampaignDialog = nullptr;
    discard(panel);
    deleteWhenClosed();
}
