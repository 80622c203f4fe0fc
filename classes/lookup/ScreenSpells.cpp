/*
 * Runs spell checks and spell look-ups for a set of caster slots, each slot with its own record of
 * wheel settings, chosen list and favourites. Wheel and bar changes are copied into the active
 * slot's record and saved, while a slot change saves the old slot before the new one is shown. A
 * tap on a list row sets currentValue, reads the table file and leads through xmlSpellLoaded to an
 * info page or a roll in the results pager. The steps are linked by members: infoActive and
 * favoriteActive are set before a read and cleared by its callback, and myXML holds the found
 * spell only while its pages are made.
 */
#include "classes/lookup/ScreenSpells.h"

#include "classes/lookup/DialogCasterNames.h"
#include "classes/lookup/SpellCheck.h"
#include "classes/lookup/SpellFailure.h"
#include "classes/lookup/TableFile.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/UiArt.h"
#include "classes/ui/ComponantButtonArray.h"
#include "classes/ui/ComponantThrowImage.h"
#include "classes/ui/ComponantThrowList.h"
#include "classes/ui/ComponantThrowSelector.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Tween.h"
#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <algorithm>

namespace {
// The position in this list is the slot number, as casterClick takes the wheel's value for the
// slot. Slot 0 shows Caster_09 and slot 2 Caster_01, so a new order would give saved casters other
// portraits.
const QStringList &portraits()
{
    static const QStringList names{QStringLiteral("Caster_09"), QStringLiteral("Caster_10"),
                                   QStringLiteral("Caster_01"), QStringLiteral("Caster_02"),
                                   QStringLiteral("Caster_03"), QStringLiteral("Caster_04")};
    return names;
}

const QColor favoriteColor(0xf7f687);

// Design units of the 600 by 1024 layout.
constexpr double cell = 175;
// Leaves a gap of 12 units between cells of 175.
constexpr double cellPitch = 187;
// The two tops are taken as parts of 1024 and follow the stage's height, not scaleFactor: on a
// stage 512 high, 80 becomes 40.
constexpr double wheelTop = 80;
constexpr double barTop = 458;
constexpr double barScale = 0.9;

TableRows::Draw dice()
{
    return [](int lo, int hi) { return Screen::randRange(lo, hi); };
}
} // namespace

// A record's list code; one that names no list (a hand-edited record) shows "w1".
QString ScreenSpells::listCode(const CasterSettings &c)
{
    return SpellFile::listCodes().contains(c.spells) ? c.spells : QStringLiteral("w1");
}

// Static, since the constructor needs the result for the base class before this object's own
// members exist.
TableTab::Setup ScreenSpells::frameSetup()
{
    Setup s;
    s.fileName = SpellFile::fileName();
    s.lookupName = QStringLiteral("spellLookupButtons");
    s.resultsName = QStringLiteral("spellResults");
    s.helpID = 2;
    s.firstViewLess = 0.1;
    s.secondViewLess = 0.1;
    return s;
}

// Both lists are held by reference and must outlive the tab. The clamp on the starting slot lets
// the rest of the code index with activeCaster unchecked.
ScreenSpells::ScreenSpells(FavoriteSpells &favorites, CasterList &casters, int active, int menu, bool second)
    : TableTab(frameSetup(), menu, second), favoriteSpells(favorites), casterArray(casters),
      activeCaster(std::clamp(active, 0, GlobalData::casterSlots - 1))
{
}

// --- the model
// -------------------------------------------------------------------------

CasterRef ScreenSpells::record(int slot) const
{
    // Finds the slot's record, making one if the slot is empty, so the result can be dereferenced
    // at once. The slot must not be negative; callers pass activeCaster or a clamped number.
    if (slot >= 0 && slot < casterArray.size() && casterArray.at(slot))
        return casterArray.at(slot);
    // When the tab works on the shared model's own list, that model supplies the empty slot's
    // record. The addresses are compared because a caller may have passed in a separate list.
    if (globalData && &globalData->getCasters() == &casterArray)
        return globalData->casterAt(slot);
    // Pads a separate list up to the slot. With one record and slot 3 the list grows to four
    // entries, and slots 1 and 2 stay null until they are asked for.
    while (casterArray.size() <= slot)
        casterArray.append(nullptr);
    casterArray[slot] = std::make_shared<CasterSettings>();
    return casterArray.at(slot);
}

