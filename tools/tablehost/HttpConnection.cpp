/*
 * Answers one HTTP request on a socket and then closes it. Bytes go from readMore into the parser;
 * a complete request goes to the handler, a failed one straight to respond with the parser's
 * status. respond runs once, guarded by done, and starts the timer that cuts off a client slow to
 * take the answer. The object deletes itself when the socket disconnects or that timer fires.
 */
#include "HttpConnection.h"

#include <QTcpSocket>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
}

HttpConnection::HttpConnection(QTcpSocket *s, Handler h, QObject *parent)
    : QObject(parent), socket(s), handler(std::move(h))
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readMore);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    linger.setSingleShot(true);
    connect(&linger, &QTimer::timeout, this, [this] {
        socket->abort();
        deleteLater();
    });
    // Bytes that came before the signal was connected may not raise it again. The handler can
    // therefore run before the constructor returns.
    readMore();
}

void HttpConnection::expire()
{
    if (!done)
        respond({408, "The request took too long"});
}

void HttpConnection::readMore()
{
    if (done) {
        // What a refused request still sends is not kept.
        socket->skip(socket->bytesAvailable());
        return;
    }
    const HttpRequestParser::Result r = parser.feed(socket->readAll());
    if (r.state == HttpRequestParser::State::Failed)
        respond({r.status, r.reason});
    else if (r.state == HttpRequestParser::State::Complete)
        respond(handler(parser.request()));
}

void HttpConnection::respond(const Response &response)
{
    // Set first, so that a late expire or further bytes cannot bring a second response.
    done = true;
    parser = HttpRequestParser(); // the request's bytes go now, not when the client leaves
    linger.start(lingerMs);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    // Closes only after the pending bytes are written, which is the wait that linger bounds.
    socket->disconnectFromHost();
}
