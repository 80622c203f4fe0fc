#pragma once

#include "classes/shell/GlobalData.h"
#include "classes/shell/Screen.h"

#include <QPointer>
#include <QVariantMap>

class ComponantThrowList;
class CustomEvent;
class TextField;

// What the battle tracker's dialogs share: the shade over the stage, a drawn
// panel on top of everything centred in the view the dialog was opened from,
// the slides in and out by the speed setting, and one result at most. The
// dialog and its panel are deleted once the panel has slid out.
class BattleDialog : public Screen
{
    Q_OBJECT

public:
    BattleDialog(const QString &eventTitle, bool secondScreen);
    ~BattleDialog() override;

    QString _eventTitle;
    const bool secondScreen;
    double slideSpeed = 0;

    // The drawn panel while it is shown, else nullptr.
    Sprite *panel() const { return dialogPanel; }
    // True from the first result or cancel: buttons and lists do nothing any
    // more.
    bool isClosing() const { return closing; }

    // The combatants or party lines a result carries.
    static CombatantList combatantsOf(const CustomEvent &event);
    static QStringList partyOf(const CustomEvent &event);
    static QVariant wrap(const CombatantList &list);

protected:
    GlobalData &model() const { return globalData ? *globalData : GlobalData::getInstance(); }
    // Makes the panel and shows the shade; the caller fills the panel, then calls
    // slideIn.
    Sprite *openPanel(const QString &className);
    void slideIn();
    // Raises the result (when the dialog is not closing yet) and closes.
    void finish(const QString &type, const QVariantMap &payload);
    // Closes without a result.
    void closeDialog();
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
    // A drawn button whose taps do nothing once the dialog is closing.
    Sprite *button(const QString &name, const QString &label, std::function<void()> onTap);

private:
    double viewLeft() const;
    double offStageX() const;
    void slideOut();
    void deleteDialog();

    QPointer<Sprite> dialogPanel;
    QRectF frame;
    QPointer<TextField> textBox;
    QPointer<TextField> refusedTitle;
    QString titleText;
    QColor titleColor;
    double titleY = 0;
    double titleAscent = 0;
    void withdrawRefusal();
    bool closing = false;
    // Escape is the "cancel" button, Enter the button that adds or accepts.
    std::function<void()> escapeAction, enterAction;
};
