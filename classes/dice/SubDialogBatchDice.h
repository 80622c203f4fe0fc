#pragma once

#include "classes/dice/BatchFavorites.h"
#include "classes/shell/Screen.h"

#include <QPointer>

#include <memory>

class TextField;
class Timeline;

// The dice tab's batch panel: a grid of ready-rolled dice, a script line, the script's
// result, and two overlays (help and the ten favourite scripts). The dice screen makes
// a fresh panel for every choice of "batch" and closes it with hideBatch; the panel
// takes itself away when it has slid out.
class SubDialogBatchDice : public Screen
{
    Q_OBJECT

public:
    // tweenDelay: seconds before the slide-in (0.3 while the battle panel slides out).
    explicit SubDialogBatchDice(double tweenDelay = 0, bool secondScreen = false);
    ~SubDialogBatchDice() override;

    const double tweenDelay;
    const bool secondScreen;
    // From the speed setting when the panel is built.
    double slideSpeed = 0;
    double slideDelay = 0;
    // Left edge of the panel's view on the display: where the overlays are centred.
    double overlayShift = 0;

    Sprite *mc_bitmap = nullptr;      // backdrop
    Sprite *mc_batch = nullptr;       // the panel with the grid, line, result and buttons
    TextField *batchInput = nullptr;  // dBatch_input, the script line
    TextField *batchResult = nullptr; // dBatch
    TextField *batchNote = nullptr;   // dBatch_note: why a term or the script was not rolled
    Sprite *btnRoll = nullptr;
    QPointer<Sprite> mc_scriptHelp; // the overlays while open
    QPointer<Sprite> mc_scriptFaves;

    // Remembers the script line for the run and slides the panel out; the panel is
    // removed and deleted when the slide ends. Calling it again does nothing.
    void hideBatch(double delay = 0);
    bool isClosing() const { return closing; }

    // The roll button: fresh grid, the shorthand written back to the line, the result,
    // the favourites, the roll-log line and the sound.
    void rollBatchDice();
    void clearScript();
    void scriptHelp();
    void scriptFaves();
    // A tap on favourite k (1 to 10): its text goes to the line and is rolled.
    void batchFaveClick(int k);
    // Slides the open overlay out and lifts the veil.
    void closeOverlay();

    // A grid field by its name ("d3_1" .. "d100_b"), or nullptr.
    TextField *gridField(const QString &name) const;
    QString scriptLine() const;

protected:
    void addedToDisplay() override;

private:
    void build();
    Sprite *openOverlay(const QString &className, double dy);
    void openVeil();
    void liftVeil();
    double viewEdgeX() const; // off-view x the panel slides from and to
    double overlayEdgeX() const;

    BatchFavorites favorites;
    bool closing = false;
    QPointer<class ComponantScreenShade> veil;
    std::unique_ptr<Timeline> pulse;
};
