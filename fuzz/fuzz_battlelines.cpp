// The battle tracker's readers of typed and fetched campaign texts: foe lines, party
// lines, titles and the block under a title, and the fighter dialog's fields.

#include "classes/dice/BattleRules.h"
#include "fuzz/SteppedSource.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SteppedSource source;
    source.restart();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    CombatantList fighters = BattleRules::parseFoeText(text, 20);
    const QStringList party = BattleRules::partyLinesFromText(text);
    fighters += BattleRules::partyCombatants(party, 20);
    BattleRules::sortByInit(fighters);
    for (const QString &title : BattleRules::parseTitles(text))
        BattleRules::extractBlock(text, title);
    if (!fighters.isEmpty()) {
        const QStringList fields = text.split(u'\n');
        BattleRules::applyFighterFields(*fighters.first(), fields.value(0), fields.value(1));
        BattleRules::syncParty(party, *fighters.first());
        BattleRules::addToField(fields.value(0), 23);
    }
    return 0;
}
