/*
 * Rolls one character and renders it as plain text. createCharacter drives the work through shared
 * members: a step reads what earlier steps stored and leaves its result for later ones, until
 * createStatBlock puts them into text. The occupation row and the lucky sign are drawn first, then
 * the ability scores, and the derived numbers follow because they combine ability modifiers with
 * luck bonuses found by searching the lucky sign's text. Race is likewise not stored but read from
 * words in the occupation title.
 */
#include "classes/generators/CreateCharacter.h"

#include "classes/generators/CharacterTables.h"
#include "classes/generators/GeneratorText.h"
#include "classes/generators/OccupationTables.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using GeneratorText::randRange;
using GeneratorText::stristr;
using GeneratorText::trim;
using GeneratorText::upperCase;

namespace {
// Zero prints bare and a negative number brings its own minus, so just positive values need the
// plus: 2 gives "+2", 0 gives "0" and -1 gives "-1".
QString signedText(int value)
{
    return value > 0 ? u"+"_s + QString::number(value) : QString::number(value);
}

int pick(const QStringList &table)
{
    return randRange(0, double(table.size()) - 1);
}
}

// Loading both default tables here lets an unrecognised occMode work without a branch of its own.
CreateCharacter::CreateCharacter()
    : occArray(OccupationTables::normal()), equipmentArray(CharacterTables::defaultEquipment())
{
}

QString CreateCharacter::createCharacter(const QString &occMode, const QString &rollMode, const QString &hpMode)
{
    this->occMode = occMode;
    this->rollMode = rollMode;
    this->hpMode = hpMode;

    // The weapon lookup searches for occWeapon, so the occupation row has to be taken apart first.
    setOccupationValues();
    setWeaponsValues();

    const QStringList luckArray = CharacterTables::luckySigns();
    luckySign = trim(luckArray.value(pick(luckArray)));
    equipment = trim(equipmentArray.value(pick(equipmentArray)));

    occTitle = processTitle(occTitle);
    occGood = processGoods(occGood);

    setStartingFunds();
    // The order matters from here on: the steps for saves, hit points, speed, initiative, armor
    // class and attack read mod, and setAttack also reads the flag that setRangedWeapon leaves.
    setAbilities();
    setSaves();
    setHitPoints();
    setSpeed();
    setInitiative();
    setArmorClass();
    setRangedWeapon();
    setAttack();
    setLanguages();
    setRacialTraits();
    return createStatBlock();
}

void CreateCharacter::setOccupationValues()
{
    // The normal table is set up with the instance; a regional key replaces it.
    if (occMode == u"hoarfell" || occMode == u"saltmarch" || occMode == u"vask" || occMode == u"tessalon")
        occArray = OccupationTables::forKey(occMode);
    if (occMode == u"saltmarch")
        equipmentArray = CharacterTables::saltmarchEquipment();

    const QString row = occArray.value(pick(occArray));
    // Just the first two commas separate fields, so the trade good may contain commas itself,
    // while the title and the weapon may not.
    const qsizetype first = row.indexOf(u',');
    const qsizetype second = row.indexOf(u',', first + 1);
    occTitle = trim(row.left(first));
    const QString weaponField = trim(row.mid(first + 1, second - first - 1));
    occGood = trim(row.mid(second + 1));

    // An improvised weapon counts as the weapon named after "(as " up to the closing ")".
    const qsizetype open = weaponField.indexOf(u'(');
    // The 4 skips "(as " and the length stops short of the final ")". For "Staff (as club)" open
    // is 6 and the size is 15, so mid(10, 4) yields "club". The parenthesis must therefore end the
    // field.
    occWeapon = open >= 0 ? upperCase(weaponField.mid(open + 4, weaponField.size() - 1 - (open + 4))) : weaponField;
    // Renaming before setWeaponsValues runs makes the damage lookup and the printed weapon agree.
    if (occWeapon == u"Axe")
        occWeapon = u"Handaxe"_s;
}

void CreateCharacter::setWeaponsValues()
{
    const QStringList weaponArray = CharacterTables::weapons();
    for (const QString &row : weaponArray) {
        // The loop has no early exit, so when several rows contain the name the last of them
        // supplies the damage. Row order in the table therefore matters.
        if (stristr(row, occWeapon))
            weaponDamage = trim(row.section(u',', 1, 1));
    }
}

QString CreateCharacter::processTitle(const QString &title)
{
    // The comparison is exact: a longer title such as "Dwarven Farmer" passes through unchanged
    // and gets no crop.
    if (title != u"Farmer")
        return title;
    const QStringList farmerArray = CharacterTables::crops();
    return farmerArray.value(pick(farmerArray)) + u" "_s + title;
}

