/*
 * Builds the dice tab for either view and turns news from the message link into the state of the
 * top icons and the roll log. The first view gets the dice board, the top bar and, unless the
 * release type is "web", a RollLogClient; the second gets a veiled background and the wide log.
 * Log text from the client is kept, shown here and, in landscape mode, raised on the bus as
 * "secondLog". subMenuClick() moves between the roll view and the batch and battle panels, and
 * orderTop() restacks the screen after each new panel. Which parts exist depends on the view and
 * variant, so helpers test board, client, icons and log panel for null.
 */
#include "classes/dice/ScreenDice.h"

#include "classes/dice/DialogBroadcast.h"
#include "classes/dice/DialogMod.h"
#include "classes/dice/DiceBoard.h"
#include "classes/dice/DiceNotes.h"
#include "classes/dice/DiceTable.h"
#include "classes/dice/RollLogClient.h"
#include "classes/dice/RollLogPanel.h"
#include "classes/dice/SubDialogBatchDice.h"
#include "classes/dice/SubDialogBattle.h"
#include "classes/shell/AnimationSpeed.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/DialogConfirm.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/DialogMessage.h"
#include "classes/ui/DialogMessageFirst.h"
#include "classes/ui/DialogMessageLarge.h"
#include "classes/ui/DialogOptions.h"
#include "classes/ui/DialogQuit.h"
#include "platform/DialogKeys.h"
#include "platform/FlatRect.h"
#include "platform/StartupGate.h"
#include "platform/Tween.h"
#include "platform/core/Trace.h"

#include <QPen>

ScreenDice::ScreenDice(int menu, bool second) : Screen(menu), secondScreen(second)
{
}

// The parts go first, while the items they built still lie on the screen.
ScreenDice::~ScreenDice() = default;

// The constructor only stores the view flag. Board, client, icons and log panel are all null until
// this has run.
void ScreenDice::addedToDisplay()
{
    if (secondScreen)
        buildSecond();
    else
        buildFirst();
}

void ScreenDice::buildFirst()
{
    background = UiArt::make(QStringLiteral("FieldDice"));
    scaleResourceY(background);
    addChild(background);
    // This view's log shows only once the link to the campaign is up, which waits for the
    // first frame: so does making it.
    StartupGate::afterFirstFrame([this] { makeLogPanel(); }, this);

    board = std::make_unique<DiceBoard>(this);
    board->layRows();
    loadSubMenu({QStringLiteral("batch"), QStringLiteral("roll"), QStringLiteral("battle")});
    board->build();

    mc_help_symbol = UiArt::make(QStringLiteral("help_symbol"));
    scaleResource(mc_help_symbol);
    mc_help_symbol->setPos(currentStageWidth - 50 * scaleFactor, 8 * scaleFactor);
    mc_help_symbol->setClickable(true);
    connect(mc_help_symbol, &Sprite::clicked, this, &ScreenDice::showHelp);
    addChild(mc_help_symbol);

    mc_gear = UiArt::make(QStringLiteral("gear"));
    scaleResource(mc_gear);
    mc_gear->setPos(30 * scaleFactor, 8 * scaleFactor);
    mc_gear->setClickable(true);
    connect(mc_gear, &Sprite::clicked, this, &ScreenDice::showOptions);
    addChild(mc_gear);

    // The icons come before the link because the link's answers fade them: fadeIcon() skips a null
    // icon, so a fade that came first would be lost. The "web" variant has neither icons nor
    // client, and later code relies on null tests for both.
    if (releaseType != QLatin1String("web")) {
        buildIcons();
        startLink();
    }

    loadDieColors();
    DiceNotes::showStartNotes(*this);
    // Comes last, since it can lift only what exists by now. It also records the kind that
    // makeLogPanel() reads when the log joins later.
    orderTop(QStringLiteral("batch"));
}

