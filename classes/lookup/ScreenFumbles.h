#pragma once

#include "classes/shell/StandInScreen.h"

// The fumbles tab.
class ScreenFumbles : public StandInScreen
{
    Q_OBJECT

public:
    explicit ScreenFumbles(int initialMenu, bool secondScreen = false);
};
