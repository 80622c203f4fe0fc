#pragma once

#include "classes/ui/DialogMessage.h"

// A long notice (the what's-new text): swipe detection is off while it is up. It slides
// in over its own speed after its delay and out in 0.5 s.
class DialogMessageLarge : public DialogMessage
{
    Q_OBJECT

public:
    DialogMessageLarge(const QString &title, const QString &message, double speed = 0.5, double delay = 0);
};
