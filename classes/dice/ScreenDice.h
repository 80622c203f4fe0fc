#pragma once

#include "classes/shell/Screen.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class CustomEvent;
class RollLogClient;
class SwipeGuides;
class TextField;
class Timeline;

// The dice tab. The first view's screen holds the dice table, the top bar and the
// link to the message server; the second view's screen shows the wide roll log.
// Both switch between their own view and the batch and battle panels.
class ScreenDice : public Screen
{
    Q_OBJECT

public:
    explicit ScreenDice(int initialMenu, bool secondScreen = false);
    ~ScreenDice() override;

    const bool secondScreen;
    bool rollActive = true;
    bool batchActive = false;
    bool battleActive = false;
    QString campaignPrevious;

    Sprite *background = nullptr;
    Sprite *mc_gear = nullptr;
    Sprite *mc_help_symbol = nullptr;
    QList<int> yCoords;
    QList<int> gyCoords;
    SwipeGuides *swipeGuides = nullptr; // the lines between the rows' swipe bands
    QHash<QString, int> lockState; // by lock button name
    QHash<int, Sprite *> mc_d_0;    // mc_d<n>_0: the die's tinted body
    QPointer<Sprite> mc_natural20;
    QPointer<Sprite> mc_natural24;
    QPointer<Sprite> mc_fumbleSkull;

    // --- bus handlers (first view) ---
    void showQuit(const CustomEvent &event);
    void loadDieColors(const CustomEvent *event = nullptr);
    void addToRollLog(const CustomEvent &event);
    void addToShareLog(const CustomEvent &event);
    // --- bus handler (second view) ---
    void updateMasterRollLog(const CustomEvent &event);

    void fnGestureDetected(const QString &direction, double startY);
    void subMenuClick(int item) override;
    void updateDiceText(int n, bool final, double extraDelay = 0) override;

    // --- the dice table ---
    void loadLocks();
    void loadDice();
    void createModTextFields();
    void logResults(int n, double startDelay, int face);
    void showModFieldResult(int n, const QString &text);
    void rollLockedDice();
    void lockClick(const QString &name);
    void lockClickRight(const QString &name);
    void singleClick(const QString &name);
    void doubleClick(const QString &name);
    void dieFadeOutAll();
    void d20HandleSingleClick();
    void dieFadeOut(int n);
    void showNatural20();
    void showNatural24();
    void showFumbleSkull();

    // --- the roll log panel and broadcasting ---
    bool rollLogActive = false;
    bool rollLogMin = true;
    Sprite *rollLog = nullptr;       // the drawn panel
    class RollLogView *logField = nullptr; // its `log` text
    class RollLogScroller *logScroller = nullptr; // drags, flicks and wheels the log
    // The log's heights within its panel: small, and enlarged by the size icon.
    double logSmallHeight = 0;
    double logLargeHeight = 0;
    // The frame drawn around the log while it runs past its drawn panel.
    QGraphicsItem *logFrame = nullptr;
    Sprite *logIcon = nullptr;
    Sprite *logIconOff = nullptr;
    Sprite *logIconMax = nullptr;
    Sprite *logIconMaxOff = nullptr;
    Sprite *broadcastIcon = nullptr;
    Sprite *broadcastIconOff = nullptr;
    Sprite *messageIconOff = nullptr;
    // The link to the message server (first view, every variant but "web").
    RollLogClient *client = nullptr;
    bool rollBroadcasting() const;

    void iconCheck();
    void checkRollLog();
    void showRollLog();
    void hideRollLog();
    void toggleRollLog();
    void activateBroadcast();
    void deactivateBroadcast();
    void showMessageBroadcast();
    void optionsOKHandler(const CustomEvent &event);
    // The text shown under the campaign "Published" in place of a log.
    static QString publishedExplanation();
    // The refusal under "Published"; the dialog comes with the common dialogs.
    void refuse(const QString &title);

    // --- panels and openers ---
    void showBatch(double delay);
    void showBattle(double delay);
    void orderTop(const QString &kind);
    void showOptions();
    void showHelp();
    void showFirst();
    void showNew();

    // The face each die shows now, as text (tests and the roll log read it).
    QString faceOf(int n) const;
    // Where the roll-log lines and shared results go once the message-server link is
    // made; until then they are dropped.
    std::function<void(const CustomEvent &)> rollLogSink;
    std::function<void(const CustomEvent &)> shareLogSink;

    QPointer<class DialogMod> modDialog;
    QPointer<Screen> batchPanel;
    QPointer<Screen> battlePanel;

protected:
    void addedToDisplay() override;

private:
    void buildFirst();
    void buildSecond();
    void buildRollLog();
    void buildIcons();
    void setLogText(const QString &html);
    void fadeIcon(Sprite *icon, double alpha);
    void fadePanel(double alpha);
    void resizeLog(double height);
    void setLogHeight(double height);
    void fadeLabel(int n);
    void shrink(int n);
    void playEffect(Sprite *clip, double scale, double raise, bool fumble);
    void showNatural(const QString &className, QPointer<Sprite> &field);
    Sprite *drawn(const QString &className);
    void tintBody(Sprite *body, int colourIndex);

    QHash<int, QString> faces;
    QList<std::shared_ptr<Timeline>> effects;
    class ClipBox *logBox = nullptr;
    QRectF logFrameBase; // the drawn panel's bounds
    quint64 logResize = 0; // the size change under way
};
