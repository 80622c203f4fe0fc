/*
 * Builds the web host's addresses and the campaign form from a base address and a password, both
 * held in static strings that start from the build settings and can be replaced while running.
 */
#include "classes/dice/WebHost.h"

#include "tallowen_config.h"

const QString WebHost::notFoundMarker = QStringLiteral("<div style=\"text-align:center\">");

namespace {
QString &baseRef()
{
    // Initialised on first use; setBase later overwrites this same string.
    static QString base = QString::fromUtf8(TallowenConfig::webHost);
    return base;
}
QString &passwordRef()
{
    static QString password = QString::fromUtf8(TallowenConfig::campaignPassword);
    return password;
}
}

QString WebHost::base()
{
    return baseRef();
}

void WebHost::setBase(const QString &address)
{
    baseRef() = address;
}

void WebHost::setCampaignPassword(const QString &password)
{
    passwordRef() = password;
}

QUrl WebHost::at(const QString &encodedPath)
{
    QString root = base();
    // Paths begin with a slash, so those ending the base are dropped: "host//" plus "/a" gives
    // "host/a".
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // Strict mode corrects nothing, so the path must arrive already encoded.
    return QUrl(root + encodedPath, QUrl::StrictMode);
}

QUrl WebHost::addressFileUrl()
{
    return at(QStringLiteral("/rollLoggerIP.txt"));
}

QUrl WebHost::campaignFileUrl(const QString &campaign, const QString &suffix)
{
    // Name and suffix are encoded together: "a/b" with "_party.txt" becomes "a%2Fb_party.txt",
    // still one segment.
    return at(QStringLiteral("/tallowenData/") + QString::fromLatin1(QUrl::toPercentEncoding(campaign + suffix)));
}

QUrl WebHost::campaignDataUrl()
{
    return at(QStringLiteral("/campaignData.php"));
}

HttpClient::Fields WebHost::campaignDataFields(const QString &campaign, const QString &encounter, const QString &party,
                                               const QString &players)
{
    return {{QStringLiteral("createFiles"), QStringLiteral("1")},
            {QStringLiteral("password"), passwordRef()},
            {QStringLiteral("campaignName"), campaign},
            {QStringLiteral("encounterData"), encounter},
            {QStringLiteral("partyData"), party},
            {QStringLiteral("playerData"), players}};
}
