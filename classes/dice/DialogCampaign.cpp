/*
 * Loads a campaign's texts into tabbed boxes, lets the user edit them, and uploads them with a
 * local copy kept beside. Opening starts a connection test, whose reply leads to the device copy,
 * to a question about unsent local texts, or to the remote files; once the boxes are filled,
 * setFilled unlocks saving. Saving posts through one reused client, and its reply closes the
 * dialog, fetches again, or asks what to do next. Replies and answers arrive later, so their
 * handlers check that the dialog still exists or is not closing. The ways out meet in
 * addCampaignClose.
 */
#include "classes/dice/DialogCampaign.h"

#include "classes/dice/CampaignFetch.h"
#include "classes/dice/CampaignTexts.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogConfirmThree.h"
#include "classes/ui/DialogMessage.h"
#include "platform/Fonts.h"
#include "platform/HttpClient.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"
#include "tallowen_config.h"

namespace {
// Where the text boxes lie on the drawn panel (its own units).
const QRectF textBox(42, 166, 476, 380);
const QColor cream(0xff, 0xf1, 0xc4);

// Bits of waitingParts, one for each file whose reply must come before saving is unlocked. The
// encounter text needs no bit: the other files are requested after it has arrived.
enum Part { PartyPart = 1, PlayersPart = 2 };

// From 200 up to 299; the 0 that saveStatus starts with counts as failure, so an upload that
// reports no status is not taken as saved.
bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// How a save that cannot be made now looks: dimmed, and it takes no taps.
constexpr double dimmedAlpha = 0.45;
}

const QString DialogCampaign::sampleEncounter = CampaignTexts::sampleEncounter();
const QString DialogCampaign::sampleParty = CampaignTexts::sampleParty();
const QString DialogCampaign::samplePlayers = CampaignTexts::samplePlayers();

QString DialogCampaign::instructions(Tab tab)
{
    return CampaignTexts::instructions(tab);
}

QString DialogCampaign::processCampaignData(const QString &text)
{
    return CampaignTexts::processCampaignData(text);
}

DialogCampaign::DialogCampaign(const QString &eventTitle, bool second) : PanelDialog(second), _eventTitle(eventTitle)
{
}

double DialogCampaign::slideSeconds() const
{
    return speedDuration(0.7, 0.5);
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

    Sprite *panel = makePanel(QStringLiteral("AddCampaignDialog"));
    wireButton(panel, QStringLiteral("btnEncounter"), QStringLiteral("Encounters"), [this] { clickEncounter(); });
    wireButton(panel, QStringLiteral("btnParty"), QStringLiteral("Parties"), [this] { clickParty(); });
    wireButton(panel, QStringLiteral("btnPlayer"), QStringLiteral("Players"), [this] { clickPlayer(); });
    wireButton(panel, QStringLiteral("btnPublished"), QStringLiteral("Published"), [this] { clickPublished(); });
    saveButton =
        wireButton(panel, QStringLiteral("btn_add"), QStringLiteral("save"), [this] { setRemoteCampaignData(); });
    showSaveReady();
    wireButton(panel, QStringLiteral("btn_quit"), QStringLiteral("cancel"), [this] { addCampaignClose(); });
    // The second action reaches setRemoteCampaignData without going through the button, so the
    // guards in that method hold the save back, not the dimming alone.
    onKeys([this] { addCampaignClose(); }, [this] { setRemoteCampaignData(); });
    buttonBorder = qobject_cast<Sprite *>(panel->childByName(QStringLiteral("buttonBorder")));
    txtInstructions = qobject_cast<TextField *>(panel->childByName(QStringLiteral("txtInstructions")));
    if (!txtInstructions) {
        txtInstructions = new TextField;
        panel->addChild(txtInstructions);
    }
    txtInstructions->setMultiline(true);

    // The four boxes lie on the same spot and chooseTab shows one at a time. The read-only box
    // gets no focus handler, so clicking in it does not clear the samples.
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

    placeCentred(-50);
    slideIn(slideSeconds(), offStageX());

    saver = new HttpClient(this);
    testConnection();
    chooseTab(Tab::Encounter);
}