// May be called any number of times; only the first call makes the panel. The callback after the
// first frame and the helpers setLogText(), fadePanel() and resizeLog() all come here, and
// whichever is first wins. The helpers skip it in the second view, which would otherwise get a
// panel of the wrong kind.
void ScreenDice::makeLogPanel()
{
    if (logPanel)
        return;
    logPanel =
        std::make_unique<RollLogPanel>(this, landscapeMode ? RollLogPanel::Kind::Big : RollLogPanel::Kind::Small);
    // Made after the rest of the screen, it goes where it stands when made with it: just
    // below what is kept on top of it.
    double lowest = 0;
    // Tells whether any item was met, as the 0 in `lowest` is no real minimum. With items at z 12,
    // 11 and 10 the lowest ends as 10 and the log goes to 9.5. The log itself is left out of the
    // search: logPanel is already set, so topItems() lists it too.
    bool above = false;
    for (QGraphicsItem *item : topItems(topKind))
        if (item != logPanel->rollLog) {
            lowest = above ? std::min(lowest, item->zValue()) : item->zValue();
            above = true;
        }
    if (above)
        logPanel->rollLog->setZValue(lowest - 0.5);
}

// Connects each signal and callback first and calls getRollLoggerIP() last, so that no answer can
// arrive before there is something to hear it.
void ScreenDice::startLink()
{
    client = new RollLogClient(this);
    client->setLogColorSource([](int index) { return DiceTable::getHexColor(index); });
    connect(client, &RollLogClient::greetingAnswered, this, &ScreenDice::iconCheck);
    // A failed link leaves the view as under "Published": log hidden, broadcasting off.
    connect(client, &RollLogClient::linkFailed, this, [this] {
        hideRollLog();
        deactivateBroadcast();
    });
    // masterRollLog keeps the full text even while the panel is faded out, and setLogText() fills
    // a hidden panel as well, so showing the log later needs only a fade.
    connect(client, &RollLogClient::logChanged, this, [this](const QString &log) {
        masterRollLog = log;
        setLogText(log);
        if (landscapeMode)
            EventBroadcaster::raise(QStringLiteral("secondLog"), log);
    });
    client->showRetryDialog = [this](const QString &question) {
        auto *dialog = new DialogConfirm(QStringLiteral("loggerFailConfirm"), question, QStringLiteral("refresh"),
                                         QStringLiteral("cancel"));
        // The dialog's listener holds the client weakly: an answer given after the client is gone
        // does nothing.
        QPointer<RollLogClient> link(client);
        dialog->listen<CustomEvent>(QStringLiteral("loggerFailConfirm"), [link](const CustomEvent &e) {
            if (link)
                link->loggerFailConfirm(e);
        });
        addChild(dialog);
    };
    client->showNotice = [this](const QString &text) {
        addChild(new DialogMessage(QStringLiteral("Logging Unavailable"), text));
    };
    client->getRollLoggerIP();
}

void ScreenDice::buildSecond()
{
    background = UiArt::make(QStringLiteral("FieldGeneral"));
    scaleResourceY(background);
    addChild(background);
    // The veil is parented directly and takes its z by hand, half a step above the background, so
    // it darkens that and nothing placed higher. Its width leaves 30 free at either side: on a
    // stage 640 wide it runs from 30 to 610.
    auto *veil = new FlatRect(30, 0, currentStageWidth - 60, currentStageHeight);
    veil->setBrush(Qt::black);
    veil->setPen(QPen(Qt::black, 2));
    veil->setOpacity(0.6);
    veil->setParentItem(this);
    veil->setZValue(background->zValue() + 0.5);
    // Made at once, unlike in the first view, because setLogText() makes no panel here and would
    // drop the explanation set just below.
    logPanel = std::make_unique<RollLogPanel>(this, RollLogPanel::Kind::Wide);
    if (globalData && globalData->activeCampaign == QLatin1String("Published"))
        setLogText(publishedExplanation());
    loadSubMenu({QStringLiteral("batch"), QStringLiteral("log"), QStringLiteral("battle")});
    orderTop(QStringLiteral("batch"));
}

