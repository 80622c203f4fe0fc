#pragma once

#include "classes/ui/DialogMessage.h"

// The first-run note: a title and the quick-start text, shown as the large notice is.
class DialogMessageFirst : public DialogMessage
{
    Q_OBJECT

public:
    explicit DialogMessageFirst(const QString &title, double speed = 0.5, double delay = 0);

protected:
    void fillPanel() override;
};
