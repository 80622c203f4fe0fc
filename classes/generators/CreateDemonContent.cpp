/*
 * Supplies the word lists and the feature texts from which demons are assembled. The lists are
 * more than display text: the generator searches traits and appearances for movement clues and
 * looks for one special attack by its exact name. Entries are drawn by position, so their order is
 * free, but their wording and their number carry rules.
 */
#include "classes/generators/CreateDemonContent.h"

// Movement searches for parts of words, so a new name can trigger a rule by accident: "Antelope"
// would count as "Ant" and slow the demon down. Each name should appear once, since the draw
// avoids repeated positions, not repeated texts. Three are drawn per demon, so the list needs at
// least three.
QStringList CreateDemonContent::appearances()
{
    return {
        QStringLiteral("Dog"),
        QStringLiteral("Wolf"),
        QStringLiteral("Coyote"),
        QStringLiteral("Lion"),
        QStringLiteral("Horse"),
        QStringLiteral("Beetle"),
        QStringLiteral("Bee"),
        QStringLiteral("Ant"),
        QStringLiteral("Zombie"),
        QStringLiteral("Wasp"),
        QStringLiteral("Fire Elemental"),
        QStringLiteral("Frog"),
        QStringLiteral("Toad"),
        QStringLiteral("Turtle"),
        QStringLiteral("Snake"),
        QStringLiteral("Spider"),
        QStringLiteral("Goat"),
        QStringLiteral("Bat"),
        QStringLiteral("Rat"),
        QStringLiteral("Vulture"),
        QStringLiteral("Octopus"),
        QStringLiteral("Skeleton"),
        QStringLiteral("Mummy"),
        QStringLiteral("Ghoul"),
        QStringLiteral("Crab"),
        QStringLiteral("Scorpion"),
        QStringLiteral("Eel"),
        QStringLiteral("Boar"),
        QStringLiteral("Bear"),
        QStringLiteral("Ape"),
        QStringLiteral("Raven"),
        QStringLiteral("Owl"),
        QStringLiteral("Hyena"),
        QStringLiteral("Crocodile"),
        QStringLiteral("Slug"),
        QStringLiteral("Worm"),
        QStringLiteral("Iron Golem"),
        QStringLiteral("Clay Statue"),
        QStringLiteral("Living Bronze"),
        QStringLiteral("Obsidian"),
        QStringLiteral("Smoke"),
        QStringLiteral("Ice"),
        QStringLiteral("Storm Cloud"),
    };
}

// Three are drawn per demon and up to three shown. Renaming an entry such as "Wings" or
// "Teleportation" would silently cut its tie to movement, while the entries from "Many Eyes" on
// are purely descriptive.
QStringList CreateDemonContent::traits()
{
    return {
        QStringLiteral("Enormous"),
        QStringLiteral("Tall"),
        QStringLiteral("Tiny"),
        QStringLiteral("Obese"),
        QStringLiteral("Covered in Slime"),
        QStringLiteral("Covered in Quills"),
        QStringLiteral("Wings"),
        QStringLiteral("Amphibious"),
        QStringLiteral("Fins"),
        QStringLiteral("Scaled"),
        QStringLiteral("Teleportation"),
        QStringLiteral("Many Eyes"),
        QStringLiteral("Three Heads"),
        QStringLiteral("Forked Tongue"),
        QStringLiteral("Long Claws"),
        QStringLiteral("Horned"),
        QStringLiteral("Burning Eyes"),
        QStringLiteral("Stench of Death"),
        QStringLiteral("Translucent Skin"),
        QStringLiteral("Extra Arms"),
        QStringLiteral("Tentacles"),
        QStringLiteral("Cloven Hooves"),
        QStringLiteral("No Face"),
        QStringLiteral("Mouth in Belly"),
        QStringLiteral("Glowing Runes"),
        QStringLiteral("Weeping Blood"),
        QStringLiteral("Hunchbacked"),
        QStringLiteral("Shrieking Voice"),
        QStringLiteral("Smoking Breath"),
        QStringLiteral("Crown of Bone"),
        QStringLiteral("Hairless"),
        QStringLiteral("Barbed Tail"),
        QStringLiteral("Iron Teeth"),
    };
}