void DialogCampaign::chooseTab(Tab chosen)
{
    if (!panel())
        return;
    tab = chosen;
    for (Tab each : {Tab::Encounter, Tab::Party, Tab::Player, Tab::Published})
        if (TextArea *box = field(each))
            box->setVisible(each == chosen);
    // Indexed by the tab's number, so these names must keep the order of the CampaignTab values,
    // counted from 0.
    static const char *const buttons[] = {"btnEncounter", "btnParty", "btnPlayer", "btnPublished"};
    auto *button = qobject_cast<Sprite *>(panel()->childByName(QLatin1String(buttons[int(chosen)])));
    // The frame sits just inside the button and half a step above it: a button of 100 by 40 at
    // (10, 20) gets a frame of 96 by 30 at (12, 25).
    if (buttonBorder && button) {
        buttonBorder->setWidth(button->width() - 4);
        buttonBorder->setHeight(button->height() - 10);
        buttonBorder->setPos(button->x() + 2, button->y() + 5);
        buttonBorder->setZValue(button->zValue() + 0.5);
    }
    if (txtInstructions)
        txtInstructions->setText(instructions(chosen));
}

// The first focus on an editable box empties all three, so no sample is left in a tab the user did
// not open. Dropping the flag makes this happen once; later focus leaves typed text alone.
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
    setFilled();
}

// Marks the boxes filled at once, without waiting for party and players: their files are not
// requested when the encounter file is missing.
void DialogCampaign::showSamples()
{
    newCampaign = true;
    txtEncounter->setText(sampleEncounter);
    txtParty->setText(sampleParty);
    txtPlayer->setText(samplePlayers);
    setFilled();
}

// Clears one bit and unlocks saving when none is left: 3 becomes 2 with the party reply, then 0
// with the players reply, or 1 and then 0 the other way round. Whatever is not the party counts as
// players, so the published tab must not be passed in.
void DialogCampaign::markFilled(Tab part)
{
    waitingParts &= ~(part == Tab::Party ? PartyPart : PlayersPart);
    if (waitingParts == 0)
        setFilled();
}

void DialogCampaign::setFilled()
{
    filled = true;
    showSaveReady();
}

// Must be called after each change of the filled flag or of the upload's state, since the button
// does not follow them by itself.
void DialogCampaign::showSaveReady()
{
    if (!saveButton)
        return;
    const bool ready = canSave() && !isUploading();
    saveButton->setClickable(ready);
    saveButton->setAlpha(ready ? 1 : dimmedAlpha);
}

bool DialogCampaign::keepsText(Tab part, const QString &text)
{
    if (text.size() <= GlobalData::maxTextLength)
        return true;
    Trace::write(QStringLiteral("Campaign file too large: %1 characters").arg(text.size()));
    addChild(new DialogMessage(QStringLiteral("File Too Large"), CampaignTexts::fileTooLargeNotice(part)));
    return false;
}

void DialogCampaign::testConnection()
{
    if (isClosing())
        return;
    QPointer<DialogCampaign> self(this);
    const bool started = CampaignFetch::fetch(
        QString::fromUtf8(TallowenConfig::testCampaign), QStringLiteral("_encounter.txt"),
        [self](const CampaignFetch::Reply &reply) {
            if (!self || self->isClosing())
                return;
            // ioError alone means the network is down; a reply with an error status still shows
            // that the host can be reached and goes on to the next branches.
            if (reply.ioError) {
                self->fillFromModel();
                self->addChild(new DialogMessage(QStringLiteral("Network Down"), CampaignTexts::networkDownNotice()));
            } else if (self->globalData && self->globalData->savedLocalDataWithoutNetwork) {
                self->askLocalData();
            } else {
                self->getRemoteCampaignData();
            }
        });
    if (!started)
        Trace::write(QStringLiteral("Test Network Error"));
}

// `eventTitle` must be the title the question itself was made with, or the answer is not heard.
// The question is returned for the caller to keep, which is how a second one of the same kind is
// held back.
DialogConfirm *DialogCampaign::ask(DialogConfirm *question, const QString &eventTitle,
                                   void (DialogCampaign::*answered)(const CustomEvent &))
{
    // The answer may come after the dialog is gone (the question lies on the stage).
    QPointer<DialogCampaign> self(this);
    question->listen<CustomEvent>(eventTitle, [self, answered](const CustomEvent &e) {
        if (self)
            (self->*answered)(e);
    });
    addChild(question);
    return question;
}

void DialogCampaign::askLocalData()
{
    if (localQuestion)
        return;
    localQuestion = ask(new DialogConfirm(QStringLiteral("localDataConfirm"), CampaignTexts::localDataQuestion(),
                                          QStringLiteral("use local"), QStringLiteral("use remote")),
                        QStringLiteral("localDataConfirm"), &DialogCampaign::localDataConfirm);
}

