/*
 * Supplies the fixed wording from which a dragon is described: size titles, colours, breath
 * weapons and coded powers, some of them with a gap for a further value. The functions share no
 * state and roll no dice, so they can be called in any order; picking a row and filling its gap is
 * left to the caller. The poison and immunity lists feed two rows of the martial table, and
 * uniqueChoices feeds five rows of the unique table. What ties a row to its list is the code
 * number alone, so the two have to be changed together. Dice written inside a text, such as 1d6,
 * are part of the wording and reach the reader as they stand.
 */
#include "classes/generators/CreateDragonContent.h"

QStringList CreateDragonContent::sizeTitles()
{
    // The titles run from smallest to largest, so an index also works as a rank: 0 is Cat-sized, 2
    // is Average-sized and 4 is Godlike. Sorting the list or adding a title in the middle would
    // shift the ranks after it.
    return {QStringLiteral("Cat-sized"), QStringLiteral("Small"), QStringLiteral("Average-sized"),
            QStringLiteral("Large"), QStringLiteral("Godlike")};
}

QStringList CreateDragonContent::colours()
{
    // Thirty different names, so an even pick gives each a chance of 1 in 30; entering a name
    // twice would double its chance. Take the range for a pick from the size of the list, not from
    // a fixed 30, so that it follows when colours are added.
    return {
        QStringLiteral("red"),        QStringLiteral("black"),      QStringLiteral("white"),
        QStringLiteral("green"),      QStringLiteral("blue"),       QStringLiteral("gold"),
        QStringLiteral("silver"),     QStringLiteral("copper"),     QStringLiteral("bronze"),
        QStringLiteral("brass"),      QStringLiteral("iron"),       QStringLiteral("crimson"),
        QStringLiteral("ivory"),      QStringLiteral("jade"),       QStringLiteral("onyx"),
        QStringLiteral("amber"),      QStringLiteral("sapphire"),   QStringLiteral("ruby"),
        QStringLiteral("emerald"),    QStringLiteral("obsidian"),   QStringLiteral("pearl"),
        QStringLiteral("violet"),     QStringLiteral("rust"),       QStringLiteral("tin"),
        QStringLiteral("garnet"),     QStringLiteral("bone-white"), QStringLiteral("blood-red"),
        QStringLiteral("storm-grey"), QStringLiteral("moss-green"), QStringLiteral("smoke-black"),
    };
}

QStringList CreateDragonContent::alignments()
{
    return {QStringLiteral("L"), QStringLiteral("N"), QStringLiteral("C")};
}

// Builds the breath table from three shared phrases and the texts that belong to one kind alone. A
// caller that needs both the size and an entry does best to keep the returned list in a variable,
// since a second call makes a second list.
QList<CreateDragonContent::Breath> CreateDragonContent::breaths()
{
    // Shared by the first four kinds. A dragon with 40 hit points deals 40, or 20 to a target that
    // saves. The number is not worked out here, because the dragon's hit points are not known to
    // this table.
    const QString fullDamage = QStringLiteral("damage equal to the dragon's hit points, half on a successful save");
    // Used by Poison gas and Smoke, while the smaller cloud below serves Sleep gas and Steam.
    // Changing either phrase therefore changes two kinds at once.
    const QString farCloud = QStringLiteral("a cloud 40' across, centred up to 100' away");
    const QString nearCloud = QStringLiteral("a cloud 20' across, centred up to 60' away");
    // The fields are filled by position: kind, save, damage, shape. All four are strings, so two
    // swapped values would still compile and only show in the finished text. Steam has its own
    // damage scale: a dragon with 40 hit points deals 20, or 10 on a successful save. Smoke allows
    // no save and does no damage, so its save reads n/a and its damage field says what the cloud
    // does instead; code that builds a sentence from these fields has to allow for that.
    return {
        {QStringLiteral("Fire"), QStringLiteral("Ref"), fullDamage, QStringLiteral("a line 5' wide and 90' long")},
        {QStringLiteral("Cold"), QStringLiteral("Fort"), fullDamage,
         QStringLiteral("a cone 60' long and 30' wide at its end")},
        {QStringLiteral("Acid"), QStringLiteral("Fort"), fullDamage,
         QStringLiteral("a cone 40' long and 20' wide at its end")},
        {QStringLiteral("Electricity"), QStringLiteral("Ref"), fullDamage,
         QStringLiteral("1d4 forking lines, each 5' wide and 60' long")},
        {QStringLiteral("Poison gas"), QStringLiteral("Fort"),
         QStringLiteral("death on a failed save, no effect on a successful one"), farCloud},
        {QStringLiteral("Sleep gas"), QStringLiteral("Fort"),
         QStringLiteral("sleep for 1d6 hours on a failed save, no effect on a successful one"), nearCloud},
        {QStringLiteral("Steam"), QStringLiteral("Fort"),
         QStringLiteral("half the dragon's hit points, a quarter on a successful save"), nearCloud},
        {QStringLiteral("Smoke"), QStringLiteral("n/a"),
         QStringLiteral("none; the cloud hides everything within it and lasts 1d6 rounds"), farCloud},
    };
}

