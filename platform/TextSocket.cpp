#include "platform/TextSocket.h"

#include <QPointer>
#include <QTcpSocket>

TextSocket::TextSocket(QObject *parent) : QObject(parent), socket(new QTcpSocket(this))
{
    connect(socket, &QTcpSocket::connected, this, [this] {
        if (!ended)
            emit connected();
    });
    connect(socket, &QTcpSocket::readyRead, this, &TextSocket::readAvailable);
    connect(socket, &QTcpSocket::errorOccurred, this, &TextSocket::onError);
    connect(socket, &QTcpSocket::disconnected, this, &TextSocket::onDisconnected);
}

TextSocket::~TextSocket()
{
    end();
}

void TextSocket::connectToHost(const QString &host, quint16 port)
{
    if (ended || socket->state() != QAbstractSocket::UnconnectedState)
        return;
    socket->connectToHost(host, port);
}

bool TextSocket::isConnected() const
{
    return !ended && socket->state() == QAbstractSocket::ConnectedState;
}

bool TextSocket::isOpenOrOpening() const
{
    return !ended && socket->state() != QAbstractSocket::UnconnectedState;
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
    socket->disconnect(this);
    socket->abort();
}

bool TextSocket::writeText(const QString &text)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = text.toUtf8();
    return socket->write(bytes) == bytes.size();
}

void TextSocket::flush()
{
    if (isConnected())
        socket->flush();
}

void TextSocket::readAvailable()
{
    if (ended)
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    const QString text = decoder(bytes);
    if (!text.isEmpty())
        emit textReceived(text);
}

void TextSocket::onError()
{
    if (ended)
        return;
    const QAbstractSocket::SocketError error = socket->error();
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // The server's close arrives as this error and then as "disconnected": one close.
        onDisconnected();
        return;
    }
    const QString message = socket->errorString();
    end();
    switch (error) {
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        emit securityError(message);
        break;
    default:
        emit ioError(message);
        break;
    }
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
