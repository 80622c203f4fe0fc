#include "classes/dice/BattleDialog.h"

#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

BattleDialog::BattleDialog(const QString &eventTitle, bool second) : _eventTitle(eventTitle), secondScreen(second)
{ }

BattleDialog::~BattleDialog()
{
    // The panel lies on the stage, not under the dialog.
    delete dialogPanel.data();
}

CombatantList BattleDialog::combatantsOf(const CustomEvent &event)
{
    return event.arg.toMap().value(QStringLiteral("combatants")).value<CombatantList>();
}

QStringList BattleDialog::partyOf(const CustomEvent &event)
{
    return event.arg.toMap().value(QStringLiteral("party")).toStringList();
}

QVariant BattleDialog::wrap(const CombatantList &list)
{
    return QVariant::fromValue(list);
}

double BattleDialog::viewLeft() const
{
    return secondScreen ? totalStageWidth - currentStageWidth - barWidth : barWidth;
}

double BattleDialog::offStageX() const
{
    return secondScreen ? 2 * currentStageWidth : -currentStageWidth;
}

Sprite *BattleDialog::openPanel(const QString &className)
{
    showShadeScreen(QStringLiteral("black"));
    slideSpeed = speedDuration(0.7, 0.5);
    dialogPanel = UiArt::make(className);
    return dialogPanel;
}

void BattleDialog::slideIn()
{
    scaleResource(dialogPanel);
    centerObject(dialogPanel, QStringLiteral("hv"), viewLeft(), 0);
    if (Stage *stage = stageOf())
        stage->addOnTop(dialogPanel);
    TweenVars in;
    in.x = dialogPanel->x();
    in.ease = Ease::BackOut;
    dialogPanel->setX(offStageX());
    Tween::to(dialogPanel, slideSpeed, in);
    DialogKeys::open(
        this, escapeAction ? escapeAction : [this] { closeDialog(); }, enterAction);
}

ComponantThrowList *BattleDialog::titleList(const QString &name, const QStringList &titles, double y, double height,
                                            bool sendTitle)
{
    auto *list =
        new ComponantThrowList(name, titles, 0, y, dialogPanel->width() - 70, height, QColor(Qt::black), QColor(), true,
                               {}, {}, {}, {}, {}, {}, 0, model().optionsList, {}, {}, sendTitle);
    dialogPanel->addChild(list);
    list->setX(20);
    return list;
}

TextField *BattleDialog::listBox(const QString &name)
{
    auto *box = dialogPanel->child<TextField>(name);
    if (!box) {
        box = new TextField;
        box->setName(name);
        dialogPanel->addChild(box);
    }
    box->setMultiline(true);
    box->setEditable(true);
    if (auto *area = dialogPanel->child<Sprite>(name + QStringLiteral("_box"))) {
        area->setClickable(true);
        area->unsetCursor();
        connect(area, &Sprite::clicked, box, [box] { box->setFocus(); });
    }
    return box;
}

Sprite *BattleDialog::button(const QString &name, const QString &label, std::function<void()> onTap)
{
    auto tap = [this, onTap = std::move(onTap)] {
        if (!closing)
            onTap();
    };
    if (name == QLatin1String("btn_quit"))
        escapeAction = tap;
    else if (name == QLatin1String("btn_OK") || name == QLatin1String("btn_add"))
        enterAction = tap;
    return wireButton(dialogPanel, name, label, std::move(tap));
}

void BattleDialog::finish(const QString &type, const QVariantMap &payload)
{
    if (closing)
        return;
    // Closing is decided before the opener hears of the result, so that nothing
    // the opener does in its handler can raise a second one.
    closing = true;
    QPointer<BattleDialog> self(this);
    dispatchEvent(CustomEvent(type, payload));
    if (self)
        slideOut();
}

void BattleDialog::closeDialog()
{
    if (closing)
        return;
    closing = true;
    slideOut();
}

void BattleDialog::slideOut()
{
    DialogKeys::close(this);
    if (!dialogPanel)
        return;
    removeShadeScreen();
    QPointer<BattleDialog> self(this);
    TweenVars out;
    out.x = offStageX();
    out.ease = Ease::BackIn;
    out.onComplete = [self] {
        if (self)
            self->deleteDialog();
    };
    Tween::to(dialogPanel, slideSpeed, out);
}

void BattleDialog::deleteDialog()
{
    if (Sprite *shown = dialogPanel) {
        dialogPanel = nullptr;
        discard(shown);
    }
    deleteWhenClosed();
}
