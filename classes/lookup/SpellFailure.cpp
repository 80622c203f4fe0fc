/*
 * Turns a wizard's failed cast into text, and looks up deity disapproval. Recognition maps a
 * spell's failure text to a rule number; resolveWizard adds luck to a d6, and flagsFor turns rule
 * and sum into flags for corruption, misfire and patron taint. Each flagged effect is then rolled
 * on the spell's own band table, and a corruption that names a degree goes on to a shared root
 * table. Every die comes from the draw function passed in, so the order of the calls decides which
 * effect gets which number.
 */
#include "classes/lookup/SpellFailure.h"

#include "classes/lookup/TableFile.h"
#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <climits>

namespace SpellFailure {

std::optional<Recognition> Recognition::fromXml(const QByteArray &xml)
{
    Recognition out;
    QXmlStreamReader reader(xml);
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement() || reader.name() != QLatin1String("failure"))
            continue;
        // Stays 0 when the entry has no rule element, which the range test below rejects.
        int rule = 0;
        QString text;
        bool hasText = false;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("rule")) {
                rule = Numbers::readInteger(reader.readElementText());
            } else if (reader.name() == QLatin1String("text")) {
                // Kept exactly as written: recognition is by the whole text.
                text = reader.readElementText();
                hasText = true;
            } else {
                // Without this the next read would step into the unknown element's children, and
                // its end tag would close the loop early.
                reader.skipCurrentElement();
            }
        }
        // The range matches the rows of the table in bands; extend both together.
        if (hasText && rule >= 1 && rule <= 13)
            out.rules.insert(text, rule);
    }
    // A parse error discards the entries already read, so a caller never gets a partial list. A
    // well-formed file without entries gives an empty Recognition instead.
    if (reader.hasError()) {
        Trace::write(QStringLiteral("spell failure list does not parse: %1").arg(reader.errorString()));
        return std::nullopt;
    }
    return out;
}

std::optional<Recognition> Recognition::load()
{
    const std::optional<QByteArray> bytes = TableFile::read(fileName());
    if (!bytes)
        return std::nullopt;
    return fromXml(*bytes);
}

namespace {
constexpr Flags C{true, false, false};
constexpr Flags M{false, true, false};
constexpr Flags P{false, false, true};
constexpr Flags CM{true, true, false};
constexpr Flags CP{true, false, true};
constexpr Flags CMP{true, true, true};

// Each rule as bands on v: the band applies up to and including `upTo`; the
// last band of a rule reaches every higher v.
struct Step
{
    int upTo;
    Flags flags;
};
// A rule outside the table yields no bands, hence no flags, and resolveWizard then answers with
// the unrecognised notice.
const QList<Step> &bands(int rule)
{
    static const QList<Step> none;
    static const QList<QList<Step>> table{
        {{0, CMP}, {1, C}, {2, P}, {INT_MAX, M}}, // 1
        {{0, CMP}, {2, C}, {3, P}, {INT_MAX, M}}, // 2
        {{0, CMP}, {3, C}, {4, P}, {INT_MAX, M}}, // 3
        {{0, CMP}, {4, C}, {5, P}, {INT_MAX, M}}, // 4
        {{3, CP}, {5, C}, {INT_MAX, P}},          // 5
        {{1, C}, {INT_MAX, M}},                   // 6
        {{0, CM}, {1, C}, {INT_MAX, M}},          // 7
        {{0, CM}, {2, C}, {INT_MAX, M}},          // 8
        {{0, CMP}, {2, C}, {INT_MAX, M}},         // 9
        {{0, CP}, {4, C}, {INT_MAX, P}},          // 10
        {{INT_MAX, M}},                           // 11
        {{INT_MAX, CM}},                          // 12
        {{INT_MAX, CP}},                          // 13
    };
    return rule >= 1 && rule <= table.size() ? table.at(rule - 1) : none;
}

int clampTo(int value, int lo, int hi)
{
    return std::min(std::max(value, lo), hi);
}

// Null means that the title or the value is missing, and callers test for it with isNull. If a
// value occurs twice, the last row wins.
QString rootRow(const RootTables &roots, const QString &title, int value)
{
    const QList<TableRow> rows = roots.value(title);
    QString found;
    for (const TableRow &row : rows)
        if (row.value == value)
            found = row.text;
    return found;
}
} // namespace

// The first band that reaches v wins, so bands must ascend. Rule 2 with v 2 passes the band up to
// 0 and stops at C; bad luck can take v below 0, which lands in the first band.
Flags flagsFor(int rule, int v)
{
    for (const Step &step : bands(rule))
        if (v <= step.upTo)
            return step.flags;
    return {};
}

// The pointer leads into the table's own rows, so it is valid only while that table lives
// unchanged. Where bands overlap, the later one wins.
const Band *lastHolding(const BandTable &table, int r)
{
    const Band *found = nullptr;
    for (const Band &band : table.rows)
        if (band.min <= r && band.max >= r)
            found = &band;
    return found;
}

QString upperCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

