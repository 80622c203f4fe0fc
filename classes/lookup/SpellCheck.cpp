/*
 * Works out the total of a spell cast, finds the table row it falls on and builds one page of text
 * per row. total keeps 1 for a natural 1, and heading and body recognise a fumble by that value.
 * pages joins the two for each row; body calls back through Failures where a page needs a failure
 * resolved, so building the pages can run those callbacks. No state is kept between calls.
 */
#include "classes/lookup/SpellCheck.h"

#include "classes/lookup/TableRows.h"

#include <algorithm>

namespace SpellCheck {

int actionDieSides(int index)
{
    static const QList<int> sides{10, 12, 14, 16, 20, 24, 30};
    return sides.at(std::clamp(index, 0, int(sides.size()) - 1));
}

// Same order and length as the sides in actionDieSides; change both together, or a die's picture
// and its sides drift apart.
const QStringList &actionDiePictures()
{
    static const QStringList pictures{QStringLiteral("d10_g_static"), QStringLiteral("d12_g_static"),
                                      QStringLiteral("d14_g_static"), QStringLiteral("d16_g_static"),
                                      QStringLiteral("d20_g_static"), QStringLiteral("d24_g_static"),
                                      QStringLiteral("d30_g_static")};
    return pictures;
}

int total(const QString &spellName, int face, const Caster &c)
{
    int t = face + c.casterLevel + c.otherMod + c.spellBurn;
    if (spellName.contains(QLatin1String("Turn Unholy")))
        t += c.luckMod;
    // One test covers both cases, so a 20 with spellburn 20 adds the level once more, not twice.
    // Face 20, level 3, other 1, spellburn 2: 26, then 29.
    if (c.spellBurn == 20 || face == 20)
        t += c.casterLevel;
    if (face == 1)
        return 1;
    // The floor of 2 keeps heavy penalties from producing a 1, which heading and body would show
    // as a fumble.
    return std::max(t, 2);
}

bool holds(const SpellRow &row, int total)
{
    return row.low <= total && row.high >= total;
}

int matchedRow(const QList<SpellRow> &rows, int total)
{
    int matched = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (holds(rows.at(i), total))
            matched = i;
    return matched;
}

QString heading(const SpellRow &row, bool holdsTotal, bool lookup, int face, int total)
{
    // A row ending at 1 keeps its fumble title even when the total lies elsewhere.
    if (!holdsTotal)
        return row.high == 1 ? QStringLiteral("Natural 1... Fumble!") : QStringLiteral("Result ");
    // Tested before the fumble, so looking up a 1 reads "Result: 1" and not "Natural 1".
    if (lookup)
        return QStringLiteral("Result: %1  ").arg(face);
    if (total == 1)
        return QStringLiteral("Natural 1... Fumble!");
    // All modifiers appear as one term: face 15 with total 19 passes 4.
    const QString sum =
        QString::number(face) + TableRows::term(total - face) + u'=' + QString::number(total) + QStringLiteral("  ");
    return (face == 20 ? QStringLiteral("Natural 20! ") : QStringLiteral("Roll: ")) + sum;
}

namespace {
QString body(const SpellEntry &spell, int i, int face, int total, const Failures &failures)
{
    const SpellRow &row = spell.rows.at(i);
    // Chosen by position: the first row's own text is replaced by the resolved failure.
    if (total == 1 && i == 0) {
        if (spell.isWizard())
            return QStringLiteral("\n\n") + (failures.wizardNatural1 ? failures.wizardNatural1() : QString());
        return QStringLiteral("\n\nDiety Disapproval!\n\n") +
               (failures.disapproval ? failures.disapproval(1) : QString());
    }
    // This depends on the row's text and not on the total, so the callback runs for such a row
    // even when the cast succeeded. The face is the number of dice: a 4 asks for 4d4.
    if (spell.isCleric() && row.text == QLatin1String("Failure."))
        return QStringLiteral("\n\nFailure.\n\nIf roll is below disapproval range, "
                              "Diety Disapproval:\n") +
               (failures.disapproval ? failures.disapproval(face) : QString());
    // A high of 99 marks an open end: a low of 32 gives "(32+)".
    if (row.high == 99)
        return QStringLiteral("(%1+) \n\n").arg(row.low) + row.text;
    if (row.low == row.high)
        return QStringLiteral("(%1) \n\n").arg(row.low) + row.text;
    return QStringLiteral("(%1-%2) \n\n").arg(row.low).arg(row.high) + row.text;
}
} // namespace

QStringList pages(const SpellEntry &spell, bool lookup, int face, int total, const Failures &failures)
{
    // Page i belongs to row i, so an index from matchedRow also fits this list.
    QStringList out;
    for (int i = 0; i < spell.rows.size(); ++i) {
        const SpellRow &row = spell.rows.at(i);
        out << heading(row, holds(row, total), lookup, face, total) + body(spell, i, face, total, failures);
    }
    return out;
}

// The total is printed as given, not summed here, so it must come from the same caster values.
QString rollLine(const QString &user, const QString &spellName, int sides, const Caster &c, int total)
{
    return user + u' ' + spellName + QStringLiteral(": 1d") + QString::number(sides) + TableRows::term(c.casterLevel) +
           TableRows::term(c.otherMod) + TableRows::term(c.spellBurn) + u'=' + QString::number(total);
}

QString shareText(const QString &spellName, const QString &page)
{
    return spellName + u'\n' + page;
}

QString infoPage(const SpellEntry &s)
{
    QString out = s.name + QStringLiteral("\n\n");
    for (const QString &t : s.general)
        out += t + QStringLiteral("\n\n");
    // Range, duration and casting time end in a single break and stand together as a block; an
    // empty list adds no line.
    for (const QString &t : s.range)
        out += QStringLiteral("Range: ") + t + u'\n';
    for (const QString &t : s.duration)
        out += QStringLiteral("Duration: ") + t + u'\n';
    for (const QString &t : s.castingTime)
        out += QStringLiteral("Casting Time: ") + t + u'\n';
    for (const QString &t : s.save)
        out += QStringLiteral("Save: ") + t + QStringLiteral("\n\n");
    if (s.isWizard()) {
        for (const SpellFailure::BandTable &t : s.corruption)
            out += QStringLiteral("Corruption: ") + t.description + QStringLiteral("\n\n");
        for (const SpellFailure::BandTable &t : s.misfire)
            out += QStringLiteral("Misfire: ") + t.description + QStringLiteral("\n\n");
    }
    for (const QString &t : s.manifestation)
        out += QStringLiteral("Manifestation: ") + t + QStringLiteral("\n\n");
    return out;
}

QString missingSpellPage(const QString &spellName)
{
    return spellName + QStringLiteral("\n\nThis spell is no longer in the spell list, so there is "
                                      "nothing to "
                                      "roll on. Tap its star to take it out of your favourites.");
}

} // namespace SpellCheck
