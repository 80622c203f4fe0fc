/*
 * Runs the connection to the message server and feeds the roll log from it. getRollLoggerIP loads
 * the address file, its answer opens a socket through initSocket, and the socket's replies reach
 * socketResponseHandler, which updates the log and announces the new text. Outgoing rolls,
 * messages and shares become request lines at the moment of the call and are sent after sendDelay,
 * if the link is open by then. rollBroadcasting gates rolls and shares, and endLink turns it off.
 * One socket at a time is current; the old one is silenced before a new one takes its place.
 */
#include "classes/dice/RollLogClient.h"

#include "classes/dice/MessageProtocol.h"
#include "classes/dice/WebHost.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "platform/HttpClient.h"
#include "platform/Ticker.h"
#include "platform/core/Trace.h"

#include "tallowen_config.h"

#include <QDesktopServices>
#include <QUrl>

const QString RollLogClient::retryQuestion = QStringLiteral("Unable to access online features. Try again?");
const QString RollLogClient::untrustedNotice = QStringLiteral("The table host's certificate is not trusted");

namespace {
bool webVariant()
{
    return QLatin1String(TallowenConfig::variant) == QLatin1String("web");
}
}

RollLogClient::RollLogClient(QObject *parent)
    : QObject(parent), addressLoader(new HttpClient(this)), playersLoader(new HttpClient(this))
{
    connect(addressLoader, &HttpClient::completed, this, [this](const QString &body) {
        // An address has arrived, so this try no longer owes the user the certificate notice.
        noticeDue = false;
        const MessageProtocol::Address a = MessageProtocol::parseAddress(body);
        currentRollLoggerIP = a.host;
        currentRollLoggerPort = a.port;
        initSocket(a.host, a.port);
    });
    connect(addressLoader, &HttpClient::ioError, this, [this](const QString &message) {
        Trace::write(QStringLiteral("No network: unable to get data IP"));
        const bool untrusted = addressLoader->certificateRefused();
        if (untrusted)
            Trace::write(QStringLiteral("certificate refused: ") + message);
        endLink();
        // Said once for each try, so that the icons turning off are never left unexplained.
        if (untrusted && noticeDue && showNotice) {
            // Cleared before the call, so that a new try started from inside showNotice keeps the
            // flag it sets.
            noticeDue = false;
            showNotice(untrustedNotice);
        }
    });
    // Remembered for the completed handler below, which relies on the status being reported before
    // the body.
    connect(playersLoader, &HttpClient::status, this, [this](int status) { playersStatus = status; });
    connect(playersLoader, &HttpClient::completed, this, [this](const QString &body) {
        // An error page is no player list, and a list longer than the record keeps would
        // make a record the next start cannot read: the stored list stays.
        const QString players = body.trimmed();
        if (playersStatus != 200 || WebHost::isNotFound(body) || players.size() > GlobalData::maxTextLength) {
            Trace::write(QStringLiteral("Players file not taken: status %1, %2 characters")
                             .arg(playersStatus)
                             .arg(players.size()));
            return;
        }
        // Stored before the signal, so a slot that reads the model already finds the new list.
        GlobalData::getInstance().setPlayersData(players);
        emit playersLoaded(players);
    });
    connect(playersLoader, &HttpClient::ioError, this,
            [](const QString &message) { Trace::write(QStringLiteral("ioErrorHandler: ") + message); });
}

RollLogClient::~RollLogClient()
{
    if (client) {
        // The listeners go first: an event raised by close() would otherwise call into an object
        // that is being destroyed.
        for (EventDispatcher::Id id : clientListeners)
            client->removeEventListener(id);
        client->close();
        delete client;
    }
}

LinkSettings RollLogClient::settings() const
{
    // A settingsSource replaces the model entirely, the log colour included.
    if (settingsSource)
        return settingsSource();
    const GlobalData &model = GlobalData::getInstance();
    LinkSettings s;
    s.userName = model.optionsUserName;
    s.campaign = model.activeCampaign;
    s.showOwnRolls = model.optionsShowOwnRolls;
    s.showColors = model.optionsShowColors;
    // The fallback keeps the form isHexColor asks for, six digits without "#"; in another form
    // recordLine would leave the line uncoloured.
    s.logColor = logColorSource ? logColorSource(model.dieColorIndex()) : QStringLiteral("FFFFFF");
    return s;
}

