#include "TableHost.h"

#include "HostCertificate.h"

#include <QDir>

TableHost::TableHost(QObject *parent)
    : QObject(parent)
{
}

TableHost::~TableHost() = default;

bool TableHost::start(const Options &opts, QString *error)
{
    options = opts;
    options.dataFolder = QDir(opts.dataFolder).absolutePath();
    QString reason;
    if (!HostCertificate::ensure(options.dataFolder, {options.host}, &reason)) {
        *error = reason;
        return false;
    }
    messageServer = std::make_unique<MessageServer>();
    if (!messageServer->listen(options.host, options.messagePort, &reason)) {
        *error = QStringLiteral("message server: ") + reason;
        return false;
    }
    webServer = std::make_unique<WebHostServer>(options.dataFolder);
    webServer->setPassword(options.password);
    webServer->setMessageServerAddress(options.host, messageServer->port());
    if (!webServer->listen(options.host, options.httpPort, HostCertificate::certificatePath(options.dataFolder),
                           HostCertificate::keyPath(options.dataFolder), &reason)) {
        *error = QStringLiteral("web host: ") + reason;
        return false;
    }
    return true;
}

quint16 TableHost::httpPort() const
{
    return webServer ? webServer->port() : 0;
}

quint16 TableHost::messagePort() const
{
    return messageServer ? messageServer->port() : 0;
}

QString TableHost::certificateFile() const
{
    return HostCertificate::certificatePath(options.dataFolder);
}

QString TableHost::baseUrl() const
{
    const QString host = options.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + options.host + QLatin1Char(']')
                                                                 : options.host;
    return QStringLiteral("https://") + host + QLatin1Char(':') + QString::number(httpPort());
}
