#pragma once

#include "classes/shell/GlobalData.h"
#include "classes/ui/PanelDialog.h"

#include <QPointer>
#include <QVariantMap>

class ComponantThrowList;
class CustomEvent;
class TextField;

// What the battle tracker's dialogs add to a panel dialog: one result at most, carrying
// combatants or party lines, title lists, multi-line boxes, and refusals shown in the
// title while the dialog stays open with its text.
class BattleDialog : public PanelDialog
{
    Q_OBJECT

public:
    BattleDialog(const QString &eventTitle, bool secondScreen);

    QString _eventTitle;
    double slideSpeed = 0;

    // The combatants or party lines a result carries.
    static CombatantList combatantsOf(const CustomEvent &event);
    static QStringList partyOf(const CustomEvent &event);
    static QVariant wrap(const CombatantList &list);

protected:
    // Makes the panel and shows the shade; the caller fills the panel, then calls
    // slideIn.
    Sprite *openPanel(const QString &className);
    void slideIn();
    // Raises the result (when the dialog is not closing yet) and closes.
    void finish(const QString &type, const QVariantMap &payload);
    // A list of titles on the panel, 20 from its left edge: its window at y, as wide as
    // the panel less 70; a tap reports the title itself or its index.
    ComponantThrowList *titleList(const QString &name, const QStringList &titles, double y, double height,
                                  bool sendTitle);
    // The panel's multi-line text box of that name, editable; a tap anywhere on its drawn
    // box ("<name>_box") puts the cursor in it, however little it holds, and the text
    // scrolls within that box.
    TextField *listBox(const QString &name);
    // A plain refusal shown in place of the panel's title (the text named `titleName`)
    // until the box is typed or tapped in again; the dialog stays open with its text.
    void refuse(const QString &titleName, const QString &why);
    // True when `count` more would still be within what the record keeps (`held` there
    // already); else refuses, saying how many are allowed.
    bool withinBound(const QString &titleName, qint64 held, qint64 count, const QString &what);
    // A drawn button whose taps do nothing once the dialog is closing; "btn_quit" is also
    // Escape, "btn_OK" and "btn_add" Enter.
    Sprite *button(const QString &name, const QString &label, std::function<void()> onTap);

private:
    void withdrawRefusal();

    QRectF frame;
    QPointer<TextField> textBox;
    QPointer<TextField> refusedTitle;
    QString titleText;
    QColor titleColor;
    double titleY = 0;
    double titleAscent = 0;
};
