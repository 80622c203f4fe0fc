#include "classes/ui/DialogQuit.h"

#include "classes/shell/UiArt.h"
#include "platform/TextField.h"

#include <QCoreApplication>

std::function<void()> DialogQuit::endApp = [] { QCoreApplication::quit(); };

const QString DialogQuit::message = QStringLiteral(
    "You've changed the size of list items, which requires a restart. Would you like to close the Tallowen?\n"
    "(iOS users double click the round button to close an app. Web users just refresh your browser)");

DialogQuit::DialogQuit(const QVariant &)
{
}

void DialogQuit::addedToDisplay()
{
    if (swipeDetection)
        swipeDetection(false);

    quitBackdrop = UiArt::make(QStringLiteral("batch_bitmap"));
    quitBackdrop->setWidth(currentStageWidth);
    quitBackdrop->setHeight(currentStageHeight);
    // It covers what lies below, so a tap beside the panel reaches nothing.
    quitBackdrop->setClickable(true);
    quitBackdrop->unsetCursor();
    quitBackdrop->setPos(0, 0);
    addPiece(quitBackdrop);

    Sprite *quitPanel = makePanel(QStringLiteral("quit_background"));
    if (auto *text = qobject_cast<TextField *>(quitPanel->findByName(QStringLiteral("quit_message")))) {
        text->setMultiline(true);
        text->setText(message);
    }
    scaleResource(quitPanel);
    setRegPoint(quitPanel, 0, 0);
    quitPanel->setPos(currentStageWidth / 2 - quitPanel->width() / 2, currentStageHeight / 2 - quitPanel->height() / 2);

    button(
        QStringLiteral("btn_quit_OK"), QStringLiteral("OK"), [this] { quitOK(); }, Key::Enter);
    button(
        QStringLiteral("btn_quit_cancel"), QStringLiteral("cancel"), [this] { quitCancel(); }, Key::Escape);
    // Backdrop and panel move as one, from a view width to the left of their places.
    slideIn(slideSeconds(), quitPanel->x() - currentStageWidth);
}

void DialogQuit::quitOK()
{
    // Settings were saved as they changed; a note still being typed is saved as the app
    // quits (the tools tab watches for it).
    if (!isClosing() && endApp)
        endApp();
}

void DialogQuit::quitCancel()
{
    quitHide();
}

void DialogQuit::quitHide()
{
    if (panel())
        closeDialog();
}

void DialogQuit::panelRemoved()
{
    quitBackdrop = nullptr;
    if (swipeDetection)
        swipeDetection(true);
}
