#pragma once

#include <QObject>
#include <QString>

#include <functional>

// One campaign file fetched from the web host
// (/tallowenData/<campaign><suffix>).
//
// The request is owned by the application, not by whoever asked: its answer
// still arrives when the asker is gone, so what must outlive a panel (storing
// the text in the model) goes into the callback, and what touches the panel is
// guarded by the caller.
namespace CampaignFetch {

struct Reply
{
    bool ioError = false; // no answer at all: nothing else is set
    int status = 0;       // the HTTP status, 0 when none could be had
    QString body;
    // The host's "no such file" answer.
    bool notFound() const;
    // An answer holding the file: status 200 and no not-found marker.
    bool isFile() const { return !ioError && status == 200 && !notFound(); }
    // The host says there is no such file: a 404, or a success whose body is the
    // marker. A server error that happens to carry the marker is no such answer.
    bool isMissing() const { return !ioError && (status == 404 || (status >= 200 && status < 300 && notFound())); }
};

// Starts the request; the callback runs once, with the answer. False (and no
// callback) when no request could be started.
bool fetch(const QString &campaign, const QString &suffix, std::function<void(const Reply &)> done);

} // namespace CampaignFetch
