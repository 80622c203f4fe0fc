#pragma once

#include "classes/shell/DieSet.h"

#include <QList>
#include <QString>

// The rules of the dice table, kept apart from the screen that shows it.
namespace DiceTable {

struct Die
{
    int sides;
    int row;             // 1 (top) to 7
    bool leftColumn;     // thrown by a left-to-right swipe, with the tumble's side "right"
    double restingAlpha; // of its lock button
    int lockYOffset;     // pixels
};

// The 14 dice in table order (d3, d4, ... d20, d100).
const QList<Die> &dice();
// The die of that many sides, or nullptr.
const Die *die(int sides);
// The die thrown from a row by a swipe: the left die for left to right, the right die otherwise.
int dieOfRow(int row, bool leftToRight);

// The seven rows' flight heights and the six limits between the swipe bands, for a view height.
QList<int> yCoords(double viewHeight);
QList<int> gyCoords(double viewHeight);
// The row a swipe starting at startY belongs to; a start at a limit belongs to the row above it.
int rowForSwipe(double startY, const QList<int> &gyCoords);
// Where the swipe bands meet, in display pixels from the top: a swipe that starts above
// edge i throws from row i + 1 at most, one that starts below it from row i + 2 at least.
QList<double> swipeBandEdges(const QList<int> &gyCoords);

// The die colours are the model's; the tab reads them here as it always has.
using DieSet::Colour;
using DieSet::colour;
using DieSet::getHexColor;

// A face as the die shows it: "00" in place of 100.
QString faceText(int face);

// The line a finished throw logs, and the result label a modified throw shows.
struct Roll
{
    QString line;
    QString label; // empty: no label
};
// A d100 face of 100 logs as 100 (its face shows "00"). For a swiped die (startDelay 0)
// with a modifier or multiple, m fresh draws are summed
// and the modifier added; a locked die thrown with the d20 (startDelay > 0) logs its
// face with "*" and ignores both.
Roll rollLine(const QString &user, int sides, int face, double startDelay, int modifier, int multiple);

// The die size text of a lock button's name ("mc_d20_bm" gives "20").
QString sizeOfLockName(const QString &lockName);

}
