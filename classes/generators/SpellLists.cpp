/*
 * Supplies spell names by caster and level, as fixed lists for the wizard and the cleric and as a
 * filtered wizard list for the demon. demon() takes the wizard names of a level and drops the
 * positions that demonOmits() gives, so those two functions depend on the order of the wizard
 * lists. demonAll() and all() join the levels from 1 to 5. No state is shared, and the calls can
 * come in any order.
 */
#include "classes/generators/SpellLists.h"

// Position matters at levels 1 to 3, because demonOmits() names spells by their place counted from
// 0. Add new names at the end of a level, or adjust the omitted positions as well. The five levels
// hold 26, 23, 25, 6 and 5 names, 85 in all.
QStringList SpellLists::wizard(int level)
{
    switch (level) {
    case 1:
        return {
            QStringLiteral("Ashen Dart"),
            QStringLiteral("Veil of Dusk"),
            QStringLiteral("Whisper of Slumber"),
            QStringLiteral("Grasp of the Grave-Cold"),
            QStringLiteral("Lantern of Witchfire"),
            QStringLiteral("Tongue of Strangers"),
            QStringLiteral("Sight of the Hidden Weave"),
            QStringLiteral("Bind the Familiar Spirit"),
            QStringLiteral("Drifting Descent"),
            QStringLiteral("Skin of Hammered Bronze"),
            QStringLiteral("Knot of Serpents"),
            QStringLiteral("Bone-Splitting Shout"),
            QStringLiteral("Stolen Voice"),
            QStringLiteral("Seal the Threshold"),
            QStringLiteral("Knit the Broken"),
            QStringLiteral("Walk of the Wall-Crawler"),
            QStringLiteral("Swell of the Giant's Blood"),
            QStringLiteral("Choking Shroud"),
            QStringLiteral("Cry to the Patron"),
            QStringLiteral("Prism Flare"),
            QStringLiteral("Unseen Porter"),
            QStringLiteral("Decipher the Sorcerer's Hand"),
            QStringLiteral("Shield of Pale Force"),
            QStringLiteral("Coal-Fingers"),
            QStringLiteral("Mask of a Hundred Faces"),
            QStringLiteral("Beckon the Beasts"),
        };
    // Positions run across each line and then down: the first line holds 0 and 1, the second 2 and
    // 3. The first three lines are the six names a demon does without.
    case 2:
        return {
            QStringLiteral("Ink of Binding Words"),       QStringLiteral("Eye of the Distant Mirror"),
            QStringLiteral("Oath of the Patron's Hound"), QStringLiteral("Scholar's Night Vigil"),
            QStringLiteral("Call the Stolen Tome"),       QStringLiteral("Gift of the Rune-Scribe"),
            QStringLiteral("Coils of Darkness"),          QStringLiteral("Mind-Thief's Whisper"),
            QStringLiteral("Glamour of Foul Shapes"),     QStringLiteral("Bolt of Storm-Iron"),
            QStringLiteral("Step Through Shadow"),        QStringLiteral("Hands of the Corpse-Lord"),
            QStringLiteral("Shattering Knell"),           QStringLiteral("Fog of Ghostly Lamps"),
            QStringLiteral("Witch-Knot of Holding"),      QStringLiteral("Fetid Swarm"),
            QStringLiteral("Lock of the Sealed Tongue"),  QStringLiteral("Rot of the Blade"),
            QStringLiteral("Cloak of the Unseen Hour"),   QStringLiteral("Lash of Tormenting Fire"),
            QStringLiteral("Pall of Forgetting"),         QStringLiteral("Stone Made Supple"),
            QStringLiteral("Doorway of Sighs"),
        };
    case 3:
        return {
            QStringLiteral("Seal of the Eternal Pact"),
            QStringLiteral("Breath of the Furnace"),
            QStringLiteral("Wings of the Carrion Kite"),
            QStringLiteral("Chains of Black Lightning"),
            QStringLiteral("Rain of Blood-Red Ice"),
            QStringLiteral("Gaze of the Stone-Maker"),
            QStringLiteral("Summon the Lesser Horror"),
            QStringLiteral("Tongue of All Beasts"),
            QStringLiteral("Speak with the Drowned Dead"),
            QStringLiteral("Wall of Hissing Flame"),
            QStringLiteral("Storm Crow's Flight"),
            QStringLiteral("Curse of Withering Years"),
            QStringLiteral("Mantle of the Iron Warden"),
            QStringLiteral("Howl of Madness"),
            QStringLiteral("Shape of the Ravening Wolf"),
            QStringLiteral("Craft the Homunculus"),
            QStringLiteral("Ward of the Apprentice's Oath"),
            QStringLiteral("Fist of the Earth"),
            QStringLiteral("Hourglass of Dragging Sands"),
            QStringLiteral("Bone Legion Rising"),
            QStringLiteral("Scribe the Warding Circle"),
            QStringLiteral("Hungering Dark"),
            QStringLiteral("Vortex of Razored Wind"),
            QStringLiteral("Unravel the Weave"),
            QStringLiteral("Bridge of Smoke"),
        };
    case 4:
        return {
            QStringLiteral("Plague of the Festering Star"),
            QStringLiteral("Flesh to Salt"),
            QStringLiteral("Gate of the Outer Dark"),
            QStringLiteral("Sleep of a Hundred Years"),
            QStringLiteral("Hand of the Titan"),
            QStringLiteral("Lament of the Sunken City"),
        };
    case 5:
        return {
            QStringLiteral("Word of Unmaking"),           QStringLiteral("Rift Between the Stars"),
            QStringLiteral("Dominion over Lesser Souls"), QStringLiteral("Storm of the Burning Sky"),
            QStringLiteral("Phylactery of the Undying"),
        };
    // A level outside 1 to 5 gives an empty list instead of an error, so a caller that picks a
    // random name must check for that first.
    default:
        return {};
    }
}

