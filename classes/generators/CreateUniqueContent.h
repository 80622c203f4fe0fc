#pragma once

#include <QString>
#include <QStringList>

// The unique monster generator's tables, each built afresh on every call.
class CreateUniqueContent final
{
public:
    static QStringList undeadDescriptions(); // 20
    static QStringList undeadTraits();       // 19
    // Rows 0-19; rows 17 and 18 only send the roll on to two colours.
    static QStringList skinColours();
    static QStringList weaponry(); // 8
    // Rows 2 to 40 of the 2d20 table, at positions 0 to 38 (position = row - 2).
    static QStringList appearances();
    static QStringList unusualFeatures(); // 14

    // The options of the five sub-choice rows, four each.
    static QStringList facialHair();
    static QStringList blindness(); // options 1 to 3
    static QString blindPhrase();   // option 4, completed by a sense
    static QStringList senses();
    static QStringList horns();
    static QStringList legs();
    static QStringList hairColours();
};
