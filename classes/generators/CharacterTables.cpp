/*
 * Supplies the fixed word lists from which a character is put together: weapons, gear, crops,
 * animals, cart loads and lucky signs. Each function returns a new list of its own, so a caller
 * may shuffle or shorten the result without affecting the next call. The entries are plain text
 * and their punctuation carries the structure: commas part the fields of a weapon, and brackets
 * hold a price or a note. Changing the wording or punctuation can therefore change what a reader
 * of the table finds.
 */
#include "classes/generators/CharacterTables.h"

using namespace Qt::StringLiterals;

// Each row has four fields. The closing comma on melee rows keeps the fourth one present but
// empty: "Club,1d4,3 gp," splits into four parts, and without that comma it would give three.
// Damage is usually a die, but the garrote has a flat "1", so a reader must accept a plain number
// as well. The matching rule below covers names too: a row called "Sling bullet" would also answer
// to "Sling".
QStringList CharacterTables::weapons()
{
    // The lookup matches a weapon name anywhere in the row, so no cost or range text may
    // hold another weapon's name.
    return {
        u"Battleaxe,1d10,7 gp,"_s,
        u"Blackjack,1d3,3 gp,"_s,
        u"Blowgun,1d3,6 gp,20/40/60"_s,
        u"Club,1d4,3 gp,"_s,
        u"Crossbow,1d6,30 gp,80/160/240"_s,
        u"Dagger,1d4,3 gp,10/20/30"_s,
        u"Dart,1d4,5 sp,20/40/60"_s,
        u"Flail,1d6,6 gp,"_s,
        u"Garrote,1,2 gp,"_s,
        u"Handaxe,1d6,4 gp,10/20/30"_s,
        u"Javelin,1d6,1 gp,30/60/90"_s,
        u"Lance,1d12,25 gp,"_s,
        u"Longbow,1d6,40 gp,70/140/210"_s,
        u"Longsword,1d8,10 gp,"_s,
        u"Mace,1d6,5 gp,"_s,
        u"Polearm,1d10,7 gp,"_s,
        u"Shortbow,1d6,25 gp,50/100/150"_s,
        u"Short sword,1d6,7 gp,"_s,
        u"Sling,1d4,2 gp,40/80/160"_s,
        u"Spear,1d8,3 gp,"_s,
        u"Staff,1d4,5 sp,"_s,
        u"Two-handed sword,1d10,15 gp,"_s,
        u"Warhammer,1d8,5 gp,"_s,
    };
}

QStringList CharacterTables::defaultEquipment()
{
    // The price is part of the text and comes in mixed coins (gp, sp and cp), so prices cannot be
    // compared by their numbers alone: "5 sp" and "15 cp" differ in unit as well as amount.
    return {
        u"Backpack (2 gp)"_s,
        u"Tallow candle (1 cp)"_s,
        u"Ten feet of iron chain (30 gp)"_s,
        u"Stick of chalk (1 cp)"_s,
        u"Small wooden chest (2 gp)"_s,
        u"Flint and steel (15 cp)"_s,
        u"Grappling hook (1 gp)"_s,
        u"Claw hammer (5 sp)"_s,
        u"Waterskin (5 sp)"_s,
        u"Holy symbol of a minor saint (25 gp)"_s,
        u"Flask of holy water (25 gp)"_s,
        u"Twelve iron spikes (1 gp)"_s,
        u"Hooded lantern (10 gp)"_s,
        u"Hand mirror (10 gp)"_s,
        u"Flask of lamp oil (2 sp)"_s,
        u"Ten-foot pole (15 cp)"_s,
        u"Three days of rations (15 cp)"_s,
        u"Fifty feet of hemp rope (25 cp)"_s,
        u"Large sack (12 cp)"_s,
        u"Small sack (8 cp)"_s,
        u"Bundle of six torches (1 gp)"_s,
        u"Set of lock picks (25 gp)"_s,
        u"Wooden mallet and three stakes (3 gp)"_s,
        u"Bedroll (1 sp)"_s,
    };
}

