#include "classes/dice/DialogParty.h"

#include "classes/dice/BattleRules.h"
#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "platform/TextField.h"

DialogParty::DialogParty(const QString &eventTitle, const QStringList &party, const QStringList &partyArray,
                         const QString &, const QString &, bool secondScreen)
    : BattleDialog(eventTitle, secondScreen), _party(party), _partyArray(partyArray)
{ }

void DialogParty::addedToDisplay()
{
    Sprite *panel = openPanel(QStringLiteral("AddPartyDialog"));
    partyList =
        new ComponantThrowList(QStringLiteral("partyList"), _partyArray, 0, 405, panel->width() - 70, 365,
                               QColor(Qt::black), QColor(), true, {}, {}, {}, {}, {}, {}, 0, model().optionsList);
    panel->addChild(partyList);
    partyList->setX(20);
    partyList->listen<CustomEvent>(QStringLiteral("partyList_valueSet"), [this](const CustomEvent &e) {
        bool ok = false;
        const int index = e.value().toString().toInt(&ok);
        if (ok)
            partyClick(index);
    });

    button(QStringLiteral("btn_add"), QStringLiteral("update"), [this] { updateParty(); });
    button(QStringLiteral("btn_quit"), QStringLiteral("cancel"), [this] { cancel(); });

    addParty_list = panel->child<TextField>(QStringLiteral("addParty_list"));
    if (!addParty_list) {
        addParty_list = new TextField;
        panel->addChild(addParty_list);
    }
    addParty_list->setMultiline(true);
    addParty_list->setEditable(true);
    addParty_list->setColor(QColor(QRgb(0x000000)));
    addParty_list->setText(BattleRules::partyText(_party));
    if (auto *box = panel->child<Sprite>(QStringLiteral("addParty_list_box"))) {
        box->setClickable(true);
        box->unsetCursor();
        connect(box, &Sprite::clicked, addParty_list, [this] { addParty_list->setFocus(); });
    }
    slideIn();
}

void DialogParty::updateParty()
{
    if (isClosing() || !addParty_list)
        return;
    _party = BattleRules::partyLinesFromText(addParty_list->text());
    raiseResult();
}

void DialogParty::partyClick(int index)
{
    if (isClosing() || index < 0 || index >= _partyArray.size())
        return;
    const std::optional<QStringList> block = BattleRules::extractBlock(model().getPartyData(), _partyArray.at(index));
    if (!block)
        return;
    _party.clear();
    for (const QString &line : *block)
        if (!line.isEmpty())
            _party.append(line);
    raiseResult();
}

void DialogParty::raiseResult()
{
    finish(_eventTitle, {{QStringLiteral("target"), QStringLiteral("confirm")}, {QStringLiteral("party"), _party}});
}
