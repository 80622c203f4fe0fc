#include "classes/ui/DialogMessageFirst.h"

#include "classes/ui/HelpTexts.h"
#include "platform/TextField.h"

DialogMessageFirst::DialogMessageFirst(const QString &title, double speed, double delay)
    : DialogMessage(title, QString(), Style{QStringLiteral("MessageDialogFirst"), 0.1, speed, delay, 0.5, 4, true})
{
}

void DialogMessageFirst::fillPanel()
{
    DialogMessage::fillPanel();
    // The drawing may carry the quick-start wording itself; where it has a body field
    // the wording is ours.
    if (auto *body = qobject_cast<TextField *>(panel()->findByName(QStringLiteral("body"))))
        body->setText(HelpTexts::firstRunBody());
}
