#pragma once

#include "classes/lookup/TableRows.h"
#include "classes/lookup/TableTab.h"

#include <QPointer>
#include <QStringList>

class ComponantButtonArray;
class ComponantThrowImage;
class ComponantThrowList;
class ComponantThrowSelector;
class CustomEvent;

// The criticals tab: rolls one to three critical dice plus luck and other
// modifiers on a critical-hit table, or looks a number up in it, and pages
// through the table opened at the row chosen.
class ScreenCriticals : public TableTab
{
    Q_OBJECT

public:
    explicit ScreenCriticals(int initialMenu, bool secondScreen = false);

    static Setup frameSetup();

    QStringList criticalsArray; // the tables' titles: the list's rows

    // --- controls (valid once on the display) ---
    QPointer<ComponantThrowSelector> otherMod;
    QPointer<ComponantThrowImage> actionDie;
    QPointer<ComponantThrowSelector> luckMod;
    QPointer<ComponantButtonArray> dieMultiple;
    QPointer<ComponantThrowList> list;
    QPointer<Sprite> wheelBlock;

    // A tap on a list row; the event's value is the row's index.
    void listCriticalsClick(const CustomEvent &event);
    // How many critical dice the number-of-dice buttons ask for (1 to 3).
    int diceCount() const;

protected:
    void addedToDisplay() override;

private:
    void loadLargeButtons();
    void loadCriticalsList();
    void xmlLoadComplete(const QByteArray &xml);
    void updateCriticalsList();
    void loadResults();
    void xmlResultsLoadComplete(const QByteArray &xml);
    void criticalsRoll(const QString &title, const QList<TableRow> &rows);
};
