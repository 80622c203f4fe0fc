#include "platform/HttpClient.h"

#include "platform/StartupGate.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>

namespace {
struct CaState
{
    QString path; // none until start-up hands one over
    bool loaded = false;
    QList<QSslCertificate> certificates;
};

CaState &caState()
{
    static CaState state;
    return state;
}

const QList<QSslCertificate> &extraCertificates()
{
    CaState &s = caState();
    if (!s.loaded) {
        s.loaded = true;
        s.certificates.clear();
        if (!s.path.isEmpty()) {
            QFile file(s.path);
            if (file.open(QIODevice::ReadOnly))
                s.certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        }
    }
    return s.certificates;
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
    caState().loaded = false;
}

QString HttpClient::extraCaFile()
{
    return caState().path;
}

QSslConfiguration HttpClient::sslConfiguration()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> &extra = extraCertificates();
    if (!extra.isEmpty()) {
        QList<QSslCertificate> all = conf.caCertificates();
        all += extra;
        conf.setCaCertificates(all);
    }
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}

QByteArray HttpClient::formBody(const Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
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
    if (!manager)
        manager = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setSslConfiguration(sslConfiguration());
    request.setTransferTimeout(transferTimeoutMs);
    if (post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = manager->post(request, body);
    } else {
        reply = manager->get(request);
    }
    if (!reply) {
        // Reported as any request that got no answer, since start() already promised one.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit status(0);
                emit ioError(QStringLiteral("The request could not be sent"));
            },
            Qt::QueuedConnection);
        return;
    }
    refused = false;
    connect(reply, &QNetworkReply::finished, this, &HttpClient::finished);
    // Heard only to tell a refused certificate from a lost network; nothing is ignored.
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        if (!errors.isEmpty())
            refused = true;
    });
}

void HttpClient::abort()
{
    waiting = false;
    ++requestSerial;
    if (!reply)
        return;
    QNetworkReply *r = reply;
    reply = nullptr;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void HttpClient::finished()
{
    QNetworkReply *r = reply;
    if (!r || sender() != r)
        return;
    reply = nullptr;
    r->deleteLater();
    const QVariant code = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int httpStatus = code.isValid() ? code.toInt() : 0;
    // A listener may delete this object while it hears the status.
    QPointer<HttpClient> self(this);
    emit status(httpStatus);
    if (!self)
        return;
    // A connection kept from a refused handshake would refuse a retry the same way.
    if (refused)
        manager->clearConnectionCache();
    if (httpStatus != 0)
        emit completed(QString::fromUtf8(r->readAll()));
    else
        emit ioError(r->errorString());
}
