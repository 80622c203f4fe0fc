#pragma once

#include "classes/lookup/SpellFile.h"
#include "classes/lookup/TableTab.h"
#include "classes/shell/GlobalData.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class ComponantButtonArray;
class ComponantThrowImage;
class ComponantThrowList;
class ComponantThrowSelector;
class CustomEvent;

// The spells tab: six caster slots, each with its caster level, luck, other
// modifiers, action die, spellburn and chosen list; the spells of a class and
// level or the slot's favourites; an information page per spell; and the spell
// check, in roll or lookup mode, with its failures resolved. Both views' tabs
// share the model's six records and favourite lists, but each has its own
// active slot.
class ScreenSpells : public TableTab
{
    Q_OBJECT

public:
    ScreenSpells(FavoriteSpells &favoriteSpells, CasterList &casterArray, int activeCaster, int initialMenu,
                 bool secondScreen = false);

    static Setup frameSetup();
    static QString listCode(const CasterSettings &c);

    // The model's own lists, not copies.
    FavoriteSpells &favoriteSpells;
    CasterList &casterArray;
    int activeCaster = 0; // for this run only; never written back

    QStringList spellArray; // the names the list shows, row i = name i
    bool infoActive = false;
    bool favoriteActive = false;
    QString favoriteValue;
    double favoriteY = 0;
    bool firstLoad = true;

    // --- controls (valid once on the display) ---
    QPointer<Sprite> wheelBlock;
    QPointer<ComponantThrowImage> caster;
    QPointer<ComponantThrowSelector> casterLevel;
    QPointer<ComponantThrowSelector> luckMod;
    QPointer<ComponantThrowSelector> otherMod;
    QPointer<ComponantThrowImage> actionDie;
    QPointer<ComponantThrowSelector> spellBurn;
    QPointer<ComponantButtonArray> spellLevels;
    QPointer<ComponantThrowList> list;
    QPointer<Sprite> mc_casterNames;

    // Rebuilds the caster wheel with the current caster names, on the active
    // slot.
    void reloadCasters();
    void showCasterNames();

    // --- widget handlers ---
    void casterClick(int slot);
    void spellGeneralClick();
    void spellLevelsClick(const QString &code);
    void spellListClick(const QString &value);

    // --- the check (runs on the spell file read for the tap) ---
    void spellRoll(const QString &spellName);
    // A wizard's natural 1, by the spell's failure text.
    QString parseSpellFumble(const QString &failureText, int luck, const QString &spellName);
    // Deity disapproval with n d4.
    QString dietyDisapproval(int n);

    // The slot's record and favourites (made when a hand-edited record lacks
    // them).
    CasterRef record(int slot) const;
    QStringList &favoritesOf(int slot) const;

protected:
    void addedToDisplay() override;
    void slideResultsIn(SubDialogResults *pager) override;

private:
    void loadWheels();
    ComponantThrowImage *makeCasterWheel();
    void showRecord(const CasterSettings &c);
    void loadSpellLevels();
    void putCasterNamesIcon();
    void copyWheels();
    void saveModel();
    void loadSpellList();
    void xmlListLoaded(const QByteArray &xml);
    void buildList(const QString &code, const QStringList &names, double y);
    void loadSpell();
    void xmlSpellLoaded(const QByteArray &xml);
    void showInfo(const SpellEntry &spell);

    // The document of the check that runs; released when it ends.
    std::optional<SpellDocument> myXML;
    double listTop = 0;
};
