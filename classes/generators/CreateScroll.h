#pragma once

#include <QString>
#include <QStringList>

// One random magic scroll of cleric or wizard spells, as plain text.
class CreateScroll final
{
public:
    CreateScroll() = default;

    // casterClass: "cleric", "wizard" or "random". Any other word is shown as the
    // scroll's class and gets no spells.
    QString createScroll(const QString &casterClass);

    // The five mechanism sentences in the order of their d100 bands, and the 12 traits.
    static QStringList mechanisms();
    static QStringList traits();

private:
    void setScrollSpellCount();
    void setScrollMechanism();
    void setScrollTrait();
    QStringList getRandomScrollNames(const QStringList &list, int count);
    QString createScrollDescription();

    QString casterClass;
    int spellCount1 = 0;
    int spellCount2 = 0;
    int spellCount3 = 0;
    int spellCount4 = 0;
    int spellCount5 = 0;
    QString mechanism;
    QString trait;
    QStringList level1;
    QStringList level2;
    QStringList level3;
    QStringList level4;
    QStringList level5;
    QStringList level1ClericSpells;
    QStringList level2ClericSpells;
    QStringList level3ClericSpells;
    QStringList level4ClericSpells;
    QStringList level5ClericSpells;
    QStringList level1WizardSpells;
    QStringList level2WizardSpells;
    QStringList level3WizardSpells;
    QStringList level4WizardSpells;
    QStringList level5WizardSpells;
};
