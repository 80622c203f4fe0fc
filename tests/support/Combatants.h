#pragma once

#include "classes/shell/GlobalData.h"

#include <QString>
#include <QVariant>

#include <memory>

// One entry of the battle list, as a test writes it.
inline CombatantRef combatant(const QString &name, int initMod, const QVariant &init, const QString &hp,
                              const QString &hpMax)
{
    auto c = std::make_shared<Combatant>();
    c->name = name;
    c->initMod = initMod;
    c->init = init;
    c->hp = hp;
    c->hpMax = hpMax;
    return c;
}
