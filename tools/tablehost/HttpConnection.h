#pragma once

#include "HttpRequestParser.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

// One HTTP/1.1 exchange on an accepted socket: reads one request (bounded in size), hands
// it to the handler and writes its response, then closes. The server that made it bounds
// the time the request may take to arrive (expire).
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    using Request = HttpRequestParser::Request;
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
    };
    using Handler = std::function<Response(const Request &)>;

    // How long a response may take to be taken by the client before the connection is cut.
    static constexpr int lingerMs = 30000;

    HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent = nullptr);

    bool answered() const { return done; }
    // The request did not arrive in time: answered 408 and closed.
    void expire();

private:
    void readMore();
    void respond(const Response &response);

    QTcpSocket *socket;
    Handler handler;
    HttpRequestParser parser;
    bool done = false;
    QTimer linger;
};
