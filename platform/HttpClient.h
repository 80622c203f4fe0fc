#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class HttpDevice;

// GET of text and form-encoded POST over HTTP(S), one request at a time per object.
//
// Every request reports status() first (0 when no status could be had), then either
// completed() or ioError(). Any reply that carries an HTTP status is a completion,
// whatever the status (a 404 with a body completes with that body); only a reply with
// no status at all (unreachable host, refused certificate, timeout) is an I/O error.
//
// Certificates are always checked. The extra CA file (the build setting, or the one a
// test sets) is trusted beside the system's, which is how a local table host's
// self-made certificate is accepted. A refused certificate is an I/O error like any
// other, told apart by certificateRefused() while ioError() is heard.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    using Fields = QList<QPair<QString, QString>>;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // False when the request cannot be started (an invalid or non-HTTP address); nothing
    // is reported then. A request still under way is dropped without a report.
    bool get(const QUrl &url);
    bool postForm(const QUrl &url, const Fields &fields);
    // Drops the request under way without a report.
    void abort();
    bool isBusy() const { return sending || waiting; }
    // Whether the last request failed because the host's certificate was not trusted.
    bool certificateRefused() const { return refused; }

    // "a=1&b=x%2By": every name and value percent-encoded on its own, in the given order.
    static QByteArray formBody(const Fields &fields);

    // The CA file trusted beside the system's; an empty path trusts the system's alone.
    // Starts as the build setting; tests set it in-process.
    static void setExtraCaFile(const QString &path);
    static QString extraCaFile();

    // Upper bound of one request without progress, in milliseconds.
    static constexpr int transferTimeoutMs = 30000;

signals:
    void status(int httpStatus);
    void completed(const QString &body);
    void ioError(const QString &message);

private:
    bool start(const QUrl &url, bool post, const QByteArray &body);
    void send(const QUrl &url, bool post, const QByteArray &body);
    void failLater(const QString &message);

    // The network module's side, made with the first request sent.
    std::unique_ptr<HttpDevice> device;
    bool sending = false;
    bool refused = false;
    // A request made before the app's first frame waits for it; a later request or an
    // abort drops the waiting one.
    bool waiting = false;
    quint64 requestSerial = 0;
};
