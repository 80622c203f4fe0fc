#pragma once

#include "classes/lookup/TableRows.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What befalls a caster whose spell fails: a wizard's natural 1 (lost spell
// with misfire, corruption and patron taint, as the spell's own failure text
// says) and a cleric's deity disapproval. Pure rules over the spell's tables;
// the dice come from the caller.
namespace SpellFailure {

struct Flags
{
    bool corruption = false;
    bool misfire = false;
    bool patron = false;
    bool any() const { return corruption || misfire || patron; }
    bool operator==(const Flags &) const = default;
};

// The failure texts a wizard spell's first row may hold, each mapped to its
// rule (1 to 13). Texts are recognised by exact equality only: no trimming, no
// case folding, no partial match.
class Recognition
{
public:
    // Reads the packaged list ("spellFailures.xml": <failure> elements of <rule>
    // and <text>); nothing when it does not parse.
    static std::optional<Recognition> fromXml(const QByteArray &xml);
    // The packaged list, read afresh.
    static std::optional<Recognition> load();
    static QString fileName() { return QStringLiteral("spellFailures.xml"); }

    // 0 when the text is none of the known ones.
    int ruleOf(const QString &text) const { return rules.value(text, 0); }
    int size() const { return int(rules.size()); }

private:
    QHash<QString, int> rules;
};

// The outcome of a rule for v = 1d6 + luck. An unknown rule sets nothing.
Flags flagsFor(int rule, int v);

// A spell's misfire or corruption table: rows of inclusive bands on a die.
struct Band
{
    int min = 0;
    int max = 0;
    QString description;
};
struct BandTable
{
    QString description; // the summary on the info page
    int diceType = 0;
    QList<Band> rows;
};
// The last row whose band holds r; nullptr when none does.
const Band *lastHolding(const BandTable &table, int r);

// First character upper case, the rest lower case.
QString upperCase(const QString &text);
// A row text as a result shows it: upperCase, and its first ";" taken out.
QString rowText(const QString &description);

// The root tables a failure reads, each by its title in the spell file.
using RootTables = QHash<QString, QList<TableRow>>;

struct WizardSpell
{
    int level = 1;
    std::optional<BandTable> misfire;
    std::optional<BandTable> corruption;
};

// A wizard's natural 1 under a known rule (1..13), drawn with `draw`: the
// result text to put on the page. What the tables lack (no misfire or
// corruption table, no row for the number drawn) is told in a short notice in
// place of that part.
QString resolveWizard(int rule, int luck, const WizardSpell &spell, const RootTables &roots,
                      const TableRows::Draw &draw);
// The text of a failure whose first row holds no known failure text.
QString unrecognisedNotice();

// The corruption row roll: 1d(sides) less luck, held within 1..sides.
int corruptionRoll(int face, int luck, int sides);
// The root roll into the minor, major or greater table: 1d10 + luck - the
// spell's level, held within 1..10.
int rootRoll(int face, int luck, int level);

// Deity disapproval with n d4: the sum less luck plus other modifiers, held
// within 1..20, looked up in the root table "Deity Disapproval" (the last row
// of that value).
int disapprovalRoll(int dice, int luck, int other, const TableRows::Draw &draw);
QString disapprovalText(int roll, const RootTables &roots);

} // namespace SpellFailure
