/*
 * Runs the battle tracker panel: it builds the backdrop, buttons and list once on display, slides
 * them in, and turns dialog answers into a new list of combatants. An answer goes through
 * adoptCombatants or refreshBattle, which redraw the list, save it to the model and then let the
 * other open panels reload from there, so the save has to come before the reload. Campaign texts
 * arrive in the background, go into the model and are parsed into the titles handed to the
 * dialogs. Once hideBattle has set closing, the buttons and rows open nothing more.
 */
#include "classes/dice/SubDialogBattle.h"

#include "classes/dice/BattleDialog.h"
#include "classes/dice/BattleRules.h"
#include "classes/dice/CampaignFetch.h"
#include "classes/dice/DialogAddFighter.h"
#include "classes/dice/DialogCampaign.h"
#include "classes/dice/DialogFighterStats.h"
#include "classes/dice/DialogParty.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/DialogConfirm.h"
#include "platform/DialogKeys.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <algorithm>

const QString SubDialogBattle::refreshQuestion =
    QStringLiteral("Are you sure you want to remove all foes and refresh the "
                   "party to start a new encounter?");

namespace {
// Every panel there is, so that a change made in one view shows in the other at once.
QList<SubDialogBattle *> &allPanels()
{
    // Holds plain pointers and owns nothing: the constructor adds a panel and the destructor takes
    // it out, so no entry outlives its panel.
    static QList<SubDialogBattle *> panels;
    return panels;
}

// A reply that holds the campaign's file: a success with a body that is not the
// not-found marker. An error page is never taken for the file.
bool holdsFile(const CampaignFetch::Reply &reply)
{
    // A 299 passes and a 300 does not; a 200 whose body carries the marker is refused too.
    return !reply.ioError && reply.status >= 200 && reply.status < 300 && !reply.notFound();
}
} // namespace

// Only stores its arguments and registers the panel. The pieces are made in addedToDisplay, so
// until then battleList and mc_bitmap are null, which showInOtherPanels and hideBattle test for.
SubDialogBattle::SubDialogBattle(const CombatantList &combatants, const QStringList &party, double delay, bool second)
    : Screen(1), _combatants(combatants), _party(party), tweenDelay(delay), secondScreen(second)
{
    allPanels().append(this);
}

SubDialogBattle::~SubDialogBattle()
{
    allPanels().removeAll(this);
}

double SubDialogBattle::viewEdgeX() const
{
    // One stage width to the right for the second screen, to the left otherwise. The slide-in adds
    // this to each piece's resting x, while hideBattle uses it as the target itself: on a stage
    // 800 wide, a piece resting at 100 starts from -700 and leaves to -800.
    return secondScreen ? currentStageWidth : -currentStageWidth;
}

void SubDialogBattle::addedToDisplay()
{
    mc_bitmap = UiArt::make(QStringLiteral("batch_bitmap"));
    addChild(mc_bitmap);
    mc_bitmap->setPos(0, 0);
    mc_bitmap->setWidth(currentStageWidth);
    mc_bitmap->setHeight(currentStageHeight);

    mc_buttons = UiArt::make(QStringLiteral("combat_buttons"));
    addChild(mc_buttons);
    wireButton(mc_buttons, QStringLiteral("btn_battle_add"), QStringLiteral("foes"), [this] { addFighter(); });
    btnCampaign = wireButton(mc_buttons, QStringLiteral("btn_campaign"), QStringLiteral("campaign"),
                             [this] { showCampaignDialog(); });
    wireButton(mc_buttons, QStringLiteral("btn_battle_party"), QStringLiteral("party"), [this] { addParty(); });
    wireButton(mc_buttons, QStringLiteral("btn_battle_clear"), QStringLiteral("refresh"),
               [this] { showConfirmDialog(); });
    scaleResource(mc_buttons);
    centerObject(mc_buttons, QStringLiteral("h"));
    mc_buttons->setY(102 * scaleFactor);

    createBattleList();

    // hideBattle uses the same slideSpeed for the way out.
    slideSpeed = speedDuration(0.5, 0.3);
    slideDelay = durationFor(model().scrollSpeed(), tweenDelay, 0);

    getRemoteCampaignData();

    for (QGraphicsObject *piece : std::initializer_list<QGraphicsObject *>{mc_buttons, battleList, mc_bitmap}) {
        TweenVars in;
        // The resting place is taken as the target before the piece is shifted out of view; read
        // after the shift, it would leave the piece outside.
        in.x = piece->x();
        in.delay = slideDelay;
        piece->setX(piece->x() + viewEdgeX());
        Tween::to(piece, slideSpeed, in);
    }

    // The panel may be closed or deleted within the half second, hence the guarded pointer and the
    // closing test.
    QPointer<SubDialogBattle> self(this);
    Tween::delayedCall(0.5, [self] {
        if (self && !self->closing)
            self->showHideCampaign();
    });
}

