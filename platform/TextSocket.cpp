#include "platform/TextSocket.h"

#include "platform/NetModule.h"

#include <QPointer>

TextSocket::TextSocket(QObject *parent) : QObject(parent)
{
}

TextSocket::~TextSocket()
{
    // The child socket outlives this class's members, so its signals must be cut before they are
    // destroyed.
    end();
}

void TextSocket::connectToHost(const QString &host, quint16 port)
{
    if (ended || (socket && !socket->isUnconnected()))
        return;
    if (!socket) {
        const NetDevices *net = NetModule::devices();
        if (!net) {
            // As a connect that failed: later, and once.
            QMetaObject::invokeMethod(
                this,
                [this] { onError(int(SocketDevice::Failure::Other), QString::fromLatin1(NetModule::missingMessage)); },
                Qt::QueuedConnection);
            return;
        }
        SocketDevice::Handlers handlers;
        handlers.connected = [this] {
            if (!ended)
                emit connected();
        };
        handlers.readyRead = [this] { readAvailable(); };
        handlers.error = [this](SocketDevice::Failure failure, const QString &message) {
            onError(int(failure), message);
        };
        handlers.disconnected = [this] { onDisconnected(); };
        socket.reset(net->makeSocket(this, std::move(handlers)));
    }
    socket->connectToHost(host, port);
}

bool TextSocket::isConnected() const
{
    return !ended && socket && socket->isConnected();
}

bool TextSocket::isOpenOrOpening() const
{
    return !ended && socket && !socket->isUnconnected();
}

void TextSocket::close()
{
    end();
}

void TextSocket::end()
{
    if (ended)
        return;
    // Qt reports a local close as "disconnected"; this side asked for it, so nobody hears it.
    ended = true;
    if (socket)
        socket->abort();
}

bool TextSocket::writeText(const QString &text)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = text.toUtf8();
    // True means the bytes were queued, not that they reached the peer; empty text also gives
    // true.
    return socket->write(bytes) == bytes.size();
}

void TextSocket::flush()
{
    if (isConnected())
        socket->flush();
}

void TextSocket::readAvailable()
{
    if (ended || !socket)
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    const QString text = decoder(bytes);
    if (!text.isEmpty())
        emit textReceived(text);
}

void TextSocket::onError(int failure, const QString &message)
{
    if (ended)
        return;
    if (SocketDevice::Failure(failure) == SocketDevice::Failure::RemoteClosed) {
        // The server's close arrives as this error and then as "disconnected": one close.
        onDisconnected();
        return;
    }
    end();
    if (SocketDevice::Failure(failure) == SocketDevice::Failure::Security)
        emit securityError(message);
    else
        emit ioError(message);
}

void TextSocket::onDisconnected()
{
    if (ended)
        return;
    // What the server wrote before closing is still delivered first; a listener may
    // end or delete this socket while it hears it.
    QPointer<TextSocket> self(this);
    readAvailable();
    if (!self || ended)
        return;
    end();
    emit closed();
}
