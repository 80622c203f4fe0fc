#include "classes/dice/BatchScript.h"

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"

#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <cmath>
#include <iterator>

namespace BatchScript {

namespace {

// Reads a piece of a term in place: the raw-data string borrows the script's characters.
double readNumber(QStringView text)
{
    return Numbers::readNumber(QString::fromRawData(text.data(), text.size()));
}

// "NaN" would write back as itself, but it is no number.
bool writesBackAs(double value, const QString &text)
{
    return !std::isnan(value) && Numbers::toText(value) == text;
}

// The first and second place of one character in a term.
struct Marks
{
    qsizetype first = -1;
    qsizetype second = -1;
    void see(qsizetype i)
    {
        if (first < 0)
            first = i;
        else if (second < 0)
            second = i;
    }
};

// The piece that starts after the first mark and runs to the second mark or the end.
QStringView pieceAfter(QStringView term, const Marks &marks)
{
    const qsizetype from = marks.first + 1;
    return marks.second < 0 ? term.mid(from) : term.mid(from, marks.second - from);
}

// What one term asks for, read without drawing anything.
struct TermPlan
{
    enum Kind { Nothing, Range, Die, Dice } kind = Nothing;
    double count = 0;         // dice of a Dice term
    double low = 0, high = 0; // bounds of a Range; high is the sides of a Die or Dice
    double modifier = 0;
    bool rejected = false;
    QString trace; // the debug trace of a rejected or odd term
    QString note;  // why a rejected term was not rolled, for the player

