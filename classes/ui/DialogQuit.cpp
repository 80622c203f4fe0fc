#include "classes/ui/DialogQuit.h"

#include "classes/shell/Main.h"
#include "classes/ui/UiArt.h"
#include "platform/DialogKeys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <QCoreApplication>
#include <QGraphicsScene>

std::function<void()> DialogQuit::endApp = [] { QCoreApplication::quit(); };

const QString DialogQuit::message = QStringLiteral(
    "You've changed the size of list items, which requires a restart. Would you like to close the Tallowen?\n"
    "(iOS users double click the round button to close an app. Web users just refresh your browser)");

DialogQuit::DialogQuit(const QVariant &)
{
}

DialogQuit::~DialogQuit()
{
    delete quitPanel.data();
    delete quitBackdrop.data();
}

void DialogQuit::addedToDisplay()
{
    if (Main::instance)
        Main::instance->removeSwipeListeners();

    quitBackdrop = UiArt::make(QStringLiteral("batch_bitmap"));
    quitBackdrop->setWidth(currentStageWidth);
    quitBackdrop->setHeight(currentStageHeight);
    // It covers what lies below, so a tap beside the panel reaches nothing.
    quitBackdrop->setClickable(true);
    quitBackdrop->unsetCursor();
    Stage *stage = stageOf();
    if (stage)
        stage->addOnTop(quitBackdrop);
    quitBackdrop->setPos(0, 0);

    quitPanel = UiArt::make(QStringLiteral("quit_background"));
    if (auto *text = qobject_cast<TextField *>(quitPanel->findByName(QStringLiteral("quit_message")))) {
        text->setMultiline(true);
        text->setText(message);
    }
    scaleResource(quitPanel);
    if (stage)
        stage->addOnTop(quitPanel);
    setRegPoint(quitPanel, 0, 0);
    quitPanel->setPos(currentStageWidth / 2 - quitPanel->width() / 2,
                      currentStageHeight / 2 - quitPanel->height() / 2);

    // Backdrop and panel move as one, a view width to the left of their places.
    const double seconds = slideSeconds();
    for (Sprite *piece : {quitBackdrop.data(), quitPanel.data()}) {
        const double restX = piece->x();
        restPlaces[piece] = restX;
        piece->setX(restX - currentStageWidth);
        TweenVars in;
        in.x = restX;
        in.ease = Ease::BackOut;
        Tween::to(piece, seconds, in);
    }

    const struct
    {
        const char *name;
        const char *label;
        void (DialogQuit::*handler)();
    } buttons[] = {{"btn_quit_OK", "OK", &DialogQuit::quitOK}, {"btn_quit_cancel", "cancel", &DialogQuit::quitCancel}};
    for (const auto &b : buttons) {
        auto *button = qobject_cast<Sprite *>(quitPanel->childByName(QString::fromLatin1(b.name)));
        if (!button)
            continue;
        if (auto *label = button->child<TextField>(QStringLiteral("value")))
            label->setText(QString::fromLatin1(b.label));
        button->setClickable(true);
        connect(button, &Sprite::clicked, this, b.handler);
    }
    DialogKeys::open(
        this, [this] { quitCancel(); }, [this] { quitOK(); });
}

void DialogQuit::quitOK()
{
    // Settings were saved as they changed; a note still being typed is saved as the app
    // quits (the tools tab watches for it).
    if (!closing && endApp)
        endApp();
}

void DialogQuit::quitCancel()
{
    quitHide();
}

void DialogQuit::quitHide()
{
    if (closing || !quitPanel)
        return;
    closing = true;
    DialogKeys::close(this);
    const double seconds = slideSeconds();
    for (Sprite *piece : {quitBackdrop.data(), quitPanel.data()}) {
        if (!piece)
            continue;
        TweenVars out;
        out.x = restPlaces.value(piece) - currentStageWidth;
        out.ease = Ease::BackIn;
        if (piece == quitPanel)
            out.onComplete = [this] { quitDelete(); };
        Tween::to(piece, seconds, out);
    }
}

void DialogQuit::quitDelete()
{
    if (!quitPanel)
        return;
    for (const char *name : {"btn_quit_OK", "btn_quit_cancel"})
        if (QGraphicsObject *button = quitPanel->childByName(QString::fromLatin1(name)))
            disconnect(button, nullptr, this, nullptr);
    for (Sprite *piece : {quitPanel.data(), quitBackdrop.data()})
        discard(piece);
    quitPanel = nullptr;
    quitBackdrop = nullptr;
    if (Main::instance)
        Main::instance->restoreSwipeListeners();
    deleteWhenClosed();
}
