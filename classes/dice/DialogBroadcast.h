#pragma once

#include "classes/shell/Screen.h"

#include <QPointer>
#include <QStringList>

class ComponantDropdown;
class ComponantScreenShade;
class TextField;

// The message dialog: the user types a message and picks a recipient of the campaign
// (or types a name), and "send" hands both to the opener in "messageBroadcast"
// {target: "confirm", value: the message, messageTarget: the recipient}.
class DialogBroadcast : public Screen
{
    Q_OBJECT

public:
    explicit DialogBroadcast(const QString &okText = QStringLiteral("send"),
                             const QString &cancelText = QStringLiteral("cancel"), bool secondScreen = false);
    ~DialogBroadcast() override;

    // The recipient rows from the campaign's player list: every trimmed line but the
    // user's own name, "Everyone" added unless a line holds it, sorted by character code.
    static QStringList recipientRows(const QString &playersData, const QString &userName);

    // Shown when "send" is tapped with nothing typed.
    static const QString emptyMessageHint;

    ComponantDropdown *cb = nullptr;
    Sprite *panel() const { return screenBroadcast; }
    TextField *messageField() const { return txtBroadcast; }

    void messageBroadcastOK();
    void messageBroadcastCancel();
    void deleteDialog();

protected:
    void addedToDisplay() override;

private:
    void slideOut(double toX);
    double slideSeconds() const;

    QString okText;
    QString cancelText;
    bool secondScreen;
    bool closing = false;
    QPointer<Sprite> screenBroadcast; // lies on the stage, not under the dialog
    TextField *txtBroadcast = nullptr;
    TextField *emptyHint = nullptr;
    QPointer<ComponantScreenShade> shade;
};