bool RollLogClient::campaignNamed() const
{
    const QString campaign = settings().campaign;
    return !campaign.isEmpty() && campaign != QLatin1String("Published");
}

// --- the link ---

void RollLogClient::getRollLoggerIP()
{
    if (webVariant())
        return;
    // Starts a new try, which may show the certificate notice once more.
    noticeDue = true;
    if (!addressLoader->get(WebHost::addressFileUrl()))
        Trace::write(QStringLiteral("No network: unable to get data IP"));
}

void RollLogClient::initSocket(const QString &host, int port)
{
    // Only the current connection is ever heard: the previous one is silenced and closed.
    if (client) {
        for (EventDispatcher::Id id : clientListeners)
            client->removeEventListener(id);
        clientListeners.clear();
        client->close();
        // Deleted later and not at once, since this may run inside a call from the old socket,
        // which must still return into a live object.
        client->deleteLater();
    }
    // Created without host and port, so that the listeners are in place before connectToHost can
    // raise a first event. The lambda hands out the settings as they are when the socket asks, not
    // as they are now.
    client = new CustomSocket([this] { return settings(); }, QString(), 0, this);
    listenTo(client);
    // With an empty host, or the port 0 that parseAddress gives for an unusable one, no connection
    // is attempted here.
    if (!host.isEmpty() && port > 0 && port <= 65535)
        client->connectToHost(host, quint16(port));
}

void RollLogClient::listenTo(CustomSocket *socket)
{
    // Compares the socket a listener was made for with the one in use now, so an event still on
    // its way from a replaced socket is ignored. The ids collected below are what initSocket and
    // the destructor need to remove the listeners.
    auto current = [this, socket] { return client == socket; };
    clientListeners.append(
        socket->listen<CustomEvent>(QStringLiteral("socketResponse"), [this, current](const CustomEvent &e) {
            if (current())
                socketResponseHandler(e);
        }));
    clientListeners.append(
        socket->listen<CustomEvent>(QStringLiteral("socketErrorResponse"), [this, current](const CustomEvent &) {
            if (current())
                endLink();
        }));
    clientListeners.append(
        socket->listen<CustomEvent>(QStringLiteral("ioError"), [this, current](const CustomEvent &e) {
            if (current())
                ioErrorHandler(e.value().toString());
        }));
    // Traced and nothing more: unlike socketErrorResponse, it does not end the link.
    clientListeners.append(
        socket->listen<CustomEvent>(QStringLiteral("securityError"), [current](const CustomEvent &e) {
            if (current())
                Trace::write(QStringLiteral("securityErrorHandler: ") + e.value().toString());
        }));
}

void RollLogClient::reconnect()
{
    // The last known address is used again without loading the file; it is fetched only when the
    // host or the port is missing.
    if (currentRollLoggerIP.isEmpty() || currentRollLoggerPort == 0)
        getRollLoggerIP();
    else
        initSocket(currentRollLoggerIP, currentRollLoggerPort);
}

bool RollLogClient::closeClient()
{
    // A connection still being opened can be closed as well, whereas isClientOpen asks for an
    // established one. The closed socket stays in client until initSocket replaces it.
    if (!client || !client->isOpenOrOpening()) {
        Trace::write(QStringLiteral("Couldn't close client"));
        return false;
    }
    client->close();
    return true;
}

bool RollLogClient::isClientOpen() const
{
    return client && client->isConnected();
}

void RollLogClient::endLink()
{
    // Turned off before the signal, so that slots see the final state and addToRollLog and
    // addToShareLog already hold back.
    rollBroadcasting = false;
    emit linkFailed();
}

void RollLogClient::ioErrorHandler(const QString &message)
{
    Trace::write(QStringLiteral("ioErrorHandler: ") + message);
    if (showRetryDialog)
        showRetryDialog(retryQuestion);
}

void RollLogClient::loggerFailConfirm(const CustomEvent &event)
{
    // A value that cannot be read as a number converts to 0 and so counts as a refusal.
    loggerFailConfirm(event.value().toInt());
}

void RollLogClient::loggerFailConfirm(int value)
{
    // 1 tries again from the address file on, so a changed address is picked up. Other values give
    // up and end the link.
    if (value == 1)
        getRollLoggerIP();
    else
        endLink();
}

// --- requests ---

