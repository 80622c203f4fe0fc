/*
 * Wraps Qt's network access manager and TCP socket in the HttpDevice and SocketDevice interfaces
 * and hands both out through one exported table of factory functions. The HTTP device carries one
 * request at a time: send() drops the one before it, and the finished handler turns the Qt reply
 * into a Reply for the caller. The socket device passes Qt's signals on to its handlers until
 * abort() cuts them off. The Qt objects are children of the owner and may die before the device
 * does, so they are held in QPointers.
 */
#include "platform/NetDevice.h"
#include "platform/net/NetTls.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTcpSocket>

namespace {

// While a request is in flight, reply points at it; otherwise it is null. The signal handlers
// compare against it, so a late signal from a replaced request changes nothing.
class QtHttpDevice final : public HttpDevice
{
public:
    QtHttpDevice(QObject *owner, int timeoutMs) : owner(owner), timeoutMs(timeoutMs) {}
    ~QtHttpDevice() override
    {
        // The lambdas capture this, so they are disconnected before the members go away.
        abort();
        delete manager;
    }

    bool send(const QUrl &url, bool post, const QByteArray &body, const QString &extraCaFile, quint64 caSerial,
              std::function<void(const Reply &)> done) override
    {
        // The request replaced here ends silently: its done is not called.
        abort();
        if (!manager)
            manager = new QNetworkAccessManager(owner);
        // The CA file is read again when caSerial changes, not when its path does, so a new file
        // needs a new serial. haveTls forces the first build, as a first caSerial of 0 would equal
        // the initial tlsSerial.
        if (!haveTls || caSerial != tlsSerial) {
            tls = NetTls::configuration(extraCaFile);
            tlsSerial = caSerial;
            haveTls = true;
        }
        QNetworkRequest request(url);
        request.setSslConfiguration(tls);
        request.setTransferTimeout(timeoutMs);
        if (post) {
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/x-www-form-urlencoded"));
            reply = manager->post(request, body);
        } else {
            reply = manager->get(request);
        }
        if (!reply)
            return false;
        // Cleared for each request, or the refusal of an earlier one would be reported again.
        refused = false;
        QNetworkReply *sent = reply;
        // With owner as the context object, the connection ends when the owner is destroyed.
        QObject::connect(sent, &QNetworkReply::finished, owner, [this, sent, done = std::move(done)] {
            if (reply != sent)
                return;
            // Cleared before done runs, so that done can call send() again without aborting the
            // reply being handled.
            reply = nullptr;
            sent->deleteLater();
            Reply r;
            const QVariant code = sent->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // Status 0 means that no HTTP answer came: a 404 page is passed on as status 404 with
            // its body, a timeout as 0 with an error text.
            r.status = code.isValid() ? code.toInt() : 0;
            r.refused = refused;
            // A connection kept from a refused handshake would refuse a retry the same way.
            if (refused)
                manager->clearConnectionCache();
            if (r.status != 0)
                r.body = sent->readAll();
            else
                r.error = sent->errorString();
            // The last thing done here: the one who hears it may delete this device.
            done(r);
        });
        // Heard only to tell a refused certificate from a lost network; nothing is ignored.
        QObject::connect(sent, &QNetworkReply::sslErrors, owner, [this, sent](const QList<QSslError> &errors) {
            // Qt emits sslErrors before finished, so the flag is set by the time the finished
            // handler reads it.
            if (reply == sent && !errors.isEmpty())
                refused = true;
        });
        return true;
    }

    void abort() override
    {
        if (!reply)
            return;
        QNetworkReply *r = reply;
        // QNetworkReply::abort() emits finished at once, so the reply is forgotten and
        // disconnected first; otherwise done would run for a cancelled request.
        reply = nullptr;
        r->disconnect(owner);
        r->abort();
        r->deleteLater();
    }

private:
    QObject *owner;
    int timeoutMs;
    QPointer<QNetworkAccessManager> manager; // made with the first request sent
    QPointer<QNetworkReply> reply;
    bool refused = false;
    QSslConfiguration tls;
    quint64 tlsSerial = 0;
    bool haveTls = false;
};

class QtSocketDevice final : public SocketDevice
{
public:
    QtSocketDevice(QObject *owner, Handlers h) : socket(new QTcpSocket(owner)), handlers(std::move(h))
    {
        QObject::connect(socket, &QTcpSocket::connected, socket, [this] { handlers.connected(); });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { handlers.readyRead(); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError error) {
            handlers.error(failureOf(error), socket->errorString());
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { handlers.disconnected(); });
    }
    ~QtSocketDevice() override
    {
        // The handlers are cut off before the delete, which closes the socket.
        abort();
        delete socket;
    }

    void connectToHost(const QString &host, quint16 port) override
    {
        if (socket)
            socket->connectToHost(host, port);
    }
    // While looking up the host, connecting or closing, the socket is neither unconnected nor
    // connected, so both tests are false.
    bool isUnconnected() const override { return !socket || socket->state() == QAbstractSocket::UnconnectedState; }
    bool isConnected() const override { return socket && socket->state() == QAbstractSocket::ConnectedState; }
    QByteArray readAll() override { return socket ? socket->readAll() : QByteArray(); }
    // Once the owner has deleted the socket, write() gives -1, the value QIODevice uses for an
    // error.
    qint64 write(const QByteArray &bytes) override { return socket ? socket->write(bytes) : -1; }
    void flush() override
    {
        if (socket)
            socket->flush();
    }
    // Removes the handlers for good: a later connectToHost() on this device would go unheard.
    void abort() override
    {
        if (!socket)
            return;
        // Qt reports a local close as "disconnected": nobody is to hear it.
        socket->disconnect();
        socket->abort();
    }

private:
    // Access and proxy login errors count as Security along with the TLS ones; a refused
    // connection or an unknown host falls to Other.
    static Failure failureOf(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::RemoteHostClosedError:
            return Failure::RemoteClosed;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
        case QAbstractSocket::SocketAccessError:
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            return Failure::Security;
        default:
            return Failure::Other;
        }
    }

    QPointer<QTcpSocket> socket;
    Handlers handlers;
};

HttpDevice *makeHttp(QObject *owner, int transferTimeoutMs)
{
    return new QtHttpDevice(owner, transferTimeoutMs);
}

SocketDevice *makeSocket(QObject *owner, SocketDevice::Handlers handlers)
{
    return new QtSocketDevice(owner, std::move(handlers));
}

// Static storage keeps the returned pointer valid for as long as the module is loaded.
const NetDevices devices{&makeHttp, &makeSocket};
}

extern "C" Q_DECL_EXPORT const NetDevices *tallowenNetDevices()
{
    return &devices;
}
