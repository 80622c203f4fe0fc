#pragma once

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

// The TLS settings every request of the app uses: the system's certificates, and those
// of the extra CA file beside them; the peer is always checked. Inline, for the network
// module and for tests that speak to a host as the app does.
namespace NetTls {
inline QSslConfiguration configuration(const QString &extraCaFile)
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    if (!extraCaFile.isEmpty()) {
        QFile file(extraCaFile);
        const QList<QSslCertificate> extra = file.open(QIODevice::ReadOnly)
                                                 ? QSslCertificate::fromData(file.readAll(), QSsl::Pem)
                                                 : QList<QSslCertificate>();
        if (!extra.isEmpty()) {
            QList<QSslCertificate> all = conf.caCertificates();
            all += extra;
            conf.setCaCertificates(all);
        }
    }
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}
}