void RollLogClient::addToRollLog(const CustomEvent &event)
{
    if (rollBroadcasting && campaignNamed())
        setRemoteRollData(event.value().toString());
}

void RollLogClient::addToShareLog(const CustomEvent &event)
{
    if (rollBroadcasting && campaignNamed())
        setRemoteShareData(event.value().toString());
}

void RollLogClient::broadcastMessageClickHandler(const CustomEvent &event)
{
    const QVariantMap payload = event.arg.toMap();
    const QString recipient = payload.value(QStringLiteral("messageTarget")).toString().trimmed();
    if (recipient.isEmpty())
        return;
    // The sender's name becomes part of the text: user name "Ann" and value "hi" give "Ann: hi".
    const QString text =
        settings().userName + QStringLiteral(": ") + payload.value(QStringLiteral("value")).toString().trimmed();
    setRemoteRollData(text, recipient);
}

void RollLogClient::setRemoteRollData(const QString &text, const QString &target)
{
    // The request is finished here and captured as text, so a change of name or campaign during
    // the delay does not alter it.
    const LinkSettings s = settings();
    // Only generalPool itself makes a roll. "Everyone" takes the other branch and goes out as a
    // setMessage addressed to the pool.
    const QString request = target == MessageProtocol::generalPool ? MessageProtocol::setRoll(text, s)
                                                                   : MessageProtocol::setMessage(text, target, s);
    Ticker::instance().callLater(
        sendDelay, [this, request] { sendMessage(request); }, this);
}

void RollLogClient::setRemoteShareData(const QString &text)
{
    const QString request = MessageProtocol::setShare(text, settings());
    Ticker::instance().callLater(
        sendDelay, [this, request] { sendMessage(request); }, this);
}

void RollLogClient::sendMessage(const QString &request)
{
    // Tested at sending time, as the link may have dropped during sendDelay. A request that cannot
    // go out is traced and dropped, not queued. isClientOpen comes first because it also covers a
    // null client.
    if (!isClientOpen() || !client->sendRequest(request))
        Trace::write(QStringLiteral("Requesting dice rolls from non-existant client"));
}

void RollLogClient::getRemoteRollData()
{
    // Goes out at once, without sendDelay. A reply that leads with "getMessage" replaces the whole
    // log, whereas relayed records are added on top.
    if (!isClientOpen() || !client->sendRequest(MessageProtocol::getMessage(settings())))
        Trace::write(QStringLiteral("Get remoteRollData Error"));
}

void RollLogClient::getRemotePlayers()
{
    const QString campaign = settings().campaign;
    if (campaign.isEmpty() || webVariant())
        return;
    // The list arrives later, in the completed handler set up in the constructor, which decides
    // whether it is stored.
    if (!playersLoader->get(WebHost::campaignFileUrl(campaign, QStringLiteral("_players.txt"))))
        Trace::write(QStringLiteral("Loading Players Error"));
}

// --- replies ---

void RollLogClient::socketResponseHandler(const CustomEvent &event)
{
    const QString reply = event.value().toString();
    using Kind = MessageProtocol::Kind;
    switch (MessageProtocol::classify(reply)) {
    case Kind::GreetingAnswer:
        Trace::write(reply);
        emit greetingAnswered();
        return;
    case Kind::Share: {
        const MessageProtocol::Record r = MessageProtocol::share(reply);
        // Decoded before it is cut: a code is four characters but one line break, and a cut made
        // first could split it.
        const QString text = cut(MessageProtocol::decodeLineReturns(r.text).trimmed(), maxShareChars);
        const QString entry = MessageProtocol::shareLogEntry(text, cut(r.sender, RollLog::maxEntryChars));
        EventBroadcaster::raise(QStringLiteral("getShareLog"), entry);
        return;
    }
    default:
        // showColors is read for each reply, so a changed setting affects new records and leaves
        // the lines already in the log as they are.
        if (!log.takeReply(reply, settings().showColors))
            return;
        break;
    }
    changed();
}

QString RollLogClient::cut(const QString &text, int chars)
{
    return RollLog::cutText(text, chars);
}

void RollLogClient::changed()
{
    emit logChanged(log.text());
}

bool RollLogClient::openLogLink(const QString &url)
{
    if (!RollLog::isOpenableLink(url))
        return false;
    // False can also mean that the desktop did not open the address, not just that the link was
    // refused.
    return QDesktopServices::openUrl(QUrl(url));
}