// Only the first semicolon goes. Everything after the first letter becomes lower case, which is
// why corruptionText looks for a degree in both spellings.
QString rowText(const QString &description)
{
    QString out = upperCase(description);
    const qsizetype at = out.indexOf(u';');
    if (at >= 0)
        out.remove(at, 1);
    return out;
}

// Luck is subtracted: face 5 with luck 2 gives 3, and face 1 with luck 2 is held at 1.
int corruptionRoll(int face, int luck, int sides)
{
    return clampTo(face - luck, 1, std::max(sides, 1));
}

// Here luck is added and the spell's level subtracted, the reverse of corruptionRoll for luck:
// face 4, luck 1, level 2 gives 3.
int rootRoll(int face, int luck, int level)
{
    return clampTo(face + luck - level, 1, 10);
}

QString unrecognisedNotice()
{
    return QStringLiteral("Lost spell! What else befalls the caster could not be "
                          "told: this spell's failure "
                          "text is not one the app knows.");
}

namespace {
QString misfireText(const WizardSpell &spell, const TableRows::Draw &draw)
{
    if (!spell.misfire || spell.misfire->diceType < 1)
        return QStringLiteral("(this spell lists no misfire)");
    const int r = draw(1, spell.misfire->diceType);
    const Band *band = lastHolding(*spell.misfire, r);
    if (!band)
        return QStringLiteral("(no misfire is listed for a roll of %1)").arg(r);
    return rowText(band->description);
}

QString corruptionText(int luck, const WizardSpell &spell, const RootTables &roots, const TableRows::Draw &draw)
{
    if (!spell.corruption || spell.corruption->diceType < 1)
        return QStringLiteral("(this spell lists no corruption)");
    const int sides = spell.corruption->diceType;
    const int r = corruptionRoll(draw(1, sides), luck, sides);
    const Band *band = lastHolding(*spell.corruption, r);
    if (!band)
        return QStringLiteral("(no corruption is listed for a roll of %1)").arg(r);
    const QString own = rowText(band->description);
    // Drawn before the text is searched, so this d10 is used up even if no degree is named.
    const int root = rootRoll(draw(1, 10), luck, spell.level);
    // The first degree the text names picks the root table.
    for (const QString &degree : {QStringLiteral("Minor"), QStringLiteral("Major"), QStringLiteral("Greater")}) {
        // Degrees are tried in list order, not in text order: a text naming both major and minor
        // uses the minor table.
        if (!own.contains(degree) && !own.contains(degree.toLower()))
            continue;
        const QString row = rootRow(roots, degree + QStringLiteral(" Corruption"), root);
        // Without a matching root row the spell's own text stands.
        return row.isNull() ? own : QStringLiteral("(%1)\n%2").arg(degree, row);
    }
    return own;
}
} // namespace

QString resolveWizard(int rule, int luck, const WizardSpell &spell, const RootTables &roots,
                      const TableRows::Draw &draw)
{
    // Rule 5, face 3 and luck 1 give v 4: past the band up to 3, inside the one up to 5, so C.
    const int v = draw(1, 6) + luck;
    const Flags f = flagsFor(rule, v);
    if (!f.any())
        return unrecognisedNotice();
    const QString misfire = f.misfire ? misfireText(spell, draw) : QString();
    // Patron taint alone also needs this text, because its message offers corruption to a caster
    // without a patron.
    const QString corruption = f.corruption || f.patron ? corruptionText(luck, spell, roots, draw) : QString();
    const QString m = QStringLiteral("Misfire: ") + misfire;
    const QString c = QStringLiteral("Corruption: ") + corruption;
    // Combinations come before single flags; otherwise a triple result would be reported as a
    // lesser one.
    if (f.corruption && f.misfire && f.patron)
        return QStringLiteral("Lost spell! Misfire AND Corruption AND Patron Taint!\n\n") + m + QStringLiteral("\n\n") +
               c;
    if (f.corruption && f.misfire)
        return QStringLiteral("Lost spell! Misfire AND Corruption!\n\n") + m + QStringLiteral("\n\n") + c;
    if (f.corruption && f.patron)
        return QStringLiteral("Lost spell! Corruption AND Patron Taint!\n\n") + c;
    if (f.misfire)
        return QStringLiteral("Lost spell and Misfire!\n\n") + m;
    if (f.corruption)
        return QStringLiteral("Lost spell and Corruption!\n\n") + c;
    return QStringLiteral("Lost spell and Patron Taint!\n(Or corruption if no patron)\n\n") + c;
}

// Luck lowers the roll and other raises it: 3d4 totalling 7, luck 2, other 1 gives 6.
int disapprovalRoll(int dice, int luck, int other, const TableRows::Draw &draw)
{
    return clampTo(TableRows::rollDice(dice, 4, draw) - luck + other, 1, 20);
}

QString disapprovalText(int roll, const RootTables &roots)
{
    const QString row = rootRow(roots, QStringLiteral("Deity Disapproval"), roll);
    return row.isNull() ? QStringLiteral("(no deity disapproval is listed for a roll of %1)").arg(roll) : row;
}

} // namespace SpellFailure
