#pragma once

#include "classes/ui/PanelDialog.h"

// A short notice over the first view, behind a one-view veil. A tap anywhere on the
// panel closes it; it raises no result.
class DialogMessage : public PanelDialog
{
    Q_OBJECT

public:
    DialogMessage(const QString &title, const QString &message);

    // A tap anywhere on the panel.
    void messageOK();
    void deleteDialog() { deletePanel(); }

    ComponantScreenShade *shade() const { return veil(); }

protected:
    // How a kind of notice shows itself.
    struct Style
    {
        QString panelClass;
        double shadeAlpha = 0.75;
        double slideIn = 0;       // seconds; negative: by the speed setting
        double delay = 0;         // seconds before the slide in
        double slideOut = 0;      // seconds; negative: by the speed setting
        double shiftX = 0;        // pixels right of the centred place
        bool holdsSwipes = false; // swipe detection is off while it is up
    };
    DialogMessage(const QString &title, const QString &message, const Style &style);
    void addedToDisplay() override;
    double viewLeft() const override { return barWidth + style.shiftX; }
    virtual void fillPanel();

    QString title;
    QString message;
    Style style;
};
