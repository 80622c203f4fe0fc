/*
 * Answers two requests for help wording from text fixed in the code: page() finds a title and body
 * by the name of a drawn page, and firstRunBody() gives a single body. The two share no data and
 * can be called in any order. No text here is computed from a setting or a rule, so a gesture, tab
 * or number it mentions has to be changed by hand when the program changes.
 */
#include "classes/ui/HelpTexts.h"

#include <QHash>

namespace HelpTexts {
// Returns the entry by value, so a caller can change its Page without touching the table. The
// match is exact, upper and lower case included: "helpDice1" finds "Rolling dice", "helpdice1"
// finds nothing.
Page page(const QString &pageClass)
{
    // Built on the first call and kept from then on, so later calls cost one hash lookup. Each
    // Page is filled in the order of its members, title before body; swapped texts would still
    // compile. Neighbouring literals are joined with nothing between them, so a sentence that runs
    // on into the next piece needs its own blank at the end. Keys have to differ, as a repeated
    // one would replace the earlier entry.
    static const QHash<QString, Page> pages{
        {QStringLiteral("helpDice1"),
         {QStringLiteral("Rolling dice"),
          QStringLiteral("Swipe sideways across a row to throw a die.\n\n"
                         "Each row holds two dice: swipe left to right for the die on the left, "
                         "right to left for the die on the right.\n\n"
                         "The bottom row is special: left to right throws the d20, right to left "
                         "throws the d100.\n\n"
                         "The number shown on a die after it lands is your result.")}},
        {QStringLiteral("helpDice2"),
         {QStringLiteral("Modifiers and more dice"),
          QStringLiteral("Double-tap the small die picture at the end of a row (or right-click "
                         "it) to set a modifier and how many of that die one swipe throws.\n\n"
                         "A die with a modifier or several dice shows the total under it, "
                         "for example 3d6+2.\n\n"
                         "Reset in that dialog puts the die back to a single plain throw.")}},
        {QStringLiteral("helpDice3"),
         {QStringLiteral("Locking dice"),
          QStringLiteral("Tap a die picture once to lock it: it glows. Locked dice are thrown "
                         "together with the d20, each a moment after the other.\n\n"
                         "Use this for an attack and its damage, or a check and its bonus "
                         "die, in one swipe.\n\n"
                         "Tap again to unlock. Locks last until the app closes.")}},
        {QStringLiteral("helpDice4"),
         {QStringLiteral("Batches and the roll log"),
          QStringLiteral("Batch lets you type a whole set of rolls, such as "
                         "3d6,3d6,3d6 for a new character, and throw them at once. "
                         "Recent scripts are kept for a quick second go.\n\n"
                         "With a campaign name set in the options and broadcasting on, every "
                         "roll goes to the others at your table and shows in the roll log.\n\n"
                         "The gear opens the options: your name, dice colour, speed and sound.")}},
        {QStringLiteral("helpBattle1"),
         {QStringLiteral("Running a battle"),
          QStringLiteral("\"party\" lists your players, each with an initiative bonus and "
                         "hit points. \"foes\" adds the enemies of this fight.\n\n"
                         "Everyone is listed in initiative order, highest first.\n\n"
                         "\"refresh\" starts a new encounter: fresh initiative, the foes "
                         "gone, the party kept with its hit points.")}},
        {QStringLiteral("helpBattle2"),
         {QStringLiteral("Hit points"),
          QStringLiteral("Tap a fighter in the list to change its hit points or initiative: "
                         "pick the damage or healing from the number buttons.\n\n"
                         "\"campaign\" keeps encounters and parties on the web host, so the "
                         "whole table shares them.\n\n"
                         "The battle is saved as you go, so closing the app loses nothing.")}},
        {QStringLiteral("helpList1"),
         {QStringLiteral("Roll mode"),
          QStringLiteral("In roll mode the app rolls on the table for you.\n\n"
                         "Set the die and the modifiers on the wheels first: drag a wheel, "
                         "flick it, or tap its right half to step up and its left half to "
                         "step down.\n\n"
                         "Then roll: the result page opens with the row that came up, and "
                         "the roll can go to your table's log.")}},
        {QStringLiteral("helpList2"),
         {QStringLiteral("Lookup mode"),
          QStringLiteral("In lookup mode you roll your own dice at the table and tap the "
                         "number you got to read its row.\n\n"
                         "Swipe the result page left or right to see the rows next to it.\n\n"
                         "Switch between roll mode and lookup mode at the top of the tab.")}},
        {QStringLiteral("helpSpells"),
         {QStringLiteral("Spells"),
          QStringLiteral("The bar of codes picks the list: w1 to w5 are the wizard spells of levels 1 "
                         "to 5, c1 to c5 the cleric spells of levels 1 to 5. t/u holds the cleric "
                         "powers without a level, such as turning the unholy. ** shows the favourites "
                         "of the caster on the wheel.\n\n"
                         "A tap on a spell casts it; its i opens the description, and its star adds it "
                         "to the favourites or takes it out.\n\n"
                         "Spellburn: the spellburn wheel adds its points to the spell check. At 20 the "
                         "caster level is added once more, as on a natural 20.\n\n"
                         "Casters: six casters keep their own level, mods, action die, spellburn and "
                         "list; turn the portrait wheel to change caster. The icon at the top left gives "
                         "the six their names.")}},
    };
    // For a key that is not in the table value() gives a default Page, so "helpDice5" comes back
    // with empty title and body rather than failing. A caller can tell an unknown name by the
    // empty title, since each entry above has one.
    return pages.value(pageClass);
}

// Gives the body without its heading. It repeats in short the swipe directions of helpDice1, the
// double tap of helpDice2 and the lock of helpDice3, so a change to one of these gestures touches
// both places.
QString firstRunBody()
{
    // The text names one by one the tabs that have a ? icon and leaves tools out, so a tab that
    // gains or loses its help needs an edit here too.
    return QStringLiteral("Welcome to the table!\n\n"
                          "Swipe sideways across a row of dice to throw one: left to right for the left die, "
                          "right to left for the right die.\n\n"
                          "Tap a die picture at the end of its row to lock it, so it rolls along with the "
                          "d20; double-tap it to add a modifier or throw several.\n\n"
                          "The tabs at the bottom hold spells, criticals, fumbles and tools. The dice, spells, "
                          "criticals and fumbles tabs each have a ? icon that explains them.\n\n"
                          "Open the options (the gear) to set your name and a campaign, so your rolls show up "
                          "for everyone playing with you.");
}
}
