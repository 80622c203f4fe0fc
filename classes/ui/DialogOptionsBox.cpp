#include "classes/ui/DialogOptionsBox.h"

DialogOptionsBox::DialogOptionsBox(const QString &name, const QString &label, std::function<void()> close)
    : className(name), buttonLabel(label), onClose(std::move(close))
{
}

void DialogOptionsBox::addedToDisplay()
{
    showVeil();
    Sprite *box = makePanel(className);
    scaleResource(box);
    // Centred in the whole stage like the options panel under it, a little above it.
    centerObject(box, QStringLiteral("hv"), 0, -40 * scaleFactor);
    button(QStringLiteral("btn_quit"), buttonLabel, onClose);
    onKeys(onClose, onClose);
    // Its own half second, whatever the scroll speed the options panel follows.
    slideIn(0.5, -currentStageWidth);
}

void DialogOptionsBox::slideAway(double toX)
{
    if (!panel() || isClosing())
        return;
    slideOut(toX, 0.5, Ease::BackIn);
}

void DialogOptionsBox::drop()
{
    if (!panel())
        return;
    if (ComponantScreenShade *shade = veil())
        shade->deleteShadeScreen();
    deletePanel();
}
