/*
 * Builds the "|"-separated request lines from the user's settings and takes the server's replies
 * apart again. Each request's texts are cleaned first and joined afterwards, so a bar in the
 * finished line is a separator. On the way back a framed reply is classified by its leading field,
 * and its kind tells the caller whether records or share should read the other fields. Nothing is
 * kept between calls. What ties the two directions together is the field order: a roll, message or
 * share goes out with its text, sender and colour in the positions where the readers look for
 * them.
 */
#include "classes/dice/MessageProtocol.h"

#include "platform/core/Numbers.h"

const QString MessageProtocol::endMessage = QStringLiteral("|endMessage|");
const QString MessageProtocol::lineBreakCode = QStringLiteral("%##%");
const QString MessageProtocol::generalPool = QStringLiteral("generalPool");
const QString MessageProtocol::greetingAnswer = QStringLiteral("Connected to Tallowen Message Server");

namespace {
const QChar brokenBar(0x00A6);

// "%##%" inside a field would come back as a line break; a single "#" keeps the look.
QString withoutLineBreakCode(QString text)
{
    // One pass is not enough, because a replacement can complete a new code with what follows it:
    // "%##%##%" becomes "%#%##%" and only then "%#%#%". Each replacement drops a character, so the
    // loop ends.
    while (text.contains(MessageProtocol::lineBreakCode))
        text.replace(MessageProtocol::lineBreakCode, QStringLiteral("%#%"));
    return text;
}

// A field that is exactly the terminator's word would put the terminator itself on the
// line, between its two bars. Every field passes here, whatever it holds.
QString joinFields(QStringList fields)
{
    for (QString &field : fields)
        if (field == QLatin1String("endMessage"))
            field[0] = QLatin1Char('E');
    return fields.join(QLatin1Char('|'));
}
}

QString MessageProtocol::cleanField(const QString &text)
{
    QString out = text;
    // The pair goes first, so that CR LF leaves one blank; with the single characters first it
    // would leave two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QChar(0x2028), QLatin1Char(' '));
    out.replace(QChar(0x2029), QLatin1Char(' '));
    out.replace(QLatin1Char('|'), brokenBar);
    return withoutLineBreakCode(out);
}

QString MessageProtocol::encodeLineReturns(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), lineBreakCode);
    out.replace(QLatin1Char('\r'), lineBreakCode);
    return out;
}

QString MessageProtocol::decodeLineReturns(const QString &text)
{
    QString out = text;
    out.replace(lineBreakCode, QStringLiteral("\n"));
    return out;
}

QString MessageProtocol::greeting(const LinkSettings &s)
{
    return QStringLiteral("campaign:") + cleanField(s.campaign.trimmed()) + QLatin1Char(':') +
           cleanField(s.userName.trimmed());
}

QString MessageProtocol::setRoll(const QString &rollLine, const LinkSettings &s)
{
    // Seven fields, as many as recordFields. The text, user and colour stand at indexes 1, 2 and
    // 4, where records and share read them.
    return joinFields({QStringLiteral("setRoll"), cleanField(rollLine), cleanField(s.userName), cleanField(s.campaign),
                       cleanField(s.logColor), generalPool, boolText(s.showOwnRolls)});
}

QString MessageProtocol::setMessage(const QString &text, const QString &recipient, const LinkSettings &s)
{
    // Only the exact word "Everyone" is mapped; "everyone" would travel as a recipient's name.
    const QString target = recipient == QLatin1String("Everyone") ? generalPool : cleanField(recipient);
    return joinFields({QStringLiteral("setMessage"), cleanField(text), cleanField(s.userName), cleanField(s.campaign),
                       cleanField(s.logColor), target, boolText(s.showOwnRolls)});
}