// --- the dice table ------------------------------------------------------------

void ScreenDice::fnGestureDetected(const QString &direction, double startY)
{
    if (board)
        board->fnGestureDetected(direction, startY);
}

// Only the first view has a board; in the second this does nothing, like the gesture and colour
// handlers around it.
void ScreenDice::updateDiceText(int n, bool final, double extraDelay)
{
    if (board)
        board->updateDiceText(n, final, extraDelay);
}

void ScreenDice::loadDieColors(const CustomEvent *)
{
    if (board)
        board->loadDieColors();
}

void ScreenDice::lockClickRight(const QString &name)
{
    doubleClick(name);
}

// modDialog is a weak pointer that empties itself when the dialog is deleted. A dialog already
// closing counts as gone, so the next tap need not wait until it has left the screen.
void ScreenDice::doubleClick(const QString &name)
{
    // One modifier dialog at a time: a tap that would open a second does nothing.
    if (modDialog && !modDialog->isClosing())
        return;
    modDialog = new DialogMod(name, QStringLiteral("Select Roll Modifier"));
    addChild(modDialog);
}

// --- the roll log panel ----------------------------------------------------------

QString ScreenDice::publishedExplanation()
{
    return DiceNotes::publishedExplanation();
}

void ScreenDice::buildIcons()
{
    // Makes one top-bar icon: named after its art, scaled, placed 8 scaled units from the top and
    // wired to a method of this screen.
    auto icon = [this](const QString &name, double x, void (ScreenDice::*tap)()) {
        Sprite *s = UiArt::make(name);
        s->setName(name);
        scaleResource(s);
        s->setPos(x, 8 * scaleFactor);
        s->setClickable(true);
        connect(s, &Sprite::clicked, this, tap);
        addChild(s);
        return s;
    };
    const double W = currentStageWidth;
    const double sf = scaleFactor;
    // Within a pair the on icon's tap switches off and the off icon's tap switches on. Only the
    // off icon is ever faded: at alpha 1 it covers its partner, at alpha 0 the on icon shows
    // through. Right-hand icons are measured from the stage width, so at width 640 and scale 1 the
    // size pair stands at 480 and the log pair at 535.
    broadcastIcon = icon(QStringLiteral("broadcastIcon"), 85 * sf, &ScreenDice::deactivateBroadcast);
    broadcastIconOff = icon(QStringLiteral("broadcastIconOff"), 85 * sf, &ScreenDice::activateBroadcast);
    messageIconOff = icon(QStringLiteral("messageIconOff"), 140 * sf, &ScreenDice::showMessageBroadcast);
    logIconMax = icon(QStringLiteral("logIconMax"), W - 160 * sf, &ScreenDice::toggleRollLog);
    logIconMaxOff = icon(QStringLiteral("logIconMaxOff"), W - 160 * sf, &ScreenDice::toggleRollLog);
    logIcon = icon(QStringLiteral("logIcon"), W - 105 * sf, &ScreenDice::hideRollLog);
    logIconOff = icon(QStringLiteral("logIconOff"), W - 105 * sf, &ScreenDice::checkRollLog);
    // Each off icon lies over its on icon; at start the log and broadcast show "on".
    logIconOff->setAlpha(0);
    // logIconMaxOff keeps its full alpha, which matches rollLogMin starting as true.
    broadcastIconOff->setAlpha(0);
}

void ScreenDice::setLogText(const QString &html)
{
    // What needs the log before it is made makes it at once.
    if (!secondScreen)
        makeLogPanel();
    if (logPanel)
        logPanel->setLogText(html);
}

// Takes half a second. The icon is null in the second view and in the "web" variant, where
// buildIcons() never runs, and the fade is then skipped.
void ScreenDice::fadeIcon(Sprite *icon, double alpha)
{
    if (!icon)
        return;
    TweenVars vars;
    vars.alpha = alpha;
    Tween::to(icon, 0.5, vars);
}

