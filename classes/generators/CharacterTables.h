#pragma once

#include <QStringList>

// The smaller tables of the 0-level character generator. Each call builds its table
// afresh: nothing is kept between results.
class CharacterTables final
{
public:
    // "name,damage,cost,range"; the range is empty for weapons that are not thrown or shot.
    static QStringList weapons();
    // "item (price)".
    static QStringList defaultEquipment();
    static QStringList saltmarchEquipment();
    static QStringList crops();
    static QStringList animals();
    static QStringList cartLoads();
    // "Name (what the sign's luck applies to)".
    static QStringList luckySigns();
};
