#pragma once

#include "classes/ui/PanelDialog.h"

#include <functional>

// A drawn box opened over the options panel, such as the about box or the campaign
// help: a veil behind it, in from the left, and its one button, Escape and Enter all
// run the close the options dialog gives it, which sends it out to either side.
class DialogOptionsBox : public PanelDialog
{
    Q_OBJECT

public:
    DialogOptionsBox(const QString &className, const QString &buttonLabel, std::function<void()> onClose);

    // Slides the box to `toX` and the veil away; the box leaves the display at the end.
    void slideAway(double toX);
    // Takes box and veil away at once.
    void drop();
    ComponantScreenShade *shade() const { return veil(); }

protected:
    void addedToDisplay() override;

private:
    const QString className;
    const QString buttonLabel;
    const std::function<void()> onClose;
};
