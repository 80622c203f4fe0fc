#pragma once

#include <QString>

// A short description of one unique monster: an undead or a humanoid.
class CreateUnique final
{
public:
    CreateUnique() = default;

    // kind: "undead", "humanoid" or "random"; any other kind gives a null text.
    QString createUnique(const QString &kind);
    QString createUndeadDescription();
    QString createHumanoidDescription();

private:
    QString getHumanoidSkin();
    QString getHumanoidWeaponry();
    QString getHumanoidAppearance();
    QString unusualTraitCheck(const QString &row);
    QString getHumanoidUnusual();
};
