#pragma once

#include "MessageServer.h"
#include "WebHostServer.h"

#include "tallowen_config.h"

#include <QObject>
#include <QString>

#include <memory>

// The local table host: the HTTPS web host and the message server together. The
// address file names the message server as it listens.
class TableHost : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString dataFolder;
        QString host = QStringLiteral("127.0.0.1");
        quint16 httpPort = 8443;    // 0: any free port
        quint16 messagePort = 8444; // 0: any free port
        QString password;           // empty: campaign data is refused
        // The campaign whose encounter file the app reaches to test its connection.
        QString testCampaign = QString::fromUtf8(TallowenConfig::testCampaign);
    };

    explicit TableHost(QObject *parent = nullptr);
    ~TableHost() override;

    // Makes the certificate on first start, then listens. False, with the reason, on failure.
    bool start(const Options &options, QString *error);

    quint16 httpPort() const;
    quint16 messagePort() const;
    QString certificateFile() const;
    QString baseUrl() const;
    MessageServer &messages() { return *messageServer; }
    WebHostServer &web() { return *webServer; }

private:
    // Files every host starts with, written on its first start and never over a file
    // that is there.
    void seedCampaignFiles() const;

    Options options;
    std::unique_ptr<MessageServer> messageServer;
    std::unique_ptr<WebHostServer> webServer;
};