// --- the list
// --------------------------------------------------------------------

void SubDialogBattle::createBattleList()
{
    // Sorts the panel's own list in place, so row n on screen is _combatants[n]; showFighter
    // relies on that when a row number comes back.
    if (!_combatants.isEmpty())
        BattleRules::sortByInit(_combatants);
    QStringList names;
    QVariantList hitPoints;
    QVariantList initiatives;
    names.reserve(_combatants.size());
    // A null combatant still gets a row, with an empty name and empty values, because skipping it
    // would shift the numbers of the rows below.
    for (const CombatantRef &c : std::as_const(_combatants)) {
        names << (c ? c->name : QString());
        hitPoints << (c ? QVariant(c->hp) : QVariant());
        initiatives << (c ? c->init : QVariant());
    }

    // The list is shown again after every change: refill the rows it has made.
    if (battleList && battleList->showEntries(names, hitPoints, initiatives, model().optionsList))
        return;
    // Reached when there is no list yet or when showEntries returned false; a new list then takes
    // the old one's place.
    discard(battleList);
    // The list grows only once heightRatio passes 1.45: at 1.2 the factor stays 1 and the height
    // 715, at 1.65 it is 1.2 and the height 858.
    const double height = 715 * std::max(1.0, heightRatio - 0.45);
    auto *list =
        new ComponantThrowList(QStringLiteral("battleList"), names, 0, 150, 570, height, QColor(0x200000), QColor(),
                               true, {}, {}, {}, {}, {}, {}, 0, model().optionsList, hitPoints, initiatives);
    battleList = list;
    addChild(list);
    list->setScaleX(scaleFactor);
    list->setScaleY(scaleFactor);
    list->setX((currentStageWidth - 570 * scaleFactor) / 2);
    // The row number arrives as text. A failed toInt gives 0, so without the ok test an unreadable
    // value would open the first fighter.
    list->listen<CustomEvent>(CustomEvent::valueSetType(list->listName()), [this](const CustomEvent &e) {
        bool ok = false;
        const int index = e.value().toString().toInt(&ok);
        if (ok)
            showFighter(index);
    });
}

// Takes over the list from the add-fighter and fighter-stats dialogs. createBattleList sorts
// before the save, so the model receives the combatants in initiative order.
void SubDialogBattle::adoptCombatants(const CombatantList &list)
{
    _combatants = list;
    createBattleList();
    model().saveCombatants(_combatants);
    showInOtherPanels();
}

void SubDialogBattle::refreshBattle()
{
    // Starts over from the party stored in the model, not from _party, so a changed party must be
    // saved before this is called, as addParty does.
    _combatants = BattleRules::partyCombatants(model().getParty(), model().optionsInitDie);
    createBattleList();
    model().saveCombatants(_combatants);
    showInOtherPanels();
}

void SubDialogBattle::showInOtherPanels()
{
    // Panels that are closing or have no list yet are passed over. The others redraw without
    // saving, so the update does not bounce back here.
    for (SubDialogBattle *other : std::as_const(allPanels())) {
        if (other == this || other->closing || !other->battleList)
            continue;
        other->_combatants = model().getCombatants();
        other->_party = model().getParty();
        other->createBattleList();
    }
}

// --- dialogs
// ---------------------------------------------------------------------

