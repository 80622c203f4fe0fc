#pragma once

#include <QString>
#include <QStringList>

// The description of one intelligent magic sword. Its tier of strength comes from a
// d100 (a sword found or forged before) or from the spell check that forges it.
class CreateSword final
{
public:
    CreateSword() = default;

    QString createSword(bool found = true, int check = 0);

private:
    QString createSwordDescription();
    QString getSwordType();
    QString getSwordAlignment();
    void setSwordCharacteristics();
    void setSwordBanes(int count);
    void initBaneArray();
    QString getBaneType();
    QString getBaneEffect();
    void setSpecialPurpose(int tier);
    QList<QList<int>> getSpecialPurposeRolls(int tier);
    QString getSpecialPurpose(int row);
    void setSwordPowers(int tier);
    QString getSwordPowerType1();
    QString getSwordPowerType2();
    QString getSwordPowerType3();
    QString getMixedPower();

    bool swordFound = true;
    int swordRoll = 0;
    int swordCheck = 0;
    QString swordType;
    QString swordAlignment;
    int swordPlus = 0;
    int swordInt = 0;
    QString swordCommunication;
    QStringList swordBaneType;
    QStringList swordBaneEffect;
    QStringList swordPurpose;
    QStringList swordPower;
};