QString CreateCharacter::processGoods(const QString &good)
{
    QString result = good;
    if (stristr(result, u"Hen"_s)) {
        const QStringList animalArray = CharacterTables::animals();
        result = animalArray.value(pick(animalArray));
    }
    // This test looks at the outcome of the previous one, not at the original trade good.
    if (stristr(result, u"Pushcart"_s)) {
        const QStringList cartArray = CharacterTables::cartLoads();
        result = cartArray.value(pick(cartArray));
    }
    return result;
}

void CreateCharacter::setStartingFunds()
{
    // Five twelve-sided dice give 5 to 60 copper pieces.
    startingFunds = 0;
    for (int i = 0; i < 5; ++i)
        startingFunds += randRange(1, 12);
}

void CreateCharacter::setAbilities()
{
    for (int i = 0; i < 6; ++i) {
        ability[i] = rollAbility(rollMode);
        mod[i] = getMod(ability[i]);
    }
}

int CreateCharacter::rollAbility(const QString &mode)
{
    if (mode == u"4d6") {
        std::array<int, 4> dice{};
        for (int &die : dice)
            die = randRange(1, 6);
        // Subtracting the lowest die keeps the best three: 5, 3, 6 and 2 add up to 16, less 2
        // makes 14.
        return dice[0] + dice[1] + dice[2] + dice[3] - *std::min_element(dice.begin(), dice.end());
    }
    int sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += randRange(1, 6);
    return sum;
}

int CreateCharacter::getMod(int score)
{
    // The checks run upwards, so each needs just its upper bound. A score of 3 gives -3, 9 to 12
    // give 0, and 18 falls through to +3.
    if (score <= 3)
        return -3;
    if (score <= 5)
        return -2;
    if (score <= 8)
        return -1;
    if (score <= 12)
        return 0;
    if (score <= 15)
        return 1;
    if (score <= 17)
        return 2;
    return 3;
}

// The keys used by the callers must match wording in the lucky sign table; a reworded sign
// silently loses its bonus.
bool CreateCharacter::luckKey(const QString &key) const
{
    return stristr(luckySign, key);
}

void CreateCharacter::setSaves()
{
    // The luck modifier runs from -3 to +3, so a matching sign can also lower a value, here and in
    // the later steps.
    const int luck = mod[Luck];
    reflexSave = mod[Agility];
    fortSave = mod[Stamina];
    willSave = mod[Personality];
    if (luckKey(u"Lucky sign"_s)) {
        reflexSave += luck;
        fortSave += luck;
        willSave += luck;
    }
    if (luckKey(u"Struck by lightning"_s))
        reflexSave += luck;
    if (luckKey(u"Lived through famine"_s))
        fortSave += luck;
    if (luckKey(u"Resisted temptation"_s))
        willSave += luck;
}

void CreateCharacter::setHitPoints()
{
    int base = 0;
    // Ones are rolled again, which leaves 2 to 4.
    if (hpMode == u"reroll") {
        do
            base = randRange(1, 4);
        while (base < 2);
    } else if (hpMode == u"d2") {
        // Yields 3 or 4.
        base = randRange(1, 2) + 2;
    } else if (hpMode == u"twice") {
        const int first = randRange(1, 4);
        base = std::max(first, randRange(1, 4));
    } else if (hpMode == u"snake") {
        // Yields 3 to 6, the one mode whose base can exceed 4.
        base = randRange(1, 4) + 2;
    } else if (hpMode == u"max") {
        base = 4;
    } else {
        base = randRange(1, 4);
    }
    hitPoints = base + mod[Stamina];
    if (luckKey(u"Bountiful harvest"_s))
        hitPoints += mod[Luck];
    // A roll of 1 with a Stamina modifier of -3 would come to -2; the floor keeps the character
    // alive with 1.
    hitPoints = std::max(hitPoints, 1);
}

void CreateCharacter::setSpeed()
{
    speed = stristr(occTitle, u"Dwarven"_s) || stristr(occTitle, u"Halfling"_s) ? 20 : 30;
    // One point of luck is worth 5 feet, so a human with a modifier of -2 moves 20 instead of 30.
    if (luckKey(u"Wild child"_s))
        speed += mod[Luck] * 5;
}

void CreateCharacter::setInitiative()
{
    initiative = mod[Agility];
    if (luckKey(u"Speed of the cobra"_s))
        initiative += mod[Luck];
}

void CreateCharacter::setArmorClass()
{
    armorClass = 10 + mod[Agility];
    if (luckKey(u"Charmed house"_s))
        armorClass += mod[Luck];
}