    // The draws rolling it takes: a count that is no number draws nothing, a fraction up
    // to the next whole number.
    double draws() const
    {
        switch (kind) {
        case Range:
        case Die:
            return 1;
        case Dice:
            return count > 0 ? std::ceil(count) : 0;
        case Nothing:
            break;
        }
        return 0;
    }
};

// A term as the player typed it, cut short enough for the note line.
QString shown(QStringView term)
{
    constexpr qsizetype longest = 12;
    return term.size() <= longest ? term.toString() : term.left(longest - 1).toString() + QChar(0x2026);
}

QString grouped(double number)
{
    QString digits = QString::number(number, 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

// A rejected term's dice count 0; a modifier already split off still counts, as for any term.
TermPlan reject(TermPlan t, const QString &trace, const QString &note)
{
    t.kind = TermPlan::Nothing;
    t.rejected = true;
    t.trace = trace;
    t.note = note;
    return t;
}

// The pieces are found by position in one pass rather than by splitting: the same rule
// serves long scripts, and splitting allocates for every piece.
TermPlan planTerm(QStringView term, bool aloneInGroup, bool aloneInScript)
{
    TermPlan t;
    Marks colon, plus, minus, dee;
    for (qsizetype i = 0; i < term.size(); ++i) {
        switch (term[i].unicode()) {
        case u':':
            colon.see(i);
            break;
        case u'+':
            plus.see(i);
            break;
        case u'-':
            minus.see(i);
            break;
        case u'd':
            dee.see(i);
            break;
        default:
            break;
        }
    }

    // ":" is looked for before "+" and "-", so whatever follows a range's ":" is its upper bound.
    if (colon.first > 0) {
        if (colon.second < 0) {
            t.kind = TermPlan::Range;
            t.low = readNumber(term.left(colon.first));
            t.high = readNumber(term.mid(colon.first + 1));
        } else {
            t.trace = QStringLiteral("wrong number of ':' params: %1").arg(term.count(u':') + 1);
        }
        return t;
    }

    // A sign in front is part of the dice, not a modifier; pieces after the second are ignored.
    qsizetype diceEnd = term.size();
    if (plus.first > 0) {
        diceEnd = plus.first;
        t.modifier = readNumber(pieceAfter(term, plus));
    } else if (minus.first > 0) {
        diceEnd = minus.first;
        t.modifier = -readNumber(pieceAfter(term, minus));
    }
    const QStringView dice = term.left(diceEnd);
    // Only a rejected term pays for its texts.
    const auto unrecognized = [term] { return QStringLiteral("unrecognized: ") + term.toString(); };
    const auto tooManySides = [term] {
        return shown(term) + QStringLiteral(": at most %1 sides").arg(grouped(maxSides));
    };

    if (dee.first < 0 || dee.first >= diceEnd) {
        // A bare number is one die of that many sides, never a constant.
        const QString sidesText = QString::fromRawData(dice.data(), dice.size());
        const double sides = Numbers::readNumber(sidesText);
        if (term.isEmpty())
            return reject(t, unrecognized(),
                          aloneInScript  ? QStringLiteral("nothing to roll: type dice, such as 3d6")
                          : aloneInGroup ? QStringLiteral("an empty group between commas")
                                         : QStringLiteral("an empty term: a blank too many"));
        if (!writesBackAs(sides, sidesText))
            return reject(t, unrecognized(), shown(term) + QStringLiteral(": not dice (write 3d6, d6 or 6)"));
        if (sides > maxSides)
            return reject(t, unrecognized(), tooManySides());
        t.kind = TermPlan::Die;
        t.high = sides;
        return t;
    }
    if (dee.second < 0 || dee.second >= diceEnd) {
        t.count = dee.first == 0 ? 1.0 : readNumber(dice.left(dee.first));
        t.high = readNumber(dice.mid(dee.first + 1));
        // Infinity and NaN never read as numbers, so a NaN count simply draws nothing.
        if (t.count > maxDice)
            return reject(t, unrecognized(),
                          shown(term) + QStringLiteral(": at most %1 dice in a term").arg(grouped(maxDice)));
        if (t.high > maxSides)
            return reject(t, unrecognized(), tooManySides());
        t.kind = TermPlan::Dice;
        return t;
    }
    return reject(t, QStringLiteral("wrong number of 'd' params: %1").arg(dice.count(u'd') + 1),
                  shown(term) + QStringLiteral(": one d in a term"));
}

double rollTerm(const TermPlan &t)
{
    switch (t.kind) {
    case TermPlan::Range:
        return Random::randRange(t.low, t.high);
    case TermPlan::Die:
        return Random::randRange(1, t.high);
    case TermPlan::Dice: {
        double sum = 0;
        for (double drawn = 0; drawn < t.count; ++drawn)
            sum += Random::randRange(1, t.high);
        return sum;
    }
    case TermPlan::Nothing:
        break;
    }
    return 0;
}

} // namespace

QList<GridField> rollGrid()
{
    static const int sizes[] = {3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 24, 30};
    QList<GridField> grid;
    grid.reserve(3 * int(std::size(sizes)) + 4);
    for (int sides : sizes) {
        for (int count = 1; count <= 3; ++count) {
            int sum = 0;
            for (int i = 0; i < count; ++i)
                sum += Random::randRange(1, sides);
            grid.append({QStringLiteral("d%1_%2").arg(sides).arg(count), sum});
        }
    }
    grid.append({QStringLiteral("d20_a"), Random::randRange(1, 20)});
    grid.append({QStringLiteral("d20_b"), Random::randRange(1, 20)});
    grid.append({QStringLiteral("d100_a"), Random::randRange(1, 100)});
    grid.append({QStringLiteral("d100_b"), Random::randRange(1, 100)});
    return grid;
}

QString expandShorthand(const QString &line)
{
    QString script = line;
    const qsizetype plus = script.indexOf(u'&');
    if (plus >= 0)
        script[plus] = u'+';
    const qsizetype dee = script.indexOf(u'@');
    if (dee >= 0)
        script[dee] = u'd';
    return script;
}

bool isCanonicalNumber(const QString &text)
{
    return writesBackAs(Numbers::readNumber(text), text);
}

Evaluation parseBatchInput(const QString &script)
{
    Evaluation result;
    const QChar *text = script.constData();
    const qsizetype size = script.size();

    // Every evaluated term is read before anything is drawn, so that a script asking for
    // too many dice is refused whole. Groups end at ",", terms at " " or ","; empty ones
    // count. A group that reaches the end of the text is the last; after a "," there is
    // always one more, if only empty.
    struct Term
    {
        TermPlan plan;
        QStringView text;
        bool endsGroup = false;
    };
    QVarLengthArray<Term, 16> terms;
    double draws = 0;
    int groups = 0;
    qsizetype pos = 0;
    bool last = false;
    while (groups < maxGroups && !last) {
        const qsizetype groupStart = pos;
        for (;;) {
            qsizetype end = pos;
            while (end < size && text[end] != u' ' && text[end] != u',')
                ++end;
            const bool groupEnds = end >= size || text[end] == u',';
            const bool aloneInGroup = groupEnds && pos == groupStart;
            const QStringView termText(text + pos, end - pos);
            terms.append({planTerm(termText, aloneInGroup, size == 0), termText, groupEnds});
            draws += terms.back().plan.draws();
            pos = end + 1; // past the " " or ","
            if (groupEnds) {
                last = end >= size;
                break;
            }
        }
        ++groups;
    }

    if (draws > maxScriptDice) {
        Trace::write(QStringLiteral("batch script refused: %1 dice, at most %2")
                         .arg(QString::number(draws, 'f', 0))
                         .arg(maxScriptDice));
        result.text = QStringLiteral("too many dice");
        result.note =
            QStringLiteral("at most %1 dice in one script, not %2").arg(grouped(maxScriptDice), grouped(draws));
        result.valid = false;
        result.refused = true;
        return result;
    }

    int refusedTerms = 0;
    int total = 0;
    int group = 0;
    // The shared line's groups: each group's rolled terms and their own total.
    QStringList rolledGroups;
    QStringList rolledTotals;
    QStringList rolledTerms;
    int rolledTotal = 0;
    for (const Term &term : terms) {
        const TermPlan &t = term.plan;
        if (!t.trace.isEmpty())
            Trace::write(t.trace);
        if (t.rejected) {
            result.valid = false;
            if (++refusedTerms == 1)
                result.note = t.note;
        }
        const double rolled = rollTerm(t);
        // The 32-bit cut: a modifier that is no number sets the group total to 0 here.
        total = Numbers::toInt32(double(total) + rolled + t.modifier);
        if (!t.rejected) {
            rolledTerms << term.text.toString();
            rolledTotal = Numbers::toInt32(double(rolledTotal) + rolled + t.modifier);
        }
        if (!term.endsGroup)
            continue;
        if (groups == 1) {
            result.text = QString::number(total);
        } else {
            if (group > 0)
                result.text += QLatin1Char(' ');
            result.text += QLatin1Char('(') + QString::number(total) + QLatin1Char(')');
        }
        if (!rolledTerms.isEmpty()) {
            rolledGroups << rolledTerms.join(QLatin1Char(' '));
            rolledTotals << QString::number(rolledTotal);
        }
        rolledTerms.clear();
        rolledTotal = 0;
        ++group;
        total = 0;
    }
    if (result.valid) {
        result.rolledScript = script;
        result.rolledText = result.text;
    } else {
        result.rolledScript = rolledGroups.join(QLatin1Char(','));
        result.rolledText = rolledTotals.size() == 1
                                ? rolledTotals.first()
                                : QLatin1Char('(') + rolledTotals.join(QLatin1String(") (")) + QLatin1Char(')');
        if (rolledTotals.isEmpty())
            result.rolledText.clear();
    }
    if (refusedTerms > 1)
        result.note += QStringLiteral(" (+%1 more)").arg(refusedTerms - 1);
    return result;
}

QString lineTooLongNote()
{
    return QStringLiteral("a script holds at most %1 characters").arg(grouped(maxLineLength));
}

QString rollLogLine(const QString &userName, const QString &script, const QString &result)
{
    if (result.isEmpty() || result == QLatin1String("0"))
        return QString();
    return userName + QLatin1String(": (") + script + QLatin1String(")=") + result;
}

Roll roll(const QString &line, const QString &userName)
{
    Roll r;
    r.grid = rollGrid();
    r.script = expandShorthand(line);
    r.result = parseBatchInput(r.script);
    if (!r.result.refused)
        r.rollLogLine = rollLogLine(userName, r.result.rolledScript, r.result.rolledText);
    return r;
}

}
