#pragma once

#include <QString>
#include <QUrl>

// A "mailto:" link with no address that hands a subject and a body to the mail
// composer. Both are written as UTF-8 octets with every character but the
// unreserved ones percent-encoded, so "&", "=", "?", "#" and "%" in the text
// stay text; a line break in the body, whichever form it takes, is sent as CR
// LF ("%0D%0A").
namespace MailLink {
QString encoded(const QString &subject, const QString &body);
QUrl link(const QString &subject, const QString &body);
} // namespace MailLink
