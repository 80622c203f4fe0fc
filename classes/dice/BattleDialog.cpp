#include "classes/dice/BattleDialog.h"

#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <cmath>

BattleDialog::BattleDialog(const QString &eventTitle, bool second) : _eventTitle(eventTitle), secondScreen(second)
{
}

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
    // The drawing's own extent, before any text fills its boxes: what the dialog is
    // scaled and centred by, however long a text it is then given.
    frame = dialogPanel->boundingRect() | dialogPanel->childrenBoundingRect();
    return dialogPanel;
}

void BattleDialog::slideIn()
{
    if (frame.width() > 0) {
        const double scale = std::trunc(frame.width() * scaleFactor) / frame.width();
        dialogPanel->setScaleX(scale);
        dialogPanel->setScaleY(scale);
        dialogPanel->setPos(currentStageWidth * 0.5 - (frame.left() + frame.width() * 0.5) * scale + viewLeft(),
                            currentStageHeight * 0.5 - (frame.top() + frame.height() * 0.5) * scale);
    }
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
        // The text shows within the drawn well, as far down as it reaches less the
        // margin the text keeps from its top.
        const QRectF well = area->mapRectToParent(area->boundingRect() | area->childrenBoundingRect());
        const double margin = std::max(0.0, box->y() - well.top());
        box->setBoxHeight(std::max(box->ascent(), well.bottom() - margin - box->y()));
        area->setClickable(true);
        area->unsetCursor();
        connect(area, &Sprite::clicked, box, [box] { box->setFocus(); });
    }
    connect(box, &TextField::editingStarts, this, &BattleDialog::withdrawRefusal);
    textBox = box;
    return box;
}

void BattleDialog::refuse(const QString &titleName, const QString &why)
{
    auto *title = dialogPanel ? dialogPanel->child<TextField>(titleName) : nullptr;
    if (!title)
        return;
    if (!refusedTitle) {
        refusedTitle = title;
        titleText = title->text();
        titleColor = title->color();
        titleY = title->y();
        titleAscent = title->ascent();
    }
    title->setColor(QColor(QRgb(0xFF9900)));
    title->shrinkToBox(8, 10);
    title->setText(why);
    // Set smaller, it keeps the title's baseline.
    title->setY(titleY + titleAscent - title->ascent());
    // The text is still there to be shortened: the keyboard goes back to it.
    if (textBox)
        textBox->setFocus();
}

void BattleDialog::withdrawRefusal()
{
    if (!refusedTitle)
        return;
    refusedTitle->setText(titleText);
    refusedTitle->setColor(titleColor);
    refusedTitle->setY(titleY);
    refusedTitle = nullptr;
}

bool BattleDialog::withinBound(const QString &titleName, qint64 held, qint64 count, const QString &what)
{
    const qint64 most = GlobalData::maxCombatants;
    if (held + count <= most)
        return true;
    const qint64 room = std::max<qint64>(0, most - held);
    refuse(titleName,
           held > 0
               ? QStringLiteral("At most %1 in a %2: room for %3 more, not %4").arg(most).arg(what).arg(room).arg(count)
               : QStringLiteral("At most %1 in a %2, not %3").arg(most).arg(what).arg(count));
    return false;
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
