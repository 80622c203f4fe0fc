#pragma once

#include "classes/dice/LinkSettings.h"
#include "classes/dice/ReplyFramer.h"
#include "platform/EventDispatcher.h"
#include "platform/TextSocket.h"

#include <functional>

// One connection to the message server. It greets as soon as it is open, and raises on
// itself, as CustomEvents with {target, value}:
//   "socketResponse"      value: one whole reply, its terminator removed and its
//                         "%##%" left as they came (the reader decodes them);
//   "socketErrorResponse" value: the notification, when the server closes the
//                         connection and on an I/O error;
//   "ioError"             value: the notification, after "socketErrorResponse" on an
//                         I/O error (a failed connect among them);
//   "securityError"       value: the notification.
// Closing from this side raises nothing. A connection is never reused once ended.
class CustomSocket : public TextSocket, public EventDispatcher
{
    Q_OBJECT

public:
    using SettingsSource = std::function<LinkSettings()>;

    // Connects at once when the host is not empty and the port not 0; otherwise the
    // object stays unconnected and never reports anything.
    CustomSocket(SettingsSource settings, const QString &host = QString(), int port = 0, QObject *parent = nullptr);

    // Writes the text and "\n" and flushes; false, with a trace line, when the
    // connection is not open. A reply partly received meanwhile is kept.
    bool sendRequest(const QString &text);

private:
    void raise(const QString &type, const QString &value);

    SettingsSource settings;
    ReplyFramer framer;
};
