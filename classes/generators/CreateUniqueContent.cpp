/*
 * Holds the texts from which CreateUnique assembles its monsters. Most tables are drawn from with
 * even odds over their current size, so rows can be added to them freely. The skin colours and the
 * appearances are different: their callers use fixed row numbers, so the position of a row carries
 * meaning. Five appearance rows stand for a second roll, and the short tables at the end supply
 * the texts that replace them.
 */
#include "classes/generators/CreateUniqueContent.h"

// The row is printed straight after "Description: " and followed by a line break, so each entry is
// one line without a final full stop. The caller takes the size from the list itself; adding a row
// shifts the odds from 1 in 20 to 1 in 21 and needs no other change.
QStringList CreateUniqueContent::undeadDescriptions()
{
    return {
        QStringLiteral("A bloated corpse that drips black water"),
        QStringLiteral("A skeleton wrapped in rusted chains"),
        QStringLiteral("A headless knight in rotting mail"),
        QStringLiteral("A withered priest still swinging his censer"),
        QStringLiteral("A child-sized husk with far too many teeth"),
        QStringLiteral("A drowned sailor crusted with barnacles"),
        QStringLiteral("A mummified queen wrapped in gold leaf"),
        QStringLiteral("A burnt corpse that still smoulders"),
        QStringLiteral("A shadow that keeps the shape of a hanged man"),
        QStringLiteral("A grey woman whose feet never touch the ground"),
        QStringLiteral("A mound of bones fused together that crawls on many hands"),
        QStringLiteral("A pale hunter with the skull of a stag"),
        QStringLiteral("A flayed warrior wearing its own skin as a cloak"),
        QStringLiteral("A corpse sewn together from a dozen bodies"),
        QStringLiteral("A frozen traveller white with frost"),
        QStringLiteral("A giant skull that floats on a trail of smoke"),
        QStringLiteral("A gaunt monk whose eyes are candle flames"),
        QStringLiteral("A swollen plague victim covered in weeping sores"),
        QStringLiteral("A rider grown into the bones of its horse"),
        QStringLiteral("A beautiful youth who casts a corpse's shadow"),
    };
}

// Drawn independently of the description, so every trait has to make sense with every body: 20
// descriptions and 19 traits give 380 pairs. The dice and saves in the texts are plain words for
// the reader; nothing here rolls them.
QStringList CreateUniqueContent::undeadTraits()
{
    return {
        QStringLiteral("Its touch drains the warmth of life (1d4 Stamina)"),
        QStringLiteral("It cannot cross running water"),
        QStringLiteral("Fire heals it instead of harming it"),
        QStringLiteral("Its wail chills the living with dread (Will save or flee for 1d4 rounds)"),
        QStringLiteral("Only silver can harm it"),
        QStringLiteral("It rises again at the next midnight unless its bones are burned"),
        QStringLiteral("It knows the name of everyone it looks upon"),
        QStringLiteral("Its bite spreads a rotting sickness (Fort save or 1 Stamina each day)"),
        QStringLiteral("It cannot be seen in moonlight"),
        QStringLiteral("It commands 2d6 lesser skeletons"),
        QStringLiteral("The sound of a bell drives it away (Will save each round)"),
        QStringLiteral("It steals the voices of those it kills and speaks with them"),
        QStringLiteral("Its gaze holds the living still (Fort save or paralysed for 1d4 rounds)"),
        QStringLiteral("Blows pass through it as through mist (half of all hits miss)"),
        QStringLiteral("It can leap into a fresh corpse within 30' and wear it"),
        QStringLiteral("It is bound to guard one object and never strays 100' from it"),
        QStringLiteral("Holy water burns it like acid (2d6 damage)"),
        QStringLiteral("It heals 2 hit points each round unless it stands in sunlight"),
        QStringLiteral("Every flame within 20' of it gutters out"),
    };
}

