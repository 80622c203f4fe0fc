#pragma once

#include <QString>
#include <QStringList>

// Cuts the message server's stream into replies. A reply is everything up to and
// including "|endMessage|"; each one is delivered on its own, with the terminator
// removed. Its coded line breaks are left for the reader of the reply, who alone knows
// which of them are line breaks. Text after the last terminator waits for the rest of
// its reply, whatever is sent meanwhile.
class ReplyFramer
{
public:
    // Appends newly read text and returns the replies it completes, oldest first.
    QStringList feed(const QString &text);
    const QString &pending() const { return buffer; }
    void clear() { buffer.clear(); }

private:
    QString buffer;
};