// Works as record does, for the slot's favourites. The reference leads to the stored list itself,
// so a change made through it changes the model.
QStringList &ScreenSpells::favoritesOf(int slot) const
{
    if (slot >= 0 && slot < favoriteSpells.size() && favoriteSpells.at(slot))
        return *favoriteSpells.at(slot);
    if (globalData && &globalData->getFavoriteSpells() == &favoriteSpells)
        return *globalData->favoritesAt(slot);
    while (favoriteSpells.size() <= slot)
        favoriteSpells.append(nullptr);
    favoriteSpells[slot] = std::make_shared<QStringList>();
    return *favoriteSpells.at(slot);
}

// Without shared data nothing is written out, and changes live only in the lists given to the
// constructor.
void ScreenSpells::saveModel()
{
    if (globalData)
        globalData->saveData();
}

// Writes the controls' values into the active slot's record, so activeCaster must still be the
// slot they show. A control not yet built leaves its field alone. A record value beyond a wheel's
// range is replaced by the clamped one here: a level of 14 is shown, and then stored, as 10.
void ScreenSpells::copyWheels()
{
    const CasterRef c = record(activeCaster);
    if (casterLevel)
        c->casterLevel = casterLevel->value();
    if (luckMod)
        c->luckMod = luckMod->value();
    if (otherMod)
        c->otherMod = otherMod->value();
    if (actionDie)
        c->actionDie = actionDie->value();
    if (spellBurn)
        c->spellBurn = spellBurn->value();
    // An empty bar value is skipped, so that the record keeps its last list code.
    if (spellLevels && !spellLevels->value().isEmpty())
        c->spells = spellLevels->value();
}

// --- building
// --------------------------------------------------------------------------

void ScreenSpells::addedToDisplay()
{
    // The bar has to be loaded before the list, because loadSpellLevels measures listTop and
    // buildList places the list by it.
    putBackground();
    loadWheels();
    loadLookupButtons();
    loadSpellLevels();
    loadSpellList();
    loadModeMenu();
    putHelpIcon();
    putCasterNamesIcon();
}

// Shared by the first build and reloadCasters. The wheel starts on activeCaster, and the caller
// adds it to wheelBlock and places it.
ComponantThrowImage *ScreenSpells::makeCasterWheel()
{
    auto *wheel =
        new ComponantThrowImage(QStringLiteral("caster"), 0, 0, cell, cell, portraits(), activeCaster,
                                QStringLiteral("Btn_large_number"), QString(), QString(), model().optionsCasterNames);
    wheel->listen<CustomEvent>(CustomEvent::valueSetType(wheel->objectName()),
                               [this](const CustomEvent &e) { casterClick(e.value().toInt()); });
    return wheel;
}

