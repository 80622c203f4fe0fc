#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One random 0-level character: an occupation with its weapon and trade good, six ability
// scores, a lucky sign, one piece of equipment, copper pieces and the numbers that follow.
// A fresh instance serves one result.
class CreateCharacter final
{
public:
    CreateCharacter();

    // occMode: "normal", "saltmarch", "hoarfell", "vask" or "tessalon" (any other text is
    // "normal"); rollMode: "4d6" keeps the best three of four dice, anything else rolls
    // three; hpMode: "reroll", "d2", "twice", "snake" or "max", anything else rolls 1d4.
    QString createCharacter(const QString &occMode = QStringLiteral("normal"),
                            const QString &rollMode = QStringLiteral("3d6"),
                            const QString &hpMode = QStringLiteral("normal"));

private:
    enum Ability { Strength, Agility, Stamina, Personality, Intelligence, Luck };

    void setOccupationValues();
    void setWeaponsValues();
    QString processTitle(const QString &title);
    QString processGoods(const QString &good);
    void setStartingFunds();
    void setAbilities();
    int rollAbility(const QString &mode);
    static int getMod(int score);
    void setSaves();
    void setHitPoints();
    void setSpeed();
    void setInitiative();
    void setArmorClass();
    void setRangedWeapon();
    void setAttack();
    void setLanguages();
    void setRacialTraits();
    QString createStatBlock() const;

    bool luckKey(const QString &key) const;
    // The first race word in the title, or the empty text for a human.
    QString raceWord() const;

    QString occMode;
    QString rollMode;
    QString hpMode;
    QStringList occArray;       // the occupation table in force
    QStringList equipmentArray; // the equipment table in force
    QString occTitle;
    QString occWeapon;
    QString weaponDamage;
    QString occGood;
    QString equipment;
    QString luckySign;
    std::array<int, 6> ability{};
    std::array<int, 6> mod{};
    int reflexSave = 0;
    int fortSave = 0;
    int willSave = 0;
    int hitPoints = 0;
    int armorClass = 0;
    int speed = 0;
    int initiative = 0;
    bool rangedWeapon = false;
    int attackPlus = 0;
    int attackDamage = 0;
    int startingFunds = 0;
    QString languages;
    QString racialTraits;
};
