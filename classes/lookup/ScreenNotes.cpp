#include "classes/lookup/ScreenNotes.h"

#include "classes/shell/CustomEvent.h"

ScreenNotes::ScreenNotes(int menu, bool second)
    : StandInScreen(QStringLiteral("tools"), menu, second)
{
}

void ScreenNotes::getShareLog(const CustomEvent &event)
{
    shareText = event.value().toString() + shareText;
    record(QStringLiteral("getShareLog"), &event);
}