// In the first view even a fade to 0 makes the panel if there is none yet, so a hide that comes
// before the first frame still has a panel to act on.
void ScreenDice::fadePanel(double alpha)
{
    if (!secondScreen)
        makeLogPanel();
    if (logPanel)
        logPanel->fadeTo(alpha);
}

void ScreenDice::resizeLog(bool large)
{
    if (!secondScreen)
        makeLogPanel();
    if (logPanel)
        logPanel->resizeLog(large ? logPanel->logLargeHeight : logPanel->logSmallHeight);
}

// Without a client nothing can be broadcast, so the answer is false.
bool ScreenDice::rollBroadcasting() const
{
    return client && client->rollBroadcasting;
}

void ScreenDice::refuse(const QString &title)
{
    addChild(new DialogMessage(title, DiceNotes::publishedRefusal()));
}

// True means that the action is refused and the dialog is already up, so the caller must return at
// once. Without a model nothing is refused.
bool ScreenDice::refusedUnderPublished(const QString &title)
{
    if (!globalData || globalData->activeCampaign != QLatin1String("Published"))
        return false;
    refuse(title);
    return true;
}

// Sets log and broadcasting afresh whenever the client reports an answered greeting. "Published"
// outranks the broadcast option, and both hide calls there are silent, so no refusal dialog
// appears. The last branch asks for the players itself, because otherwise only checkRollLog()
// does.
void ScreenDice::iconCheck()
{
    if (!globalData)
        return;
    if (globalData->activeCampaign == QLatin1String("Published")) {
        hideRollLog();
        deactivateBroadcast();
    } else if (globalData->optionsBroadcastByDefault) {
        checkRollLog();
        activateBroadcast();
    } else {
        hideRollLog();
        deactivateBroadcast();
        if (client)
            client->getRemotePlayers();
    }
}

// Shows the log only over an open link. With a closed one it asks for a reconnection and leaves
// log and flag as they are; once a greeting is answered, iconCheck() decides again. Players and
// roll data are fetched on each showing, so the panel catches up with what it missed.
void ScreenDice::checkRollLog()
{
    if (refusedUnderPublished(QStringLiteral("Logging Unavailable")))
        return;
    if (!client)
        return;
    if (!client->isClientOpen()) {
        client->reconnect();
        return;
    }
    showRollLog();
    rollLogActive = true;
    client->getRemotePlayers();
    client->getRemoteRollData();
}

// The small log is slightly see-through at 0.85, the large one opaque. This changes only the
// looks; rollLogActive is set by checkRollLog().
void ScreenDice::showRollLog()
{
    fadeIcon(logIconOff, 0);
    fadePanel(rollLogMin ? 0.85 : 1);
}

// Clears rollLogActive as well, so that shrinking the log later does not fade a hidden one back
// in. It has no refusal of its own because it also runs under "Published".
void ScreenDice::hideRollLog()
{
    fadeIcon(logIconOff, 1);
    rollLogActive = false;
    fadePanel(0);
}

// Enlarging brings the log up at full opacity even if it was hidden, and so clears the off icon
// too. Shrinking sets the 0.85 of the small log only while rollLogActive holds.
void ScreenDice::toggleRollLog()
{
    if (refusedUnderPublished(QStringLiteral("Logging Unavailable")))
        return;
    if (rollLogMin) {
        fadeIcon(logIconMaxOff, 0);
        rollLogMin = false;
        resizeLog(true);
        fadePanel(1);
        fadeIcon(logIconOff, 0);
    } else {
        fadeIcon(logIconMaxOff, 1);
        rollLogMin = true;
        resizeLog(false);
        if (rollLogActive)
            fadePanel(0.85);
    }
}

void ScreenDice::activateBroadcast()
{
    if (refusedUnderPublished(QStringLiteral("Logging Unavailable")))
        return;
    fadeIcon(broadcastIconOff, 0);
    if (client)
        client->rollBroadcasting = true;
}