bool SubDialogBattle::dialogOpen() const
{
    // A BattleDialog that is already closing no longer blocks the next one. Any other screen
    // counts as open until the pointer is cleared, by its deletion or by hand.
    if (const auto *opened = qobject_cast<const BattleDialog *>(dialog.data()))
        return !opened->isClosing();
    return dialog != nullptr;
}

void SubDialogBattle::openDialog(Screen *opened)
{
    // Set before addChild, so dialogOpen already sees the dialog while it is being put on display.
    dialog = opened;
    addChild(opened);
}

void SubDialogBattle::addFighter()
{
    if (closing || dialogOpen())
        return;
    // The dialog is built with the encounter titles parsed so far; before the first parse that
    // list is empty.
    auto *opened =
        new DialogAddFighter(QStringLiteral("addFighter"), _combatants, _encounterArray, QStringLiteral("OK"),
                             QStringLiteral("cancel"), QStringLiteral("add/refresh"), secondScreen);
    opened->listen<CustomEvent>(QStringLiteral("addFighter"),
                                [this](const CustomEvent &e) { adoptCombatants(BattleDialog::combatantsOf(e)); });
    openDialog(opened);
}

void SubDialogBattle::addParty()
{
    if (closing || dialogOpen())
        return;
    _party = model().getParty();
    auto *opened = new DialogParty(QStringLiteral("addParty"), _party, _partyArray, QStringLiteral("OK"),
                                   QStringLiteral("cancel"), secondScreen);
    // Accepting a party also restarts the fight: refreshBattle replaces the current combatants
    // with those made from the party just saved.
    opened->listen<CustomEvent>(QStringLiteral("addParty"), [this](const CustomEvent &e) {
        _party = BattleDialog::partyOf(e);
        model().saveParty(_party);
        refreshBattle();
    });
    openDialog(opened);
}

void SubDialogBattle::showConfirmDialog()
{
    if (closing || dialogOpen())
        return;
    auto *opened = new DialogConfirm(QStringLiteral("clearConfirm"), refreshQuestion, QStringLiteral("refresh"),
                                     QStringLiteral("cancel"), secondScreen);
    // Only the value 1 refreshes; any other answer leaves the fight as it is. With the pointer
    // cleared, another dialog can open at once, even if this one still exists.
    opened->listen<CustomEvent>(QStringLiteral("clearConfirm"), [this](const CustomEvent &e) {
        dialog = nullptr; // every answer closes the question
        if (e.value().toInt() == 1)
            refreshBattle();
    });
    openDialog(opened);
}

void SubDialogBattle::showCampaignDialog()
{
    // The button stays on display while it fades out, so whether the campaign dialog may open is
    // tested again here.
    if (closing || dialogOpen() || !campaignButtonWanted())
        return;
    auto *opened = new DialogCampaign(QStringLiteral("campaign"), secondScreen);
    // The campaign's texts may have changed: the title lists are read again from the model.
    opened->listen<CustomEvent>(QStringLiteral("campaign"), [this](const CustomEvent &) {
        parseEncounterTitles();
        parsePartyTitles();
    });
    openDialog(opened);
}

void SubDialogBattle::showFighter(int index)
{
    // Valid rows run from 0 to size - 1: with five combatants, 4 opens the last and 5 is ignored.
    if (closing || dialogOpen() || index < 0 || index >= _combatants.size())
        return;
    const QString title = QStringLiteral("fighterStats");
    auto *opened =
        new DialogFighterStats(title, index, _combatants, QStringLiteral("OK"), QStringLiteral("cancel"), secondScreen);
    opened->listen<CustomEvent>(CustomEvent::valueSetType(title),
                                [this](const CustomEvent &e) { adoptCombatants(BattleDialog::combatantsOf(e)); });
    openDialog(opened);
}

// --- the campaign's texts
// ----------------------------------------------------------