QStringList CharacterTables::saltmarchEquipment()
{
    // Has 24 entries, as many as defaultEquipment. The gull feather has no price, so code that
    // reads these entries cannot count on finding a bracket in each of them.
    return {
        u"Tarred fishing net (2 gp)"_s,
        u"Wicker eel trap (5 sp)"_s,
        u"Waxed oilskin cloak (3 gp)"_s,
        u"Coil of salt-stiff rope (2 sp)"_s,
        u"Dozen bone fish-hooks (1 sp)"_s,
        u"Clay jug of fresh water (3 cp)"_s,
        u"Driftwood walking pole (1 cp)"_s,
        u"Peat bricks for a night's fire (1 cp)"_s,
        u"Horn lantern (4 sp)"_s,
        u"Pot of seal grease (2 sp)"_s,
        u"Three days of smoked herring (15 cp)"_s,
        u"Pair of mudshoes (6 sp)"_s,
        u"Cork float and a line (3 cp)"_s,
        u"Pouch of coarse salt (1 sp)"_s,
        u"Gull feather for luck, tucked behind one ear"_s,
        u"Shell horn (2 sp)"_s,
        u"Tin of pitch (4 cp)"_s,
        u"Wicker creel (8 cp)"_s,
        u"Sealskin waterskin (6 sp)"_s,
        u"Rush candles of reed and fat (1 cp)"_s,
        u"Oyster knife (3 sp)"_s,
        u"Bundle of dry kindling (2 cp)"_s,
        u"Crab pot (1 gp)"_s,
        u"Barnacle scraper (5 cp)"_s,
    };
}

QStringList CharacterTables::crops()
{
    // Bare names in the singular, without price or note, so an entry can be used as it stands.
    return {
        u"Turnip"_s, u"Barley"_s, u"Cabbage"_s, u"Rye"_s, u"Onion"_s, u"Bean"_s, u"Flax"_s, u"Parsnip"_s,
    };
}

QStringList CharacterTables::animals()
{
    // Seven entries against the eight crops: an index drawn for one table does not fit the other,
    // so the range should come from the size of the list returned.
    return {u"Hen"_s, u"Goat"_s, u"Pig"_s, u"Sheep"_s, u"Goose"_s, u"Cow"_s, u"Mule"_s};
}

QStringList CharacterTables::cartLoads()
{
    // Each entry is a whole phrase that already names the pushcart; putting "pushcart of" in front
    // of it would say it twice.
    return {
        u"Pushcart of turnips"_s,          u"Pushcart of pewter pots"_s, u"Pushcart of straw with a sleeping cat"_s,
        u"Pushcart of cheap clay lamps"_s, u"Pushcart of scrap iron"_s,  u"Pushcart of empty ale casks"_s,
    };
}

// The name is the text before the bracket: "The bull (attack rolls in melee)" gives "The bull". A
// note may contain a comma, as "Wild child" does, so these entries cannot be split the way the
// weapon rows are. There are 30 signs, and the split after the fifteenth falls between "Wild
// child" and "Raven at the cradle". Names may share a word, as "Wild child" and "Seventh child"
// do, so long as neither full name occurs inside another entry.
QStringList CharacterTables::luckySigns()
{
    // The first fifteen names are read by the generator and move a number of the stat
    // block; the rest are for the table to use in play. No name or note may hold another
    // sign's name.
    return {
        u"Harsh winter (every attack roll)"_s,
        u"The bull (attack rolls in melee)"_s,
        u"Fortunate date (attack rolls with missile weapons)"_s,
        u"Born on the battlefield (every damage roll)"_s,
        u"Path of the bear (damage rolls in melee)"_s,
        u"Hawkeye (damage rolls with missile weapons)"_s,
        u"Pack hunter (attack and damage with the weapon of one's trade)"_s,
        u"Lucky sign (every saving throw)"_s,
        u"Struck by lightning (Reflex saves)"_s,
        u"Lived through famine (Fortitude saves)"_s,
        u"Resisted temptation (Will saves)"_s,
        u"Charmed house (armour class)"_s,
        u"Speed of the cobra (initiative)"_s,
        u"Bountiful harvest (hit points at each level)"_s,
        u"Wild child (speed, five feet a point)"_s,
        u"Raven at the cradle (spell checks)"_s,
        u"Seventh child (rolls for corruption)"_s,
        u"Born under the comet (damage of spells)"_s,
        u"Salt on the tongue (number of languages known)"_s,
        u"Kissed by a wolf (rolls on the critical hit tables)"_s,
        u"Drowned and revived (swimming and holding one's breath)"_s,
        u"Crooked moon (rolls on the fumble tables)"_s,
        u"Mother's last blessing (turning the unholy)"_s,
        u"Child of the crossroads (healing received)"_s,
        u"Dealt the high card (skill checks)"_s,
        u"Survived the spotted plague (resisting disease and poison)"_s,
        u"Caul-born (finding hidden doors)"_s,
        u"Whispered to by rats (hiding and moving silently)"_s,
        u"Marked by the stars (duration of spells)"_s,
        u"Four-leafed clover (rolls for mercurial magic)"_s,
    };
}
