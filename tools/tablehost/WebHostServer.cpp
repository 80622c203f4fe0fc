/*
 * Takes each TLS connection from its handshake to one of a few fixed answers. admit() counts a
 * socket in as its handshake starts, serve() gives it to an HttpConnection once it is encrypted,
 * and that calls handle() with the parsed request. The hash of open sockets ties these together:
 * it carries the limits and the start time by which sweep() expires slow requests. The password
 * and message server address should be set before listen(), since requests are answered from them
 * as they stand.
 */
#include "WebHostServer.h"

#include "TutorialsPage.h"
#include "platform/core/Trace.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QUrl>

const QByteArray WebHostServer::tutorialsPath = "/tutorials.html";
const QByteArray WebHostServer::notFoundBody =
    "<html><body><div style=\"text-align:center\">No such file on this table host.</div></body></html>";

namespace {
const QByteArray dataPrefix = "/tallowenData/";

QString formDecode(QByteArray text)
{
    // Before the percent decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

// The same time for every wrong password of a given length.
bool samePassword(const QString &given, const QString &expected)
{
    const QByteArray a = given.toUtf8();
    const QByteArray b = expected.toUtf8();
    // With no password set nothing matches, not even an empty one; this also keeps the modulo
    // below from dividing by zero.
    if (b.isEmpty())
        return false;
    // The length has to count by itself: "abab" against "ab" differs in no byte below, because the
    // expected text is repeated to the given one's length.
    int diff = a.size() != b.size() ? 1 : 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a[i] ^ b[i % b.size()];
    return diff == 0;
}

bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}
}

WebHostServer::WebHostServer(const QString &dataFolder, QObject *parent) : WebHostServer(dataFolder, Limits(), parent)
{
}

WebHostServer::WebHostServer(const QString &dataFolder, const Limits &l, QObject *parent)
    : QObject(parent), limits(l), server(this), campaignFiles(dataFolder + QStringLiteral("/tallowenData"))
{
    server.setHandshakeTimeout(10000);
    // This comes before the connection is pending, so serve() finds in the hash each socket that
    // was let in.
    connect(&server, &QSslServer::startedEncryptionHandshake, this, &WebHostServer::admit);
    connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            serve(socket);
    });
    sweeper.setInterval(1000);
    connect(&sweeper, &QTimer::timeout, this, &WebHostServer::sweep);
}

// Members are destroyed before the QObject base cuts its connections, and server, declared before
// open, outlives it. A socket dying with the server would otherwise call the removal lambda on a
// hash already gone.
WebHostServer::~WebHostServer()
{
    // The sockets go with their exchanges; none is to be counted out afterwards.
    for (auto it = open.begin(); it != open.end(); ++it)
        it.key()->disconnect(this);
}

void WebHostServer::setClock(const Clock *c)
{
    // The clock is not owned and must outlive its use here. Start times are compared with it
    // later, so it should not change while connections are open.
    clock = c ? c : &systemClock;
}

// Counted from the handshake's start: a client that opens connections and never finishes a
// handshake holds room as much as one that never finishes its request.
void WebHostServer::admit(QSslSocket *socket)
{
    const QHostAddress peer = socket->peerAddress();
    int fromPeer = 0;
    for (const Held &held : std::as_const(open))
        fromPeer += sameAddress(held.peer, peer) ? 1 : 0;
    // The new socket is not in the hash yet, hence >=: with a limit of 16 per address, the
    // seventeenth is refused.
    if (open.size() >= limits.maxConnections || fromPeer >= limits.maxPerAddress) {
        Trace::write(QStringLiteral("table host: web connection from %1 refused").arg(peer.toString()));
        // Gone as soon as the abort has run its course, rather than whenever the server tidies up.
        const QPointer<QSslSocket> refused(socket);
        // Aborting emits signals that may get the socket deleted, so it is touched afterwards only
        // through the guarded pointer.
        socket->abort();
        if (refused)
            refused->deleteLater();
        emit connectionHandled();
        return;
    }
    // What has come is taken out at once by the exchange: Qt need not hold more of it meanwhile.
    socket->setReadBufferSize(64 * 1024);
    open.insert(socket, Held{peer, now()});
    // Room is given back when the socket is destroyed, not when it disconnects. By then only its
    // QObject part is left, which is enough for a key.
    connect(socket, &QObject::destroyed, this, [this](QObject *gone) { open.remove(gone); });
    emit connectionHandled();
}

