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
        QByteArray target; // as sent, still percent-encoded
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
    static constexpr int maxBodyBytes = 4 * 1024 * 1024;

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
