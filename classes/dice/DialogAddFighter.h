#pragma once

#include "classes/dice/BattleDialog.h"

#include <QPointer>

class ComponantThrowList;
class TextField;

// The foes dialog: foe lines typed into its box, or every foe of one encounter
// chosen by its title, are added to the fight. The result "<eventTitle>"
// {target "confirm", combatants: the whole fight, by initiative} is raised on
// the dialog; cancel raises nothing.
class DialogAddFighter : public BattleDialog
{
    Q_OBJECT

public:
    // The three button texts are accepted for the callers' sake; the buttons
    // always read "add" and "cancel".
    DialogAddFighter(const QString &eventTitle, const CombatantList &combatants, const QStringList &encounterArray,
                     const QString &okText = QStringLiteral("OK"), const QString &cancelText = QStringLiteral("cancel"),
                     const QString &refreshText = QStringLiteral("add/refresh"), bool secondScreen = false);

    CombatantList _combatants;
    QStringList _encounterArray;
    bool firstFocus = true;
    TextField *addFighter_list = nullptr;
    QPointer<ComponantThrowList> encounterList;

    void addFighters();
    void encounterClick(const QString &title);
    void cancel() { closeDialog(); }
    // The box is typed or tapped in for the first time: its hint goes.
    void clearHint();

protected:
    void addedToDisplay() override;

private:
    void raiseResult();
    // The foes of these lines fit in the fight, else the dialog says so and stays.
    bool roomFor(const QStringList &lines);
};
