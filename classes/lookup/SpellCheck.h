#pragma once

#include "classes/lookup/SpellFile.h"

#include <QStringList>

#include <functional>

// The spell check of the spells tab: the total of a cast, the row it falls on,
// the pages of the spell's table, the roll line and the shared text; and the
// info page.
namespace SpellCheck {

// The action die's sides by its wheel index (d10, d12, d14, d16, d20, d24,
// d30); an index off the wheel is held to its nearest end.
int actionDieSides(int index);
const QStringList &actionDiePictures();

struct Caster
{
    int casterLevel = 1;
    int luckMod = 0;
    int otherMod = 0;
    int spellBurn = 0;
};
// The total of a cast with that face: caster level, other modifiers and
// spellburn; luck only for the turning of the unholy; the caster level once
// more on a face of 20 or spellburn 20; a natural 1 is 1 whatever the
// modifiers, any other face at least 2.
int total(const QString &spellName, int face, const Caster &caster);

bool holds(const SpellRow &row, int total);
// The last row that holds the total; -1 when none does.
int matchedRow(const QList<SpellRow> &rows, int total);

// The first line of row i's page. lookup: the total was looked up, not rolled.
QString heading(const SpellRow &row, bool holdsTotal, bool lookup, int face, int total);

// What a failure puts on a page: a wizard's natural 1, and deity disapproval
// with that many d4.
struct Failures
{
    std::function<QString()> wizardNatural1;
    std::function<QString(int dice)> disapproval;
};
// One page per row, in row order. A spell without rows gets none.
QStringList pages(const SpellEntry &spell, bool lookup, int face, int total, const Failures &failures);

// "<user> <spell>: 1d<sides>+<level>+<other>+<spellburn>=<total>".
QString rollLine(const QString &user, const QString &spellName, int sides, const Caster &caster, int total);
// What result sharing sends: the spell's name, a line break and the page.
QString shareText(const QString &spellName, const QString &page);

// The info page of a spell: its name as the heading, then its descriptions, its
// details and, for a wizard spell, its corruption and misfire summaries.
QString infoPage(const SpellEntry &spell);
// The page of a spell that the file no longer holds.
QString missingSpellPage(const QString &spellName);

} // namespace SpellCheck
