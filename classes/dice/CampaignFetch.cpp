/*
 * Asks the web host for one campaign file and gathers status, body or failure in a Reply shared by
 * the signal handlers, which outlive the call to fetch. Whichever handler ends the request passes
 * that Reply to the callback.
 */
#include "classes/dice/CampaignFetch.h"

#include "classes/dice/WebHost.h"
#include "platform/HttpClient.h"

#include <QCoreApplication>

#include <memory>

namespace CampaignFetch {

bool Reply::notFound() const
{
    return WebHost::isNotFound(body);
}

bool fetch(const QString &campaign, const QString &suffix, std::function<void(const Reply &)> done)
{
    auto *client = new HttpClient(QCoreApplication::instance());
    auto reply = std::make_shared<Reply>();
    QObject::connect(client, &HttpClient::status, client, [reply](int status) { reply->status = status; });
    QObject::connect(client, &HttpClient::completed, client, [client, reply, done](const QString &body) {
        reply->body = body;
        // The client is still emitting this signal, so it is only marked for deletion, and before
        // the callback runs.
        client->deleteLater();
        done(*reply);
    });
    QObject::connect(client, &HttpClient::ioError, client, [client, reply, done](const QString &) {
        reply->ioError = true;
        client->deleteLater();
        done(*reply);
    });
    if (!client->get(WebHost::campaignFileUrl(campaign, suffix))) {
        delete client;
        return false;
    }
    return true;
}

} // namespace CampaignFetch
