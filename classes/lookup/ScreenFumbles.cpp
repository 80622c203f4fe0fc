#include "classes/lookup/ScreenFumbles.h"

ScreenFumbles::ScreenFumbles(int menu, bool second)
    : StandInScreen(QStringLiteral("fumbles"), menu, second)
{
}