void ScreenSpells::loadWheels()
{
    // A hand-edited or old record may hold values off the wheels: they are shown
    // at the nearest end of each wheel.
    const CasterSettings c = *record(activeCaster);
    wheelBlock = new Sprite;
    wheelBlock->setName(QStringLiteral("wheelBlock"));
    caster = makeCasterWheel();
    casterLevel = new ComponantThrowSelector(QStringLiteral("casterLevel"), cellPitch, 0, cell, cell, 1, 10,
                                             std::clamp(c.casterLevel, 1, 10), QStringLiteral("Btn_large_number"),
                                             QStringLiteral("Caster Level"), QString());
    luckMod = new ComponantThrowSelector(QStringLiteral("luckMod"), 2 * cellPitch, 0, cell, cell, -4, 4,
                                         std::clamp(c.luckMod, -4, 4), QStringLiteral("Btn_large_number"),
                                         QStringLiteral("Luck Mod"), QString());
    otherMod = new ComponantThrowSelector(QStringLiteral("otherMod"), 0, cellPitch, cell, cell, -5, 5,
                                          std::clamp(c.otherMod, -5, 5), QStringLiteral("Btn_large_number"),
                                          QStringLiteral("Other Mods"), QString());
    actionDie = new ComponantThrowImage(QStringLiteral("actionDie"), cellPitch, cellPitch, cell, cell,
                                        SpellCheck::actionDiePictures(), std::clamp(c.actionDie, 0, 6),
                                        QStringLiteral("Btn_large_number"), QStringLiteral("Action Die"), QString());
    spellBurn = new ComponantThrowSelector(QStringLiteral("spellBurn"), 2 * cellPitch, cellPitch, cell, cell, 0, 20,
                                           std::clamp(c.spellBurn, 0, 20), QStringLiteral("Btn_large_number"),
                                           QStringLiteral("Spellburn"), QString());
    addChild(wheelBlock);
    wheelBlock->addChild(caster);
    for (ThrowWheel *w : {static_cast<ThrowWheel *>(casterLevel), static_cast<ThrowWheel *>(luckMod),
                          static_cast<ThrowWheel *>(otherMod), static_cast<ThrowWheel *>(actionDie),
                          static_cast<ThrowWheel *>(spellBurn)}) {
        wheelBlock->addChild(w);
    }
    // The caster wheel is left out of this loop: its value is a slot, not a field of the record,
    // and makeCasterWheel has tied it to casterClick.
    const auto general = [this](const CustomEvent &) { spellGeneralClick(); };
    for (ThrowWheel *w : {static_cast<ThrowWheel *>(casterLevel), static_cast<ThrowWheel *>(luckMod),
                          static_cast<ThrowWheel *>(otherMod), static_cast<ThrowWheel *>(actionDie),
                          static_cast<ThrowWheel *>(spellBurn)})
        w->listen<CustomEvent>(CustomEvent::valueSetType(w->objectName()), general);
    wheelBlock->setScaleX(scaleFactor);
    wheelBlock->setScaleY(scaleFactor);
    // Three columns take 2 * 187 + 175 = 549 units, so at scale 1 on a stage 600 wide the block
    // starts at 25.5.
    wheelBlock->setPos((currentStageWidth - (2 * cellPitch + cell) * scaleFactor) / 2,
                       wheelTop / 1024 * currentStageHeight);
    addRollControl(wheelBlock);
}

void ScreenSpells::loadSpellLevels()
{
    QVariantList codes;
    for (const QString &code : SpellFile::listCodes())
        codes << code;
    const QString code = listCode(*record(activeCaster));
    spellLevels = new ComponantButtonArray(QStringLiteral("spellLevels"), QStringLiteral("Btn_small_white"), codes, 0,
                                           0, code, 6, 30, 6, int(defaultStageWidth), int(defaultStageHeight));
    spellLevels->listen<CustomEvent>(CustomEvent::valueSetType(spellLevels->name()),
                                     [this](const CustomEvent &e) { spellLevelsClick(e.value().toString()); });
    addChild(spellLevels);
    const double k = scaleFactor * barScale;
    spellLevels->setScaleX(k);
    spellLevels->setScaleY(k);
    spellLevels->setPos((currentStageWidth - spellLevels->width()) / 2, barTop / 1024 * currentStageHeight);
    // The list starts under the last row of buttons; measured from the buttons
    // themselves, since the glow of the chosen one reaches past them.
    double bottom = 0;
    for (Sprite *b : spellLevels->buttons())
        bottom = std::max(bottom, b->y() + b->height());
    // The buttons are measured in the bar's own units, so their bottom is multiplied by the bar's
    // scale k, while the gap of 8 uses the plain scale. At scale 1, a bottom of 100 puts the list
    // 98 below the bar's top.
    listTop = spellLevels->y() + bottom * k + 8 * scaleFactor;
}

void ScreenSpells::putCasterNamesIcon()
{
    mc_casterNames = UiArt::make(QStringLiteral("CasterNamesIcon"));
    scaleResource(mc_casterNames);
    mc_casterNames->setPos(8 * scaleFactor, 8 * scaleFactor);
    mc_casterNames->setClickable(true);
    connect(mc_casterNames, &Sprite::clicked, this, &ScreenSpells::showCasterNames);
    addChild(mc_casterNames);
}

void ScreenSpells::showCasterNames()
{
    addChild(new DialogCasterNames(secondScreen));
}

