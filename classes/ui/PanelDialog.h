#pragma once

#include "classes/shell/Screen.h"
#include "classes/ui/ComponantScreenShade.h"
#include "platform/Tween.h"

#include <QList>
#include <QPointer>

#include <functional>

class TextField;

// What every panel dialog shares: a shade behind it, a drawn panel on top of the whole
// display that slides in from off the view and out again, Escape and Enter while it is
// open, and its end once the panel has slid out: the panel leaves the display and the
// dialog is deleted after the running handler returns. Closing is decided once, so that
// the opener never hears two results: taps and keys after it do nothing.
class PanelDialog : public Screen
{
    Q_OBJECT

public:
    explicit PanelDialog(bool secondScreen = false);
    ~PanelDialog() override;

    // Opened over the second view of the desktop's two.
    const bool secondScreen;

    // The drawn panel while it is shown, else nullptr.
    Sprite *panel() const { return dialogPanel; }
    // True from the first result or cancel: the panel is leaving.
    bool isClosing() const { return closing; }

    // Sets a multi-line field smaller, down to `smallestSize` pixels, until it ends above
    // `bottom`; a text still too tall at that size is cut after its last whole word that
    // fits and ends in "…". A text that ends below `bottom` where it stands is moved up, no
    // higher than `top`. Coordinates are those of the field's parent.
    static void fitTextAbove(TextField *field, double top, double bottom, int smallestSize);

protected:
    using Action = std::function<void()>;

    // Makes the drawn panel; the dialog fills it, places it, then slides it in.
    Sprite *makePanel(const QString &className);
    // Another drawn piece that goes on the display under the panel and slides with it,
    // keeping its place beside it.
    void addPiece(Sprite *piece);
    // A veil over one view only, in place of the two-view shade.
    void showVeil(double alpha = 0.75, double speed = 0.5, bool overSecondView = false);
    ComponantScreenShade *veil() const { return oneViewShade; }

    // The left edge of the view the panel is centred in.
    virtual double viewLeft() const;
    // Off the side of the view it is opened over.
    virtual double offStageX() const;
    // Scaled by the scale factor, centred in its view, `dy` below the middle.
    void placeCentred(double dy);

    // What Escape and Enter do while the panel is up; without a cancel, Escape closes
    // without a result. Set before slideIn.
    void onKeys(Action cancel, Action confirm = {});
    // Puts the pieces on top of the display and slides them in from `fromX` (the panel's
    // x) to where they were placed, with a back ease-out.
    void slideIn(double seconds, double fromX, double delay = 0);
    // Decides that the dialog closes and gives up the keys; false when it already is.
    bool startClosing();
    // Takes the shade away and slides the pieces out, the panel to `toX`; the panel is
    // removed when the slide ends.
    void slideOut(double toX, double seconds, Ease ease);
    // Closes without a result, back the way the panel came with `outEase`.
    void closeDialog();
    Ease outEase = Ease::BackIn;
    // Removes the pieces from the display and ends the dialog.
    void deletePanel();
    // Called as the pieces leave the display, for the dialog to let go of what it holds
    // on them.
    virtual void panelRemoved() {}

    // A drawn button of the panel whose taps do nothing once the dialog is closing; it
    // may also be what Escape or Enter does.
    enum class Key { None, Escape, Enter };
    Sprite *button(const QString &name, const QString &label, Action onTap, Key key = Key::None);

private:
    QList<Sprite *> pieces() const;

    QPointer<Sprite> dialogPanel; // lies on the stage, not under the dialog
    QList<QPointer<Sprite>> otherPieces;
    QPointer<ComponantScreenShade> oneViewShade;
    Action escapeAction, enterAction;
    double inSeconds = 0;
    double cameFromX = 0;
    bool closing = false;
    bool removed = false;
};