// Returns templates rather than finished sentences: a row with a marker still needs QString::arg
// before it is shown. The rows stand in code order without gaps, so the row for code n is at index
// n - 1; code 16, for example, is at index 15. A new row in the middle would break that rule and
// the codes printed in the texts.
QStringList CreateDragonContent::martialPowers()
{
    // Long rows are split into pieces that the compiler joins with nothing between them, so the
    // blank at the end of a piece is needed to keep two words apart. QString::arg fills the lowest
    // marker first, so row 16 takes the followers and then the hit dice: 3 and 2 give "served by 3
    // lesser drakes of 2 HD each". Row 04 has its own full stop after the marker, while rows 06
    // and 12 end on the marker, so there the inserted text is the last thing in the sentence.
    return {
        QStringLiteral("01 Second breath weapon."),
        QStringLiteral("02 Thundering roar. Once per day its roar shakes loose stones and drowns "
                       "every other sound within 200' for a full round; no spell with spoken words "
                       "can be cast there that round."),
        QStringLiteral("03 Iron scales. Its hide is as thick as forged plate: +4 to AC."),
        QStringLiteral("04 Poison barbed tail. Its tail ends in a hooked barb that drips with %1."),
        QStringLiteral("05 Swift flier. On the wing it moves at twice its MV and can turn in its "
                       "own length."),
        QStringLiteral("06 Scarred hide. Old wounds have left it hard as oak; every blow against "
                       "it does less damage by %1"),
        QStringLiteral("07 Tail sweep. In place of its tail slap it may sweep the ground behind "
                       "it, knocking every foe in a 20' arc off their feet."),
        QStringLiteral("08 Serpent-quick. It twists away from harm faster than the eye can "
                       "follow: +4 to Ref saves."),
        QStringLiteral("09 Dread presence. Any creature of fewer than 4 HD that first sees it must "
                       "make a Will save (DC %1) or flee in terror for 1d6 rounds."),
        QStringLiteral("10 Seize and carry. A foe struck by two of its claws in one round is "
                       "gripped fast and can be carried aloft on the next."),
        QStringLiteral("11 Snaring gaze. Once per round it may meet one foe's eyes; that foe must "
                       "make a Will save (DC %1) or stand rooted for 1d4 rounds."),
        QStringLiteral("12 Immunity. No harm comes to it from %1"),
        QStringLiteral("13 Wing gale. Beating its wings it raises a gale that snuffs torches and "
                       "drives every foe within 30' back 10'."),
        QStringLiteral("14 Stone-still. Lying in its lair it is taken for a heap of rock; foes "
                       "who have not been warned are surprised."),
        QStringLiteral("15 Locking jaws. A foe it bites must make a Fort save (DC %1) or be held "
                       "in its jaws, taking bite damage each round until freed."),
        QStringLiteral("16 Brood of drakes. It is served by %1 lesser drakes of %2 HD each, who "
                       "fight at its word."),
        QStringLiteral("17 Old cunning. It has seen every trick of thieves and heroes; it is "
                       "never surprised and always acts first in the first round of a fight."),
        QStringLiteral("18 Quaking landing. When it drops among its foes, everyone within 30' "
                       "must make a Ref save (DC %1) or fall prone."),
        QStringLiteral("19 Closing wounds. Its flesh knits as it fights; it heals 1d6 hit points "
                       "at the start of each round."),
        QStringLiteral("20 Blood frenzy. Once it is below half its hit points it bites twice each "
                       "round."),
    };
}

