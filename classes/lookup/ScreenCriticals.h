#pragma once

#include "classes/shell/StandInScreen.h"

// The criticals tab.
class ScreenCriticals : public StandInScreen
{
    Q_OBJECT

public:
    explicit ScreenCriticals(int initialMenu, bool secondScreen = false);
};
