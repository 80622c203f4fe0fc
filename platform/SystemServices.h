#pragma once

#include <QString>
#include <QUrl>

// The system clipboard (plain text only) and the system's handlers for links.
// Tests read the clipboard back under the offscreen platform and catch opened
// links with QDesktopServices::setUrlHandler.
namespace SystemClipboard {
void clear();
void setText(const QString &text);
QString text();
} // namespace SystemClipboard

namespace SystemLinks {
// Hands the link to the system's handler for its scheme; false when none took
// it.
bool open(const QUrl &url);
} // namespace SystemLinks
