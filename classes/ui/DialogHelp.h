#pragma once

#include "classes/shell/Screen.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// A short sequence of help pages over the two-view shade: "next >>" slides the page out
// and the next one in, "close" ends the help from any page. Swipe detection is off from
// opening until the last page has left. It reports nothing to its opener.
class DialogHelp : public Screen
{
    Q_OBJECT

public:
    // helpID 3: the dice pages; 6: the battle pages; any other: the list pages.
    // duration: seconds of every page slide (openers pass the speed setting itself).
    explicit DialogHelp(int helpID = 0, double duration = 0.5, bool secondScreen = false);
    ~DialogHelp() override;

    static QStringList pageClasses(int helpID);

    void helpDice1Click() { nextPage(1); }
    void helpDice2Click() { nextPage(2); }
    void helpDice3Click() { nextPage(3); }
    void helpBattle1Click() { nextPage(1); }
    void helpList1Click() { nextPage(1); }
    void helpDiceQuit() { closeHelp(QStringLiteral("dice")); }
    void helpBattleQuit() { closeHelp(QStringLiteral("dice")); }
    void helpListQuit() { closeHelp(QStringLiteral("list")); }
    void deleteHelpScreens(const QString &kind);

    int helpCount = 0;
    // The pages placed so far, in order (page k at k - 1); emptied when the help ends.
    QList<QPointer<Sprite>> pages;

protected:
    void addedToDisplay() override;

private:
    Sprite *placePage(int number);
    void nextPage(int from);
    void closeHelp(const QString &kind);

    int helpID;
    double duration;
    bool secondScreen;
    QStringList sequence;
    double xShift = 0;
    double offStageX = 0;
    bool closing = false;
};
