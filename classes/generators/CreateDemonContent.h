#pragma once

#include <QString>
#include <QStringList>

// The demon generator's tables, each built afresh on every call.
class CreateDemonContent final
{
public:
    struct Features
    {
        QString communication;
        QString abilities;
        QString immunities;
        QString projection;
        QString critRange;
    };

    // 43 entries; sixteen of them (Dog, Wolf, Coyote, Lion, Horse, Beetle, Bee, Ant,
    // Zombie, Wasp, Fire Elemental, Frog, Toad, Turtle, Snake, Spider) drive movement.
    static QStringList appearances();
    // 33 entries; eleven of them drive movement.
    static QStringList traits();
    static QStringList naturalAttacks();
    // 12 entries, one of them exactly "Spells".
    static QStringList specialAttacks();
    // Blocks 1 to 5; types 5 and 6 share block 5.
    static Features features(int block);
};