void DialogCampaign::localDataConfirm(const CustomEvent &e)
{
    if (isClosing())
        return;
    if (e.value().toInt() == 1) {
        // Filling comes first because setRemoteCampaignData returns at once while the boxes are
        // not filled. The mark stays set, so a successful upload then goes on to fetch the
        // campaign.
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
    if (isClosing() || !globalData)
        return;
    const QString campaign = globalData->activeCampaign;
    // With no campaign name there is nothing to fetch: the boxes count as filled, and a later save
    // answers with the notice about the missing name.
    if (campaign.isEmpty()) {
        setFilled();
        return;
    }
    // Answers of an earlier round (before a retry) are dropped.
    const int round = ++fetchRound;
    waitingParts = PartyPart | PlayersPart;
    QPointer<DialogCampaign> self(this);
    // `self` is tested first, since the dialog may be gone and fetchRound with it. A reply of
    // round 1 that comes after a retry has raised fetchRound to 2 fails the last test and changes
    // nothing.
    const auto current = [self, round] { return self && !self->isClosing() && round == self->fetchRound; };

    const bool started =
        CampaignFetch::fetch(campaign, QStringLiteral("_encounter.txt"), [=](const CampaignFetch::Reply &reply) {
            if (!current())
                return;
            // Only a missing file makes a campaign new; one that could not be read is asked
            // about again, so the samples never stand over a campaign's real texts.
            if (reply.isMissing()) {
                self->showSamples();
                return;
            }
            if (!reply.isFile()) {
                self->fetchFailed();
                return;
            }
            const QString encounter = processCampaignData(reply.body);
            if (self->keepsText(Tab::Encounter, encounter))
                self->txtEncounter->setText(encounter);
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
                // Copied out for the reply handler: the array ends with this function, and the
                // reply may come after that.
                const Tab part = file.part;
                const bool fetching = CampaignFetch::fetch(
                    file.campaign, QLatin1String(file.suffix), [=](const CampaignFetch::Reply &answer) {
                        if (!current())
                            return;
                        // A missing file is no failure: its box stays as it is and the part still
                        // counts as arrived, or saving would stay locked for a campaign without a
                        // party file.
                        const bool missing = answer.isMissing();
                        if (!missing && !answer.isFile()) {
                            self->fetchFailed();
                            return;
                        }
                        if (!missing) {
                            const QString text = processCampaignData(answer.body);
                            // The length limit guards the device record, and published texts are
                            // not stored there.
                            if (part == Tab::Published || self->keepsText(part, text))
                                self->field(part)->setText(text);
                        }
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

// The three requests that follow the encounter file can fail together; while one question stands,
// the further failures add none.
void DialogCampaign::fetchFailed()
{
    if (isClosing() || retryGetQuestion)
        return;
    retryGetQuestion = ask(new DialogConfirm(QStringLiteral("retryGetConfirm"), CampaignTexts::fetchRetryQuestion(),
                                             QStringLiteral("retry"), QStringLiteral("cancel")),
                           QStringLiteral("retryGetConfirm"), &DialogCampaign::retryGetConfirm);
}

void DialogCampaign::retryGetConfirm(const CustomEvent &e)
{
    // Answered: the next failure gets a question of its own, even while this one slides out.
    retryGetQuestion = nullptr;
    if (isClosing())
        return;
    if (e.value().toInt() == 1)
        getRemoteCampaignData();
    else
        addCampaignClose();
}

// Posts the three editable texts and leaves the rest to the client's signals. Before the boxes are
// filled, or while an earlier upload runs, it does nothing.
void DialogCampaign::setRemoteCampaignData()
{
    if (isClosing() || !filled || !globalData || isUploading())
        return;
    const QString campaign = globalData->activeCampaign;
    if (campaign.isEmpty()) {
        addChild(new DialogMessage(QStringLiteral("No Campaign"),
                                   QStringLiteral("Give your campaign a name in the options before saving its data.")));
        return;
    }
    // The same client serves each save, so the handlers of the last one are removed; otherwise one
    // reply would run them twice after a second save.
    disconnect(saver, nullptr, this, nullptr);
    saveStatus = 0;
    connect(saver, &HttpClient::status, this, [this](int code) { saveStatus = code; });
    connect(saver, &HttpClient::completed, this, [this](const QString &) {
        if (isClosing())
            return;
        showSaveReady();
        if (!isSuccess(saveStatus)) {
            Trace::write(QStringLiteral("Set Remote Campaign Data refused: status %1").arg(saveStatus));
            // With 401 and 403 the host denies the request, so a plain retry is not offered;
            // another failing status, such as 500, leads to the retry question.
            if (saveStatus == 401 || saveStatus == 403)
                uploadRefused();
            else
                uploadFailed();
            return;
        }
        // Read before the mark is dropped below. After an upload of local texts the campaign is
        // fetched again, which also brings in the published encounters; an ordinary save closes
        // the dialog.
        const bool local = globalData->savedLocalDataWithoutNetwork;
        saveLocalData();
        globalData->savedLocalDataWithoutNetwork = false; // in memory: the record was saved just before
        if (local)
            getRemoteCampaignData();
        else
            addCampaignClose();
    });
    connect(saver, &HttpClient::ioError, this, [this](const QString &) {
        if (isClosing())
            return;
        showSaveReady();
        uploadFailed();
    });
    const QString encounter = processCampaignData(txtEncounter->text());
    const QString party = processCampaignData(txtParty->text());
    const QString players = processCampaignData(txtPlayer->text());
    // What the device could not keep is not posted either: the next opening would refuse
    // to load it.
    const std::pair<Tab, QString> texts[] = {{Tab::Encounter, encounter}, {Tab::Party, party}, {Tab::Player, players}};
    for (const auto &[part, text] : texts)
        if (text.size() > GlobalData::maxTextLength) {
            addChild(new DialogMessage(QStringLiteral("Text Too Long"), CampaignTexts::textTooLongNotice(part)));
            return;
        }
    const HttpClient::Fields fields = WebHost::campaignDataFields(campaign, encounter, party, players);
    if (!saver->postForm(WebHost::campaignDataUrl(), fields))
        Trace::write(QStringLiteral("Set Remote Campaign Data Error"));
    // Comes after postForm, because readiness depends on whether the client is now busy.
    showSaveReady();
}

// Shares retrySetQuestion with uploadRefused, so one upload question at a time waits for an
// answer.
void DialogCampaign::uploadFailed()
{
    if (isClosing() || retrySetQuestion)
        return;
    retrySetQuestion =
        ask(new DialogConfirmThree(QStringLiteral("retrySetConfirm"), CampaignTexts::uploadRetryQuestion(),
                                   QStringLiteral("retry"), QStringLiteral("cancel"), QStringLiteral("save local"),
                                   slideSeconds()),
            QStringLiteral("retrySetConfirm"), &DialogCampaign::retrySetConfirm);
}

void DialogCampaign::uploadRefused()
{
    if (isClosing() || retrySetQuestion)
        return;
    retrySetQuestion =
        ask(new DialogConfirm(QStringLiteral("refusedSetConfirm"), CampaignTexts::uploadRefusedQuestion(),
                              QStringLiteral("keep here"), QStringLiteral("close")),
            QStringLiteral("refusedSetConfirm"), &DialogCampaign::refusedSetConfirm);
}

void DialogCampaign::refusedSetConfirm(const CustomEvent &e)
{
    retrySetQuestion = nullptr;
    if (isClosing())
        return;
    // Never left marked for upload, kept or not: the host would refuse it again at the
    // next opening. Closing stores no texts; it only drops a mark made earlier.
    if (globalData) {
        const bool queued = globalData->savedLocalDataWithoutNetwork;
        globalData->savedLocalDataWithoutNetwork = false;
        // Each branch writes the record once at most: saveLocalData ends with saveData itself, and
        // closing without a mark to drop writes nothing.
        if (e.value().toInt() == 1)
            saveLocalData();
        else if (queued)
            globalData->saveData();
    }
    addCampaignClose();
}

void DialogCampaign::retrySetConfirm(const CustomEvent &e)
{
    retrySetQuestion = nullptr;
    if (isClosing())
        return;
    switch (e.value().toInt()) {
    case 1:
        setRemoteCampaignData();
        break;
    case 2:
        // Set before saveLocalData, so that the mark goes into the record with the texts and the
        // next opening finds it.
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

// The players text gets an extra trimming that the posted one does not. The setters come first,
// and saveData then writes their texts together.
void DialogCampaign::saveLocalData()
{
    if (!globalData)
        return;
    globalData->setEncounterData(processCampaignData(txtEncounter->text()));
    globalData->setPartyData(processCampaignData(txtParty->text()));
    globalData->setPlayersData(trimWhitespace(processCampaignData(txtPlayer->text())));
    globalData->saveData();
}

// startClosing refuses a second call, so the opener's event is raised once. The upload is aborted
// here; replies of fetches still under way are dropped by the isClosing tests.
void DialogCampaign::addCampaignClose()
{
    if (!startClosing())
        return;
    if (saver)
        saver->abort();
    dispatchEvent(CustomEvent(_eventTitle, CustomEvent::payload(QStringLiteral("campaign"), 1)));
    slideOut(offStageX(), slideSeconds(), Ease::BackIn);
}