// The caster names option is handed to the wheel when it is made, so a change of names needs a new
// wheel. Before the wheels are built there is nothing to replace.
void ScreenSpells::reloadCasters()
{
    if (!caster || !wheelBlock)
        return;
    // Read before the old wheel is discarded, so that the new one takes the same place.
    const QPointF at = caster->pos();
    discard(caster);
    caster = makeCasterWheel();
    wheelBlock->addChild(caster);
    caster->setPos(at);
}

// --- slots and lists
// --------------------------------------------------------------------

void ScreenSpells::showRecord(const CasterSettings &c)
{
    // The limits repeat those given to the wheels in loadWheels, and the two sets must be changed
    // together.
    if (casterLevel)
        casterLevel->setValue(std::clamp(c.casterLevel, 1, 10));
    if (luckMod)
        luckMod->setValue(std::clamp(c.luckMod, -4, 4));
    if (otherMod)
        otherMod->setValue(std::clamp(c.otherMod, -5, 5));
    if (actionDie)
        actionDie->setValue(std::clamp(c.actionDie, 0, 6));
    if (spellBurn)
        spellBurn->setValue(std::clamp(c.spellBurn, 0, 20));
}

void ScreenSpells::casterClick(int slot)
{
    slot = std::clamp(slot, 0, GlobalData::casterSlots - 1);
    // The old slot is stored while activeCaster still names it; after the switch its wheel values
    // would land in the new slot's record.
    copyWheels();
    saveModel();
    activeCaster = slot;
    // A copy, because copyWheels writes into the record itself. Until the bar is set it still
    // shows the old slot's list, and a copy made then would overwrite the new slot's code.
    const CasterSettings c = *record(slot);
    showRecord(c);
    const QString code = listCode(c);
    // Setting the bar reports the code, which stores it and brings the slot's
    // list.
    if (spellLevels)
        spellLevels->setValue(code);
}

void ScreenSpells::spellGeneralClick()
{
    copyWheels();
    saveModel();
}

// The event's value is not needed, as copyWheels reads the code from the bar.
void ScreenSpells::spellLevelsClick(const QString &)
{
    copyWheels();
    saveModel();
    // With no current spell, a spell read still waiting for its callback ends there without
    // opening a page for the list just left.
    currentValue.clear();
    loadSpellList();
}

void ScreenSpells::loadSpellList()
{
    readTableFile([this](const QByteArray &xml) { xmlListLoaded(xml); });
}

void ScreenSpells::xmlListLoaded(const QByteArray &xml)
{
    QString code = listCode(*record(activeCaster));
    double y = 0;
    // A favourite toggle asks for the same list at the same scroll position. The flag is cleared
    // at once, so that the next load follows the record again.
    if (favoriteActive) {
        favoriteActive = false;
        code = favoriteValue;
        y = favoriteY;
    }
    QStringList names;
    if (code == QLatin1String("**")) {
        // The code "**" stands for the slot's favourites, which come from the model and not from
        // the file. Only this copy is sorted; the stored list keeps the order in which spells were
        // added.
        names = favoritesOf(activeCaster);
        std::sort(names.begin(), names.end());
    } else {
        // When the file gives no list for the code, the list on show is left as it is.
        const std::optional<QStringList> found = SpellFile::names(xml, code);
        if (!found)
            return;
        names = *found;
    }
    buildList(code, names, y);
}

