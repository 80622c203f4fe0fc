// The table host's HTTP request reading, whole and in two pieces, and the web host's
// answer to what it read. The data folder is empty and no password is set, so nothing
// is ever written.

#include "HttpRequestParser.h"
#include "WebHostServer.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

WebHostServer &webHost()
{
    static QTemporaryDir dir;
    static WebHostServer server(dir.path());
    return server;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype cut = std::min<qsizetype>(data[0], bytes.size());

    HttpRequestParser whole;
    const HttpRequestParser::Result w = whole.feed(bytes);
    HttpRequestParser pieces;
    pieces.feed(bytes.left(cut));
    const HttpRequestParser::Result p = pieces.feed(bytes.mid(cut));

    // How the bytes arrive changes nothing, unless a piece alone was already too large.
    if (cut <= HttpRequestParser::maxHeaderBytes) {
        check(w.state == p.state && w.status == p.status);
        if (w.state == HttpRequestParser::State::Complete) {
            check(whole.request().method == pieces.request().method);
            check(whole.request().target == pieces.request().target);
            check(whole.request().body == pieces.request().body);
        }
    }
    if (w.state == HttpRequestParser::State::Failed)
        check(w.status == 400 || w.status == 413);
    if (w.state == HttpRequestParser::State::Complete) {
        check(whole.request().body.size() <= HttpRequestParser::maxBodyBytes);
        const HttpConnection::Response r = webHost().handle(whole.request());
        check(r.status == 200 || r.status == 403 || r.status == 404 || r.status == 405);
    }
    return 0;
}
