#pragma once

#include "classes/shell/GlobalData.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the battle tracker, free of any display: reading foe and party
// lines, the titles and blocks of the campaign's encounter and party texts, the
// initiative order and what the fighter dialog's OK does to a combatant and the
// party.
//
// Every number in these texts is read by Numbers::readNumberOrHex (blank and
// empty read as 0; integer values are truncated toward zero).
namespace BattleRules {

// The most foes one line may bring: a Count beyond it gives this many.
constexpr int maxFoesPerLine = 100;
// The initiative of a combatant that never rolls.
constexpr int neverRolls = -99;

// The integer value of a hit-point or initiative field, truncated toward zero and held
// at the ends of the 32-bit range rather than wrapped; no number counts as 0.
int heldInteger(const QString &field);

// randRange(1, initDie) plus the bonus, as decimal text.
QString rollInitiative(int bonus, int initDie);

// The initiative as a number for sorting; NaN when it reads as none.
double initValue(const QVariant &init);
// Highest initiative first. An initiative that reads as no number (a
// hand-edited record) sorts after every number, so the order stays strict
// whatever the records hold.
void sortByInit(CombatantList &list);

// The foes of the given lines, in order; invalid lines (title and blank lines
// among them) add nothing. One initiative is rolled per line.
CombatantList parseFoeLines(const QStringList &lines, int initDie);
// The same on a whole typed or fetched text, split at any line end.
CombatantList parseFoeText(const QString &text, int initDie);
// How many foes the lines would bring, without making or rolling any.
qint64 countFoes(const QStringList &lines);
// A typed or fetched text split at any line end.
QStringList textLines(const QString &text);

// The combatants a party starts an encounter with, one per line, with fresh
// initiative.
CombatantList partyCombatants(const QStringList &party, int initDie);
// The party lines of a typed text: split at any line end, empty lines dropped,
// the rest kept as typed.
QStringList partyLinesFromText(const QString &text);
// The party lines as the party dialog's text box shows them: one a line ("\r"),
// the whole trimmed at both ends.
QString partyText(const QStringList &party);

// "\r\n" line ends become "\n": texts fetched from the web host may carry
// either.
QString normaliseLineEnds(const QString &text);
// The title listed for a title line: without its first character, its first "/"
// and its first "\".
QString cleanUserData(const QString &line);
// Every title of an encounter or party text (a line holding "#"), in text
// order.
QStringList parseTitles(const QString &text);
// The lines of the block that follows the first occurrence of the title: from
// the line after it to the first blank line or the end of the text. A title that
// does not occur as such is looked up as the listed title of a title line (one
// listed without its "/" or "\"). Nothing when neither finds it; an empty list
// when the title's line is the text's last.
std::optional<QStringList> extractBlock(const QString &text, const QString &title);

// What the fighter dialog's OK writes into the combatant: the typed hit points
// and initiative (empty fields as "0"); a combatant below 1 hit point drops to
// its bonus when that is negative, else to 0.
void applyFighterFields(Combatant &fighter, QString hpField, QString initField);
// The party lines after the fighter's OK: every line of the fighter's name and
// maximum takes its current hit points, and every other line of three or more
// fields is written back in its normal form. Lines of fewer fields stay as they
// are.
QStringList syncParty(const QStringList &party, const Combatant &fighter);

// The decimal text of a field's integer value plus a step (the keypad, "+1" and
// "-1"), held within the 32-bit range.
QString addToField(const QString &field, int step);

} // namespace BattleRules
