#include "classes/ui/DialogMessage.h"

#include "classes/shell/EventBroadcaster.h"
#include "platform/TextField.h"

DialogMessage::DialogMessage(const QString &title, const QString &message)
    : DialogMessage(title, message, Style{QStringLiteral("MessageDialog"), 0.75, -1, 0, -1})
{
}

DialogMessage::DialogMessage(const QString &title, const QString &message, const Style &style)
    : title(title), message(message), style(style)
{
    outEase = Ease::BackOut;
}

namespace {
// Space kept between a notice's text and its button, and the smallest size it is set in.
constexpr double messageMargin = 24;
constexpr int minMessageSize = 12;
}

void DialogMessage::fillPanel()
{
    if (auto *field = qobject_cast<TextField *>(panel()->findByName(QStringLiteral("title"))))
        field->setText(title);
    auto *ok = qobject_cast<Sprite *>(panel()->childByName(QStringLiteral("btn_OK")));
    if (auto *field = qobject_cast<TextField *>(panel()->findByName(QStringLiteral("message")))) {
        field->setMultiline(true); // a notice of several sentences wraps within its box
        field->setText(message);
        // A long notice is set smaller until it ends above the button.
        if (ok && field->parentItem() == ok->parentItem())
            fitTextAbove(field, field->y(), ok->y() - messageMargin, minMessageSize);
    }
    if (ok)
        if (auto *label = ok->child<TextField>(QStringLiteral("value")))
            label->setText(QStringLiteral("OK"));
}

void DialogMessage::addedToDisplay()
{
    if (style.slideIn < 0)
        style.slideIn = speedDuration(0.7, 0.5);
    if (style.slideOut < 0)
        style.slideOut = speedDuration(0.7, 0.5);
    if (style.holdsSwipes)
        EventBroadcaster::raise(QStringLiteral("removeSwipeListeners"), QStringLiteral("target"),
                                QStringLiteral("value"));
    showVeil(style.shadeAlpha);

    Sprite *messagePanel = makePanel(style.panelClass);
    fillPanel();
    placeCentred(-0.05 * currentStageHeight);
    // A tap anywhere on the panel closes it, not only on its button.
    messagePanel->setClickable(true);
    connect(messagePanel, &Sprite::clicked, this, &DialogMessage::messageOK);
    onKeys([this] { messageOK(); }, [this] { messageOK(); });
    slideIn(style.slideIn, -currentStageWidth, style.delay);
}

void DialogMessage::messageOK()
{
    if (!panel() || !startClosing())
        return;
    if (style.holdsSwipes)
        EventBroadcaster::raise(QStringLiteral("restoreSwipeListeners"), QStringLiteral("target"),
                                QStringLiteral("value"));
    slideOut(-currentStageWidth, style.slideOut, Ease::BackOut);
}