// Has no refusal, unlike activateBroadcast(): iconCheck() and optionsOKHandler() call it under
// "Published", where a refusal would raise a dialog and leave broadcasting on.
void ScreenDice::deactivateBroadcast()
{
    fadeIcon(broadcastIconOff, 1);
    if (client)
        client->rollBroadcasting = false;
}

void ScreenDice::showMessageBroadcast()
{
    if (refusedUnderPublished(QStringLiteral("Messaging Unavailable")))
        return;
    auto *dialog = new DialogBroadcast(QStringLiteral("send"), QStringLiteral("cancel"), secondScreen);
    QPointer<RollLogClient> link(client);
    dialog->listen<CustomEvent>(QStringLiteral("messageBroadcast"), [link](const CustomEvent &e) {
        if (link)
            link->broadcastMessageClickHandler(e);
    });
    addChild(dialog);
}

// Compares the campaign with the one showOptions() stored when the dialog opened. If it is
// unchanged, only "reloadCasters" goes out and the link stays up; if it changed, the old link is
// closed before anything is set for the new campaign.
void ScreenDice::optionsOKHandler(const CustomEvent &)
{
    EventBroadcaster::raise(QStringLiteral("reloadCasters"), 1);
    if (!globalData || globalData->activeCampaign == campaignPrevious)
        return;
    if (client)
        client->closeClient(); // traces "Couldn't close client" when there is none open
    else
        Trace::write(QStringLiteral("Couldn't close client"));
    // Only a battle panel now in use is refreshed; the cast of an emptied pointer gives null and
    // skips the block.
    if (auto *battle = qobject_cast<SubDialogBattle *>(battlePanel.data()); battle && battleActive) {
        battle->getRemoteCampaignData();
        if (globalData->activeCampaign == QLatin1String("Published"))
            battle->hideCampaignButton();
        else
            battle->showCampaignButton();
    }
    if (globalData->activeCampaign == QLatin1String("Published")) {
        hideRollLog();
        deactivateBroadcast();
        if (landscapeMode)
            EventBroadcaster::raise(QStringLiteral("secondLog"), publishedExplanation());
    } else if (globalData->optionsBroadcastByDefault) {
        // Opens the socket again at the address and port the client already holds, without looking
        // them up anew.
        if (client)
            client->initSocket(client->currentRollLoggerIP, client->currentRollLoggerPort);
    } else if (client) {
        client->getRemotePlayers();
    }
}

// --- bus -----------------------------------------------------------------------

void ScreenDice::showQuit(const CustomEvent &event)
{
    addChild(new DialogQuit(event.value()));
}

void ScreenDice::addToRollLog(const CustomEvent &event)
{
    if (client)
        client->addToRollLog(event);
}

void ScreenDice::addToShareLog(const CustomEvent &event)
{
    if (client)
        client->addToShareLog(event);
}

void ScreenDice::updateMasterRollLog(const CustomEvent &event)
{
    masterRollLog = event.value().toString();
    setLogText(masterRollLog);
}

// --- sub-menu, panels, openers ---------------------------------------------------

void ScreenDice::subMenuClick(int item)
{
    // Items are 1 batch, 2 roll, 3 battle. Until the end of each branch the flags still describe
    // the view being left, and that is how the branch knows which panel to send away; setting them
    // earlier would leave the old panel standing. Exactly one flag is true afterwards.
    Screen::subMenuClick(item);
    auto hideBatch = [this] {
        if (auto *panel = qobject_cast<SubDialogBatchDice *>(batchPanel.data()))
            panel->hideBatch();
    };
    auto hideBattle = [this] {
        if (auto *panel = qobject_cast<SubDialogBattle *>(battlePanel.data()))
            panel->hideBattle();
    };
    if (item == 1) {
        // A second tap on the open panel's item keeps the panel and what was typed in it. Coming
        // from battle, the new panel waits 0.3 while the old one starts to leave; coming from the
        // roll view it starts at once.
        if (!batchActive) {
            if (battleActive)
                hideBattle();
            showBatch(battleActive ? 0.3 : 0);
        }
        batchActive = true;
        battleActive = rollActive = false;
    } else if (item == 2) {
        if (batchActive)
            hideBatch();
        if (battleActive)
            hideBattle();
        rollActive = true;
        batchActive = battleActive = false;
    } else if (item == 3) {
        if (!battleActive) {
            if (batchActive)
                hideBatch();
            showBattle(batchActive ? 0.3 : 0);
        }
        battleActive = true;
        batchActive = rollActive = false;
    }
}

