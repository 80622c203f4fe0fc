#pragma once

#include "classes/shell/Screen.h"
#include "classes/ui/NameFields.h"

#include <QPointer>
#include <QString>

class ComponantScreenShade;
class DialogOptionsBox;
class TextField;

// The settings dialog, opened from the first view's dice screen. It edits copies
// of the settings and writes them all into the model on OK, then raises
// "saveData" and "loadDieColors" on the bus and "optionsOK" on itself; cancel
// writes nothing. When its panel has slid away it raises "restoreSwipeListeners"
// and, after an OK that changed the list size, "quitTrigger". Its maker line
// opens the about box and its help button the campaign help.
class DialogOptions : public Screen
{
    Q_OBJECT

public:
    DialogOptions();
    ~DialogOptions() override;

    // The rules of the name fields live in NameFields.
    static constexpr int maxNameLength = NameFields::maxLength;
    static QString userNameCharacters() { return NameFields::userNameCharacters(); }
    static QString campaignCharacters() { return NameFields::campaignCharacters(); }
    static QString campaignFromField(const QString &text) { return NameFields::campaignFromField(text); }
    static QString aboutVersionLine(const QString &version);
    static QString aboutCopyrightLine(int year);

    // --- working copies ---
    int optionsListTemp = 0;
    int optionsFadeTemp = 0;
    double optionsScrollTemp = 0;
    int optionsDieColorTemp = 0;
    int optionsInitDieTemp = 20;
    int optionsSoundTemp = 0;
    bool optionsShowOwnRollsTemp = false;
    bool optionsShowColorsTemp = false;
    bool optionsBroadcastByDefaultTemp = false;
    bool optionsBroadcastSpellsTemp = false;
    bool quitTrigger = false;

    void optionsGetValues();
    void optionsListClick(int v);
    void optionsFadeClick(int v);
    void optionsScrollClick(double v);
    void optionsDieColorClick(int v);
    void optionsInit20Click();
    void optionsInit10Click();
    void optionsInit6Click();
    void optionsInitClick(int die);
    void soundToggle();
    void optionsShowOwnRollsTurnOnClick() { switchClick(ShowOwnRolls, true); }
    void optionsShowOwnRollsTurnOffClick() { switchClick(ShowOwnRolls, false); }
    void optionsShowColorsTurnOnClick() { switchClick(ShowColors, true); }
    void optionsShowColorsTurnOffClick() { switchClick(ShowColors, false); }
    void optionsBroadcastByDefaultTurnOnClick() { switchClick(BroadcastByDefault, true); }
    void optionsBroadcastByDefaultTurnOffClick() { switchClick(BroadcastByDefault, false); }
    void optionsBroadcastSpellsTurnOnClick() { switchClick(BroadcastSpells, true); }
    void optionsBroadcastSpellsTurnOffClick() { switchClick(BroadcastSpells, false); }
    void optionsOK();
    void optionsCancel();
    void optionsHide();
    void optionsSaveValues();
    void optionsDelete();
    void showAbout();
    void closeAbout();
    void deleteAbout();
    void campaignHelp();
    void campaignHelpClose();
    void campaignHelpDelete();

    // The drawn panel while it is on the stage, and the open overlay (about box or
    // campaign help) with its shade.
    Sprite *panel() const { return mc_options; }
    Sprite *overlay() const;
    ComponantScreenShade *overlayShade() const;
    TextField *nameField() const;
    TextField *campaignField() const;

protected:
    void addedToDisplay() override;

private:
    enum Switch { ShowOwnRolls, ShowColors, BroadcastByDefault, BroadcastSpells };
    void switchClick(Switch which, bool on);
    bool &switchCopy(Switch which);
    static QString switchName(Switch which);
    Sprite *part(const QString &name) const;
    void wire(const QString &name, void (DialogOptions::*handler)());
    void markChoice(const QString &frameName, const QString &buttonName, bool bothAxes);
    DialogOptionsBox *openBox(const QString &className, const QString &buttonLabel,
                              void (DialogOptions::*closeHandler)());
    void dropOverlay();

    QPointer<Sprite> mc_options;
    QPointer<DialogOptionsBox> box; // a child screen of the dialog
    bool closing = false;
    double panelX = 0;
};
