#include "classes/lookup/MailLink.h"

namespace {

QByteArray percentEncoded(const QString &text)
{
    // Everything outside the unreserved set is encoded: RFC 3986's sub-delimiters
    // are legal in a query, but a mail client may read "&" or "=" in them as
    // field breaks.
    return QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral("!$'()*+,;:@/?"));
}

} // namespace

QString MailLink::encoded(const QString &subject, const QString &body)
{
    QString lines = body;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray encodedBody;
    const QStringList parts = lines.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            encodedBody += "%0D%0A";
        encodedBody += percentEncoded(parts.at(i));
    }
    return QStringLiteral("mailto:?subject=") + QString::fromLatin1(percentEncoded(subject)) +
           QStringLiteral("&body=") + QString::fromLatin1(encodedBody);
}

QUrl MailLink::link(const QString &subject, const QString &body)
{
    // Strict parsing keeps every escape as written; the text holds nothing else
    // to parse.
    return QUrl(encoded(subject, body), QUrl::StrictMode);
}
