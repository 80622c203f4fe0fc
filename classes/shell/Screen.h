#pragma once

#include "classes/shell/DieSet.h"
#include "classes/shell/LayoutMetrics.h"
#include "platform/Sprite.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class GlobalData;
class PlaySound;
class TextField;
class Timeline;
class QGraphicsItem;

// The base of every tab screen, panel and dialog. It takes the shell's layout metrics
// and services when it is made, so every subclass works in the same design units; made
// without a shell it works in one view at the design size.
// Like every display container, it builds its content when added to the display.
class Screen : public Sprite
{
    Q_OBJECT

    // Declared before the copies below, which are made from it.
    const LayoutMetrics layout = shellMetrics();
    static LayoutMetrics shellMetrics();

public:
    explicit Screen(int initialMenu = 1, QGraphicsItem *parent = nullptr);
    ~Screen() override;

    // The layout metrics of the shell, as they stood when the screen was made.
    const LayoutMetrics &metrics() const { return layout; }
    // The left edge of the first or the second view on the display.
    double viewLeft(bool second) const { return layout.viewLeft(second); }
    // The model; the shell's, or the one instance when there is no shell yet.
    GlobalData &model() const;

    // --- copied from the shell; the layout ones are metrics() under their usual names ---
    const double heightRatio = layout.heightRatio;
    const double scaleFactor = layout.scaleFactor;
    const double scaleFactorX = layout.scaleFactorX;
    const double scaleFactorY = layout.scaleFactorY;
    const double defaultStageWidth = LayoutMetrics::defaultStageWidth;
    const double defaultStageHeight = LayoutMetrics::defaultStageHeight;
    const double currentStageWidth = layout.currentStageWidth;
    const double currentStageHeight = layout.currentStageHeight;
    const bool landscapeMode = layout.landscapeMode;
    const double menuY = layout.menuY;
    const double defaultMenuY = LayoutMetrics::defaultMenuY;
    const int totalStageWidth = int(layout.totalStageWidth);
    const double barWidth = layout.barWidth;
    QString osType;
    QString releaseType;
    QString screenType;
    QString myOSLowerCase;
    // Null when made without a shell: code that saves or raises through the model asks
    // this; code that only reads a setting uses model().
    GlobalData *globalData = nullptr;
    PlaySound *playSound = nullptr;

    // --- own fields ---
    int initialMenu = 1;
    double layoutShiftX = 40;
    double layoutShiftY = 60;
    const QList<int> dieArray = DieSet::buildOrder();
    static constexpr int DOUBLE_CLICK_SPEED = 200;
    quint64 mouseTimeout = 0; // the pending single-tap timer, 0 when none
    bool lockScreen = false;
    QString masterRollLog;
    QPointer<Sprite> mc_shade; // lies on the stage, not under the screen
    QList<Sprite *> subMenuArray;
    Sprite *subMenu1 = nullptr;
    Sprite *subMenu2 = nullptr;
    Sprite *subMenu3 = nullptr;
    Sprite *subMenu4 = nullptr;
    Sprite *subMenu5 = nullptr;
    Sprite *subMenuContainer = nullptr;
    Sprite *mc_subMenuBackground = nullptr;
    int subMenuSelect = 0;

    // Per-die fields by number of sides; only the dice tab fills them.
    QHash<int, Sprite *> mc_d;                // mc_d<n>: the die's art, with its text child dice_text
    QHash<int, std::shared_ptr<Timeline>> ti; // ti_<n>: the die's own animation sequence
    QHash<int, TextField *> mc_d_modRoll;     // mc_d<n>_modRoll: the modified-throw text under the die
    QHash<int, Sprite *> mc_d_bm;             // mc_d<n>_bm: the lock button at the row's end

    // --- closing ---
    // The end of every dialog and panel, called when its closing slide has ended: once
    // its own shades have faded out it leaves the display and is deleted after the
    // running handler returns. Openers hold it by QPointer or through the bus.
    void deleteWhenClosed();
    // The one way to take an item off the display and delete it once the running
    // handler has returned (a tap handler may be running inside it).
    static void discard(QGraphicsObject *item);

