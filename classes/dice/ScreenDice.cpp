#include "classes/dice/ScreenDice.h"

#include "classes/shell/CustomEvent.h"

ScreenDice::ScreenDice(int menu, bool second)
    : StandInScreen(QStringLiteral("dice"), menu, second)
{
}

void ScreenDice::showQuit(const CustomEvent &event)
{
    record(QStringLiteral("showQuit"), &event);
}

void ScreenDice::loadDieColors(const CustomEvent &event)
{
    record(QStringLiteral("loadDieColors"), &event);
}

void ScreenDice::addToRollLog(const CustomEvent &event)
{
    record(QStringLiteral("addToRollLog"), &event);
}

void ScreenDice::addToShareLog(const CustomEvent &event)
{
    record(QStringLiteral("addToShareLog"), &event);
}

void ScreenDice::updateMasterRollLog(const CustomEvent &event)
{
    masterRollLog = event.value().toString();
    record(QStringLiteral("updateMasterRollLog"), &event);
}
