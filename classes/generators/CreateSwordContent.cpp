/*
 * Holds the text tables from which CreateSword draws powers, purposes, banes and bane effects.
 * Each function builds its list anew and returns it by value, so no state is kept and a caller's
 * changes to a list stay with that caller. CreateSword picks entries by row, in some tables evenly
 * and in others by fixed bands or dice, so in the latter the position of an entry decides how
 * often it turns up. The texts go into the description as they stand, and some are also compared
 * or searched, which makes their wording part of the logic.
 */
#include "classes/generators/CreateSwordContent.h"

// The lesser powers, mostly senses and small comforts. getSwordPowerType1 takes the size from the
// list itself, so entries can be added or removed freely, and each of the 20 now has a 5% chance.
// Tiers 1 to 3 draw from here directly; tiers 5 and up reach it through getMixedPower, which
// tosses a coin between this table and the next. Tier 4 does not use it.
QStringList CreateSwordContent::powerTable1()
{
    return {
        QStringLiteral("Detect magic within 30'"),
        QStringLiteral("Read any language, living or dead"),
        QStringLiteral("Shed light in a 20' radius on command"),
        QStringLiteral("Detect secret doors within 10'"),
        QStringLiteral("Detect traps within 20'"),
        QStringLiteral("Always know which way is north"),
        QStringLiteral("Detect evil within 60'"),
        QStringLiteral("Sense gold within 50'"),
        QStringLiteral("Let its wielder see in darkness to 60'"),
        QStringLiteral("Detect invisible creatures within 30'"),
        QStringLiteral("Let its wielder go a week without sleep"),
        QStringLiteral("Warn of poison in food or drink"),
        QStringLiteral("Detect undead within 60'"),
        QStringLiteral("Keep its wielder warm in any cold"),
        QStringLiteral("Speak with animals"),
        QStringLiteral("Detect sloping passages"),
        QStringLiteral("Never let its wielder be lost underground"),
        QStringLiteral("Sense water within 100'"),
        QStringLiteral("Detect lies spoken to its wielder"),
        QStringLiteral("Let its wielder hear whispers through doors"),
    };
}

// The fighting powers, drawn evenly like those of the first table. An entry opens with a short
// name and a full stop, then gives the effect, and is printed whole after "Power". No text may
// appear in two of the power tables: duplicates are found by comparing whole strings across all
// powers held, so a shared text would count as already taken even when drawn from the other table.
QStringList CreateSwordContent::powerTable2()
{
    return {
        QStringLiteral("Keen edge. A natural 19 or 20 is a critical hit."),
        QStringLiteral("Parrying blade. The wielder gains +2 to AC while the sword is drawn."),
        QStringLiteral("Flaming blade. On command the blade burns, dealing an extra 1d6 fire damage."),
        QStringLiteral("Frost blade. On command rime covers the blade, dealing an extra 1d6 cold "
                       "damage."),
        QStringLiteral("Thirsting blade. Each hit heals the wielder 1 hit point."),
        QStringLiteral("Swift draw. The wielder always acts first in the first round of a fight."),
        QStringLiteral("Thunder strike. Once per day a hit deafens the foe and stuns it for 1 "
                       "round."),
        QStringLiteral("Returning blade. Thrown up to 60', it flies back to the wielder's hand."),
        QStringLiteral("Armour splitter. Each hit lowers the foe's AC by 1 until the fight ends."),
        QStringLiteral("Mighty blows. The sword deals 2 more damage on every hit."),
        QStringLiteral("Battle fury. Once per day the wielder gains an extra attack each round for "
                       "3 rounds."),
        QStringLiteral("Disarming. On a natural 18 or more the foe's weapon is knocked from its "
                       "grip."),
        QStringLiteral("Guardian. The sword stirs before an ambush; its wielder is never "
                       "surprised."),
        QStringLiteral("Wounding. Its wounds bleed for 1 damage each round until bound."),
        QStringLiteral("Turning missiles. The wielder can strike aside one arrow or bolt each "
                       "round."),
        QStringLiteral("Dread blade. Foes of 2 HD or less must pass a morale check to close with "
                       "the wielder."),
        QStringLiteral("Lightning edge. On command sparks crawl along the blade, dealing an extra "
                       "1d6 electricity damage."),
        QStringLiteral("Steadfast. The wielder cannot be knocked down or disarmed."),
        QStringLiteral("Cleaving. When it fells a foe, the wielder may strike at once at another "
                       "foe in reach."),
        QStringLiteral("Dawn blade. It sheds daylight on command, and undead take an extra 1d4 "
                       "damage from it."),
        QStringLiteral("Venom edge. Once per day the blade weeps poison: the next foe it hits makes "
                       "a Fort save or takes 2d6 damage."),
    };
}

