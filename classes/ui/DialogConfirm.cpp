#include "classes/ui/DialogConfirm.h"

#include "classes/shell/CustomEvent.h"
#include "classes/ui/DialogTextFit.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QGraphicsScene>

namespace {
// The dark box above the buttons that the question stands in (the panel's own units;
// both confirm panels draw it alike), the space kept inside its edge, and the smallest
// size a long question is set in.
const QRectF questionBox(34, 40, 472, 138);
constexpr double questionPadding = 6;
constexpr int minQuestionSize = 12;

void setText(Sprite *panel, const QString &name, const QString &text)
{
    if (auto *field = qobject_cast<TextField *>(panel->findByName(name)))
        field->setText(text);
}
}

DialogConfirm::DialogConfirm(const QString &eventTitle, const QString &question, const QString &okText,
                             const QString &cancelText, bool secondScreen)
    : _eventTitle(eventTitle), question(question), okText(okText), cancelText(cancelText), secondScreen(secondScreen)
{
}

DialogConfirm::~DialogConfirm()
{
    // The panel lies on the stage, not under the dialog.
    delete confirmPanel.data();
}

double DialogConfirm::slideSeconds() const
{
    return speedDuration(0.7, 0.5);
}

double DialogConfirm::offStageX() const
{
    return secondScreen ? 2 * currentStageWidth : -currentStageWidth;
}

double DialogConfirm::viewLeft() const
{
    return secondScreen ? totalStageWidth - currentStageWidth - barWidth : barWidth;
}

void DialogConfirm::labelPanel()
{
    auto *field = qobject_cast<TextField *>(confirmPanel->findByName(QStringLiteral("confirmQuestion")));
    if (field) {
        field->setMultiline(true); // a long question wraps within its box
        field->setText(question);
    }
    if (auto *ok = qobject_cast<Sprite *>(confirmPanel->childByName(QStringLiteral("btn_OK")))) {
        setText(ok, QStringLiteral("value"), okText);
        ok->setClickable(true);
        connect(ok, &Sprite::clicked, this, &DialogConfirm::clearConfirmOK);
    }
    if (auto *cancel = qobject_cast<Sprite *>(confirmPanel->childByName(QStringLiteral("btn_cancel")))) {
        setText(cancel, QStringLiteral("value"), cancelText);
        cancel->setClickable(true);
        connect(cancel, &Sprite::clicked, this, &DialogConfirm::clearConfirmCancel);
    }
    if (field && field->parentItem() == confirmPanel)
        DialogTextFit::fitAbove(field, questionBox.top() + questionPadding, questionBox.bottom() - questionPadding,
                                minQuestionSize);
}

void DialogConfirm::addedToDisplay()
{
    showShadeScreen();
    confirmPanel = UiArt::make(panelClass());
    labelPanel();
    scaleResource(confirmPanel);
    centerObject(confirmPanel, QStringLiteral("hv"), viewLeft(), -0.05 * currentStageHeight);
    if (Stage *stage = stageOf())
        stage->addOnTop(confirmPanel);
    const double restX = confirmPanel->x();
    confirmPanel->setX(offStageX());
    TweenVars in;
    in.x = restX;
    in.ease = Ease::BackOut;
    Tween::to(confirmPanel, slideSeconds(), in);
    DialogKeys::open(
        this, [this] { clearConfirmCancel(); }, [this] { clearConfirmOK(); });
}

void DialogConfirm::answer(int value)
{
    // Decided before the opener hears of it: a tap during the handler or the slide-out
    // must not answer twice.
    if (answered || !confirmPanel)
        return;
    answered = true;
    dispatchEvent(CustomEvent(_eventTitle, CustomEvent::payload(QStringLiteral("confirm"), value)));
    clearConfirmClose();
}

void DialogConfirm::clearConfirmOK()
{
    answer(1);
}

void DialogConfirm::clearConfirmCancel()
{
    answer(0);
}

void DialogConfirm::clearConfirmThree()
{
    answer(2);
}

void DialogConfirm::clearConfirmClose()
{
    if (!confirmPanel)
        return;
    DialogKeys::close(this);
    removeShadeScreen();
    TweenVars out;
    out.x = offStageX();
    out.ease = Ease::BackIn;
    out.onComplete = [this] { clearConfirmDelete(); };
    Tween::to(confirmPanel, slideSeconds(), out);
}

void DialogConfirm::clearConfirmDelete()
{
    if (!confirmPanel)
        return;
    Sprite *shown = confirmPanel;
    confirmPanel = nullptr;
    for (const char *name : {"btn_OK", "btn_cancel", "btn_three"})
        if (QGraphicsObject *button = shown->childByName(QString::fromLatin1(name)))
            disconnect(button, nullptr, this, nullptr);
    discard(shown);
    deleteWhenClosed();
}
