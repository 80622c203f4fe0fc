#pragma once

#include <QStringList>

// The occupation tables of the 0-level character generator, one per setting. Each call
// builds its table afresh: nothing is kept between results.
class OccupationTables final
{
public:
    static QStringList normal();
    static QStringList saltmarch();
    static QStringList hoarfell();
    static QStringList vask();
    static QStringList tessalon();
};