// Two different names are drawn, so at least two must remain. The generator appends the bonus and
// "melee" itself, as in "Claw +5 melee".
QStringList CreateDemonContent::naturalAttacks()
{
    return {QStringLiteral("Claw"), QStringLiteral("Bite"),     QStringLiteral("Gore"),  QStringLiteral("Sting"),
            QStringLiteral("Slam"), QStringLiteral("Tentacle"), QStringLiteral("Talon"), QStringLiteral("Kick")};
}

// The text "Spells" is compared as a whole and swapped for a list of spell names; any other
// wording would be printed as it stands. It should appear once, and at least three entries are
// needed because three are drawn.
QStringList CreateDemonContent::specialAttacks()
{
    return {
        QStringLiteral("Paralysing Touch"), QStringLiteral("Fire Breath"),      QStringLiteral("Poison Sting"),
        QStringLiteral("Charming Gaze"),    QStringLiteral("Life Drain"),       QStringLiteral("Spells"),
        QStringLiteral("Fear Aura"),        QStringLiteral("Acid Spittle"),     QStringLiteral("Rotting Bite"),
        QStringLiteral("Soul Scream"),      QStringLiteral("Crushing Grapple"), QStringLiteral("Blinding Flash"),
    };
}

// The braces fill the struct by position: communication, abilities, immunities, projection,
// critical range. All five are strings, so swapping two of them would still compile and simply
// print under the wrong headings.
CreateDemonContent::Features CreateDemonContent::features(int block)
{
    // Shared by blocks 2 to 4, so a change of wording here reaches all three.
    const QString teleport =
        QStringLiteral("Can teleport back to its native plane, or to any point on the plane where it stands, "
                       "while it is not bound or summoned.");
    switch (block) {
    // The darkness check rises by 4 with each block, from +4 here to +20 in the last.
    case 1:
        return {QStringLiteral("Speaks the common tongue and the chattering speech of the Abyss."),
                QStringLiteral("Infravision 60'; can call up darkness (+4 check)."),
                QStringLiteral("Half damage from non-magical weapons and from fire."),
                QStringLiteral("Cannot travel between planes by its own will; it comes only when "
                               "called."),
                QStringLiteral("20")};
    // From here the critical range widens by one per block: 19-20 here, 18-20 for block 3, and
    // 16-20 at the end.
    case 2:
        return {QStringLiteral("Speech; ESP that reads the thoughts of nearby minds but cannot "
                               "converse with them."),
                QStringLiteral("Infravision 60'; can call up darkness (+8 check)."),
                QStringLiteral("Immune to non-magical weapons and to the natural attacks of "
                               "creatures of 3 HD or less; half damage from fire, cold, "
                               "electricity, gas and acid."),
                teleport, QStringLiteral("19-20")};
    case 3:
        return {QStringLiteral("Speech and telepathy."),
                QStringLiteral("Infravision 60'; can call up darkness (+12 check)."),
                QStringLiteral("Immune to weapons of less than +2 enchantment and to the natural "
                               "attacks of creatures of 5 HD or less; half damage from fire, cold, "
                               "electricity, gas and acid."),
                teleport, QStringLiteral("18-20")};
    // Dropping the last character removes the full stop, so the sentence can run on with "; can
    // project itself". The shared text must therefore keep ending in exactly one full stop.
    case 4:
        return {QStringLiteral("Speech and telepathy."),
                QStringLiteral("Infravision 60'; can call up darkness (+16 check)."),
                QStringLiteral("Immune to weapons of less than +3 enchantment and to the natural "
                               "attacks of creatures of 7 HD or less; immune to fire, cold, "
                               "electricity and gas; half damage from acid."),
                teleport.chopped(1) + QStringLiteral("; can project itself astrally and ethereally."),
                QStringLiteral("17-20")};
    // Serves block 5 and would also answer any number outside 1 to 4, so no call comes back empty.
    default:
        return {QStringLiteral("Speech and telepathy."),
                QStringLiteral("Infravision 60'; can call up darkness (+20 check)."),
                QStringLiteral("Immune to weapons of less than +4 enchantment and to the natural "
                               "attacks of creatures of 9 HD or less; immune to fire, cold, "
                               "electricity, gas and acid."),
                QStringLiteral("Can teleport at will to any place while it is not bound or "
                               "summoned; can project itself astrally and ethereally."),
                QStringLiteral("16-20")};
    }
}
