#pragma once

#include "classes/ui/PanelDialog.h"

#include <QVariant>

#include <functional>

// The notice that a changed list size needs a restart, offering to close the app.
// Swipe detection is off while it is up. It returns no result.
class DialogQuit : public PanelDialog
{
    Q_OBJECT

public:
    // The argument is ignored (the opener passes on what it received).
    explicit DialogQuit(const QVariant &ignored = QVariant());

    // How OK ends the app; tests put their own in its place.
    static std::function<void()> endApp;
    static const QString message;

    void quitOK();
    void quitCancel();
    void quitHide();
    void quitDelete() { deletePanel(); }

    Sprite *backdrop() const { return quitBackdrop; }

protected:
    void addedToDisplay() override;
    void panelRemoved() override;

private:
    double slideSeconds() const { return speedDuration(0.7, 0.35); }

    QPointer<Sprite> quitBackdrop;
};
