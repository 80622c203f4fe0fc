#pragma once

#include "classes/dice/WebHost.h"
#include "platform/HttpClient.h"
#include "tools/tablehost/TableHost.h"

// The local table host for one test program, on loopback with any free ports, and the
// app's HTTP client pointed at it and trusting its certificate.
namespace LocalTableHost {

inline void use(const TableHost &host)
{
    HttpClient::setExtraCaFile(host.certificateFile());
    WebHost::setBase(host.baseUrl());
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
