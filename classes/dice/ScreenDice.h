#pragma once

#include "classes/shell/StandInScreen.h"

// The dice tab.
class ScreenDice : public StandInScreen
{
    Q_OBJECT

public:
    explicit ScreenDice(int initialMenu, bool secondScreen = false);

    void showQuit(const CustomEvent &event);
    void loadDieColors(const CustomEvent &event);
    void addToRollLog(const CustomEvent &event);
    void addToShareLog(const CustomEvent &event);
    void updateMasterRollLog(const CustomEvent &event);
};
