#pragma once

#include "classes/ui/PanelDialog.h"

#include <QStringList>

class ComponantDropdown;
class TextField;

// The message dialog: the user types a message and picks a recipient of the campaign
// (or types a name), and "send" hands both to the opener in "messageBroadcast"
// {target: "confirm", value: the message, messageTarget: the recipient}.
class DialogBroadcast : public PanelDialog
{
    Q_OBJECT

public:
    explicit DialogBroadcast(const QString &okText = QStringLiteral("send"),
                             const QString &cancelText = QStringLiteral("cancel"), bool secondScreen = false);

    // The recipient rows from the campaign's player list: every trimmed line but the
    // user's own name, "Everyone" added unless a line holds it, sorted by character code.
    static QStringList recipientRows(const QString &playersData, const QString &userName);

    // Shown when "send" is tapped with nothing typed.
    static const QString emptyMessageHint;

    ComponantDropdown *cb = nullptr;
    TextField *messageField() const { return txtBroadcast; }

    void messageBroadcastOK();
    void messageBroadcastCancel();
    void deleteDialog() { deletePanel(); }

protected:
    void addedToDisplay() override;
    void panelRemoved() override;

private:
    double slideSeconds() const;

    QString okText;
    QString cancelText;
    TextField *txtBroadcast = nullptr;
    TextField *emptyHint = nullptr;
};
