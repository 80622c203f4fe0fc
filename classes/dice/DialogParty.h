#pragma once

#include "classes/dice/BattleDialog.h"

#include <QPointer>

class ComponantThrowList;
class TextField;

// The party dialog: the party lines edited in its box, or replaced by the
// members of one party chosen by its title. The result "<eventTitle>" {target
// "confirm", party: the new lines} is raised on the dialog; cancel raises
// nothing.
class DialogParty : public BattleDialog
{
    Q_OBJECT

public:
    // The button texts are accepted for the callers' sake; the buttons always
    // read "update" and "cancel".
    DialogParty(const QString &eventTitle, const QStringList &party, const QStringList &partyArray,
                const QString &okText = QStringLiteral("OK"), const QString &cancelText = QStringLiteral("cancel"),
                bool secondScreen = false);

    QStringList _party;
    QStringList _partyArray;
    TextField *addParty_list = nullptr;
    QPointer<ComponantThrowList> partyList;

    void updateParty();
    void partyClick(int index);
    void cancel() { closeDialog(); }

protected:
    void addedToDisplay() override;

private:
    void raiseResult();
};
