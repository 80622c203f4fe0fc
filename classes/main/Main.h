#pragma once

#include "classes/shell/LayoutMetrics.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class CustomEvent;
class Sprite;
class Screen;
class Timeline;
class GlobalData;
class PlaySound;
class Stage;
class ScreenSpells;
class ScreenCriticals;
class ScreenFumbles;
class ScreenDice;
class ScreenNotes;

// The app's shell: in one start-up pass it reads the version, fixes the build variant,
// computes the layout metrics, loads the persisted record, builds the ten tab screens
// (five per view), builds the tab menus and swipe detection and routes the bus events.
// After start-up it only reacts to tab taps, swipes and the bus events it handles.
class Main : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        QString variant;     // "desktop", "kindle", "android", "iOS" or "web"
        DisplayInfo display; // what a mobile display reports
        // The setup of this build: its variant, and the primary screen's size.
        static Setup fromBuild();
    };

    explicit Main(const Setup &setup, QObject *parent = nullptr);
    ~Main() override;

    // The shell, set by start-up before the first screen is made.
    static Main *instance;

    static constexpr int DEFAULT_FRAMERATE = 12;
    static constexpr int FAST_FRAMERATE = 60;

    void initMain();
    int getDefaultFramerate() const { return DEFAULT_FRAMERATE; }
    int getFastFramerate() const { return FAST_FRAMERATE; }
    // The one frame-rate switch for whatever moves: the fast rate at once, or the rest
    // rate at once. Screens wrap it with their delayed drop; widgets call it directly.
    // Works before the shell exists (tests), with the same rates.
    static void switchFramerate(bool fast);
    void loadMenu();
    void startListening();
    void reloadCasters(const CustomEvent *event = nullptr);

    // Tab menus.
    void loadMenuClick();
    void loadMenu2Click();
    void menuClickUpdateScreens(int tab, bool second = false);
    void hideClickMenuShades();
    void hideClickMenu2Shades();
    // The screen of a tab (1 spells .. 5 tools) in a view; null before it is made, and
    // for a second view the single view does not have.
    Screen *tabScreen(int tab, bool second = false) const
    {
        return tab >= 1 && tab <= tabCount ? screens[second][tab] : nullptr;
    }
    // The tab screens by their own types.
    ScreenSpells *screenSpells() const;
    ScreenDice *screenDice() const;
    ScreenCriticals *screenCriticals() const;
    ScreenFumbles *screenFumbles() const;
    ScreenNotes *screenNotes() const;
    ScreenSpells *screenSpells2() const;
    ScreenDice *screenDice2() const;
    ScreenCriticals *screenCriticals2() const;
    ScreenFumbles *screenFumbles2() const;
    ScreenNotes *screenNotes2() const;
    // The marker's x of a tab in design units; it also orders the buttons left to right.
    static double markerX(int tab);
    // The drawn button of a tab on a view's strip.
    static QString tabButtonName(int tab);

    // Swipe detection.
    void gestureDown(QPointF position);
    void gestureUp(QPointF position);
    void removeSwipeListeners(const CustomEvent *event = nullptr);
    void restoreSwipeListeners(const CustomEvent *event = nullptr);
    void fnDetectGestureMain();
    void fnGestureDetectedMain(const QString &direction);
    bool swipeListenersOn() const { return swipeOn; }

    Stage *stage() const { return display; }

    // The release notes shown after a version change, newest release first.
    static QString releaseNotes();

    // The layout metrics, fixed by start-up.
    const LayoutMetrics &metrics() const { return layout; }

    // --- build variant and platform facts ---
    QString osType;
    QString releaseType;
    QString screenType = QStringLiteral("mobile");
    QString myOSLowerCase;

    GlobalData *globalData = nullptr;
    PlaySound *playSound = nullptr;

    // --- tab menus and swipes ---
    int mainMenuSelect = 2;
    int mainMenuSelect2 = 2;
    Sprite *menuClick = nullptr;
    Sprite *menuClick2 = nullptr;
    Sprite *menuClickBackground = nullptr;
    Sprite *menuClickBackground2 = nullptr;
    Sprite *mc_menuClickCircles = nullptr;
    Sprite *mc_menuClick2Circles = nullptr;
    double nStartX = 0;
    double nStartY = 0;
    double nEndX = 0;
    double nEndY = 0;
    double nMin_Gesture_Horizontal = 30;
    double nMin_Gesture_Vertical = 30;

    // Told of every swipe handed on: the tab it goes to (1..5), the direction and the
    // start height. Nothing by default.
    std::function<void(int tab, const QString &direction, double startY)> gestureHandedOn;

private:
    static constexpr int tabCount = 5;
    template <class T>
    T *typedScreen(int tab, bool second) const;

    void resize();
    void setDefaultFramerate();
    void createScreens();
    // Only the dice screens show at start: the other tabs' screens are made after the
    // first frame, or at once when something needs one sooner.
    void createTabScreen(int tab, bool second);
    void placeTabScreen(int tab, bool second);
    void createWaitingScreens();
    // The first tab screen not made yet, in the order they are made; false when none waits.
    bool nextWaitingTab(int &tab, bool &second) const;
    // Makes a waiting tab screen that something needs now.
    void needTabScreen(int tab, bool second);
    void createNextWaitingScreen();
    void initializeScreens();
    void buildMenu(bool second);
    // Hides and stops every tab screen of a view but those of the given tabs.
    void hideScreensOtherThan(const QList<int> &tabs, bool second);

    Setup setup;
    LayoutMetrics layout;
    Stage *display = nullptr;
    // The tab screens by view (first, second), then tab (1..5; 0 unused); owned by the
    // display for the whole run.
    Screen *screens[2][tabCount + 1] = {};
    bool swipeOn = false;
    bool pressRecorded = false;
    QList<int> busListeners;
    // What the waiting screens are made with, as it stood at start-up, and their places
    // in the stacking order (by view, then tab).
    int startRollMode = 1;
    int startActiveCaster = 0;
    qreal screenPlace[2][6] = {};
    bool screensWaiting = false;
    std::shared_ptr<Timeline> tabSequence[2];
};