QString MessageProtocol::setShare(const QString &sharedText, const LinkSettings &s)
{
    // Line breaks are kept as the protocol's code; everything else is cleaned like any field.
    QString text = sharedText;
    // cleanField cannot be used on this text: it would flatten the line breaks to blanks.
    text.replace(QLatin1Char('|'), brokenBar);
    text = encodeLineReturns(text);
    text.replace(QChar(0x2028), lineBreakCode);
    text.replace(QChar(0x2029), lineBreakCode);
    return joinFields({QStringLiteral("setShare"), text, cleanField(s.userName), cleanField(s.campaign),
                       cleanField(s.logColor), generalPool, boolText(s.showOwnRolls)});
}

QString MessageProtocol::getMessage(const LinkSettings &s)
{
    return joinFields({QStringLiteral("getMessage"), cleanField(s.userName), cleanField(s.campaign), generalPool,
                       boolText(s.showOwnRolls), boolText(s.showColors)});
}

QString MessageProtocol::leadingField(const QString &reply)
{
    const QString text = reply.trimmed();
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    // Without a bar the whole trimmed reply is the leading field, so a bare "getMessage" still
    // counts as a log.
    return bar < 0 ? text : text.left(bar);
}

MessageProtocol::Kind MessageProtocol::classify(const QString &reply)
{
    const QString trimmed = reply.trimmed();
    // Tested as a prefix and before the fields, so text behind the greeting does not matter, not
    // even a colon, which would otherwise make it a notice.
    if (trimmed.startsWith(greetingAnswer))
        return Kind::GreetingAnswer;
    const QString lead = leadingField(trimmed);
    if (lead == QLatin1String("getMessage"))
        return Kind::Log;
    if (lead == QLatin1String("setShare"))
        return Kind::Share;
    if (lead == QLatin1String("setRoll") || lead == QLatin1String("setMessage"))
        return Kind::Records;
    // Comes after the record kinds, whose texts hold colons of their own, as in "Ann: 1d20=7".
    if (trimmed.contains(QLatin1Char(':')))
        return Kind::Notice;
    return Kind::Raw;
}

QList<MessageProtocol::Record> MessageProtocol::records(const QString &reply)
{
    const QStringList fields = reply.trimmed().split(QLatin1Char('|'));
    QList<Record> out;
    // Steps from kind to kind: in a reply of 14 fields the records begin at 0 and 7. A bar at the
    // very end leaves an empty field at 14, which stops the loop.
    for (qsizetype i = 0; i < fields.size(); i += recordFields) {
        const QString &kind = fields[i];
        if (kind != QLatin1String("setRoll") && kind != QLatin1String("setMessage"))
            break;
        // value() gives an empty string past the end, so a record cut short still yields the
        // fields it has.
        out.append(Record{kind, fields.value(i + 1), fields.value(i + 2), fields.value(i + 4)});
    }
    return out;
}

MessageProtocol::Record MessageProtocol::share(const QString &reply)
{
    const QStringList fields = reply.trimmed().split(QLatin1Char('|'));
    return Record{fields.value(0), fields.value(1), fields.value(2), fields.value(4)};
}

QString MessageProtocol::shareLogEntry(const QString &text, const QString &sharer)
{
    return text.trimmed() + QStringLiteral("\n\nShared by ") + sharer + QStringLiteral("\n\n*****\n\n");
}

MessageProtocol::Address MessageProtocol::parseAddress(const QString &body)
{
    // Text behind a second bar is ignored: "table|5000|x" gives host "table" and port 5000.
    // Without a bar the whole body is the host and the port stays 0.
    Address a;
    const qsizetype bar = body.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        a.host = body;
        return a;
    }
    a.host = body.left(bar);
    QString rest = body.mid(bar + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('|'));
    if (second >= 0)
        rest = rest.left(second);
    const int port = Numbers::readInteger(rest);
    // 65535 passes and 65536 becomes 0, which RollLogClient does not connect to. The upper limit
    // also keeps its cast to quint16 from wrapping.
    a.port = (port > 0 && port <= 65535) ? port : 0;
    return a;
}
