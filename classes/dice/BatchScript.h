#pragma once

#include <QList>
#include <QString>

// The rule of the batch panel, without a screen: the grid of ready-rolled dice, the
// script language, the result text and the roll-log line. Every draw goes through
// Random::randRange, in the order the panel's roll makes them, so a scripted source
// replays a whole roll.
namespace BatchScript {

// Only this many groups of a script are rolled; later groups are neither rolled nor examined.
constexpr int maxGroups = 10;
// A term asking for more dice, or for a die with more sides, is rejected: every die is
// a separate draw on the one thread, so an unbounded count would stall the app.
constexpr int maxDice = 1000;
constexpr int maxSides = 1000000;
// A whole script throws at most this many dice, or nothing at all.
constexpr int maxScriptDice = 10000;
// The longest script line that can be typed.
constexpr int maxLineLength = 1000;
// One, two and three dice of twelve sizes, two single d20 and two single d100.
constexpr int gridDraws = 76;

struct GridField
{
    QString name; // the panel's text field, "d3_1" .. "d30_3", "d20_a", "d20_b", "d100_a", "d100_b"
    int value = 0;
};

struct Evaluation
{
    QString text;         // the result: "11", or "(11) (9) (14)" for several groups
    bool valid = true;    // no evaluated term was rejected: the script may join the favourites
    QString note;         // for the player: why a term, or the whole script, was not rolled
    bool refused = false; // the script asked for too many dice: nothing was drawn or sent
    // What the other players are told: the rolled terms alone, as typed, and the totals of
    // the groups that rolled any, so that a term that was refused never looks rolled.
    QString rolledScript;
    QString rolledText;
};

// Everything one tap on the roll button decides, in the order it is decided.
struct Roll
{
    QList<GridField> grid; // fresh grid values, in grid order
    QString script;        // the line after the shorthand replacement: write it back to the line
    Evaluation result;     // show result.text; offer the script to the favourites when valid
    QString rollLogLine;   // raise as "addToRollLog" unless empty
};

// Fresh values for the whole grid: gridDraws draws, one per die.
QList<GridField> rollGrid();

// The first "&" becomes "+", then the first "@" becomes "d"; later ones stay.
QString expandShorthand(const QString &line);

// True when the text reads as a number that writes back as exactly the same text.
bool isCanonicalNumber(const QString &text);

// Rolls a script. Rejected terms add 0, leave a debug trace and make the script invalid;
// a script of more than maxScriptDice dice is refused before anything is drawn.
Evaluation parseBatchInput(const QString &script);

// The note for a script line cut at maxLineLength as it was typed.
QString lineTooLongNote();

// userName ": (" script ")=" result; empty when the result is "0" or empty (nothing is sent).
QString rollLogLine(const QString &userName, const QString &script, const QString &result);

// The roll button's rule: the grid, the shorthand, the script and the roll-log line.
Roll roll(const QString &line, const QString &userName);

}
