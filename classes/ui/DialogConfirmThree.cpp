/*
 * Extends the two-answer question by one button: the base class labels its panel first, then the
 * third button gets its text and its tap.
 */
#include "classes/ui/DialogConfirmThree.h"

#include "platform/TextField.h"

DialogConfirmThree::DialogConfirmThree(const QString &eventTitle, const QString &question, const QString &okText,
                                       const QString &cancelText, const QString &thirdText, double speed)
    : DialogConfirm(eventTitle, question, okText, cancelText, false), thirdText(thirdText), speed(speed)
{
}

void DialogConfirmThree::labelPanel()
{
    DialogConfirm::labelPanel();
    // A drawn panel without this button simply keeps the answers the base class gives it.
    if (auto *three = qobject_cast<Sprite *>(confirmPanel->childByName(QStringLiteral("btn_three")))) {
        if (auto *label = three->child<TextField>(QStringLiteral("value")))
            label->setText(thirdText);
        three->setClickable(true);
        connect(three, &Sprite::clicked, this, &DialogConfirm::clearConfirmThree);
    }
}