void SubDialogBattle::getRemoteCampaignData()
{
    if (osType == QLatin1String("web"))
        return;
    // The callbacks use this pointer even after the panel is gone, so the model has to outlive the
    // requests.
    GlobalData *data = &model();
    QString campaign = data->getCampaign();
    // An empty name is stored as "Published", the one name for which campaignButtonWanted keeps
    // the button hidden.
    if (campaign.isEmpty()) {
        campaign = QStringLiteral("Published");
        data->setCampaign(campaign);
    }
    // The texts go into the model whether or not the panel is still there to list
    // them.
    QPointer<SubDialogBattle> self(this);
    const bool started = CampaignFetch::fetch(campaign, QStringLiteral("_encounter.txt"),
                                              [self, data](const CampaignFetch::Reply &reply) {
                                                  // Must come before holdsFile, which refuses such a
                                                  // reply as well and would send it on to the stored
                                                  // texts.
                                                  if (reply.notFound())
                                                      return;
                                                  if (!holdsFile(reply)) {
                                                      // No text came: the stored ones serve.
                                                      if (self) {
                                                          // Both lists are parsed here because the party
                                                          // request does nothing on failure. If its file does
                                                          // arrive, the party titles are simply parsed again.
                                                          self->parseEncounterTitles();
                                                          self->parsePartyTitles();
                                                      }
                                                      return;
                                                  }
                                                  // The parser reads from the model, so the text is
                                                  // stored first.
                                                  data->setEncounterData(reply.body);
                                                  if (self)
                                                      self->parseEncounterTitles();
                                              });
    if (!started) {
        parseEncounterTitles();
        parsePartyTitles();
    }
    // Independent of the encounter request: each reply writes its own text, so they may arrive in
    // either order.
    CampaignFetch::fetch(campaign, QStringLiteral("_party.txt"), [self, data](const CampaignFetch::Reply &reply) {
        if (!holdsFile(reply))
            return;
        data->setPartyData(reply.body);
        if (self)
            self->parsePartyTitles();
    });
}

void SubDialogBattle::parseEncounterTitles()
{
    // Set on each parse of the encounters, even when the stored text is empty.
    model().adventureFlag = true;
    _encounterArray = BattleRules::parseTitles(model().getEncounterData());
}

void SubDialogBattle::parsePartyTitles()
{
    _partyArray = BattleRules::parseTitles(model().getPartyData());
}

// --- the campaign button
// -------------------------------------------------------------

bool SubDialogBattle::campaignButtonWanted() const
{
    return osType != QLatin1String("web") && model().getCampaign() != QLatin1String("Published");
}

void SubDialogBattle::showCampaignButton()
{
    if (!btnCampaign)
        return;
    // Made visible first, since a fade on a hidden button would not be seen.
    btnCampaign->setVisible(true);
    TweenVars in;
    in.alpha = 1;
    Tween::to(btnCampaign, 0.5, in);
}

void SubDialogBattle::hideCampaignButton()
{
    if (!btnCampaign || !btnCampaign->isVisible())
        return;
    TweenVars out;
    out.alpha = 0;
    Tween::to(btnCampaign, 0.5, out);
}

void SubDialogBattle::showHideCampaign()
{
    if (campaignButtonWanted())
        showCampaignButton();
    else
        hideCampaignButton();
}

// --- closing
// -------------------------------------------------------------------------

void SubDialogBattle::hideBattle(double delay)
{
    if (closing)
        return;
    // Set first: from here on a second call returns, the delayed campaign check does nothing and
    // other panels stop updating this one.
    closing = true;
    DialogKeys::close(this);
    QPointer<SubDialogBattle> self(this);
    // Never put on display, so there is nothing to slide; the removal still waits for a delayed
    // call rather than happening inside this one.
    if (!mc_bitmap) {
        Tween::delayedCall(0, [self] { discard(self); });
        return;
    }
    for (QGraphicsObject *piece : std::initializer_list<QGraphicsObject *>{mc_buttons, battleList, mc_bitmap}) {
        if (!piece)
            continue;
        // A slide-in still waiting on its delay would otherwise start later and
        // stop this one.
        Tween::killTweensOf(piece);
        TweenVars out;
        out.x = viewEdgeX();
        out.delay = delay;
        // The pieces share one speed and delay, so the backdrop alone carries the removal and it
        // runs once for the whole panel.
        if (piece == mc_bitmap)
            out.onComplete = [self] { discard(self); };
        Tween::to(piece, slideSpeed, out);
    }
}
