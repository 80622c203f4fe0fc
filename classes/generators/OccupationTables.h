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
    // The table of an occupation key ("saltmarch", "hoarfell", "vask", "tessalon");
    // any other key gives the normal table.
    static QStringList forKey(const QString &key);
};
