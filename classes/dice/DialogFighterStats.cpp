/*
 * Edits one fighter of a fight: its hit points and initiative can be typed, stepped or set by
 * buttons, or the fighter can be removed. The steps and buttons change just the text fields;
 * showFighterOK applies these to the fighter and to the party, then raises the whole list.
 * Removing takes the fighter out of the list and raises it without reading the fields.
 */
#include "classes/dice/DialogFighterStats.h"

#include "classes/dice/BattleRules.h"
#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantButtonArray.h"
#include "platform/TextField.h"

namespace {
const QColor orange(QRgb(0xFF9900));
}

// The two unnamed texts are accepted but not used; the button labels are set in addedToDisplay.
DialogFighterStats::DialogFighterStats(const QString &eventTitle, int fighterNum, const CombatantList &combatants,
                                       const QString &, const QString &, bool secondScreen)
    : BattleDialog(eventTitle, secondScreen), _combatants(combatants), _fighterNum(fighterNum)
{
}

// Null for an index outside the list: with 3 combatants, -1 and 3 give null, 0 to 2 a fighter.
// Callers test the result before they use it.
CombatantRef DialogFighterStats::fighter() const
{
    return _fighterNum >= 0 && _fighterNum < _combatants.size() ? _combatants.at(_fighterNum) : CombatantRef();
}

// Does not return null: a panel without the named field gets a blank one. The panel must be open
// by then, since it is used unchecked.
TextField *DialogFighterStats::field(const QString &name)
{
    auto *text = panel()->child<TextField>(name);
    if (!text) {
        text = new TextField;
        text->setName(name);
        panel()->addChild(text);
    }
    return text;
}

void DialogFighterStats::addedToDisplay()
{
    Sprite *panel = openPanel(QStringLiteral("ShowFighter"));
    // Nothing to edit at an index the list does not hold: a blank record keeps
    // the dialog usable, and OK or remove still hand back the list unchanged in
    // length.
    CombatantRef c = fighter();
    if (!c)
        c = std::make_shared<Combatant>();
    // Without a maximum the button would read "max ()" and a tap on it would empty the HP field.
    if (c->hpMax.isEmpty())
        c->hpMax = c->hp;

    button(QStringLiteral("btn_OK"), QStringLiteral("OK"), [this] { showFighterOK(); });
    button(QStringLiteral("btn_quit"), QStringLiteral("cancel"), [this] { cancel(); });
    button(QStringLiteral("btn_remove"), QStringLiteral("remove"), [this] { removeFighter(); });
    Sprite *zero = button(QStringLiteral("btn_hpMin"), QStringLiteral("zero"), [this] { hpZero(); });
    Sprite *max =
        button(QStringLiteral("btn_hpMax"), QStringLiteral("max (") + c->hpMax + QLatin1Char(')'), [this] { hpMax(); });
    button(QStringLiteral("btn_initPlus"), QStringLiteral("+1"), [this] { initStep(1); });
    Sprite *minus = button(QStringLiteral("btn_initMinus"), QStringLiteral("-1"), [this] { initStep(-1); });
    for (Sprite *b : {zero, minus})
        if (b)
            if (auto *value = b->child<TextField>(QStringLiteral("value")))
                value->setColor(orange);

    field(QStringLiteral("fighterName"))->setText(c->name);
    field(QStringLiteral("titleInit"))
        ->setText(QStringLiteral("Init (") + QString::number(c->initMod) + QLatin1Char(')'));
    hpTotal = field(QStringLiteral("hpTotal"));
    initTotal = field(QStringLiteral("initTotal"));
    for (TextField *typed : {hpTotal, initTotal}) {
        typed->setEditable(true);
        typed->setRestrict(QStringLiteral("0-9"));
        // However many digits a value has, all of them show.
        typed->shrinkToBox(4, 8);
    }
    hpTotal->setText(c->hp);
    initTotal->setText(c->init.toString());

    hpButtons = new ComponantButtonArray(QStringLiteral("hpButtons"), QStringLiteral("Btn_small_brown"), {}, -30, 23, 0,
                                         6, 50, 5, 540, int(defaultStageHeight));
    // The value is read as text, and one that is no whole number is ignored instead of being taken
    // as a step of 0.
    hpButtons->listen<CustomEvent>(CustomEvent::valueSetType(hpButtons->name()), [this](const CustomEvent &e) {
        bool ok = false;
        const int step = e.value().toString().toInt(&ok);
        if (ok)
            hpStep(step);
    });
    panel->addChild(hpButtons);
    // The row goes 15 below the max button: with y 180 and height 40 it starts at 235. 204 stands
    // in for the bottom edge when the panel has no such button, giving 219.
    const double maxBottom = max ? max->y() + max->height() : 204;
    hpButtons->setPos(12, maxBottom + 15);
    slideIn();
}

void DialogFighterStats::hpStep(int step)
{
    if (!isClosing() && hpTotal)
        hpTotal->setText(BattleRules::addToField(hpTotal->text(), step));
}

void DialogFighterStats::initStep(int step)
{
    if (initTotal)
        initTotal->setText(BattleRules::addToField(initTotal->text(), step));
}

// The initiative drops too, but a negative modifier is kept: -2 gives "-2", while +3 gives "0".
void DialogFighterStats::hpZero()
{
    const CombatantRef c = fighter();
    if (!hpTotal || !c)
        return;
    hpTotal->setText(QStringLiteral("0"));
    initTotal->setText(c->initMod < 0 ? QString::number(c->initMod) : QStringLiteral("0"));
}

void DialogFighterStats::hpMax()
{
    if (const CombatantRef c = fighter(); c && hpTotal)
        hpTotal->setText(c->hpMax);
}

void DialogFighterStats::showFighterOK()
{
    const CombatantRef c = fighter();
    if (isClosing() || !c || !hpTotal)
        return;
    // The fighter is updated before syncParty is called, so the party is matched against the new
    // values.
    BattleRules::applyFighterFields(*c, hpTotal->text(), initTotal->text());
    GlobalData &data = model();
    // The battle panel writes the record once it has taken the result, party and all:
    // a second write of the whole record here would only double the time an OK takes.
    data.setParty(BattleRules::syncParty(data.getParty(), *c));
    raiseResult(QStringLiteral("confirm"));
}

// Values typed in the fields are dropped. An index outside the list removes nothing, yet the
// result is still raised.
void DialogFighterStats::removeFighter()
{
    if (isClosing())
        return;
    if (_fighterNum >= 0 && _fighterNum < _combatants.size())
        _combatants.removeAt(_fighterNum);
    raiseResult(QStringLiteral("remove"));
}

void DialogFighterStats::raiseResult(const QString &target)
{
    finish(CustomEvent::valueSetType(_eventTitle),
           {{QStringLiteral("target"), target}, {QStringLiteral("combatants"), wrap(_combatants)}});
}
