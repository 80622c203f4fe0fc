/*
 * Puts a tap-catching veil over one view and fades it in as soon as the screen joins the display.
 * `mc_shade` holds the veil and doubles as the "is shown" flag. Removing it starts a fade out
 * whose end calls the delete step, which can also be called directly to skip the fade.
 */
#include "classes/ui/ComponantScreenShade.h"

#include "classes/shell/UiArt.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

#include <QGraphicsScene>

ComponantScreenShade::ComponantScreenShade(const QString &color, double alpha, double speed, bool secondScreen)
    : color(color), targetAlpha(alpha), speed(speed == 0 ? 0.01 : speed), secondScreen(secondScreen)
{
}

void ComponantScreenShade::addedToDisplay()
{
    mc_shade =
        UiArt::make(color == QLatin1String("white") ? QStringLiteral("ShadeWhite") : QStringLiteral("ShadeBlack"));
    mc_shade->setClickable(true); // catches the taps meant for what lies beneath
    mc_shade->unsetCursor();
    mc_shade->setWidth(currentStageWidth);
    mc_shade->setHeight(currentStageHeight);
    mc_shade->setPos(viewLeft(secondScreen), 0);
    if (Stage *stage = stageOf())
        stage->addOnTop(mc_shade);
    mc_shade->setAlpha(0);
    TweenVars fade;
    fade.alpha = targetAlpha;
    Tween::to(mc_shade, speed, fade);
}

void ComponantScreenShade::removeShadeScreen()
{
    if (!mc_shade)
        return;
    // The callback runs later, when this veil may be destroyed or no longer the current one; it
    // then does nothing.
    QPointer<Sprite> shown = mc_shade;
    TweenVars fade;
    fade.alpha = 0;
    fade.onComplete = [this, shown] {
        if (shown && shown == mc_shade)
            deleteShadeScreen();
    };
    Tween::to(mc_shade, speed, fade);
}

void ComponantScreenShade::deleteShadeScreen()
{
    if (!mc_shade)
        return;
    Sprite *shown = mc_shade;
    // Cleared before the discard, so a repeated call returns early.
    mc_shade = nullptr;
    discard(shown);
}
