/*
 * Six public calls each supply one type's ranges to createDemon, which rolls the figures and
 * returns the finished text.
 */
#pragma once

#include <QString>

// One random demon of type 1 to 6, as a stat line, its look and traits, and the
// standard features of its type.
class CreateDemon final
{
public:
    CreateDemon() = default;

    QString createDemonType1();
    QString createDemonType2();
    QString createDemonType3();
    QString createDemonType4();
    QString createDemonType5();
    QString createDemonType6();

private:
    // Both bounds go straight to randRange, so low must not exceed high.
    struct Range
    {
        int low, high;
    };
    QString createDemon(int type, Range hd, Range ac, Range attack, Range saveDC, Range init, Range saves,
                        const QString &actionDice);
    QString createDemonStatBlock(int type, int hd, int ac, int attackBonus, int saveDC, const QString &actionDice,
                                 int init, int fort, int ref, int will);
    QString createDemonPrintLine(int type);
    QString createDemonTraits();
    QString createDemonAppearance();
    QString createDemonAttacks(int attackBonus);
    QString createDemonMove(int type, const QString &traitLine, const QString &appearanceText);
    QString createDemonSpecialAttacks(int hd, int attackBonus, int saveDC);
    QString createDemonTypeStats(int type);

    // createDemonStatBlock writes this and appearance, and createDemonPrintLine reads them
    // afterwards. Both are overwritten for every demon, so one instance can produce several.
    QString traits;
    QString appearance;
};
