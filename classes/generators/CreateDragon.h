/*
 * Holds the dragon under construction as member fields, through which the private steps pass their
 * results to one another and finally to the stat block. Each public entry runs the whole sequence
 * and returns the finished text.
 */
#pragma once

#include <QString>
#include <QStringList>

// One random dragon of one of five sizes, as a plain-text stat block. A fresh instance
// serves each result: the entries do not reset the working fields.
class CreateDragon final
{
public:
    CreateDragon() = default;

    QString createDragonPseudo();
    QString createDragonSmall();
    QString createDragonAverage();
    QString createDragonLarge();
    QString createDragonGodlike();

private:
    QString createDragon(int size, int ageRoll, int hd, int speed);
    int getDragonHP(int hd);
    void getDragonAgeStats(int ageRoll);
    void getDragonBreathWeapon(int which);
    void getDragonSpells();
    void getDragonMartialPowers();
    QString martialPowers();
    QString composeMartialPower(int code);
    QString processMartialPower(const QString &power);
    void getUniquePowers();
    QString uniquePowers();
    QString composeUniquePower(int code);
    QString createDragonStatBlock();
    QString createDragonAttacks();
    QString createDragonActions();

    int dragonSize = 0;
    int dragonHD = 0;
    int dragonHP = 0;
    int dragonSpeed = 0;
    // Upper end of the spell band roll, set from the age row.
    int dieForSpells = 0;
    int dragonAC = 0;
    // Number of claw attacks; the four fields after it are 0 or 1.
    int claw = 0;
    int bite = 0;
    int tailSlap = 0;
    int wingBuffet = 0;
    int crush = 0;
    int specialAttack = 0;
    QString breathType1;
    QString breathSaveType1;
    int breathSaveDC1 = 0;
    QString breathDamage1;
    QString breathShape1;
    // "none" means no second breath, and the stat block leaves that paragraph out.
    QString breathType2 = QStringLiteral("none");
    QString breathSaveType2;
    int breathSaveDC2 = 0;
    QString breathDamage2;
    QString breathShape2;
    QString spellActionDie;
    // Spells to draw per level; bands leave unused levels untouched, so these must start at 0.
    int spell1 = 0;
    int spell2 = 0;
    int spell3 = 0;
    QStringList spellsLevel1Array;
    QStringList spellsLevel2Array;
    QStringList spellsLevel3Array;
    // Stays null when hit dice are too few, which is how the stat block knows to skip it.
    QString martialPower1;
    QString martialPower2;
    QString martialPower3;
    int refSaveBonus = 0;
    QString uniquePower1;
    QString uniquePower2;
    QString uniquePower3;
    QString uniquePower4;
};
