/*
 * Extends the two-answer question with a third button: the base labels the panel first, then the
 * extra button is wired to the same answer-once path.
 */
#include "classes/ui/DialogConfirmThree.h"

DialogConfirmThree::DialogConfirmThree(const QString &eventTitle, const QString &question, const QString &okText,
                                       const QString &cancelText, const QString &thirdText, double speed)
    : DialogConfirm(eventTitle, question, okText, cancelText, false), thirdText(thirdText), speed(speed)
{
}

void DialogConfirmThree::labelPanel()
{
    DialogConfirm::labelPanel();
    button(QStringLiteral("btn_three"), thirdText, [this] { clearConfirmThree(); });
}
