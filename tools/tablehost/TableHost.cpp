/*
 * Starts the message server and the HTTPS web host as one unit and reports where they ended up.
 * start() must succeed before the rest is used: it fixes the data folder that the certificate,
 * logs and campaign files share, and passes the message server's bound port on to the web host.
 * The port getters ask the servers themselves, so a port requested as 0 comes back as the real
 * one.
 */
#include "TableHost.h"

#include "HostCertificate.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Encounters in the published style: what the campaign dialog's "Published" tab offers
// for copying into a campaign.
const char publishedEncounters[] = "#The Drowned Chapel: Nave\n"
                                   "Bog Zombie,-2,9,9,4\n"
                                   "Chapel Warden,1,16,16\n"
                                   "\n"
                                   "#The Drowned Chapel: Crypt\n"
                                   "Bone Swarm,3,12,12\n"
                                   "Drowned Priest,0,22,22\n"
                                   "\n"
                                   "#Ambush on the Ashen Road\n"
                                   "Bandit Archer,2,5,5,3\n"
                                   "Bandit Captain,1,14,14\n"
                                   "Road Hound,3,4,4,2\n"
                                   "\n"
                                   "#Webs of the Gloamwood\n"
                                   "Giant Spider,2,13,13,2\n"
                                   "Spiderling,4,2,2,6\n";
const char testEncounter[] = "#Connection Test\nTraining Dummy,0,10,10\n";
}

TableHost::TableHost(QObject *parent) : QObject(parent)
{
}

TableHost::~TableHost() = default;

bool TableHost::start(const Options &opts, QString *error)
{
    options = opts;
    // Made absolute once, so that every path built from it later stays the same if the working
    // directory changes.
    options.dataFolder = QDir(opts.dataFolder).absolutePath();
    QString reason;
    // The certificate and key must be on disk before webServer->listen() reads them below.
    if (!HostCertificate::ensure(options.dataFolder, {options.host}, &reason)) {
        *error = reason;
        return false;
    }
    messageServer = std::make_unique<MessageServer>();
    // Old logs are read back before listening, so the first client to connect already finds them.
    if (!messageServer->keepLogsIn(QDir(options.dataFolder).filePath(QStringLiteral("campaignLogs")), &reason)) {
        *error = reason;
        return false;
    }
    if (!messageServer->listen(options.host, options.messagePort, &reason)) {
        *error = QStringLiteral("message server: ") + reason;
        return false;
    }
    webServer = std::make_unique<WebHostServer>(options.dataFolder);
    seedCampaignFiles();
    webServer->setPassword(options.password);
    // The bound port, not options.messagePort: with 0 requested, the address file would otherwise
    // send clients to port 0.
    webServer->setMessageServerAddress(options.host, messageServer->port());
    if (!webServer->listen(options.host, options.httpPort, HostCertificate::certificatePath(options.dataFolder),
                           HostCertificate::keyPath(options.dataFolder), &reason)) {
        *error = QStringLiteral("web host: ") + reason;
        return false;
    }
    return true;
}

void TableHost::seedCampaignFiles() const
{
    const CampaignFiles &files = webServer->files();
    const QList<QPair<QString, QByteArray>> seeds{
        {QStringLiteral("Published_encounter.txt"), QByteArray(publishedEncounters)},
        {options.testCampaign + QStringLiteral("_encounter.txt"), QByteArray(testEncounter)},
    };
    // Only existence is checked, so an edited file keeps its changes and a deleted one returns at
    // the next start.
    for (const auto &[name, content] : seeds)
        if (!QFileInfo::exists(files.pathOf(name)))
            files.write(name, content);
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
    const QString host =
        options.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + options.host + QLatin1Char(']') : options.host;
    return QStringLiteral("https://") + host + QLatin1Char(':') + QString::number(httpPort());
}
