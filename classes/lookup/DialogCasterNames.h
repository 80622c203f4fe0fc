#pragma once

#include "classes/ui/PanelDialog.h"

#include <QPointer>
#include <QStringList>

class TextField;

// Renames the six caster slots of the spells tab. OK stores the six names,
// joined by
// ",", as the model's caster names, saves, and raises "reloadCasters" so every
// spells tab shows them; cancel stores nothing. A "," cannot be typed into a
// name: the stored form has no escape for it, and one would shift every later
// slot's name.
class DialogCasterNames : public PanelDialog
{
    Q_OBJECT

public:
    explicit DialogCasterNames(bool secondScreen = false);

    QPointer<Sprite> screenCasterNames; // the panel while it is shown

    // The name field of slot i (0..5), once built.
    TextField *nameField(int slot) const;

    void modOK();
    void modCancel();
    void deleteDialog() { deletePanel(); }

    // The six names of a stored text: part i for slot i, empty where there is
    // none.
    static QStringList namesOf(const QString &stored);

protected:
    void addedToDisplay() override;
    void panelRemoved() override;
    // Where the panel slides from and to.
    double offStageX() const override;

private:
    // Says under `field` why the character typed into it was refused.
    void explainRefusal(TextField *field);
    QList<QPointer<TextField>> fields;
    TextField *refusalHint = nullptr; // on the panel
};
