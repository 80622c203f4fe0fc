#pragma once

#include <QString>
#include <QStringList>

// The table host's TLS certificate and key, made once with the openssl command and
// kept in the data folder. The certificate is self-signed: the app trusts it through
// its extra CA setting.
class HostCertificate
{
public:
    static QString certificatePath(const QString &folder);
    static QString keyPath(const QString &folder);
    // Makes the pair unless both files exist. The certificate names 127.0.0.1 and
    // localhost, and every further host given. False, with the reason, on failure.
    static bool ensure(const QString &folder, const QStringList &extraHosts, QString *error);
};
