#pragma once

#include "classes/shell/Screen.h"

#include <QPointer>
#include <QVariant>

class ComponantButtonArray;
#include "classes/ui/ComponantScreenShade.h"

// The modifier dialog of one die: the roll modifier (-5 to +19) and the number of dice
// one swipe totals (x1 to x5). OK writes both into the model at the die's slot and saves;
// cancel drops what was chosen. It raises no result.
class DialogMod : public Screen
{
    Q_OBJECT

public:
    // dieName: a lock button's name, "mc_d" + size + "_bm".
    DialogMod(const QString &dieName, const QString &title, const QString &okText = QStringLiteral("OK"),
              const QString &cancelText = QStringLiteral("cancel"),
              const QString &resetText = QStringLiteral("reset"));
    ~DialogMod() override;

    QString _dieName;
    int _modArrayPosition = 0;
    QString _title;
    QString _btnOKText;
    QString _btnCancelText;
    QString _btnResetText;
    QVariant _modValue;
    QString _multipleValue;
    QPointer<Sprite> screenMod; // lies on the stage, not under the dialog
    ComponantButtonArray *modButtons = nullptr;
    ComponantButtonArray *multipleButtons = nullptr;

    void modOK();
    void modCancel();
    void modReset();
    // True from the first OK or cancel: the panel is leaving.
    bool isClosing() const { return closing; }

protected:
    void addedToDisplay() override;

private:
    void closeDialog();
    void deleteDialog();

    QPointer<ComponantScreenShade> shade;
    bool closing = false;
};
