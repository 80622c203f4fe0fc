#include "classes/ui/DialogMessage.h"

#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/ui/ComponantScreenShade.h"
#include "classes/ui/DialogTextFit.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QGraphicsScene>

DialogMessage::DialogMessage(const QString &title, const QString &message)
    : DialogMessage(title, message, Style{QStringLiteral("MessageDialog"), 0.75, -1, 0, -1})
{
}

DialogMessage::DialogMessage(const QString &title, const QString &message, const Style &style)
    : title(title), message(message), style(style)
{
}

DialogMessage::~DialogMessage()
{
    delete messagePanel.data();
}

namespace {
// Space kept between a notice's text and its button, and the smallest size it is set in.
constexpr double messageMargin = 24;
constexpr int minMessageSize = 12;
}

void DialogMessage::fillPanel()
{
    if (auto *field = qobject_cast<TextField *>(messagePanel->findByName(QStringLiteral("title"))))
        field->setText(title);
    auto *ok = qobject_cast<Sprite *>(messagePanel->childByName(QStringLiteral("btn_OK")));
    if (auto *field = qobject_cast<TextField *>(messagePanel->findByName(QStringLiteral("message")))) {
        field->setMultiline(true); // a notice of several sentences wraps within its box
        field->setText(message);
        // A long notice is set smaller until it ends above the button.
        if (ok && field->parentItem() == ok->parentItem())
            DialogTextFit::fitAbove(field, field->y(), ok->y() - messageMargin, minMessageSize);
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
    veil = new ComponantScreenShade(QStringLiteral("black"), style.shadeAlpha);
    addChild(veil);

    messagePanel = UiArt::make(style.panelClass);
    fillPanel();
    scaleResource(messagePanel);
    centerObject(messagePanel, QStringLiteral("hv"), barWidth + style.shiftX, -0.05 * currentStageHeight);
    // A tap anywhere on the panel closes it, not only on its button.
    messagePanel->setClickable(true);
    connect(messagePanel, &Sprite::clicked, this, &DialogMessage::messageOK);
    if (Stage *stage = stageOf())
        stage->addOnTop(messagePanel);
    const double restX = messagePanel->x();
    messagePanel->setX(-currentStageWidth);
    TweenVars in;
    in.x = restX;
    in.ease = Ease::BackOut;
    in.delay = style.delay;
    Tween::to(messagePanel, style.slideIn, in);
    DialogKeys::open(
        this, [this] { messageOK(); }, [this] { messageOK(); });
}

void DialogMessage::messageOK()
{
    if (closing || !messagePanel)
        return;
    closing = true;
    DialogKeys::close(this);
    disconnect(messagePanel, nullptr, this, nullptr);
    if (style.holdsSwipes)
        EventBroadcaster::raise(QStringLiteral("restoreSwipeListeners"), QStringLiteral("target"),
                                QStringLiteral("value"));
    veil->removeShadeScreen();
    // A new tween on x takes over from a slide in that is still running; one still
    // waiting on its delay must not start after this.
    Tween::killTweensOf(messagePanel);
    TweenVars out;
    out.x = -currentStageWidth;
    out.ease = Ease::BackOut;
    out.onComplete = [this] { deleteDialog(); };
    Tween::to(messagePanel, style.slideOut, out);
}

void DialogMessage::deleteDialog()
{
    if (!messagePanel)
        return;
    Sprite *shown = messagePanel;
    messagePanel = nullptr;
    disconnect(shown, nullptr, this, nullptr);
    discard(shown);
    deleteWhenClosed();
}