// Row 01 of the martial table has no marker, so calling arg on it would leave the text as it is
// and lose the value. This template is the form that can name the breath.
QString CreateDragonContent::secondBreathPower()
{
    // The code and title are repeated here, so this text takes the place of row 01 as a whole;
    // adding it after that row would print the code and title twice. With "Acid" filled in, it
    // reads "A second breath of Acid burns in its throat."
    return QStringLiteral("01 Second breath weapon. A second breath of %1 burns in its throat.");
}

QStringList CreateDragonContent::poisons()
{
    // Each entry is a bare phrase with no full stop, because martial row 04 puts one after its
    // marker: "drips with blackroot sap." An entry with its own full stop would end the sentence
    // twice.
    return {
        QStringLiteral("grave-adder venom"), QStringLiteral("blackroot sap"),   QStringLiteral("widow's kiss"),
        QStringLiteral("marsh-fever bile"),  QStringLiteral("bloodworm ichor"), QStringLiteral("nightshade essence"),
        QStringLiteral("corpse-lily milk"),  QStringLiteral("ghoul-sweat"),     QStringLiteral("stonefish venom"),
        QStringLiteral("witchbane"),         QStringLiteral("heart-stopper"),   QStringLiteral("rotgut sting"),
        QStringLiteral("pale-moth dust"),    QStringLiteral("mindworm venom"),  QStringLiteral("ashblood"),
    };
}

QStringList CreateDragonContent::immunities()
{
    // Entries complete the words "No harm comes to it from", so they have to be things that can
    // follow "from", in lower case. Four of them, fire, cold, acid and electricity, match breath
    // kinds in meaning but not in case: "Fire" there is "fire" here, so a comparison between the
    // two tables has to ignore case.
    return {
        QStringLiteral("fire"),
        QStringLiteral("cold"),
        QStringLiteral("acid"),
        QStringLiteral("electricity"),
        QStringLiteral("poison"),
        QStringLiteral("non-magical weapons"),
        QStringLiteral("sleep and charm magic"),
        QStringLiteral("falling"),
        QStringLiteral("drowning"),
        QStringLiteral("mind-reading magic"),
        QStringLiteral("paralysis"),
        QStringLiteral("disease"),
    };
}

// Works like the martial table, with code n at index n - 1, but the values for its markers come
// from uniqueChoices. Giving another row a marker also means adding a case for its code there;
// without one the caller gets an empty list and has nothing to fill in.
QStringList CreateDragonContent::uniquePowers()
{
    // The wording before each marker decides what form a choice must take. Row 03 ends in a colon
    // and takes a plain plural, such as "wolves", while row 25 says "led by" and takes a person
    // with an article, such as "a mad noble". If one of these rows is reworded, its choice list
    // has to be read through again.
    return {
        QStringLiteral("01 Shape-changer. It can take the form of a man or woman at will and walks "
                       "among mortals unknown."),
        QStringLiteral("02 Dream-walker. It enters the dreams of any sleeper within a mile and "
                       "speaks with them there."),
        QStringLiteral("03 Beast-master. Creatures of one kind serve it and gather at its call: %1."),
        QStringLiteral("04 Hoard-sense. It knows at once when a single coin leaves its hoard, and "
                       "which way the thief went."),
        QStringLiteral("05 Cursed blood. Whoever spills its blood is marked; the stain burns on the "
                       "slayer's skin for a year and a day."),
        QStringLiteral("06 Shadow-stride. In darkness it moves without a sound and cannot be seen "
                       "beyond 10'."),
        QStringLiteral("07 Voice of many. It mimics any voice it has heard and lures its prey with "
                       "the cries of their kin."),
        QStringLiteral("08 Stone sleep. While it sleeps its hide turns to stone and no blow can "
                       "harm it until it wakes."),
        QStringLiteral("09 Storm-caller. Once per day it calls a storm over its lands that rages "
                       "for 1d6 hours."),
        QStringLiteral("10 Ancient tongue. It speaks the secret tongue of %1."),
        QStringLiteral("11 Eater of magic. Any magic item it swallows is drained and never works "
                       "again."),
        QStringLiteral("12 Lord of the lair. Within its lair it knows the place of every creature "
                       "and every trap."),
        QStringLiteral("13 Living furnace. Its body burns so hot that any who touch it take 1d6 "
                       "fire damage."),
        QStringLiteral("14 Spirit ward. No ghost or spirit can come within 50' of it."),
        QStringLiteral("15 Gold-blight. Gold and silver that it breathes upon turn to lead within "
                       "a week."),
        QStringLiteral("16 Unseen. Once per day it can turn invisible for up to an hour."),
        QStringLiteral("17 Mind-speech. It speaks into the minds of all within 100', each in their "
                       "own tongue."),
        QStringLiteral("18 Bred to hunt. It was hatched to slay one kind of foe and deals double "
                       "damage to %1."),
        QStringLiteral("19 Ever-watchful. It needs no sleep, and one of its eyes is always open."),
        QStringLiteral("20 Wyrm-lord. Lesser reptiles never attack it and obey its simple "
                       "commands."),
        QStringLiteral("21 Fate-seer. It glimpses the future and knows some part of every "
                       "visitor's doom."),
        QStringLiteral("22 Hidden heart. Its life is kept in a stone hidden far from its lair; it "
                       "cannot die while the stone is whole."),
        QStringLiteral("23 Deep swimmer. It swims as fast as it flies and holds its breath for an "
                       "hour."),
        QStringLiteral("24 Burrower. It tunnels through earth and soft rock at half its MV."),
        QStringLiteral("25 Cult-master. A cult of mortal worshippers serves it, led by %1."),
        QStringLiteral("26 Veiled lair. An illusion of bare hills and broken stone hides the mouth "
                       "of its lair."),
        QStringLiteral("27 Elemental kin. Once per day it can summon a lesser spirit of %1."),
        QStringLiteral("28 Blood-eye. It sees through the eyes of any creature it has bitten, for "
                       "as long as that creature lives."),
        QStringLiteral("29 Undying rage. At 0 hit points it fights on for 1d4 more rounds before "
                       "it falls."),
        QStringLiteral("30 Spell-shrug. Any spell cast at it has an even chance of fading "
                       "harmlessly against its scales."),
        QStringLiteral("31 Venom blood. Its blood is a deadly poison to any who drink it or are "
                       "splashed in the eyes."),
        QStringLiteral("32 Elder of days. It is older than any kingdom and remembers the lost "
                       "history of its land."),
        QStringLiteral("33 Word of ruin. Once per week it speaks a word that shatters stone walls "
                       "and iron gates within 60'."),
    };
}

