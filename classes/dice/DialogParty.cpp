/*
 * Lets the user replace the party lines, either by editing them as text or by clicking a party
 * title in the list. Both ways build a new list, check its size, store it in _party and raise the
 * same result, so the receiver cannot tell which was used. A list that is refused leaves _party as
 * it was and the dialog open.
 */
#include "classes/dice/DialogParty.h"

#include "classes/dice/BattleRules.h"
#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "platform/TextField.h"

DialogParty::DialogParty(const QString &eventTitle, const QStringList &party, const QStringList &partyArray,
                         const QString &, const QString &, bool secondScreen)
    : BattleDialog(eventTitle, secondScreen), _party(party), _partyArray(partyArray)
{
}

void DialogParty::addedToDisplay()
{
    openPanel(QStringLiteral("AddPartyDialog"));
    partyList = titleList(QStringLiteral("partyList"), _partyArray, 405, 365, false);
    partyList->listen<CustomEvent>(CustomEvent::valueSetType(partyList->listName()), [this](const CustomEvent &e) {
        bool ok = false;
        // The list reports the clicked row as text; anything that is not a number is ignored
        // rather than taken as row 0.
        const int index = e.value().toString().toInt(&ok);
        if (ok)
            partyClick(index);
    });

    button(QStringLiteral("btn_add"), QStringLiteral("update"), [this] { updateParty(); });
    button(QStringLiteral("btn_quit"), QStringLiteral("cancel"), [this] { cancel(); });

    addParty_list = listBox(QStringLiteral("addParty_list"));
    addParty_list->setColor(QColor(QRgb(0x000000)));
    addParty_list->setText(BattleRules::partyText(_party));
    slideIn();
    addParty_list->setFocus();
}

void DialogParty::updateParty()
{
    if (isClosing() || !addParty_list)
        return;
    const QStringList lines = BattleRules::partyLinesFromText(addParty_list->text());
    // The size check comes before _party is assigned, so a refused text stays in the box for
    // correction.
    if (!withinBound(QStringLiteral("addParty_name"), 0, lines.size(), QStringLiteral("party")))
        return;
    _party = lines;
    raiseResult();
}

void DialogParty::partyClick(int index)
{
    if (isClosing() || index < 0 || index >= _partyArray.size())
        return;
    // The title is the key into the party data; without a matching block the click does nothing.
    const std::optional<QStringList> block = BattleRules::extractBlock(model().getPartyData(), _partyArray.at(index));
    if (!block)
        return;
    // Blank lines are dropped first, so they neither count towards the bound nor end up in the
    // party.
    QStringList lines;
    for (const QString &line : *block)
        if (!line.isEmpty())
            lines.append(line);
    if (!withinBound(QStringLiteral("addParty_name"), 0, lines.size(), QStringLiteral("party")))
        return;
    _party = lines;
    raiseResult();
}

void DialogParty::raiseResult()
{
    finish(_eventTitle, {{QStringLiteral("target"), QStringLiteral("confirm")}, {QStringLiteral("party"), _party}});
}
