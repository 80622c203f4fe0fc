#pragma once

#include <QStringList>

// The magic sword generator's tables, each built afresh on every call. No text stands
// in two power tables, and the texts of one table are distinct.
class CreateSwordContent final
{
public:
    static QStringList powerTable1(); // 20 minor powers
    static QStringList powerTable2(); // 21 powers, mostly for combat
    static QStringList powerTable3(); // 15 greater powers
    // Rows 0-15 of one alignment's purposes: "Lawful", "Neutral", anything else chaotic.
    static QStringList purposes(const QString &alignment);
    static QStringList baneTypes();   // 29
    static QStringList baneEffects(); // 25
};
