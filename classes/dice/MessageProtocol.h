#pragma once

#include "classes/dice/LinkSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The message server's line protocol: the greeting and the four requests the app sends,
// and the reading of the replies it gets back.
//
// Requests are single lines of "|"-separated fields. The user's texts go into fields
// cleaned so that no field can end the line, start a new field or carry the reply
// terminator: "|" becomes a broken bar, line breaks become a blank, except in a shared
// text, where they travel as "%##%", and a field that is exactly "endMessage" goes out
// as "EndMessage".
//
// Replies are read by their leading field alone: a word inside a player's text never
// decides what a reply does. Line breaks coded as "%##%" are the server's to send: a
// shared text and the log's line ends carry them, while in a relayed roll or message
// "%##%" is a player's own text and stays as it is.
class MessageProtocol
{
public:
    static const QString endMessage;     // "|endMessage|"
    static const QString lineBreakCode;  // "%##%"
    static const QString generalPool;    // addresses the whole campaign
    static const QString greetingAnswer; // "Connected to Tallowen Message Server"

    // --- requests ---
    static QString greeting(const LinkSettings &s);
    static QString setRoll(const QString &rollLine, const LinkSettings &s);
    // The text as the client writes it ("user: message"); "Everyone" goes out as generalPool.
    static QString setMessage(const QString &text, const QString &recipient, const LinkSettings &s);
    // The shared text as it is: its line breaks are encoded here.
    static QString setShare(const QString &sharedText, const LinkSettings &s);
    static QString getMessage(const LinkSettings &s);

    // Every LF and every CR becomes "%##%" (a CR LF pair gives two).
    static QString encodeLineReturns(const QString &text);
    // A user's text made safe as one field of a request line.
    static QString cleanField(const QString &text);
    static QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

    // --- replies ---
    enum class Kind { GreetingAnswer, Log, Share, Records, Notice, Raw };
    // A whole reply as framed: its terminator removed, its "%##%" still coded.
    static Kind classify(const QString &reply);
    // Every "%##%" turned back into a line break.
    static QString decodeLineReturns(const QString &text);
    static QString leadingField(const QString &reply);

    struct Record
    {
        QString kind;   // "setRoll", "setMessage" or "setShare"
        QString text;   // field 1
        QString sender; // field 2
        QString colour; // field 4
    };
    static constexpr int recordFields = 7;
    // The records of a "setRoll"/"setMessage" reply, in order: each is seven fields that
    // begin with its kind; reading stops at the first field that begins no record.
    static QList<Record> records(const QString &reply);
    // The first record of a "setShare" reply.
    static Record share(const QString &reply);
    // The text handed to the tools tabs for a relayed share.
    static QString shareLogEntry(const QString &text, const QString &sharer);

    // Host and port from the address file's body; port 0 when there is none or it is no
    // usable port number.
    struct Address
    {
        QString host;
        int port = 0;
    };
    static Address parseAddress(const QString &body);
};
