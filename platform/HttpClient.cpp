/*
 * Runs one request at a time through a device from the network module and turns its reply into
 * signals. Both kinds of request go through start(), which drops the previous one, checks the
 * address, then sends at once or waits for the first frame. Each abort() raises requestSerial, and
 * deferred work compares the serial it captured with the current one before acting.
 */
#include "platform/HttpClient.h"

#include "platform/NetModule.h"
#include "platform/StartupGate.h"

namespace {
struct CaState
{
    QString path;       // none until start-up hands one over
    quint64 serial = 1; // a new serial has the file read again
};

CaState &caState()
{
    static CaState state;
    return state;
}
}

HttpClient::HttpClient(QObject *parent) : QObject(parent)
{
}

HttpClient::~HttpClient()
{
    abort();
}

void HttpClient::setExtraCaFile(const QString &path)
{
    caState().path = path;
    // Raised even when the path is unchanged, so a file rewritten in place is picked up by the
    // next request.
    ++caState().serial;
}

QString HttpClient::extraCaFile()
{
    return caState().path;
}

QByteArray HttpClient::formBody(const Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // The separators are joined on after encoding, so an & inside a value arrives as %26 and
        // cannot split the field.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

bool HttpClient::get(const QUrl &url)
{
    return start(url, false, QByteArray());
}

bool HttpClient::postForm(const QUrl &url, const Fields &fields)
{
    return start(url, true, formBody(fields));
}

bool HttpClient::start(const QUrl &url, bool post, const QByteArray &body)
{
    // Comes before the address check: a call that returns false has still dropped the request
    // under way.
    abort();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    // The network stack and the system's certificates take a while to load: the first
    // frame does not wait for them.
    if (StartupGate::isHeld()) {
        waiting = true;
        const quint64 serial = requestSerial;
        StartupGate::afterFirstFrame(
            [this, serial, url, post, body] {
                // With two requests made before the first frame, the first captures serial 1 and
                // the second 2; only the second matches and is sent.
                if (waiting && serial == requestSerial)
                    send(url, post, body);
            },
            this);
        return true;
    }
    send(url, post, body);
    return true;
}

void HttpClient::send(const QUrl &url, bool post, const QByteArray &body)
{
    waiting = false;
    if (!device) {
        if (const NetDevices *net = NetModule::devices())
            device.reset(net->makeHttp(this, transferTimeoutMs));
    }
    if (!device) {
        failLater(QString::fromLatin1(NetModule::missingMessage));
        return;
    }
    refused = false;
    const bool sent =
        device->send(url, post, body, caState().path, caState().serial, [this](const HttpDevice::Reply &reply) {
            sending = false;
            // Stored before any signal, so a listener to ioError() reads the answer for this
            // request.
            refused = reply.refused;
            // A listener may delete this object while it hears the status.
            QPointer<HttpClient> self(this);
            emit status(reply.status);
            if (!self)
                return;
            if (reply.status != 0)
                emit completed(QString::fromUtf8(reply.body));
            else
                emit ioError(reply.error);
        });
    if (!sent) {
        failLater(QStringLiteral("The request could not be sent"));
        return;
    }
    sending = true;
}

// Reported as any request that got no answer, since start() already promised one.
void HttpClient::failLater(const QString &message)
{
    // Queued, so the caller has its true before the signals come; an abort() or a new request in
    // between changes the serial and silences them.
    const quint64 serial = requestSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial, message] {
            if (serial != requestSerial)
                return;
            QPointer<HttpClient> self(this);
            emit status(0);
            if (self)
                emit ioError(message);
        },
        Qt::QueuedConnection);
}

void HttpClient::abort()
{
    waiting = false;
    ++requestSerial;
    // Only a device that accepted a request sets sending, so past this check device is not null.
    if (!sending)
        return;
    sending = false;
    device->abort();
}