void ScreenDice::showBatch(double delay)
{
    auto *panel = new SubDialogBatchDice(delay, secondScreen);
    addChild(panel);
    // Must be set before orderTop(), since topItems() finds the panel through this pointer.
    batchPanel = panel;
    orderTop(QStringLiteral("batch"));
    // Escape closes the panel as the sub-menu's middle item does; Enter rolls the script.
    DialogKeys::open(
        panel, [this] { updateSubMenu(2); }, [panel] { panel->rollBatchDice(); });
}

void ScreenDice::showBattle(double delay)
{
    GlobalData &data = model();
    auto *panel = new SubDialogBattle(data.getCombatants(), data.getParty(), delay, secondScreen);
    addChild(panel);
    battlePanel = panel;
    orderTop(QStringLiteral("battle"));
    DialogKeys::open(panel, [this] { updateSubMenu(2); });
}

// From the top down: the sub-menu items, the help icon, the log, size and broadcast
// icons, the message icon, the gear, the sub-menu bar, the panel, the roll log; the dice
// table and the background keep their places below.
QList<QGraphicsItem *> ScreenDice::topItems(const QString &kind) const
{
    QList<QGraphicsItem *> top;
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{
             subMenuContainer, mc_help_symbol, logIconOff, logIcon, logIconMaxOff, logIconMax, broadcastIconOff,
             broadcastIcon, messageIconOff, mc_gear, mc_subMenuBackground})
        if (item)
            top << item;
    // Only the panel of the given kind is listed, so one still sliding out is not lifted again.
    // Any kind other than "battle" means the batch panel.
    Screen *panel = kind == QLatin1String("battle") ? battlePanel.data() : batchPanel.data();
    if (panel)
        top << panel;
    if (logPanel)
        top << logPanel->rollLog;
    return top;
}

// Adds the items again from the last to the first, each landing above the one before: for a list
// A, B, C the order is C, B, A, and A ends on top. Reversing the loop would bury the sub-menu
// under the log.
void ScreenDice::orderTop(const QString &kind)
{
    topKind = kind;
    const QList<QGraphicsItem *> top = topItems(kind);
    for (int i = int(top.size()) - 1; i >= 0; --i)
        addChild(top.at(i));
}

void ScreenDice::showOptions()
{
    auto *dialog = new DialogOptions;
    addChild(dialog);
    if (globalData)
        campaignPrevious = globalData->activeCampaign;
    // The listener must know its own id to remove itself, yet the id exists only once listen() has
    // returned. Both therefore share one heap value; a plain copy would still hold 0.
    auto id = std::make_shared<EventDispatcher::Id>(0);
    QPointer<DialogOptions> opened(dialog);
    *id = dialog->listen<CustomEvent>(QStringLiteral("optionsOK"), [this, id, opened](const CustomEvent &e) {
        if (opened)
            opened->removeEventListener(*id); // heard once
        optionsOKHandler(e);
    });
}

void ScreenDice::showHelp()
{
    addChild(new DialogHelp(battleActive ? 6 : 3, model().scrollSpeed()));
}

void ScreenDice::showFirst()
{
    addChild(new DialogMessageFirst(QStringLiteral("Tallowen Quick Start")));
}

void ScreenDice::showNew()
{
    addChild(
        new DialogMessageLarge(QStringLiteral("What's New Version ") + globalData->versionNum, globalData->whatsNew));
}
