#include "classes/lookup/ScreenSpells.h"

ScreenSpells::ScreenSpells(FavoriteSpells &favorites, CasterList &casterList, int caster, int menu, bool second)
    : StandInScreen(QStringLiteral("spells"), menu, second), favoriteSpells(favorites), casters(casterList),
      activeCaster(caster)
{
}

void ScreenSpells::reloadCasters()
{
    record(QStringLiteral("reloadCasters"));
}
