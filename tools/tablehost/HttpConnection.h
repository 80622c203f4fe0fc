#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

// One HTTP/1.1 exchange on an accepted socket: reads one request (bounded in size and
// time), hands it to the handler and writes its response, then closes.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent, still percent-encoded
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
    };
    using Handler = std::function<Response(const Request &)>;

    static constexpr int maxHeaderBytes = 16 * 1024;
    static constexpr int maxBodyBytes = 4 * 1024 * 1024;
    static constexpr int timeoutMs = 30000;

    HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent = nullptr);

private:
    void readMore();
    void respond(const Response &response);

    QTcpSocket *socket;
    Handler handler;
    QByteArray buffer;
    Request request;
    qsizetype bodyStart = -1;
    qsizetype bodyLength = 0;
    bool done = false;
    QTimer timeout;
};
