#include "HttpConnection.h"

#include <QTcpSocket>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}

HttpConnection::HttpConnection(QTcpSocket *s, Handler h, QObject *parent)
    : QObject(parent), socket(s), handler(std::move(h))
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readMore);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, this, [this] {
        socket->abort();
        deleteLater();
    });
    timeout.start(timeoutMs);
    readMore();
}

void HttpConnection::readMore()
{
    if (done)
        return;
    buffer += socket->readAll();
    if (bodyStart < 0) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer.size() > maxHeaderBytes)
                respond({413, "Request too large"});
            return;
        }
        if (end > maxHeaderBytes) {
            respond({413, "Request too large"});
            return;
        }
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() != 3 || !first[2].startsWith("HTTP/1.")) {
            respond({400, "Bad request"});
            return;
        }
        request.method = first[0];
        request.target = first[1];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        if (request.headers.contains("transfer-encoding")) {
            respond({400, "Chunked bodies are not taken"});
            return;
        }
        bool ok = true;
        const QByteArray length = request.headers.value("content-length", "0");
        bodyLength = length.toLongLong(&ok);
        if (!ok || bodyLength < 0) {
            respond({400, "Bad length"});
            return;
        }
        if (bodyLength > maxBodyBytes) {
            respond({413, "Request too large"});
            return;
        }
        bodyStart = end + 4;
    }
    if (buffer.size() - bodyStart < bodyLength)
        return;
    request.body = buffer.mid(bodyStart, bodyLength);
    respond(handler(request));
}

void HttpConnection::respond(const Response &response)
{
    done = true;
    timeout.start(timeoutMs);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: text/plain; charset=utf-8\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    socket->disconnectFromHost();
}
