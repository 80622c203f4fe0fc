#pragma once

#include "classes/shell/Screen.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

#include <functional>

// The notice that a changed list size needs a restart, offering to close the app.
// Swipe detection is off while it is up. It raises no events.
class DialogQuit : public Screen
{
    Q_OBJECT

public:
    // The argument is ignored (the opener passes on what it received).
    explicit DialogQuit(const QVariant &ignored = QVariant());
    ~DialogQuit() override;

    // How OK ends the app; tests put their own in its place.
    static std::function<void()> endApp;
    static const QString message;

    void quitOK();
    void quitCancel();
    void quitHide();
    void quitDelete();

    Sprite *backdrop() const { return quitBackdrop; }
    Sprite *panel() const { return quitPanel; }

protected:
    void addedToDisplay() override;

private:
    double slideSeconds() const { return speedDuration(0.7, 0.35); }

    QPointer<Sprite> quitBackdrop;
    QPointer<Sprite> quitPanel;
    QHash<Sprite *, double> restPlaces;
    bool closing = false;
};
