#pragma once

#include "classes/lookup/FumbleRules.h"
#include "classes/lookup/TableTab.h"

#include <QPointer>
#include <QStringList>

class ComponantThrowImage;
class ComponantThrowList;
class ComponantThrowSelector;
class CustomEvent;

// The fumbles tab: fumbles, the three corruption tables, the spell misfire and
// deity disapproval, each rolled with its own dice (the user sets the fumble
// die and the number of disapproval dice) or looked up, and paged as the
// criticals tab does.
class ScreenFumbles : public TableTab
{
    Q_OBJECT

public:
    explicit ScreenFumbles(int initialMenu, bool secondScreen = false);

    static Setup frameSetup();

    QStringList fumblesArray; // the tables' titles: the list's rows

    // --- controls (valid once on the display) ---
    QPointer<ComponantThrowSelector> otherMod;
    QPointer<ComponantThrowImage> actionDie;
    QPointer<ComponantThrowSelector> luckMod;
    QPointer<ComponantThrowSelector> disapprovalMultiple;
    QPointer<ComponantThrowList> list;
    QPointer<Sprite> wheelBlock;

    // A tap on a list row; the event's value is the row's index.
    void listFumblesClick(const CustomEvent &event);

protected:
    void addedToDisplay() override;

private:
    void loadLargeButtons();
    void loadFumblesList();
    void xmlLoadComplete(const QByteArray &xml);
    void updateFumblesList();
    void loadResults();
    void xmlResultsLoadComplete(const QByteArray &xml);
    void fumblesRoll(const QString &title, const QList<TableRow> &rows);
};
