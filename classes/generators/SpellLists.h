#pragma once

#include <QStringList>

// The spell names the generators can write, one source for all of them: the scroll
// draws from the wizard and cleric lists, the demon and the dragon from a part of the
// wizard lists. spells.xml describes every one of these names, so a name here is
// never renamed or removed once it has shipped.
//
// Every list is built afresh on each call (the generators keep no state between
// results), in a fixed order that the demon's spell bands rely on.
class SpellLists final
{
public:
    // The wizard names of one level, 1 to 5: 26, 23, 25, 6 and 5 names.
    static QStringList wizard(int level);
    // The cleric names of one level, 1 to 5: 11, 11, 7, 4 and 3 names.
    static QStringList cleric(int level);
    // The wizard names of one level that a demon (or a dragon) can cast: a demon has
    // neither familiar, patron nor apprentice's craft, so the names that need one are
    // left out. 24, 17, 21, 6 and 5 names, in the wizard order.
    static QStringList demon(int level);
    // The 73 demon names of levels 1 to 5 in level order, as the demon's bands count them.
    static QStringList demonAll();
    // Every name the scroll, demon and dragon generators can write: the wizard names of
    // levels 1 to 5, then the cleric names of levels 1 to 5. No name stands twice.
    static QStringList all();

    // Positions (from 0) of the wizard names a demon cannot cast, by level.
    static QList<int> demonOmits(int level);
};
