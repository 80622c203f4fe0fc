/*
 * Runs the dialog that adds foes to a fight, from typed lines or from a tapped encounter. Both
 * ways check the fight's limit first, then parse and roll the lines, append the foes to
 * _combatants, sort, and finish with the whole list. A refused or unknown choice leaves
 * _combatants as it was and the dialog open.
 */
#include "classes/dice/DialogAddFighter.h"

#include "classes/dice/BattleRules.h"
#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "platform/TextField.h"

DialogAddFighter::DialogAddFighter(const QString &eventTitle, const CombatantList &combatants,
                                   const QStringList &encounterArray, const QString &, const QString &, const QString &,
                                   bool secondScreen)
    : BattleDialog(eventTitle, secondScreen), _combatants(combatants), _encounterArray(encounterArray)
{
}

void DialogAddFighter::addedToDisplay()
{
    Sprite *panel = openPanel(QStringLiteral("AddFighter"));
    // The last argument makes a tap report the title rather than its index; encounterClick needs
    // the title to look up the block.
    encounterList = titleList(QStringLiteral("encounterList"), _encounterArray, 345, 425, true);
    encounterList->listen<CustomEvent>(CustomEvent::valueSetType(encounterList->listName()),
                                       [this](const CustomEvent &e) { encounterClick(e.value().toString()); });

    button(QStringLiteral("btn_add"), QStringLiteral("add"), [this] { addFighters(); });
    button(QStringLiteral("btn_quit"), QStringLiteral("cancel"), [this] { cancel(); });
    if (auto *caption = panel->child<TextField>(QStringLiteral("listTitle"))) {
        caption->setText(model().adventureFlag ? QStringLiteral("Or tap an encounter entered in the "
                                                                "campaign dialog or online")
                                               : QStringLiteral("Or tap an adventure entered in the "
                                                                "campaign dialog or online"));
        caption->shrinkToBox(8);
    }

    addFighter_list = listBox(QStringLiteral("addFighter_list"));
    // The box has the keyboard from the start, so the hint stays until the first key or
    // tap in it rather than going when the focus comes.
    connect(addFighter_list, &TextField::editingStarts, this, &DialogAddFighter::clearHint);
    slideIn();
    addFighter_list->setFocus();
}

void DialogAddFighter::clearHint()
{
    // Clears once: later keys and taps find firstFocus false and leave the typed text alone.
    if (!firstFocus)
        return;
    firstFocus = false;
    addFighter_list->setText(QString());
    addFighter_list->setColor(QColor(QRgb(0x000000)));
}

void DialogAddFighter::addFighters()
{
    if (isClosing() || !addFighter_list)
        return;
    // Must run before the text is read, or an untouched hint would be parsed as foe lines. An
    // empty box then adds nobody, but the result is still raised with the combatants already held.
    clearHint();
    const QString typed = addFighter_list->text();
    if (!typed.isEmpty()) {
        const QStringList lines = BattleRules::textLines(typed);
        if (!roomFor(lines))
            return;
        _combatants.append(BattleRules::parseFoeLines(lines, model().optionsInitDie));
    }
    raiseResult();
}

void DialogAddFighter::encounterClick(const QString &title)
{
    if (isClosing())
        return;
    const std::optional<QStringList> block = BattleRules::extractBlock(model().getEncounterData(), title);
    // A title with no lines after it gives an empty list rather than nothing, so it passes this
    // test and closes the dialog with no foes added.
    if (!block || !roomFor(*block))
        return;
    _combatants.append(BattleRules::parseFoeLines(*block, model().optionsInitDie));
    raiseResult();
}

bool DialogAddFighter::roomFor(const QStringList &lines)
{
    // Foes are counted before any are made, so a refusal rolls nothing: "Orc,0,3,3,5" counts as 5
    // on top of those held.
    return withinBound(QStringLiteral("addFighter_name"), _combatants.size(), BattleRules::countFoes(lines),
                       QStringLiteral("fight"));
}

void DialogAddFighter::raiseResult()
{
    // Sorted before wrapping, so the result carries the new foes already in their places.
    BattleRules::sortByInit(_combatants);
    finish(_eventTitle,
           {{QStringLiteral("target"), QStringLiteral("confirm")}, {QStringLiteral("combatants"), wrap(_combatants)}});
}
