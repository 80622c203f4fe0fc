#pragma once

#include <QString>
#include <QStringList>

// The dragon generator's tables. Each call builds its list afresh, so nothing is kept
// between results. Rows that take a value drawn with the row carry "%1" (and "%2")
// where the value goes.
class CreateDragonContent final
{
public:
    struct Breath
    {
        QString kind;
        QString save;
        QString damage;
        QString shape;
    };

    static QStringList sizeTitles();
    static QStringList colours();
    static QStringList alignments();
    // The eight kinds in table order: Fire, Cold, Acid, Electricity, Poison gas,
    // Sleep gas, Steam, Smoke.
    static QList<Breath> breaths();
    // Martial rows "01" to "20", each led by its code and a blank. "04" takes a poison,
    // "06" its amount text, "09", "11", "15" and "18" the DC, "12" an immunity, "16"
    // the number of followers (%1) and their hit dice (%2).
    static QStringList martialPowers();
    // Row "01" once the second breath is known: %1 is its kind.
    static QString secondBreathPower();
    static QStringList poisons();
    static QStringList immunities();
    // Unique rows "01" to "33" in code order; "03", "10", "18", "25" and "27" end
    // with "%1" and a full stop, %1 being an entry of their choice list.
    static QStringList uniquePowers();
    // The choice list of a unique row: code 3, 10, 18, 25 or 27; empty for any other.
    static QStringList uniqueChoices(int code);
};