// The greater powers, which swords have from tier 5 up. Unlike the other two tables this one is
// tied to its reader: getSwordPowerType3 has 15 fixed d100 bands, one for each row. A sixteenth
// entry would never be rolled, and with one fewer, the highest rolls would point past the end.
// Swapping two rows swaps their odds: Last ward, in the last row, comes up on 98 to 100, while
// Regeneration holds 40 to 51.
QStringList CreateSwordContent::powerTable3()
{
    return {
        QStringLiteral("Bound spell. Once per day the wielder can cast a level 1 spell bound into "
                       "the blade by its maker."),
        QStringLiteral("Flight. Once per day the wielder can fly at 60' for 10 minutes."),
        QStringLiteral("Invisibility. Once per day the wielder can become invisible for an hour."),
        QStringLiteral("Healing. Once per day the sword heals its wielder 2d6 hit points."),
        QStringLiteral("Spell ward. The wielder gains +4 to saves against spells."),
        QStringLiteral("Far step. Once per week the wielder can step to any place they have seen "
                       "with their own eyes."),
        QStringLiteral("Regeneration. The wielder heals 1 hit point each round while holding the "
                       "sword."),
        QStringLiteral("True sight. The wielder sees through illusions and disguises."),
        QStringLiteral("Spirit ally. Once per week a warrior spirit of 4 HD answers the sword's "
                       "call and fights for an hour."),
        QStringLiteral("Quickness. Once per day the wielder moves and attacks twice each round for "
                       "3 rounds."),
        QStringLiteral("Spell cutter. Once per day the blade can cut a spell aimed at its wielder "
                       "out of the air."),
        QStringLiteral("Fire-proof. The wielder takes no harm from fire."),
        QStringLiteral("Water walking. The wielder walks on water as on dry land."),
        QStringLiteral("Ghost form. Once per week the wielder can pass through walls for 1 "
                       "minute."),
        QStringLiteral("Last ward. Once per year, when the wielder would die, the sword keeps them "
                       "alive at 1 hit point."),
    };
}

// Picks one of three tables by the exact alignment word. Each must have 16 rows, because
// getSpecialPurpose clamps its row to 0 to 15 and reads it without a further check. The row also
// says how strong a sword must be: tiers 1 and 2 get no further than row 6, rows 13 and 14 need
// tier 5, 6 or 8, and row 15 comes up at tier 8 alone, on a 5 or 6 of its second die.
QStringList CreateSwordContent::purposes(const QString &alignment)
{
    // Row 0 in all three tables, reached only at tier 1, where d12 - 6 can fall to 0 or below.
    // This sentence is not the "None" that marks an empty slot in CreateSword, so it is printed as
    // a special purpose.
    const QString none = QStringLiteral("No special purpose; it serves whoever holds it");
    // Rows 9 to 11, the "Slay" purposes, carry the phrases that getSpecialPurpose searches for to
    // add a bane. Drawing "Slay chaotic dragons", for instance, also gives the sword a bane
    // against Chaotic Dragons. The phrases have to stay in step with the keys there.
    if (alignment == QLatin1String("Lawful")) {
        return {
            none,
            QStringLiteral("Defend the weak from those who prey on them"),
            QStringLiteral("Guard a holy place of its maker's order"),
            QStringLiteral("Bring the murderer of its maker to justice"),
            QStringLiteral("Restore a fallen royal line to its throne"),
            QStringLiteral("Keep the roads safe for travellers"),
            QStringLiteral("Destroy the walking dead"),
            QStringLiteral("Uphold the laws of the city where it was forged"),
            QStringLiteral("Keep a forbidden book sealed away"),
            QStringLiteral("Slay chaotic creatures"),
            QStringLiteral("Slay chaotic dragons"),
            QStringLiteral("Slay chaotic demons"),
            QStringLiteral("Break the chains of slaves"),
            QStringLiteral("Serve an order of holy knights and its grand master"),
            QStringLiteral("Hunt witches who deal with the Abyss"),
            QStringLiteral("Recover a stolen holy relic"),
        };
    }
    // No row here contains one of the "Slay" keys, so a neutral sword has only the banes it
    // rolled, and its bane slots 8 to 10 stay empty.
    if (alignment == QLatin1String("Neutral")) {
        return {
            none,
            QStringLiteral("Keep the balance between law and chaos"),
            QStringLiteral("Protect the wild forests from axe and fire"),
            QStringLiteral("Guard the secrets of the old circle of druids"),
            QStringLiteral("Destroy whatever upsets the balance of the world"),
            QStringLiteral("Defend a hidden grove"),
            QStringLiteral("Seek out and break artifacts of great power"),
            QStringLiteral("Keep its wielder alive at any cost"),
            QStringLiteral("Return to the lake it was drawn from"),
            QStringLiteral("Hunt those who kill beasts for sport"),
            QStringLiteral("Destroy creatures made by sorcery"),
            QStringLiteral("Keep the shrines of the old gods whole"),
            QStringLiteral("Find the twin blade forged beside it"),
            QStringLiteral("Guard the borders between the worlds"),
            QStringLiteral("Punish oath-breakers of every kind"),
            QStringLiteral("Learn the lore of every land it passes through"),
        };
    }
    // The chaotic table is also the fallback: an alignment that is neither "Lawful" nor "Neutral",
    // a differently cased word included, ends up here. Its "Slay" rows sit at 9 to 11 as in the
    // lawful table, so both sides have the same chance of a purpose bane.
    return {
        none,
        QStringLiteral("Spread terror through the villages"),
        QStringLiteral("Overthrow a ruling king"),
        QStringLiteral("Free a bound demon prince"),
        QStringLiteral("Gather souls for its dark maker"),
        QStringLiteral("Burn the temples of the lawful gods"),
        QStringLiteral("Drink the blood of heroes"),
        QStringLiteral("Bring ruin on its maker's enemies"),
        QStringLiteral("Raise a dead sorcerer-king"),
        QStringLiteral("Slay lawful creatures"),
        QStringLiteral("Slay lawful dragons"),
        QStringLiteral("Slay lawful outsiders"),
        QStringLiteral("Sow strife between allies"),
        QStringLiteral("Break every oath its wielder swears"),
        QStringLiteral("Lead its wielder to a throne of skulls"),
        QStringLiteral("Destroy the knightly order that broke its maker"),
    };
}

