#pragma once

#include "classes/ui/PanelDialog.h"

#include <QPointer>
#include <QVariant>

class ComponantButtonArray;

// The modifier dialog of one die: the roll modifier (-5 to +19) and the number of dice
// one swipe totals (x1 to x5). OK writes both into the model at the die's slot and saves;
// cancel drops what was chosen. It raises no result.
class DialogMod : public PanelDialog
{
    Q_OBJECT

public:
    // dieName: a lock button's name, "mc_d" + size + "_bm".
    DialogMod(const QString &dieName, const QString &title, const QString &okText = QStringLiteral("OK"),
              const QString &cancelText = QStringLiteral("cancel"), const QString &resetText = QStringLiteral("reset"));

    QString _dieName;
    int _modArrayPosition = 0;
    QString _title;
    QString _btnOKText;
    QString _btnCancelText;
    QString _btnResetText;
    QVariant _modValue;
    QString _multipleValue;
    QPointer<Sprite> screenMod; // the panel while it is shown
    ComponantButtonArray *modButtons = nullptr;
    ComponantButtonArray *multipleButtons = nullptr;

    void modOK();
    void modCancel();
    void modReset();
    void deleteDialog() { deletePanel(); }

protected:
    void addedToDisplay() override;
    void panelRemoved() override;
};