void WebHostServer::serve(QTcpSocket *socket)
{
    const auto held = open.constFind(socket);
    if (held == open.constEnd()) { // refused while its handshake ran
        socket->deleteLater();
        return;
    }
    const qint64 since = held->since;
    // The time runs from the handshake's start: a handshake of 4 s leaves 26 s of the default 30
    // for the request.
    exchanges.append({new HttpConnection(
                          socket, [this](const HttpConnection::Request &r) { return handle(r); }, this),
                      since});
}

void WebHostServer::sweep()
{
    const qint64 t = now();
    // An exchange whose connection has been deleted leaves a null pointer behind, cleared here.
    exchanges.removeIf([](const Exchange &e) { return e.connection.isNull(); });
    for (const Exchange &e : std::as_const(exchanges)) {
        if (e.connection && !e.connection->answered() && t - e.startedAt >= limits.requestMs) {
            Trace::write(QStringLiteral("table host: a request took too long"));
            e.connection->expire();
        }
    }
}

void WebHostServer::setMessageServerAddress(const QString &host, quint16 port)
{
    messageHost = host;
    messagePort = port;
}

bool WebHostServer::listen(const QString &host, quint16 port, const QString &certificateFile, const QString &keyFile,
                           QString *error)
{
    QFile certFile(certificateFile);
    QFile keyData(keyFile);
    if (!certFile.open(QIODevice::ReadOnly) || !keyData.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the certificate or its key");
        return false;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
    const QByteArray keyPem = keyData.readAll();
    // The PEM is tried as an EC key first and then as RSA; a key of the other kind parses to null.
    QSslKey key(keyPem, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        *error = QStringLiteral("the certificate or its key is not usable");
        return false;
    }
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificateChain(chain);
    conf.setPrivateKey(key);
    conf.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
    server.setSslConfiguration(conf);
    if (!server.listen(QHostAddress(host), port)) {
        *error = server.errorString();
        return false;
    }
    sweeper.start();
    return true;
}

HttpConnection::Response WebHostServer::handle(const HttpConnection::Request &request) const
{
    QByteArray path = request.target;
    // Cut before any percent decoding, so "/tutorials.html?x=1" finds the page while a %3F in a
    // file name stays part of the name.
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);

    if (path == "/campaignData.php") {
        if (request.method != "POST")
            return {405, "POST only"};
        return campaignData(request);
    }
    if (request.method != "GET")
        return {405, "GET only"};
    if (path == tutorialsPath)
        return {200, TutorialsPage::html(), "text/html; charset=utf-8"};
    if (path == "/rollLoggerIP.txt")
        return {200, (messageHost + QLatin1Char('|') + QString::number(messagePort)).toUtf8()};
    if (path.startsWith(dataPrefix)) {
        const QByteArray encodedName = path.mid(dataPrefix.size());
        QByteArray content;
        // A raw "/" would be a sub-folder: there are none.
        if (!encodedName.contains('/') && campaignFiles.read(QUrl::fromPercentEncoding(encodedName), &content))
            return {200, content};
    }
    return {404, notFoundBody};
}

HttpConnection::Response WebHostServer::campaignData(const HttpConnection::Request &request) const
{
    QMap<QString, QString> form;
    for (const QByteArray &pair : request.body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // Only the first "=" splits, so "a=b=c" gives "b=c" for "a". Pairs without a name or "="
        // are dropped, and a repeated name keeps its last value.
        if (eq > 0)
            form.insert(formDecode(pair.left(eq)), formDecode(pair.mid(eq + 1)));
    }
    // Checked before the other fields, so a caller without the password learns nothing about them.
    if (!samePassword(form.value(QStringLiteral("password")), campaignPassword))
        return {403, "Wrong password"};
    if (form.value(QStringLiteral("createFiles")) != QLatin1String("1") ||
        !form.contains(QStringLiteral("campaignName")))
        return {400, "Incomplete campaign data"};
    const QString campaign = form.value(QStringLiteral("campaignName"));
    const struct
    {
        const char *field;
        const char *suffix;
    } parts[] = {{"encounterData", "_encounter.txt"}, {"partyData", "_party.txt"}, {"playerData", "_players.txt"}};
    // The files are written in turn and a failure stops there, leaving those before it stored. A
    // field that was not sent is written as an empty file, so a client sends all three each time.
    for (const auto &part : parts) {
        if (!campaignFiles.write(campaign + QLatin1String(part.suffix), form.value(QLatin1String(part.field)).toUtf8()))
            return {500, "Could not store the campaign data"};
    }
    return {200, "OK"};
}
