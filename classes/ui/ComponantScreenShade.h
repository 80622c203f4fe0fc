#pragma once

#include "classes/shell/Screen.h"

// The veil that dims one view behind a dialog or overlay. Unlike the two-view shade of
// Screen, it covers one view only and keeps its own opacity and fade time. While shown
// it takes the taps meant for what lies beneath it; faded out, it takes none.
class ComponantScreenShade : public Screen
{
    Q_OBJECT

public:
    // colour "black" or "white"; a speed of 0 becomes 0.01 s.
    explicit ComponantScreenShade(const QString &color = QStringLiteral("black"), double alpha = 0.75,
                                  double speed = 0.5, bool secondScreen = false);

    // Fades the veil out over the same time, then deleteShadeScreen.
    void removeShadeScreen() override;
    // Takes the veil off the stage.
    void deleteShadeScreen() override;

    Sprite *veil() const { return mc_shade; }

protected:
    void addedToDisplay() override;

private:
    QString color;
    double targetAlpha;
    double speed;
    bool secondScreen;
};