// No other function here refers to these names by position, so within a level they can be
// reordered without changing which spells another list contains. The levels hold 11, 11, 7, 4 and
// 3 names, 36 in all.
QStringList SpellLists::cleric(int level)
{
    switch (level) {
    case 1:
        return {
            QStringLiteral("Blessing of the Fire-Keeper"), QStringLiteral("Ward against the Unclean"),
            QStringLiteral("Word of Stern Command"),       QStringLiteral("Salve of the Faithful"),
            QStringLiteral("Light of the Holy Lamp"),      QStringLiteral("Sense the Taint"),
            QStringLiteral("Shield of Devotion"),          QStringLiteral("Rebuke of the Wicked"),
            QStringLiteral("Brand of Sanctuary"),          QStringLiteral("Tongue of the Pilgrim"),
            QStringLiteral("Weight of Judgement"),
        };
    case 2:
        return {
            QStringLiteral("Balm for Grievous Wounds"), QStringLiteral("Banish the Fever"),
            QStringLiteral("Chains of the Righteous"),  QStringLiteral("Sight Beyond the Veil"),
            QStringLiteral("Fire of the Altar"),        QStringLiteral("Ward of the Hallowed Ring"),
            QStringLiteral("Curse of the Forsaken"),    QStringLiteral("Hymn of Courage"),
            QStringLiteral("Strip the False Seeming"),  QStringLiteral("Lay the Dead to Rest"),
            QStringLiteral("Scourge of Locusts"),
        };
    case 3:
        return {
            QStringLiteral("Call Back the Fallen Breath"), QStringLiteral("Pillar of Searing Light"),
            QStringLiteral("Cleanse the Corruption"),      QStringLiteral("Speak with the Honoured Dead"),
            QStringLiteral("Circle of Holy Fire"),         QStringLiteral("Word of Binding Truth"),
            QStringLiteral("Bless the Warband"),
        };
    case 4:
        return {
            QStringLiteral("Wrath of the Heavens"),
            QStringLiteral("Sanctify the Blighted Ground"),
            QStringLiteral("Hallowed Steed"),
            QStringLiteral("Quest of the Godsworn"),
        };
    case 5:
        return {
            QStringLiteral("Return from the Pale Shore"),
            QStringLiteral("Hand of the Unseen God"),
            QStringLiteral("Command the Storm of Heaven"),
        };
    default:
        return {};
    }
}

// Positions in the list that wizard() returns for the same level, counted from 0. They are bare
// numbers with no link to the names, so a name inserted earlier in a list makes them drop the
// wrong spell without any error.
QList<int> SpellLists::demonOmits(int level)
{
    // Familiar, patron and scribing magic (levels 1 to 3); nothing at levels 4 and 5.
    switch (level) {
    // "Bind the Familiar Spirit" and "Cry to the Patron".
    case 1:
        return {7, 18};
    case 2:
        return {0, 1, 2, 3, 4, 5};
    // "Seal of the Eternal Pact", "Craft the Homunculus", "Ward of the Apprentice's Oath" and
    // "Scribe the Warding Circle".
    case 3:
        return {0, 15, 16, 20};
    default:
        return {};
    }
}

// Keeps the wizard order and closes the gaps, so a position in the result is not a position in the
// wizard list: at level 1 "Drifting Descent" moves from 8 to 7. An unknown level gives an empty
// list, since there are no names to filter.
QStringList SpellLists::demon(int level)
{
    const QStringList names = wizard(level);
    const QList<int> omits = demonOmits(level);
    QStringList kept;
    // The unfiltered size is an upper bound, so appending does not have to reallocate.
    kept.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!omits.contains(int(i)))
            kept.append(names[i]);
    }
    return kept;
}

QStringList SpellLists::demonAll()
{
    QStringList names;
    // The sum of what remains per level: 24 + 17 + 21 + 6 + 5. It only sets aside room; if the
    // lists change, an outdated number costs some memory or a reallocation but leaves the result
    // correct.
    names.reserve(73);
    for (int level = 1; level <= 5; ++level)
        names += demon(level);
    return names;
}

// Gives all 85 wizard names by rising level, then the 36 cleric names in the same way, 121 in
// total. The demon lists are left out because they hold nothing but wizard names and would add
// duplicates. The result carries no mark of caster or level.
QStringList SpellLists::all()
{
    QStringList names;
    for (int level = 1; level <= 5; ++level)
        names += wizard(level);
    for (int level = 1; level <= 5; ++level)
        names += cleric(level);
    return names;
}
