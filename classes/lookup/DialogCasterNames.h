#pragma once

#include "classes/shell/Screen.h"

#include <QPointer>
#include <QStringList>

class ComponantScreenShade;
class TextField;

// Renames the six caster slots of the spells tab. OK stores the six names,
// joined by
// ",", as the model's caster names, saves, and raises "reloadCasters" so every
// spells tab shows them; cancel stores nothing. A "," cannot be typed into a
// name: the stored form has no escape for it, and one would shift every later
// slot's name.
class DialogCasterNames : public Screen
{
    Q_OBJECT

public:
    explicit DialogCasterNames(bool secondScreen = false);
    ~DialogCasterNames() override;

    const bool secondScreen;
    QPointer<Sprite> screenCasterNames; // lies on the stage, not under the dialog

    // The name field of slot i (0..5), once built.
    TextField *nameField(int slot) const;

    void modOK();
    void modCancel();
    bool isClosing() const { return closing; }

    // The six names of a stored text: part i for slot i, empty where there is
    // none.
    static QStringList namesOf(const QString &stored);

protected:
    void addedToDisplay() override;

private:
    // Says under `field` why the character typed into it was refused.
    void explainRefusal(TextField *field);
    void closeDialog();
    void deleteDialog();
    // Where the panel rests and where it slides from and to.
    double offView() const;

    QPointer<ComponantScreenShade> shade;
    QList<QPointer<TextField>> fields;
    TextField *refusalHint = nullptr; // on the panel
    bool closing = false;
};
