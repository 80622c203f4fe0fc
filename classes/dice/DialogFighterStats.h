#pragma once

#include "classes/dice/BattleDialog.h"

#include <QPointer>

class ComponantButtonArray;
class TextField;

// The fighter dialog: one combatant's hit points (keypad of -30 to +23, "zero",
// "max", typing) and initiative ("+1", "-1", typing), or its removal from the
// fight. OK writes the fields into the combatant and its hit points into the
// matching party lines. The result "<eventTitle>_valueSet" {target "confirm" or
// "remove", combatants: the whole array} is raised on the dialog; cancel raises
// nothing and changes nothing. The party lines are changed in the model; the
// opener saves the record when it takes the result.
class DialogFighterStats : public BattleDialog
{
    Q_OBJECT

public:
    DialogFighterStats(const QString &eventTitle, int fighterNum, const CombatantList &combatants,
                       const QString &okText = QStringLiteral("OK"),
                       const QString &cancelText = QStringLiteral("cancel"), bool secondScreen = false);

    CombatantList _combatants;
    int _fighterNum = 0;
    TextField *hpTotal = nullptr;
    TextField *initTotal = nullptr;
    QPointer<ComponantButtonArray> hpButtons;

    void showFighterOK();
    void removeFighter();
    void cancel() { closeDialog(); }
    void hpZero();
    void hpMax();
    void initStep(int step);
    void hpStep(int step);

protected:
    void addedToDisplay() override;

private:
    CombatantRef fighter() const;
    TextField *field(const QString &name);
    void raiseResult(const QString &target);
};
