/*
 * Gives battle dialogs their common course: a panel scaled and centred on the stage, a list and a
 * text box on it, refusals shown in place of a title, and one result event at the close. openPanel
 * has to run before slideIn, because it measures the frame and sets the speed used for sliding
 * both in and out. listBox remembers the box that refuse hands the keyboard back to, and that
 * box's editingStarts signal puts the title back.
 */
#include "classes/dice/BattleDialog.h"

#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <cmath>

BattleDialog::BattleDialog(const QString &eventTitle, bool second) : PanelDialog(second), _eventTitle(eventTitle)
{
}

CombatantList BattleDialog::combatantsOf(const CustomEvent &event)
{
    // A missing key or a value of another type gives an empty list, not an error.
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

Sprite *BattleDialog::openPanel(const QString &className)
{
    showShadeScreen(QStringLiteral("black"));
    slideSpeed = speedDuration(0.7, 0.5);
    Sprite *made = makePanel(className);
    // The drawing's own extent, before any text fills its boxes: what the dialog is
    // scaled and centred by, however long a text it is then given.
    frame = made->boundingRect() | made->childrenBoundingRect();
    return made;
}

void BattleDialog::slideIn()
{
    Sprite *shown = panel();
    if (frame.width() > 0) {
        // The scaled width is cut to a whole number: a frame 333 wide at a factor of 1.5 gives
        // 499.5, so the scale becomes 499 / 333. The check above keeps an empty frame from
        // dividing by zero.
        const double scale = std::trunc(frame.width() * scaleFactor) / frame.width();
        shown->setScaleX(scale);
        shown->setScaleY(scale);
        // The frame's centre is placed, not the panel's origin: with left -20, width 200 and scale
        // 2, the panel stands 160 left of the stage's middle, shifted by viewLeft().
        shown->setPos(currentStageWidth * 0.5 - (frame.left() + frame.width() * 0.5) * scale + viewLeft(),
                      currentStageHeight * 0.5 - (frame.top() + frame.height() * 0.5) * scale);
    }
    PanelDialog::slideIn(slideSpeed, offStageX());
}

ComponantThrowList *BattleDialog::titleList(const QString &name, const QStringList &titles, double y, double height,
                                            bool sendTitle)
{
    auto *list = new ComponantThrowList(name, titles, 0, y, panel()->width() - 70, height, QColor(Qt::black), QColor(),
                                        true, {}, {}, {}, {}, {}, {}, 0, model().optionsList, {}, {}, sendTitle);
    panel()->addChild(list);
    list->setX(20);
    return list;
}

TextField *BattleDialog::listBox(const QString &name)
{
    Sprite *shown = panel();
    auto *box = shown->child<TextField>(name);
    if (!box) {
        box = new TextField;
        box->setName(name);
        shown->addChild(box);
    }
    box->setMultiline(true);
    box->setEditable(true);
    if (auto *area = shown->child<Sprite>(name + QStringLiteral("_box"))) {
        // The text shows within the drawn well, as far down as it reaches less the
        // margin the text keeps from its top.
        const QRectF well = area->mapRectToParent(area->boundingRect() | area->childrenBoundingRect());
        const double margin = std::max(0.0, box->y() - well.top());
        // For a well from 100 to 200 and a box at 106, the margin is 6 and the height 88; a very
        // low well still leaves one ascent.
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
    auto *title = panel() ? panel()->child<TextField>(titleName) : nullptr;
    if (!title)
        return;
    // Only the first refusal stores the title; a second one before withdrawal would otherwise
    // store the first one's message as the original.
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
    // Null again marks the title as restored, so the next refusal stores it afresh.
    refusedTitle = nullptr;
}

bool BattleDialog::withinBound(const QString &titleName, qint64 held, qint64 count, const QString &what)
{
    const qint64 most = GlobalData::maxCombatants;
    if (held + count <= most)
        return true;
    // If the bound were 100, 98 held and 5 more would leave room for 2; a list already over it
    // reports 0, not a negative number.
    const qint64 room = std::max<qint64>(0, most - held);
    refuse(titleName,
           held > 0
               ? QStringLiteral("At most %1 in a %2: room for %3 more, not %4").arg(most).arg(what).arg(room).arg(count)
               : QStringLiteral("At most %1 in a %2, not %3").arg(most).arg(what).arg(count));
    return false;
}

Sprite *BattleDialog::button(const QString &name, const QString &label, std::function<void()> onTap)
{
    const Key key = name == QLatin1String("btn_quit")                                     ? Key::Escape
                    : name == QLatin1String("btn_OK") || name == QLatin1String("btn_add") ? Key::Enter
                                                                                          : Key::None;
    return PanelDialog::button(name, label, std::move(onTap), key);
}

void BattleDialog::finish(const QString &type, const QVariantMap &payload)
{
    // Closing is decided before the opener hears of the result, so that nothing
    // the opener does in its handler can raise a second one.
    if (!startClosing())
        return;
    // A handler may delete this dialog during the dispatch; the pointer then reads null and the
    // slide-out, which uses members, is skipped.
    QPointer<BattleDialog> self(this);
    dispatchEvent(CustomEvent(type, payload));
    if (self)
        slideOut(offStageX(), slideSpeed, Ease::BackIn);
}
