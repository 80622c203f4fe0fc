#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>

// The dice this app rolls and the colours they come in. The record keeps one entry per
// die in the per-die lists, so the slot of a die is part of the stored format: the
// sizes below are in slot order and must never be reordered.
namespace DieSet {

inline constexpr int dieCount = 14;
inline constexpr std::array<int, dieCount> slotSizes{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 24, 30, 100};

// The slot of a die of that many sides, or -1.
int slotOf(int sides);
// The slot of a die size given as text ("3" .. "100"); 0, the d3's slot, for any other text.
int slotOfSize(const QString &size);

// The sizes in the order the dice tab builds, tints and clears its dice: slot order with
// the d20 moved last, so that it lies over every other die.
QList<int> buildOrder();

// One row of the die colours the options offer: the tint laid on the bodies and the
// player's colour in the roll log.
struct Colour
{
    QColor tint;
    double amount;
    QString logColour; // six hex digits
};
inline constexpr int colourCount = 22;
// The row, or nullptr for an index outside 0 .. colourCount - 1 (the bodies then stay untinted).
const Colour *colour(int index);
// The log colour of a row; the first row's for an index outside the table.
QString getHexColor(int index);

}
