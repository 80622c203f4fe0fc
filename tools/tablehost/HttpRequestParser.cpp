/*
 * Builds one HTTP request from bytes that arrive in pieces of any size. feed collects them until
 * the blank line that ends the head, has readHead take that apart, then waits for the announced
 * body length. bodyStart stays negative until the head is accepted, and a Complete or Failed
 * result is final.
 */
#include "HttpRequestParser.h"

#include <QList>

HttpRequestParser::Result HttpRequestParser::fail(int status, const QByteArray &reason)
{
    buffer.clear();
    result = Result{State::Failed, status, reason};
    return result;
}

HttpRequestParser::Result HttpRequestParser::feed(const QByteArray &bytes)
{
    if (result.state != State::Incomplete)
        return result;
    buffer += bytes;
    if (bodyStart < 0) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer.size() > maxHeaderBytes)
                return fail(413, "Request too large");
            return result;
        }
        // The head and its end may come in one piece, which the size test above does not see.
        if (end > maxHeaderBytes)
            return fail(413, "Request too large");
        if (readHead(end).state == State::Failed)
            return result;
    }
    // Bytes beyond the announced length are dropped with the buffer.
    if (buffer.size() - bodyStart < bodyLength)
        return result;
    parsed.body = buffer.mid(bodyStart, bodyLength);
    buffer.clear();
    result.state = State::Complete;
    return result;
}

HttpRequestParser::Result HttpRequestParser::readHead(qsizetype end)
{
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    // Two spaces in a row make an empty fourth part, so such a line is refused.
    if (first.size() != 3 || !first[2].startsWith("HTTP/1."))
        return fail(400, "Bad request");
    parsed.method = first[0];
    parsed.target = first[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            parsed.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    if (parsed.headers.contains("transfer-encoding"))
        return fail(400, "Chunked bodies are not taken");
    bool ok = true;
    // Without the header the length is 0, and the request is complete as soon as its head is.
    const QByteArray length = parsed.headers.value("content-length", "0");
    bodyLength = length.toLongLong(&ok);
    if (!ok || bodyLength < 0)
        return fail(400, "Bad length");
    if (bodyLength > maxBodyBytes)
        return fail(413, "Request too large");
    // Skips the four bytes of the blank line: for "GET / HTTP/1.1" end is 14 and the body starts
    // at 18.
    bodyStart = end + 4;
    // Grown once to its final size rather than doubled as the body comes in.
    buffer.reserve(bodyStart + bodyLength);
    return result;
}