// Drawn evenly, and without repeats within one sword, by setSwordBanes. A sword can ask for 8
// types, so the list has to stay longer than that for the redraw to find a new one. The banes that
// come from a purpose, such as Chaotic Dragons, are named apart from these, so a sword may hold
// both that one and plain Dragons.
QStringList CreateSwordContent::baneTypes()
{
    return {
        QStringLiteral("Orcs"),       QStringLiteral("Goblins"),    QStringLiteral("Giants"),
        QStringLiteral("Trolls"),     QStringLiteral("Ogres"),      QStringLiteral("Undead"),
        QStringLiteral("Dragons"),    QStringLiteral("Demons"),     QStringLiteral("Elves"),
        QStringLiteral("Dwarves"),    QStringLiteral("Halflings"),  QStringLiteral("Men"),
        QStringLiteral("Wizards"),    QStringLiteral("Clerics"),    QStringLiteral("Thieves"),
        QStringLiteral("Lizard-men"), QStringLiteral("Beastmen"),   QStringLiteral("Serpent-folk"),
        QStringLiteral("Ghouls"),     QStringLiteral("Vampires"),   QStringLiteral("Werewolves"),
        QStringLiteral("Golems"),     QStringLiteral("Elementals"), QStringLiteral("Giant spiders"),
        QStringLiteral("Fey"),        QStringLiteral("Knights"),    QStringLiteral("Cultists"),
        QStringLiteral("Witches"),    QStringLiteral("Slavers"),
    };
}

// Each text is printed in brackets after a bane type, as in "Orcs (deals double damage)", which is
// why the entries start in lower case and have no full stop. They speak of "them" and "their"
// because the types are plural. An effect is drawn on its own, whatever the type, so every entry
// has to make sense for all types, including those a purpose adds.
QStringList CreateSwordContent::baneEffects()
{
    return {
        QStringLiteral("deals an extra 1d6 damage"),
        QStringLiteral("deals double damage"),
        QStringLiteral("glows pale blue when one is within 100'"),
        QStringLiteral("hums a warning when one comes within 60'"),
        QStringLiteral("+2 to hit and to damage"),
        QStringLiteral("a critical hit on any natural 19 or 20"),
        QStringLiteral("each hit forces a Will save or the foe flees"),
        QStringLiteral("the wielder senses their direction within a mile"),
        QStringLiteral("its wounds on them never heal by natural means"),
        QStringLiteral("the wielder gains +2 to saves against their attacks"),
        QStringLiteral("bursts into flame when drawn against them"),
        QStringLiteral("drains 1d4 hit points from them into the wielder"),
        QStringLiteral("its touch holds them paralysed for 1 round"),
        QStringLiteral("deals an extra 1d8 damage"),
        QStringLiteral("shrieks when they are near, so they can never surprise its wielder"),
        QStringLiteral("cuts through their armour as if it were cloth"),
        QStringLiteral("the wielder understands their speech"),
        QStringLiteral("deals an extra 2d6 damage on a critical hit"),
        QStringLiteral("slays them outright on a natural 20 unless they make a Fort save"),
        QStringLiteral("hides its wielder from their sight while drawn"),
        QStringLiteral("+1 to hit and an extra 1d4 damage"),
        QStringLiteral("drives the wielder to attack them on sight"),
        QStringLiteral("heals the wielder 1 hit point for each one slain"),
        QStringLiteral("freezes the wounds it deals, slowing them by 10'"),
        QStringLiteral("shatters any weapon of theirs it parries on a natural 20"),
    };
}
