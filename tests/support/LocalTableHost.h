#pragma once

#include "classes/dice/WebHost.h"
#include "platform/HttpClient.h"
#include "tools/tablehost/TableHost.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>

// The local table host for one test program, on loopback with any free ports, and the
// app's HTTP client pointed at it and trusting its certificate.
namespace LocalTableHost {

inline void use(const TableHost &host)
{
    HttpClient::setExtraCaFile(host.certificateFile());
    WebHost::setBase(host.baseUrl());
}

// The host's own certificate and key, for a stand-in server of a test to serve with;
// false when they cannot be read.
inline bool serverTls(const TableHost &host, const QString &dataFolder, QSslConfiguration &tls)
{
    QFile cert(host.certificateFile());
    QFile key(QDir(dataFolder).filePath(QStringLiteral("tablehost-key.pem")));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(QSslCertificate::fromData(cert.readAll(), QSsl::Pem));
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

inline bool start(TableHost &host, const QString &dataFolder, const QString &password, QString *error)
{
    TableHost::Options options;
    options.dataFolder = dataFolder;
    options.httpPort = 0;
    options.messagePort = 0;
    options.password = password;
    if (!host.start(options, error))
        return false;
    use(host);
    WebHost::setCampaignPassword(password);
    return true;
}

}
