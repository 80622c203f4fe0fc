/*
 * Sets the style: a 0.1 shade, 4 pixels right of centre.
 */
#include "classes/ui/DialogMessageLarge.h"

DialogMessageLarge::DialogMessageLarge(const QString &title, const QString &message, double speed, double delay)
    : DialogMessage(title, message, Style{QStringLiteral("MessageDialogLarge"), 0.1, speed, delay, 0.5, 4, true})
{
}
