#pragma once

// The frame the table tabs (criticals, fumbles, spells) are built on: the mode
// sub-menu, the lookup grid, the reading of the packaged file, the results pager with
// its sound and swipe paging, the background and the help icon.
//
// How a tab uses it:
//   - derive from TableTab and pass a TableTab::Setup (file, grid and pager names,
//     help id, how much faster than the speed setting its mode switch runs in each view);
//   - in addedToDisplay(), in this order: putBackground(); loadLookupButtons(); build
//     the roll controls and hand each one that slides away in lookup mode to
//     addRollControl(); readTableFile(...) for the first list; loadModeMenu(), which
//     runs the switch to the initial mode; putHelpIcon();
//   - on a tap in its list: note what was tapped, then readTableFile(...) and, in the
//     completion, parse the bytes, roll or look up (isLookup(), lookupValue()), build
//     the pages and call showResults(). Nothing parsed may be kept past the completion;
//   - a tab whose pager slides otherwise overrides slideResultsIn().
// The shell calls fnGestureDetected() and the inherited animateIn/animateOut.

#include "classes/shell/Screen.h"
#include "classes/ui/ComponantButtonArray.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <functional>

class ComponantThrowList;
class CustomEvent;
class SubDialogResults;

class TableTab : public Screen
{
    Q_OBJECT

public:
    struct Setup
    {
        QString fileName;    // the packaged file, e.g. "criticals.xml"
        QString lookupName;  // the grid's name, e.g. "criticalsLookupButtons"
        QString resultsName; // the pager's name, e.g. "criticalsResults"
        int helpID = 5;
        // The mode switch takes the speed setting less these, in the first and the
        // second view (at the "instant" speed: 0.01 s and at once).
        double firstViewLess = 0.1;
        double secondViewLess = 0.1;
    };

    TableTab(const Setup &setup, int initialMenu, bool secondScreen);
    ~TableTab() override;

    // --- state ---
    QString rollMode = QStringLiteral("roll"); // "roll" or "lookup"
    bool resultsActive = false;
    QPointer<SubDialogResults> resultsScreen;
    double resultsSwipeSize = 100;
    QString currentValue;   // what was tapped last
    double scrollSpeed = 0; // the mode switch's duration
    const bool secondScreen;

    bool isLookup() const { return rollMode == QLatin1String("lookup"); }
    // The grid's number; 0 before the first tap.
    int lookupValue() const;
    ComponantButtonArray *lookupGrid() const { return lookupButtons; }

    // Mode sub-menu: 1 roll mode, 2 lookup mode. Stores the mode at once.
    void subMenuClick(int item) override;
    // Page turns by swipes on the pager's bar or below it (first view only).
    void fnGestureDetected(const QString &direction, double startY) override;
    void showHelp();
    // The pager has slid away.
    void unBlur();

    // Opens the pager over `pages` at `index`, unless one is already open (then
    // false, and nothing is shown, shared or played). `shared`, when not empty,
    // goes to the campaign while result sharing is on; withSound plays the roll
    // sound.
    bool showResults(const QStringList &pages, int index, const QString &shared = QString(), bool withSound = true);

    // The switch's duration for a speed setting (an unknown one counts as "fast").
    static double modeSwitchDuration(double speed, double less, bool secondScreen);

protected:
    // The speed setting, read guarded (an unknown stored value counts as "fast").
    double speed() const;
    void putBackground();
    void loadLookupButtons();
    void addRollControl(Sprite *control);
    void loadModeMenu();
    void putHelpIcon();
    // The list of the tables' titles over the lower part of the view; its taps go to onTap.
    ComponantThrowList *loadTitleList(const QString &listName, const QStringList &titles,
                                      std::function<void(const CustomEvent &)> onTap);
    // The title of the row a list event names; a null text when it names none.
    static QString titleOfRow(const CustomEvent &event, const QStringList &titles);
    // Reads the packaged file afresh; `done` gets its bytes later, on the ticker,
    // and is not called when the file cannot be read.
    void readTableFile(std::function<void(const QByteArray &)> done);
    // Slides a new pager in from above by the speed setting.
    virtual void slideResultsIn(SubDialogResults *pager);
    void playRollSound();

    Setup setup;
    QPointer<Sprite> background;
    QPointer<Sprite> mc_help_symbol;
    QPointer<ComponantButtonArray> lookupButtons;

private:
    void slideControls(bool lookup);

    struct RollControl
    {
        QPointer<Sprite> item;
        double homeX = 0;
    };
    QList<RollControl> rollControls;
    double lookupHomeX = 0;
    // The pages of the open pager; it empties them when it closes.
    QStringList resultArray;
};
