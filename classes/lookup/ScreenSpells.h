#pragma once

#include "classes/shell/GlobalData.h"
#include "classes/shell/StandInScreen.h"

// The spells tab. It shares the model's live caster and favourite lists.
class ScreenSpells : public StandInScreen
{
    Q_OBJECT

public:
    ScreenSpells(FavoriteSpells &favoriteSpells, CasterList &casters, int activeCaster, int initialMenu,
                 bool secondScreen = false);

    FavoriteSpells &favoriteSpells;
    CasterList &casters;
    int activeCaster;

    void reloadCasters();
};
