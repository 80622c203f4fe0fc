#include "classes/lookup/ScreenCriticals.h"

ScreenCriticals::ScreenCriticals(int menu, bool second)
    : StandInScreen(QStringLiteral("criticals"), menu, second)
{
}
