#pragma once

#include "classes/shell/Screen.h"

#include <QPointer>
#include <QString>

#include <memory>

class CustomEvent;
class DiceBoard;
class RollLogClient;
class RollLogPanel;

// The dice tab. The first view's screen holds the dice table, the top bar and the
// link to the message server; the second view's screen shows the wide roll log.
// Both switch between their own view and the batch and battle panels. The table and
// the log panel are parts of their own; the screen puts them together, keeps the view
// flags, and turns the link's news into what the icons and the log show.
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
    // The first view's dice table; the second view has none.
    std::unique_ptr<DiceBoard> board;
    // The roll log as this view shows it.
    std::unique_ptr<RollLogPanel> logPanel;

    // --- bus handlers (first view) ---
    void showQuit(const CustomEvent &event);
    void loadDieColors(const CustomEvent *event = nullptr);
    void addToRollLog(const CustomEvent &event);
    void addToShareLog(const CustomEvent &event);
    // --- bus handler (second view) ---
    void updateMasterRollLog(const CustomEvent &event);

    void fnGestureDetected(const QString &direction, double startY) override;
    void subMenuClick(int item) override;
    void updateDiceText(int n, bool final, double extraDelay = 0) override;

    // --- the dice table's taps that open a dialog ---
    void lockClickRight(const QString &name);
    void doubleClick(const QString &name);

    // --- the roll log panel and broadcasting ---
    bool rollLogActive = false;
    bool rollLogMin = true;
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

    QPointer<class DialogMod> modDialog;
    QPointer<Screen> batchPanel;
    QPointer<Screen> battlePanel;

protected:
    void addedToDisplay() override;

private:
    void buildFirst();
    void buildSecond();
    void buildIcons();
    void startLink();
    void makeLogPanel();
    QList<QGraphicsItem *> topItems(const QString &kind) const;
    // What orderTop last kept on top: "batch" or "battle".
    QString topKind;
    void setLogText(const QString &html);
    void fadeIcon(Sprite *icon, double alpha);
    void fadePanel(double alpha);
    void resizeLog(bool large);
    bool refusedUnderPublished(const QString &title);
};
