#pragma once

#include "classes/dice/CustomSocket.h"
#include "classes/dice/LinkSettings.h"
#include "classes/dice/RollLog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CustomEvent;
class HttpClient;

// The app's link to the message server, owned by the first view's dice screen: the
// address fetch, the current connection, the requests, the reply dispatch that fills
// the roll log, the player list, and the reactions to a lost connection.
//
// The screen wires it like this:
//   - bus "addToRollLog" / "addToShareLog"  -> addToRollLog / addToShareLog;
//   - message dialog's "messageBroadcast"   -> broadcastMessageClickHandler;
//   - greetingAnswered                      -> iconCheck;
//   - linkFailed                            -> hideRollLog and deactivateBroadcast;
//   - logChanged                            -> the panel's log view
//                                              and, in the dual view, "secondLog";
//   - showRetryDialog                       -> a DialogConfirm "loggerFailConfirm",
//                                              whose answer goes to loggerFailConfirm;
//   - logColorSource                        -> getHexColor of the die colour table.
// Relayed shares go to the tools tabs by the bus event "getShareLog".
class RollLogClient : public QObject
{
    Q_OBJECT

public:
    static const QString retryQuestion;   // "Unable to access online features. Try again?"
    static const QString untrustedNotice; // "The table host's certificate is not trusted"

    explicit RollLogClient(QObject *parent = nullptr);
    ~RollLogClient() override;

    // --- settings read for every request: by default from GlobalData ---
    void setSettingsSource(CustomSocket::SettingsSource source) { settingsSource = std::move(source); }
    // The log colour of a die-colour row (the dice table's getHexColor).
    void setLogColorSource(std::function<QString(int)> source) { logColorSource = std::move(source); }
    LinkSettings settings() const;

    // Opens the retry question; the answer comes back through loggerFailConfirm.
    std::function<void(const QString &question)> showRetryDialog;
    // Tells the user why the link could not be made (once for each address fetch).
    std::function<void(const QString &text)> showNotice;

    // --- the link ---
    void getRollLoggerIP();
    void initSocket(const QString &host, int port);
    // A new connection with the stored address, or, when no address could be had, a
    // fresh fetch of it first.
    void reconnect();
    // Closes the current connection from this side; false (traced "Couldn't close
    // client") when there is none or it is not open.
    bool closeClient();
    bool isClientOpen() const;
    CustomSocket *currentClient() const { return client; }
    QString currentRollLoggerIP;
    int currentRollLoggerPort = 0;

    // --- requests ---
    void addToRollLog(const CustomEvent &event);
    void addToShareLog(const CustomEvent &event);
    // Payload: messageTarget (the recipient) and value (the message text).
    void broadcastMessageClickHandler(const CustomEvent &event);
    void setRemoteRollData(const QString &text, const QString &target = QStringLiteral("generalPool"));
    void setRemoteShareData(const QString &text);
    void sendMessage(const QString &request);
    void getRemoteRollData();
    void getRemotePlayers();

    // --- replies ---
    void socketResponseHandler(const CustomEvent &event);
    // The retry question's answer: 1 "refresh", 0 "cancel". Takes the event or the value.
    void loggerFailConfirm(const CustomEvent &event);
    void loggerFailConfirm(int value);

    bool rollBroadcasting = false;

    const QString &masterRollLog() const { return log.text(); }
    const QStringList &logEntries() const { return log.entries(); }
    // Opens a link clicked in the log; only the tutorial link opens.
    static bool openLogLink(const QString &url);

    // What a relayed share may hand to the tools tabs; a longer one is cut.
    static constexpr int maxShareChars = 20000;
    // The text's first `chars` characters.
    static QString cut(const QString &text, int chars);

    // Delay between a request's event and its sending, in seconds.
    static constexpr double sendDelay = 0.5;

signals:
    void logChanged(const QString &masterRollLog);
    void greetingAnswered();
    void linkFailed();
    void playersLoaded(const QString &playersData);

private:
    bool campaignNamed() const;
    void listenTo(CustomSocket *socket);
    void endLink();
    void ioErrorHandler(const QString &message);
    void changed();

    CustomSocket::SettingsSource settingsSource;
    int playersStatus = 0; // of the last players download
    std::function<QString(int)> logColorSource;
    QPointer<CustomSocket> client;
    QList<EventDispatcher::Id> clientListeners;
    HttpClient *addressLoader = nullptr;
    bool noticeDue = false;
    HttpClient *playersLoader = nullptr;
    RollLog log;
};