// The order and the length are fixed by getHumanoidSkin(), which rolls 0 to 19 and treats
// positions 17 and 18 as instructions instead of colours. Inserting a colour before them would
// print "roll twice more" as a skin colour and turn a real colour into a split. A shorter list
// would let the roll run past the end, and a row added at the end would not be drawn. The last row
// is an ordinary colour and may also serve as one half of a split.
QStringList CreateUniqueContent::skinColours()
{
    return {
        QStringLiteral("Ash grey"),
        QStringLiteral("Bone white"),
        QStringLiteral("Deep blue"),
        QStringLiteral("Blood red"),
        QStringLiteral("Pale green"),
        QStringLiteral("Jet black"),
        QStringLiteral("Bruise purple"),
        QStringLiteral("Sickly yellow"),
        QStringLiteral("Burnished copper"),
        QStringLiteral("Clear as glass, showing veins and bones"),
        QStringLiteral("Mottled brown and green like a toad's back"),
        QStringLiteral("Scaled and shimmering"),
        QStringLiteral("Striped black and orange"),
        QStringLiteral("Rough and brown like bark"),
        QStringLiteral("Metallic silver"),
        QStringLiteral("Cracked like dry mud"),
        QStringLiteral("Covered in short grey fur"),
        QStringLiteral("The torso differs from the limbs: roll twice more"),
        QStringLiteral("The head differs from the body: roll twice more"),
        QStringLiteral("Shifting colour with its mood"),
    };
}

// Two of the eight rows start with "None;", so a humanoid goes without weapons one time in four.
// Those rows still say how it fights, because the caller prints "Special Weaponry: " before
// whatever is drawn.
QStringList CreateUniqueContent::weaponry()
{
    return {
        QStringLiteral("Weapons of black iron that never rust"),
        QStringLiteral("None; it fights with claws as sharp as knives"),
        QStringLiteral("Jagged blades of bone"),
        QStringLiteral("Poisoned darts blown through reed pipes"),
        QStringLiteral("Great mauls of carved stone"),
        QStringLiteral("None; it fights with curses and foul magic"),
        QStringLiteral("Blades of green crystal that shatter on a natural 1"),
        QStringLiteral("Nets weighted with fish-hooks"),
    };
}

// Must keep exactly 39 rows in this order, since the caller subtracts 2 from the sum of two
// twenty-sided dice and reads that position: 28 reads position 26, the horns. A row put in or
// taken out moves all later ones to other odds. Rows 8, 11, 28, 29 and 34 open with a label that
// unusualTraitCheck() looks for, and together they come up in 49 of 400 throws. No other row may
// contain such a label, or it would be replaced too.
QStringList CreateUniqueContent::appearances()
{
    return {
        QStringLiteral("No face at all, only smooth skin"),       // 2
        QStringLiteral("A second, smaller head on one shoulder"), // 3
        QStringLiteral("Twice the height of a man"),              // 4
        QStringLiteral("No taller than a child"),                 // 5
        QStringLiteral("Four arms"),                              // 6
        QStringLiteral("The slotted eyes of a goat"),             // 7
        QStringLiteral("Unusual facial hair: 1 a beard of writhing worms, 2 a beard of moss, "
                       "3 whiskers like a cat's, 4 a beard of iron wire"), // 8
        QStringLiteral("Tattoos that crawl over its skin"),                // 9
        QStringLiteral("Monstrously fat"),                                 // 10
        QStringLiteral("Blind: 1 milky white eyes, 2 eyes sewn shut, 3 a blindfold of bone, "
                       "4 empty eye sockets"),                             // 11
        QStringLiteral("A long tail that grips like a hand"),              // 12
        QStringLiteral("Webbed hands and feet"),                           // 13
        QStringLiteral("Starved thin, every rib showing"),                 // 14
        QStringLiteral("Tusks like a boar's"),                             // 15
        QStringLiteral("A single eye in the middle of its brow"),          // 16
        QStringLiteral("A forked tongue that tastes the air"),             // 17
        QStringLiteral("Hunched, walking on its knuckles"),                // 18
        QStringLiteral("Long hair that drifts as if under water"),         // 19
        QStringLiteral("Pointed ears as long as a hand"),                  // 20
        QStringLiteral("Almost human, but its joints bend the wrong way"), // 21
        QStringLiteral("Eyes that glow like coals"),                       // 22
        QStringLiteral("A mouth full of needle teeth"),                    // 23
        QStringLiteral("Bald and covered in ritual scars"),                // 24
        QStringLiteral("Skin that steams in the cold"),                    // 25
        QStringLiteral("A voice like grinding stones"),                    // 26
        QStringLiteral("A ridge of spines along its back"),                // 27
        QStringLiteral("Horns: 1 curling ram's horns, 2 a crown of small horns, 3 one long horn, "
                       "4 branching antlers"), // 28
        QStringLiteral("Unusual legs: 1 the legs of a goat, 2 three legs, 3 legs that bend "
                       "backward, 4 no legs at all"),             // 29
        QStringLiteral("The smell of fresh grave-earth"),         // 30
        QStringLiteral("A third arm growing from its chest"),     // 31
        QStringLiteral("Clear eyelids; it never seems to blink"), // 32
        QStringLiteral("Feathers instead of hair"),               // 33
        QStringLiteral("Unusual hair color: 1 bright blue, 2 blood red, 3 silver, 4 grass "
                       "green"),                                        // 34
        QStringLiteral("Bones that show through its skin"),             // 35
        QStringLiteral("A second face on the back of its head"),        // 36
        QStringLiteral("Frost forms where it walks"),                   // 37
        QStringLiteral("A mane like a lion's"),                         // 38
        QStringLiteral("Wings too small to fly with"),                  // 39
        QStringLiteral("Perfect beauty that is terrible to look upon"), // 40
    };
}

