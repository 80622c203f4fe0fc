#include "classes/ui/DialogConfirm.h"

#include "classes/shell/CustomEvent.h"
#include "platform/TextField.h"

namespace {
// The dark box above the buttons that the question stands in (the panel's own units;
// both confirm panels draw it alike), the space kept inside its edge, and the smallest
// size a long question is set in.
const QRectF questionBox(34, 40, 472, 138);
constexpr double questionPadding = 6;
constexpr int minQuestionSize = 12;
}

DialogConfirm::DialogConfirm(const QString &eventTitle, const QString &question, const QString &okText,
                             const QString &cancelText, bool secondScreen)
    : PanelDialog(secondScreen), _eventTitle(eventTitle), question(question), okText(okText), cancelText(cancelText)
{
}

double DialogConfirm::slideSeconds() const
{
    return speedDuration(0.7, 0.5);
}

void DialogConfirm::labelPanel()
{
    auto *field = qobject_cast<TextField *>(panel()->findByName(QStringLiteral("confirmQuestion")));
    if (field) {
        field->setMultiline(true); // a long question wraps within its box
        field->setText(question);
    }
    button(
        QStringLiteral("btn_OK"), okText, [this] { clearConfirmOK(); }, Key::Enter);
    button(
        QStringLiteral("btn_cancel"), cancelText, [this] { clearConfirmCancel(); }, Key::Escape);
    if (field && field->parentItem() == panel())
        fitTextAbove(field, questionBox.top() + questionPadding, questionBox.bottom() - questionPadding,
                     minQuestionSize);
}

void DialogConfirm::addedToDisplay()
{
    showShadeScreen();
    makePanel(panelClass());
    labelPanel();
    placeCentred(-0.05 * currentStageHeight);
    slideIn(slideSeconds(), offStageX());
}

void DialogConfirm::answer(int value)
{
    // Decided before the opener hears of it: a tap during the handler or the slide-out
    // must not answer twice.
    if (answered || !panel())
        return;
    answered = true;
    dispatchEvent(CustomEvent(_eventTitle, CustomEvent::payload(QStringLiteral("confirm"), value)));
    clearConfirmClose();
}

void DialogConfirm::clearConfirmOK()
{
    // The receiver tells the buttons apart by these values: 1 for OK, 0 for cancel, 2 for the
    // third.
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
    if (panel())
        closeDialog();
}
