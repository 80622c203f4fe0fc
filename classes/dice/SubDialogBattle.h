#pragma once

#include "classes/shell/GlobalData.h"
#include "classes/shell/Screen.h"

#include <QPointer>

class ComponantThrowList;

// The dice tab's battle tracker: every combatant of the fight by initiative
// with its hit points, and the buttons "foes", "campaign", "party" and
// "refresh". A tap on a row opens the fighter dialog. The panel works on its
// own copies and saves the model after every change. The dice screen makes a
// fresh panel for every choice of "battle" and closes it with hideBattle; the
// panel takes itself away when it has slid out.
class SubDialogBattle : public Screen
{
    Q_OBJECT

public:
    SubDialogBattle(const CombatantList &combatants, const QStringList &party, double tweenDelay, bool secondScreen);
    ~SubDialogBattle() override;

    CombatantList _combatants;
    QStringList _party;
    QStringList _encounterArray;
    QStringList _partyArray;
    const double tweenDelay;
    const bool secondScreen;
    double slideSpeed = 0;
    double slideDelay = 0;

    Sprite *mc_bitmap = nullptr;  // backdrop
    Sprite *mc_buttons = nullptr; // combat_buttons
    Sprite *btnCampaign = nullptr;
    QPointer<ComponantThrowList> battleList;
    // The dialog opened from the panel while it is open.
    QPointer<Screen> dialog;

    static const QString refreshQuestion;

    void hideBattle(double delay = 0);
    bool isClosing() const { return closing; }

    void getRemoteCampaignData();
    void showCampaignButton();
    void hideCampaignButton();
    void showHideCampaign();
    void createBattleList();
    void parseEncounterTitles();
    void parsePartyTitles();
    void refreshBattle();

    // --- the buttons and the list ---
    void addFighter();
    void addParty();
    void showConfirmDialog();
    void showCampaignDialog();
    void showFighter(int index);

protected:
    void addedToDisplay() override;

private:
    bool campaignButtonWanted() const;
    double viewEdgeX() const;
    void openDialog(Screen *opened);
    bool dialogOpen() const;
    void adoptCombatants(const CombatantList &list);
    // The other view's open panel lists the fight just saved.
    void showInOtherPanels();

    bool closing = false;
};