    // --- shade ---
    void showShadeScreen(const QString &color = QStringLiteral("black"));
    virtual void removeShadeScreen();
    virtual void deleteShadeScreen();
    void unlockScreen() { lockScreen = false; }

    // --- swipes ---
    // A swipe the shell hands to the current tab screen of the first view: one of
    // "LEFT_TO_RIGHT", "RIGHT_TO_LEFT", "UP_TO_DOWN", "DOWN_TO_UP", and the press's y in
    // display pixels. Screens that turn no pages ignore it.
    virtual void fnGestureDetected(const QString &direction, double startY)
    {
        Q_UNUSED(direction);
        Q_UNUSED(startY);
    }

    // --- sub-menu ---
    virtual void subMenuClick(int item);
    void loadSubMenu(const QStringList &names);
    void updateSubMenu(int item, bool silent = false);
    void subMenu1Click() { updateSubMenu(1); }
    void subMenu2Click() { updateSubMenu(2); }
    void subMenu3Click() { updateSubMenu(3); }
    void subMenu4Click() { updateSubMenu(4); }
    void subMenu5Click() { updateSubMenu(5); }

    // --- layout ---
    Sprite *addLabel(const QString &text, double y, const QString &name = QString(), Sprite *parent = nullptr,
                     bool scaleToView = true, double xOffset = 0, bool yAsRatio = true);
    void setRegPoint(Sprite *container, double rx = 0, double ry = 0);
    void centerObject(Sprite *obj, const QString &mode = QStringLiteral("hv"), double dx = 0, double dy = 0);
    void scaleResource(Sprite *object);
    void scaleResourceX(Sprite *object);
    void scaleResourceY(Sprite *object);
    // A drawn button of a panel: its `value` text shows the label, and a tap runs onTap.
    // Returns the button, or nullptr when the panel has none of that name.
    Sprite *wireButton(Sprite *panel, const QString &name, const QString &label, std::function<void()> onTap);

    // --- animation ---
    void rollDie(Sprite *die, int n, double rowY, const QString &side = QStringLiteral("right"), double extraDelay = 0);
    virtual void updateDiceText(int n, bool final, double extraDelay = 0);
    void setFastFramerate();
    void setDefaultFramerate();
    void triggerDefaultFramerate();
    std::shared_ptr<Timeline> animateIn(const QString &direction = QStringLiteral("right"), bool second = false);
    std::shared_ptr<Timeline> animateOut(const QString &direction = QStringLiteral("right"), bool second = false);

    // Swipe detection belongs to the shell, which sets this while it runs; a dialog below
    // the shell that holds swipes without raising events (the restart notice) turns it here.
    static inline std::function<void(bool on)> swipeDetection;
    // Set by the shell at start: the layout every new screen takes, what else it copies
    // (the build facts, the model and the sounds), and the stage that dialogs open on.
    // Unset, a screen keeps the design layout and finds its stage through its scene.
    static inline std::function<LayoutMetrics()> shellLayout;
    static inline std::function<void(Screen &)> fromShell;
    static inline std::function<class Stage *()> shellStage;

    // --- helpers ---
    // AnimationSpeed::durationFor, for the screens: `normal` for 0.7, `instant` for 0.01,
    // and `fast` for 0.5 or any value that is none of the three. Use this (or
    // speedDuration below) for every slide, fade and delay that follows the setting.
    static double durationFor(double speed, double normal, double fast, double instant = 0);
    // The slot of a die size ("3" .. "100") in the per-die lists; 0 for any other text.
    static int getModArrayPosition(const QString &size);
    static QString trimWhitespace(const QString &text);
    // True when part occurs in text; despite the name the test is case-sensitive, and an
    // empty part is always found.
    static bool stristr(const QString &text, const QString &part);
    // floor(r * (max - min + 1)) + min, cut to 32 bits; a bound that is no number gives 0.
    static int randRange(double min, double max);

protected:
    // durationFor with the model's speed setting.
    double speedDuration(double normal, double fast, double instant = 0) const;
    // The display the screen lies on (the shell's stage).
    class Stage *stageOf() const;

private:
    int closingChecks = 0;
};
