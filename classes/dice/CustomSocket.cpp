/*
 * Carries text to and from the message server and turns the socket's signals into CustomEvents. On
 * opening it sends a greeting; received text then runs through the framer, and the replies it
 * yields are raised in turn. Listeners may close or delete the socket while an event is raised, so
 * handlers with more to do check for that before going on.
 */
#include "classes/dice/CustomSocket.h"

#include "classes/dice/MessageProtocol.h"
#include "classes/shell/CustomEvent.h"
#include "platform/core/Trace.h"

#include <QPointer>

CustomSocket::CustomSocket(SettingsSource source, const QString &host, int port, QObject *parent)
    : TextSocket(parent), settings(std::move(source))
{
    connect(this, &TextSocket::connected, this, [this] {
        // Campaign and user name are read now, when the connection opens.
        sendRequest(MessageProtocol::greeting(settings ? settings() : LinkSettings()));
    });
    connect(this, &TextSocket::textReceived, this, [this](const QString &text) {
        // Held on the stack, because members cannot be read once a listener has deleted this
        // object. The remaining replies are dropped then, as they are after a close.
        QPointer<CustomSocket> self(this);
        for (const QString &reply : framer.feed(text)) {
            raise(QStringLiteral("socketResponse"), reply);
            if (!self || !isOpenOrOpening())
                return;
        }
    });
    connect(this, &TextSocket::closed, this,
            [this] { raise(QStringLiteral("socketErrorResponse"), QStringLiteral("closed")); });
    connect(this, &TextSocket::ioError, this, [this](const QString &message) {
        QPointer<CustomSocket> self(this);
        raise(QStringLiteral("socketErrorResponse"), message);
        if (self)
            raise(QStringLiteral("ioError"), message);
    });
    connect(this, &TextSocket::securityError, this,
            [this](const QString &message) { raise(QStringLiteral("securityError"), message); });

    // Comes after the handlers are connected, so they are in place for the first signal. The range
    // is checked before narrowing, as 65536 would become port 0.
    if (!host.isEmpty() && port > 0 && port <= 65535)
        connectToHost(host, quint16(port));
}

bool CustomSocket::sendRequest(const QString &text)
{
    if (!writeText(text + QLatin1Char('\n'))) {
        Trace::write(QStringLiteral("sendRequest: the connection is not open"));
        return false;
    }
    flush();
    return true;
}

void CustomSocket::raise(const QString &type, const QString &value)
{
    dispatchEvent(CustomEvent(type, CustomEvent::payload(type, value)));
}