void ScreenSpells::buildList(const QString &code, const QStringList &names, double y)
{
    // Replacing the list under a coasting flick would jump it: wait for it to
    // settle.
    if (!firstLoad && list && list->isThrowing()) {
        // Tries again every 0.2 seconds with the same arguments until the list is at rest.
        Tween::delayedCall(
            0.2, [this, code, names, y] { buildList(code, names, y); }, this);
        return;
    }
    firstLoad = false;
    if (list)
        discard(list);
    spellArray = names;
    // The scale is a divisor below, so it must not be zero.
    const double sf = scaleFactor > 0 ? scaleFactor : 1;
    const double top = listTop > 0 ? listTop : 590.0 / 1024 * currentStageHeight;
    // Height in design units. It grows only once heightRatio passes 1.195: at 1.5 it is 310 *
    // 1.305, about 405. The room above the tab bar then limits it: at scale 1 with menuY 800 and
    // top 560, that is 800 - 6 - 560 = 234.
    double height = (landscapeMode && currentStageHeight == 600 ? 260 : 310) * std::max(1.0, heightRatio - 0.195);
    // Never over the tab bar.
    height = std::max(0.0, std::min(height, (menuY - 6 * sf - top) / sf));
    list = new ComponantThrowList(QStringLiteral("spellList"), names, 15, 0, 570, height, QColor(Qt::black), QColor(),
                                  true, QStringLiteral("IconInfo"), QStringLiteral("IconFavoriteSpell"), {}, QColor(),
                                  favoritesOf(activeCaster), favoriteColor, y, model().optionsList);
    list->listen<CustomEvent>(CustomEvent::valueSetType(list->listName()),
                              [this](const CustomEvent &e) { spellListClick(e.value().toString()); });
    addChild(list);
    list->setScaleX(sf);
    list->setScaleY(sf);
    // The list is 570 wide and begins 15 units in, so a span of 600 is what gets centred.
    list->setPos((currentStageWidth - 600 * sf) / 2, top);
    // Keep the pager above a list built while it is open.
    if (resultsScreen)
        resultsScreen->setZValue(list->zValue() + 1);
}

void ScreenSpells::spellListClick(const QString &value)
{
    copyWheels();
    // Turns the digits into an index into spellArray, or -1 when they are no number or lie outside
    // the current list.
    auto rowOf = [this](const QString &digits) {
        bool ok = false;
        const int row = digits.toInt(&ok);
        return ok && row >= 0 && row < spellArray.size() ? row : -1;
    };
    // The value's prefix tells what was tapped: "ir_4" asks for the info of row 4, "il_4" toggles
    // it as a favourite, and a plain "4" rolls or looks it up.
    if (value.startsWith(QLatin1String("ir_"))) {
        const int row = rowOf(value.mid(3));
        if (row < 0)
            return;
        currentValue = spellArray.at(row);
        // Must be set before the read, since xmlSpellLoaded chooses between info and roll by this
        // flag.
        infoActive = true;
        loadSpell();
    } else if (value.startsWith(QLatin1String("il_"))) {
        const int row = rowOf(value.mid(3));
        if (row < 0)
            return;
        QStringList &favorites = favoritesOf(activeCaster);
        const QString name = spellArray.at(row);
        if (favorites.contains(name))
            favorites.removeAll(name);
        else
            favorites.append(name);
        saveModel();
        // The list is rebuilt to show the change, and the code and scroll position are kept so
        // that it returns to the same place. In the favourites list itself, a spell just removed
        // loses its row.
        favoriteValue = spellLevels ? spellLevels->value() : record(activeCaster)->spells;
        favoriteY = list ? list->Y() : 0;
        favoriteActive = true;
        loadSpellList();
    } else {
        const int row = rowOf(value);
        if (row < 0)
            return;
        currentValue = spellArray.at(row);
        loadSpell();
    }
}

// --- info and check
// ---------------------------------------------------------------------

void ScreenSpells::loadSpell()
{
    readTableFile([this](const QByteArray &xml) { xmlSpellLoaded(xml); });
}

void ScreenSpells::xmlSpellLoaded(const QByteArray &xml)
{
    if (currentValue.isEmpty())
        return;
    myXML = SpellFile::find(xml, currentValue);
    if (!myXML)
        return;
    if (infoActive) {
        infoActive = false;
        showInfo(myXML->spell);
    } else {
        spellRoll(currentValue);
    }
    myXML.reset();
}

void ScreenSpells::showInfo(const SpellEntry &spell)
{
    // The text is made before the reset, because spell refers into myXML and is gone after it.
    const QString page = SpellCheck::infoPage(spell);
    myXML.reset();
    showResults({page}, 0, QString(), false);
}

