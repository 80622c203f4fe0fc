/*
 * Makes a self-signed certificate and its key by running the openssl command. ensure returns at
 * once when both files are there; otherwise it gathers the host names, runs the command and
 * deletes both outputs if that fails. It blocks its caller while openssl runs, for up to about 75
 * seconds with all three waits used up.
 */
#include "HostCertificate.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>

QString HostCertificate::certificatePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("tablehost-cert.pem"));
}

QString HostCertificate::keyPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("tablehost-key.pem"));
}

bool HostCertificate::ensure(const QString &folder, const QStringList &extraHosts, QString *error)
{
    const QString cert = certificatePath(folder);
    const QString key = keyPath(folder);
    // Only presence is checked, so extraHosts has no effect on a pair already made. If one file is
    // missing both are made again, as a certificate is of use only with its own key.
    if (QFile::exists(cert) && QFile::exists(key))
        return true;
    QDir().mkpath(folder);

    QStringList names{QStringLiteral("IP:127.0.0.1"), QStringLiteral("DNS:localhost")};
    for (const QString &host : extraHosts) {
        if (host.isEmpty() || host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost"))
            continue;
        // Clients match addresses and names by separate entry types. An extra host "table" adds
        // "DNS:table", after the two entries that are always there.
        QHostAddress address;
        names.append((address.setAddress(host) ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + host);
    }
    // "-nodes" leaves the key without a passphrase, so openssl does not stop to ask for one.
    const QStringList args{QStringLiteral("req"),
                           QStringLiteral("-x509"),
                           QStringLiteral("-newkey"),
                           QStringLiteral("ec"),
                           QStringLiteral("-pkeyopt"),
                           QStringLiteral("ec_paramgen_curve:prime256v1"),
                           QStringLiteral("-nodes"),
                           QStringLiteral("-keyout"),
                           key,
                           QStringLiteral("-out"),
                           cert,
                           QStringLiteral("-days"),
                           QStringLiteral("825"),
                           QStringLiteral("-subj"),
                           QStringLiteral("/CN=Tallowen table host"),
                           QStringLiteral("-addext"),
                           QStringLiteral("subjectAltName=") + names.join(QLatin1Char(','))};
    QProcess openssl;
    // Puts openssl's error output into what readAll returns for the message below.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), args);
    const bool finished = openssl.waitForStarted(10000) && openssl.waitForFinished(60000);
    if (!finished || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        if (openssl.state() != QProcess::NotRunning) {
            openssl.kill();
            openssl.waitForFinished(5000);
        }
        if (error)
            *error = QStringLiteral("openssl could not make the certificate (%1): %2")
                         .arg(openssl.errorString(), QString::fromLocal8Bit(openssl.readAll()).trimmed());
        // Files left by a failed run could pass the existence test of the next call.
        QFile::remove(cert);
        QFile::remove(key);
        return false;
    }
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