// Printed as the last line of a humanoid, after "Unusual Feature: ". The rows are phrases without
// a subject, so they read well whatever the skin, weapons and appearance turned out to be.
QStringList CreateUniqueContent::unusualFeatures()
{
    return {
        QStringLiteral("Speaks only in rhyme"),
        QStringLiteral("Collects the teeth of its victims"),
        QStringLiteral("Will not cross a line of salt"),
        QStringLiteral("Keeps a pet rat and asks it for advice"),
        QStringLiteral("Sings while it fights"),
        QStringLiteral("Eats only raw meat"),
        QStringLiteral("Kneels to anyone who speaks its true name"),
        QStringLiteral("Must count everything it sees"),
        QStringLiteral("Never tells the truth"),
        QStringLiteral("Laughs whenever it is wounded"),
        QStringLiteral("Wears the crown of a forgotten king"),
        QStringLiteral("Trades riddles for lives"),
        QStringLiteral("Paints itself with the blood of its kills"),
        QStringLiteral("Sleeps in a coffin of black wood"),
    };
}

// Unlike the other options these begin with a capital, because the caller prints them without a
// label: a roll of 2 takes position 1 and gives "Appearance: A beard of moss".
QStringList CreateUniqueContent::facialHair()
{
    return {QStringLiteral("A beard of writhing worms"), QStringLiteral("A beard of moss"),
            QStringLiteral("Whiskers like a cat's"), QStringLiteral("A beard of iron wire")};
}

// Only three entries, though the roll goes from 1 to 4: a 4 is answered by blindPhrase() and a
// sense instead. They follow "Blind: " and so start in lower case, as in "Blind: eyes sewn shut".
QStringList CreateUniqueContent::blindness()
{
    return {QStringLiteral("milky white eyes"), QStringLiteral("eyes sewn shut"),
            QStringLiteral("a blindfold of bone")};
}

// Ends without a blank because the caller adds one before the sense. With a second roll of 2 the
// line reads "Empty eye sockets, yet it finds its way through its sense of hearing".
QString CreateUniqueContent::blindPhrase()
{
    return QStringLiteral("Empty eye sockets, yet it finds its way through its sense of");
}

// Sight is left out, as these complete the phrase for a creature with empty eye sockets. The
// caller rolls 1 to 4, so four entries are required.
QStringList CreateUniqueContent::senses()
{
    return {QStringLiteral("smell"), QStringLiteral("hearing"), QStringLiteral("touch"), QStringLiteral("taste")};
}

// In the same order as the numbered options of appearance row 28, and the caller's roll of 1 to 4
// needs all four. The row's own wording is not printed, so a change to an option takes effect
// here; change both to keep them in step.
QStringList CreateUniqueContent::horns()
{
    return {QStringLiteral("curling ram's horns"), QStringLiteral("a crown of small horns"),
            QStringLiteral("one long horn"), QStringLiteral("branching antlers")};
}

// Replaces the option list of row 29 after the label "Unusual legs: ". A roll of 4 takes position
// 3 and gives "Unusual legs: no legs at all".
QStringList CreateUniqueContent::legs()
{
    return {QStringLiteral("the legs of a goat"), QStringLiteral("three legs"),
            QStringLiteral("legs that bend backward"), QStringLiteral("no legs at all")};
}

// Replaces the option list of row 34. The caller puts "Unusual hair color: " in front, so an entry
// holds just the colour, in lower case.
QStringList CreateUniqueContent::hairColours()
{
    return {QStringLiteral("bright blue"), QStringLiteral("blood red"), QStringLiteral("silver"),
            QStringLiteral("grass green")};
}
