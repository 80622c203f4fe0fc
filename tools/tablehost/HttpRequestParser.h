#pragma once

#include <QByteArray>
#include <QMap>

// Reads one HTTP/1.1 request from the bytes received so far, bounded in size. Chunked
// bodies are not taken: the campaign-data form always comes with its length.
class HttpRequestParser
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;                    // as sent, still percent-encoded
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    enum class State { Incomplete, Complete, Failed };
    struct Result
    {
        State state = State::Incomplete;
        int status = 0;    // the error status when it failed
        QByteArray reason; // the error text when it failed
    };

    static constexpr int maxHeaderBytes = 16 * 1024;
    // The largest form the app posts holds four texts (the campaign's name, encounters,
    // party and players) of at most 64 Ki UTF-16 units each. Percent-encoded, one unit takes
    // at most nine bytes (a three-byte UTF-8 character; a surrogate pair takes twelve for
    // two), so the texts take 2,359,296 bytes; the field names and the password fit easily
    // in what is left.
    static constexpr int maxBodyBytes = 2560 * 1024;

    // Takes the next bytes received; once Complete or Failed, further bytes change nothing.
    Result feed(const QByteArray &bytes);
    const Request &request() const { return parsed; }

private:
    Result fail(int status, const QByteArray &reason);
    Result readHead(qsizetype end);

    QByteArray buffer;
    Request parsed;
    qsizetype bodyStart = -1;
    qsizetype bodyLength = 0;
    Result result;
};