void ScreenSpells::spellRoll(const QString &spellName)
{
    if (!myXML)
        return;
    const SpellEntry &spell = myXML->spell;
    const bool lookup = isLookup();
    // The fallbacks let a check run without its wheels: level 1 and no modifiers or spellburn.
    const SpellCheck::Caster c{casterLevel ? casterLevel->value() : 1, luckMod ? luckMod->value() : 0,
                               otherMod ? otherMod->value() : 0, spellBurn ? spellBurn->value() : 0};
    const int sides = SpellCheck::actionDieSides(actionDie ? actionDie->value() : 4);
    int face = 0;
    int total = 0;
    if (lookup) {
        // A looked-up value serves as both face and total, so no die is thrown and no modifier is
        // added.
        face = total = lookupValue();
    } else {
        face = randRange(1, sides);
        total = SpellCheck::total(spellName, face, c);
    }
    // Passed as calls, so the failure dice are thrown only if the pages ask for them. Both read
    // myXML, which must therefore stay set until the pages are made.
    const SpellCheck::Failures failures{
        [&] { return parseSpellFumble(spell.rows.value(0).text, c.luckMod, spellName); },
        [&](int n) { return dietyDisapproval(n); }};
    QStringList pages = SpellCheck::pages(spell, lookup, face, total, failures);
    // A row index that also picks a page, so pages must hold the rows' pages in table order. A
    // negative result means no row matched: nothing is shared and the pager opens on its first
    // page.
    const int matched = SpellCheck::matchedRow(spell.rows, total);
    // Only real rolls reach the logs. The roll line is raised for each of them, the shared text
    // only when a row matched and the option is on.
    if (!lookup) {
        const QString user = model().optionsUserName;
        EventBroadcaster::raise(QStringLiteral("addToRollLog"), SpellCheck::rollLine(user, spellName, sides, c, total));
        if (matched >= 0 && globalData && globalData->optionsBroadcastSpells)
            EventBroadcaster::raise(QStringLiteral("addToShareLog"),
                                    SpellCheck::shareText(spellName, pages.at(matched)));
    }
    // A favourite whose spell left the file has no rows to page through.
    if (pages.isEmpty())
        pages << SpellCheck::missingSpellPage(spellName);
    myXML.reset();
    showResults(pages, std::max(matched, 0), QString(), true);
}

QString ScreenSpells::parseSpellFumble(const QString &failureText, int luck, const QString &spellName)
{
    const std::optional<SpellFailure::Recognition> known = SpellFailure::Recognition::load();
    // Rule 0 covers both a recognition table that did not load and a text it does not know. It is
    // traced, and resolveWizard is still called with it.
    const int rule = known ? known->ruleOf(failureText) : 0;
    if (rule == 0)
        Trace::write(QStringLiteral("Unrecognized spell failure text"));
    SpellFailure::WizardSpell wizard;
    SpellFailure::RootTables roots;
    // The spell's level and its misfire and corruption texts are used only if myXML holds the
    // spell being rolled; otherwise the defaults go on to resolveWizard.
    if (myXML && myXML->spell.name == spellName) {
        const SpellEntry &s = myXML->spell;
        wizard.level = Numbers::readInteger(s.level);
        if (!s.misfire.isEmpty())
            wizard.misfire = s.misfire.first();
        if (!s.corruption.isEmpty())
            wizard.corruption = s.corruption.first();
        roots = myXML->roots;
    }
    return SpellFailure::resolveWizard(rule, luck, wizard, roots, dice());
}

// The modifiers are read from the wheels as they stand, and without a loaded file the text is made
// from empty tables.
QString ScreenSpells::dietyDisapproval(int n)
{
    const int roll =
        SpellFailure::disapprovalRoll(n, luckMod ? luckMod->value() : 0, otherMod ? otherMod->value() : 0, dice());
    return SpellFailure::disapprovalText(roll, myXML ? myXML->roots : SpellFailure::RootTables());
}

void ScreenSpells::slideResultsIn(SubDialogResults *pager)
{
    const double seconds = scrollSpeed;
    // With no slide time the pager goes straight to its resting place at 1.
    if (seconds <= 0) {
        pager->setY(1);
        return;
    }
    // Starts the pager menuY above its resting place: with menuY at 900 it moves from -899 to 1.
    pager->setY(1 - menuY);
    TweenVars vars;
    vars.y = 1;
    vars.delay = 0.01;
    vars.ease = Ease::QuartIn;
    Tween::to(pager, seconds, vars);
}
