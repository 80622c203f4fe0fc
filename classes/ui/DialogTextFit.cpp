#include "classes/ui/DialogTextFit.h"

#include "platform/TextField.h"

#include <QRegularExpression>

#include <algorithm>

namespace DialogTextFit {

namespace {
const QChar ellipsis(0x2026);

// The text cut to its first `length` characters, back to the end of a word, with the
// ellipsis after it.
QString cutAt(const QString &text, qsizetype length)
{
    QString head = text.left(length);
    const qsizetype blank = head.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
    if (length < text.size() && blank > 0)
        head.truncate(blank);
    return head.trimmed() + ellipsis;
}
}

void fitAbove(TextField *field, double top, double bottom, int smallestSize)
{
    if (!field)
        return;
    const double room = bottom - top;
    const QFont font = field->font();
    for (int size = font.pixelSize(); field->textHeight() > room && size > smallestSize;)
        field->setFont(font.family(), --size, font.bold());

    if (field->textHeight() > room) {
        // The longest cut that still fits: a text too long to read at the smallest size
        // is shown up to where it fits rather than run under the buttons.
        const QString whole = field->text();
        qsizetype fits = 0;
        qsizetype over = whole.size();
        while (over - fits > 1) {
            const qsizetype mid = fits + (over - fits) / 2;
            field->setText(cutAt(whole, mid));
            if (field->textHeight() <= room)
                fits = mid;
            else
                over = mid;
        }
        field->setText(cutAt(whole, fits));
    }
    if (field->y() + field->textHeight() > bottom)
        field->setY(std::max(top, bottom - field->textHeight()));
}

} // namespace DialogTextFit