void CreateCharacter::setRangedWeapon()
{
    // The flag is raised here and never lowered, which is one reason why an instance serves a
    // single result.
    for (const QString &missile : {u"Dart"_s, u"Shortbow"_s, u"Sling"_s, u"Blowgun"_s, u"Crossbow"_s, u"Longbow"_s}) {
        if (stristr(occWeapon, missile))
            rangedWeapon = true;
    }
}

void CreateCharacter::setAttack()
{
    const int luck = mod[Luck];
    attackPlus = 0;
    attackDamage = 0;
    if (rangedWeapon) {
        attackPlus = mod[Agility];
        // Strength adds to damage for these two thrown or slung weapons; other ranged weapons
        // start from 0.
        if (occWeapon == u"Sling" || occWeapon == u"Dart")
            attackDamage = mod[Strength];
        if (luckKey(u"Fortunate date"_s))
            attackPlus += luck;
        if (luckKey(u"Hawkeye"_s))
            attackDamage += luck;
    } else {
        attackPlus = mod[Strength];
        attackDamage = mod[Strength];
        if (luckKey(u"The bull"_s))
            attackPlus += luck;
        if (luckKey(u"Path of the bear"_s))
            attackDamage += luck;
    }
    // The signs tested below the branch apply to melee and ranged weapons alike, so they must stay
    // outside it.
    if (luckKey(u"Born on the battlefield"_s))
        attackDamage += luck;
    if (luckKey(u"Pack hunter"_s)) {
        attackPlus += luck;
        attackDamage += luck;
    }
    if (luckKey(u"Harsh winter"_s))
        attackPlus += luck;
}

QString CreateCharacter::raceWord() const
{
    for (const QString &word : {u"Dwarven"_s, u"Halfling"_s, u"Elven"_s}) {
        if (stristr(occTitle, word))
            return word;
    }
    return QString();
}

void CreateCharacter::setLanguages()
{
    languages = u"Languages: Common"_s;
    const QString race = raceWord();
    // A racial language takes an Intelligence of at least 8; humans have an empty race word and
    // keep Common alone.
    if (!race.isEmpty() && ability[Intelligence] > 7)
        languages += u", "_s + race;
}

void CreateCharacter::setRacialTraits()
{
    // For a human no branch applies, racialTraits stays empty, and createStatBlock then leaves out
    // the whole line.
    const QString race = raceWord();
    if (race == u"Dwarven")
        racialTraits = u"Dwarven ability: Infravision"_s;
    else if (race == u"Halfling")
        racialTraits = u"Halfling ability: Infravision"_s;
    else if (race == u"Elven")
        racialTraits = u"Elven traits: Heightened senses, iron vulnerability"_s;
}

QString CreateCharacter::createStatBlock() const
{
    // The names must stand in the order of the Ability enum, because the loop pairs them with
    // ability and mod by index.
    const QStringList abilityArray{u"Strength"_s,    u"Agility"_s,      u"Stamina"_s,
                                   u"Personality"_s, u"Intelligence"_s, u"Luck"_s};
    QString text = u"Occupation: "_s + occTitle + u"\n"_s;
    for (int i = 0; i < 6; ++i)
        text += abilityArray[i] + u": "_s + QString::number(ability[i]) + u" ("_s + signedText(mod[i]) + u")\n"_s;
    text += u"\n"_s;
    // The attack bonus shows its sign even at zero, while a zero damage bonus vanishes: "+0 (1d6)"
    // against "+1 (1d6+1)".
    const QString attack = attackPlus >= 0 ? u"+"_s + QString::number(attackPlus) : QString::number(attackPlus);
    const QString damage = attackDamage == 0 ? QString() : signedText(attackDamage);
    text += u"AC: "_s + QString::number(armorClass) + u"; HP: "_s + QString::number(hitPoints) + u"; Weapon: "_s +
            occWeapon + u" "_s + attack + u" ("_s + weaponDamage + damage + u")\n"_s;
    text += u"Speed: "_s + QString::number(speed) + u"; Init: "_s + QString::number(initiative) + u"; Ref: "_s +
            QString::number(reflexSave) + u"; Fort: "_s + QString::number(fortSave) + u"; Will: "_s +
            QString::number(willSave) + u"\n"_s;
    text += u"\n"_s;
    text += u"Equipment: "_s + equipment + u"\n"_s;
    text += u"Trade good: "_s + occGood + u"\n"_s;
    text += u"Starting Funds: "_s + QString::number(startingFunds) + u"cp\n"_s;
    text += u"Lucky sign: "_s + luckySign + u"\n"_s;
    text += languages + u"\n"_s;
    if (!racialTraits.isEmpty())
        text += u"Racial Traits: "_s + racialTraits + u"\n"_s;
    return text;
}
