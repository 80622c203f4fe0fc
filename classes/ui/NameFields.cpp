/*
 * Sets up the two name fields and words the reason when typing is refused. setUp() gives a field
 * its character set and length, then ties its refusals to refusalHint(), whose line is flashed
 * beside it. campaignFromField() works apart from this, on text already typed.
 */
#include "classes/ui/NameFields.h"

#include "classes/shell/Screen.h"
#include "classes/ui/FieldHint.h"

#include <QStringList>

QString NameFields::userNameCharacters()
{
    // No field separators of the message server, no control characters.
    return QStringLiteral("^|:\\x{00}-\\x{1f}\\x{7f}-\\x{9f}");
}

QString NameFields::campaignCharacters()
{
    // The name becomes part of the campaign's file names on the web host.
    return QStringLiteral("A-Za-z0-9 _.\\-");
}

QString NameFields::campaignFromField(const QString &text)
{
    const QString name = Screen::trimWhitespace(text);
    // Both names stand for directories in a file path, and the allowed characters include the dot.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString NameFields::refusalHint(bool campaign, TextField::Refusal why, const QString &characters)
{
    if (why == TextField::Refusal::Length)
        return QStringLiteral("At most %1 characters").arg(maxLength);
    if (campaign)
        return QStringLiteral("Only letters, digits, blanks and _ . -");
    QStringList shown;
    // Each printable character is quoted once: "||:" is shown as "|" ":". A lone tab leaves the
    // list empty and gets the general sentence below.
    for (QChar c : characters)
        if (c.isPrint() && !shown.contains(QString(c)))
            shown << QLatin1Char('"') + QString(c) + QLatin1Char('"');
    if (shown.isEmpty())
        return QStringLiteral("Tabs and control characters cannot be part of a name");
    return shown.join(QLatin1Char(' ')) + QStringLiteral(" cannot be part of a name");
}

void NameFields::setUp(TextField *field, TextField *hint, bool campaign, QObject *context)
{
    field->setEditable(true);
    field->setRestrict(campaign ? campaignCharacters() : userNameCharacters());
    field->setMaxChars(maxLength);
    // Without a hint the limits above still hold; refusals are just not explained.
    if (!hint)
        return;
    hint->setText(QString());
    QObject::connect(field, &TextField::inputRefused, context,
                     [hint, campaign](TextField::Refusal why, const QString &characters) {
                         FieldHint::flash(hint, refusalHint(campaign, why, characters));
                     });
}
