#pragma once

#include "classes/ui/PanelDialog.h"

// A question with two answers over the two-view shade. The result is a CustomEvent of
// the opener's type raised on the dialog at the tap, before the panel slides out:
// {target: "confirm", value: 1 for OK, 0 for cancel (2 for a third button)}. One tap
// decides: taps while the panel leaves raise nothing.
class DialogConfirm : public PanelDialog
{
    Q_OBJECT

public:
    explicit DialogConfirm(const QString &eventTitle, const QString &question = QStringLiteral("Are you sure?"),
                           const QString &okText = QStringLiteral("OK"),
                           const QString &cancelText = QStringLiteral("cancel"), bool secondScreen = false);

    void clearConfirmOK();
    void clearConfirmCancel();
    void clearConfirmThree();
    void clearConfirmClose();
    void clearConfirmDelete() { deletePanel(); }

protected:
    void addedToDisplay() override;
    // Seconds of the slides in and out.
    virtual double slideSeconds() const;
    virtual QString panelClass() const { return QStringLiteral("ConfirmationDialog"); }
    virtual void labelPanel();
    void answer(int value);

    QString _eventTitle;
    QString question;
    QString okText;
    QString cancelText;
    bool answered = false;
};
