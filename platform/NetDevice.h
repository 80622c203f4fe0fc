#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The network as the app's HTTP client and text socket see it. It lives in a module of
// its own, loaded with the first request or connection, so that the network libraries
// (TLS, proxies, Kerberos) cost the start-up nothing. Only this header is shared between
// the two sides: everything in it is inline.

// One HTTP request at a time.
class HttpDevice
{
public:
    struct Reply
    {
        int status = 0;       // 0: no HTTP status at all
        bool refused = false; // the host's certificate was not trusted
        QByteArray body;
        QString error; // why there is no status
    };
    virtual ~HttpDevice() = default;
    // Sends the request, trusting the extra CA file beside the system's (read again
    // whenever `caSerial` changes); `done` is called once, later, unless abort() comes
    // first. False, with nothing called, when it could not be sent.
    virtual bool send(const QUrl &url, bool post, const QByteArray &body, const QString &extraCaFile, quint64 caSerial,
                      std::function<void(const Reply &)> done) = 0;
    // Drops the request under way without a call.
    virtual void abort() = 0;
};

// A TCP client socket, as bytes.
class SocketDevice
{
public:
    enum class Failure { RemoteClosed, Security, Other };
    struct Handlers
    {
        std::function<void()> connected;
        std::function<void()> readyRead;
        std::function<void(Failure, const QString &)> error;
        std::function<void()> disconnected;
    };
    virtual ~SocketDevice() = default;
    virtual void connectToHost(const QString &host, quint16 port) = 0;
    virtual bool isUnconnected() const = 0;
    virtual bool isConnected() const = 0;
    virtual QByteArray readAll() = 0;
    // The bytes written, or -1.
    virtual qint64 write(const QByteArray &bytes) = 0;
    virtual void flush() = 0;
    // Ends the connection at once; no handler is called from then on.
    virtual void abort() = 0;
};

// What the module exports. The Qt objects a device makes are children of `owner`, and
// are deleted with the device.
struct NetDevices
{
    HttpDevice *(*makeHttp)(QObject *owner, int transferTimeoutMs);
    SocketDevice *(*makeSocket)(QObject *owner, SocketDevice::Handlers handlers);
};
using GetNetDevices = const NetDevices *(*)();
#define TALLOWEN_NET_DEVICES "tallowenNetDevices"
