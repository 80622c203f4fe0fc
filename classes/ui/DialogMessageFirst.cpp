#include "classes/ui/DialogMessageFirst.h"

#include "classes/ui/HelpTexts.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"

DialogMessageFirst::DialogMessageFirst(const QString &title, double speed, double delay)
    : DialogMessage(title, QString(),
                    Style{QStringLiteral("MessageDialogFirst"), 0.1, speed, delay, 0.5, 4, true})
{
}

void DialogMessageFirst::fillPanel()
{
    DialogMessage::fillPanel();
    // The body is ours to word: it goes in the drawing's body field, or in a field of
    // our own where the drawing has none.
    auto *body = qobject_cast<TextField *>(messagePanel->findByName(QStringLiteral("body")));
    if (!body) {
        body = new TextField;
        body->setName(QStringLiteral("body"));
        body->setFont(Fonts::display, 24);
        body->setColor(QColor(0x3A2412));
        body->setBoxWidth(messagePanel->width() - 60);
        body->setMultiline(true);
        messagePanel->addChild(body);
        body->setPos(30, 90);
    }
    body->setText(HelpTexts::firstRunBody());
}
