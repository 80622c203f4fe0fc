/*
 * Holds the guide as one constant text built into the program and hands out a copy of it on
 * request. WebHostServer::handle() calls html() for its tutorials path and sends the bytes
 * unchanged, so an edit to the text here is an edit to what the browser receives. No data file is
 * read, and the page shows even when the data folder is empty.
 */
#include "TutorialsPage.h"

namespace {
// A raw string: quotes, backslashes and line breaks go out exactly as typed, and only a closing
// parenthesis followed by html and a quote ends it, so that sequence must not occur in the text.
// The doctype stands right behind the opening parenthesis so that no blank line comes before it.
// Styles are inline and the page refers to no image, script or style sheet, so one request fetches
// it whole; a file added beside it would need a path of its own in WebHostServer::handle().
const char page[] = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tallowen: a guide to the tabs</title>
<style>
body { font-family: sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.5;
       color: #2b2118; background: #fbf6ec; }
h1 { color: #ff8200; }
h2 { border-bottom: 1px solid #d9c9a8; padding-bottom: 0.2em; margin-top: 1.6em; }
h3 { margin-bottom: 0.2em; }
p.lead { font-size: 1.1em; }
</style>
</head>
<body>
<h1>Tallowen at the table</h1>
<p class="lead">Tallowen keeps your dice, tables and notes in one place. Five tabs run along the
top of the screen, from left to right: tools, spells, dice, criticals and fumbles. The app opens
on the dice tab. Each tab has a small menu of its own under the tab bar; tap an item to switch
what the tab shows.</p>
<p>On a tablet held sideways, or on a desktop, two sets of tabs sit side by side, so you can keep
a table open on one side while you roll on the other.</p>

<h2>Dice</h2>
<p>Fourteen dice wait in their rows, from the d3 to the d100, the odd ones such as the d5, d7,
d14 and d24 included. The dice tab's menu holds <b>batch</b>, <b>roll</b> and <b>battle</b>.</p>
<h3>Rolling</h3>
<p>Swipe across a row to throw a die: a swipe from left to right throws the row's left die, a swipe
from right to left its right one. Tap the die picture at the end of a row to lock that die: every
locked die tumbles along when you throw the d20 from the bottom row. Each die size keeps its own modifier and number of dice, so a die set to 3 and
+2 throws 3d6+2 in a single swipe. A natural 20 (or 24) and a natural 1 show their effects in the
die colour you chose in the options.</p>
<h3>Batch</h3>
<p>Type a dice script such as <code>3d6,3d6,3d6,3d6,3d6,3d6</code> and one tap rolls it all,
for instance the six abilities of a new character. The panel also shows a grid of dice rolled
afresh with each tap. Scripts that roll cleanly join your ten favourites, and any favourite rolls
again with a single tap.</p>
<h3>Log</h3>
<p>Give your group one campaign name in the options (the gear) and switch broadcasting on: every
roll goes to the others in the campaign, and theirs appear at the top of your roll log. The log's
icons switch the log on and off, make it larger and switch broadcasting on and off. The message
icon sends a line to one player, or to everyone. While the campaign is named "Published", nothing is shared.</p>
<h3>Battle</h3>
<p>The battle tracker lists the party and the foes in initiative order with their hit points.
<b>foes</b> adds monsters, typed in or taken from the campaign's encounters; <b>party</b> edits
the party; <b>refresh</b> starts the next encounter; <b>campaign</b> edits the campaign's
encounters, party and players, which are kept on the web host for the whole group. Tap a
combatant to change its hit points or initiative, or to take it out of the fight.</p>

<h2>Criticals</h2>
<p>The critical-hit tables. In <b>roll mode</b> you choose a table, how many critical dice and
which die, and your luck and other modifiers; a tap rolls, and the table's pages open at the row
the roll gives. In <b>lookup mode</b> you pick the number yourself, say one a player rolled at the
table with real dice.</p>

<h2>Fumbles</h2>
<p>The fumble tables work the same way, in roll mode or lookup mode. The tab also holds the
tables of corruption, misfires and a deity's disapproval that spellcasting calls for.</p>

<h2>Spells</h2>
<p>Six caster slots keep each caster's level, luck, other modifiers, action die, spellburn and
spell list, and a list of favourite spells (tap a spell's badge to add or remove it). Pick a
spell to make its spell check: the check's total and its result come up together, and a failure
leads on to misfire, corruption or disapproval as the spell says. Rename the slots to your
casters' names from the tab.</p>

<h2>Tools</h2>
<p>The tools tab's menu holds <b>Generators</b>, <b>Reference</b> and <b>Notes</b>.</p>
<h3>Generators</h3>
<p>Random 0-level characters, dragons, demons, magic swords, scrolls, unique monsters and
mercurial magic. Roll one again until it suits you, then copy it, mail it or share it with the
campaign: shared results appear on every player's share page.</p>
<h3>Reference</h3>
<p>Short notes on the rules, to look up at the table without leafing through the book.</p>
<h3>Notes</h3>
<p>Seven notes of your own, each with a title, kept on your device between sessions.</p>

<p>Everything you set or type is saved as you go: there is nothing to save before you close the
app.</p>
</body>
</html>
)html";
}

// Names no content type itself: the caller sends text/html with charset utf-8, which has to agree
// with the meta tag in the page and with the encoding this source is saved in.
QByteArray TutorialsPage::html()
{
    // The length is found by looking for the terminating zero, which is left out of the result; a
    // zero character inside the text would cut the page short there. Each call makes a copy, so a
    // caller may change or keep what it gets without touching the constant.
    return QByteArray(page);
}
