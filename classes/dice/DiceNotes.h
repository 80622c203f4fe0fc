#pragma once

#include <QString>

class ScreenDice;

// What the dice tab tells unasked: the notes at start-up, and why the log and messages
// are off while the campaign is named "Published".
namespace DiceNotes {

// One delayed call for the first-run or what's-new note and the notice of a record that
// could not be read; none when there is nothing to tell. Safe when the screen is gone
// before the call.
void showStartNotes(ScreenDice &screen);

// The text shown under the campaign "Published" in place of a log.
QString publishedExplanation();

// The refusal's text under "Published", whatever was asked for.
QString publishedRefusal();

} // namespace DiceNotes