// Takes the code as a number, so the row that starts with "03" is asked for with 3. An empty
// result means that the row is complete as it stands, so test for it before picking: there is no
// valid index in an empty list.
QStringList CreateDragonContent::uniqueChoices(int code)
{
    // The lists differ in length, with 6, 10, 6, 8 and 4 entries in the order of the cases, so one
    // fixed die does not suit them all. A pick should run from 0 to the size of the list less 1.
    switch (code) {
    case 3:
        return {QStringLiteral("wolves"),   QStringLiteral("ravens"), QStringLiteral("giant rats"),
                QStringLiteral("serpents"), QStringLiteral("bats"),   QStringLiteral("great lizards")};
    case 10:
        // These entries carry "the" because the row reads "the secret tongue of" and then the
        // entry. The foes for code 18 go without it, as that row says "double damage to" and then
        // the entry, so the dwarves appear in both lists in two forms.
        return {QStringLiteral("the dead"),           QStringLiteral("the giants"),
                QStringLiteral("the elder serpents"), QStringLiteral("the demon lords"),
                QStringLiteral("the sea-folk"),       QStringLiteral("the faerie courts"),
                QStringLiteral("the dwarves"),        QStringLiteral("the beasts of the wild"),
                QStringLiteral("the fire spirits"),   QStringLiteral("the stones")};
    case 18:
        return {QStringLiteral("elves"),   QStringLiteral("dwarves"), QStringLiteral("wizards"),
                QStringLiteral("clerics"), QStringLiteral("giants"),  QStringLiteral("other dragons")};
    case 25:
        return {QStringLiteral("a fallen priest"),   QStringLiteral("a renegade wizard"),
                QStringLiteral("a merchant prince"), QStringLiteral("a bandit chief"),
                QStringLiteral("a mad noble"),       QStringLiteral("a witch of the marshes"),
                QStringLiteral("an exiled knight"),  QStringLiteral("twin sisters")};
    case 27:
        // The four elements are single words that follow "a lesser spirit of", which gives for
        // example "a lesser spirit of water." with the row's own full stop.
        return {QStringLiteral("fire"), QStringLiteral("water"), QStringLiteral("earth"), QStringLiteral("air")};
    default:
        // Rows without a marker end up here, and so does a number outside 1 to 33, so an empty
        // list does not prove that the code exists.
        return {};
    }
}
