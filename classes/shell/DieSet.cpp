/*
 * Maps a number of sides, or its text, to a position in slotSizes, and a colour index to a row of
 * one table built on first use. The slot lookups answer a miss differently: slotOf gives -1,
 * slotOfSize gives 0, so slotOf alone can tell an unknown size from the d3.
 */
#include "classes/shell/DieSet.h"

#include <algorithm>
#include <array>

namespace DieSet {

int slotOf(int sides)
{
    const auto at = std::find(slotSizes.begin(), slotSizes.end(), sides);
    return at == slotSizes.end() ? -1 : int(at - slotSizes.begin());
}

int slotOfSize(const QString &size)
{
    // Compares exact decimal text: "20" gives slot 10, while "020" matches no size and ends as 0.
    for (int i = 0; i < dieCount; ++i)
        if (size == QString::number(slotSizes[i]))
            return i;
    return 0;
}

QList<int> buildOrder()
{
    QList<int> order;
    for (int sides : slotSizes)
        if (sides != 20)
            order << sides;
    order << 20;
    return order;
}

const Colour *colour(int index)
{
    static const std::array<Colour, colourCount> table{{
        {QColor(0xFF9900), 0.2, "FFE9B3"},  {QColor(0x00FF00), 0.2, "B3FFBA"},  {QColor(0xFF0000), 0.2, "FFE1E1"},
        {QColor(0x0000FF), 0.2, "EBFBFF"},  {QColor(0x003366), 0.15, "EBFBFF"}, {QColor(0x9999CC), 0.3, "EBFBFF"},
        {QColor(0x990066), 0.2, "FFE1E1"},  {QColor(0xD3C300), 0.2, "FCFCD0"},  {QColor(0x99CCFF), 0.2, "EBFBFF"},
        {QColor(0x990033), 0.2, "FFE1E1"},  {QColor(0x999999), 0.2, "FFFFFF"},  {QColor(0xFFFF00), 0.35, "FCFCD0"},
        {QColor(0xFF00FF), 0.25, "FFE1E1"}, {QColor(0xFF9933), 0.4, "FFE9B3"},  {QColor(0x9933FF), 0.3, "FFE1F8"},
        {QColor(0x66CC99), 0.3, "B3FFBA"},  {QColor(0x999966), 0.55, "B3FFBA"}, {QColor(0x66CC66), 0.3, "B3FFBA"},
        {QColor(0xCCCC00), 0.3, "FCFCD0"},  {QColor(0x99CC00), 0.3, "FFCC00"},  {QColor(0xFFCC00), 0.3, "FCFCD0"},
        {QColor(0x00FFFF), 0.3, "EBFBFF"},
    }};
    // The table is static, so the returned pointer stays valid after the call.
    return index >= 0 && index < colourCount ? &table.at(index) : nullptr;
}

QString getHexColor(int index)
{
    const Colour *c = colour(index);
    return c ? c->logColour : colour(0)->logColour;
}

}
