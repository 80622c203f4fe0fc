#pragma once

#include "platform/HttpClient.h"

#include <QString>
#include <QUrl>

// Addresses on the web host and the campaign-data form.
//
// A campaign name goes into a path percent-encoded as one segment, so that whatever it
// holds ("/", "#", "?", "..") it names one file under /tallowenData/.
class WebHost
{
public:
    // The fragment that marks a body as "no such file".
    static const QString notFoundMarker;
    static bool isNotFound(const QString &body) { return body.contains(notFoundMarker); }

    // The web host's address: the build setting, or what a test set.
    static QString base();
    static void setBase(const QString &address);

    static QUrl addressFileUrl();
    // /tallowenData/<campaign><suffix>, e.g. suffix "_players.txt".
    static QUrl campaignFileUrl(const QString &campaign, const QString &suffix);
    static QUrl campaignDataUrl();

    // The campaign-data password is a build setting; tests set it in-process. It is
    // never written anywhere but into the form.
    static void setCampaignPassword(const QString &password);
    static HttpClient::Fields campaignDataFields(const QString &campaign, const QString &encounter,
                                                 const QString &party, const QString &players);

private:
    static QUrl at(const QString &encodedPath);
};
