#pragma once

#include "HttpRequestParser.h"

#include <QByteArray>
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
    using Request = HttpRequestParser::Request;
    struct Response
    {
        int status = 200;
        QByteArray body;
    };
    using Handler = std::function<Response(const Request &)>;

    static constexpr int timeoutMs = 30000;

    HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent = nullptr);

private:
    void readMore();
    void respond(const Response &response);

    QTcpSocket *socket;
    Handler handler;
    HttpRequestParser parser;
    bool done = false;
    QTimer timeout;
};
