#include "classes/dice/BatchScript.h"

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"

#include <QStringView>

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

struct TermValue
{
    double value = 0;
    double modifier = 0;
    bool rejected = false;
};

// A rejected term's dice count 0; a modifier already split off still counts, as for any term.
TermValue reject(TermValue t, const QString &trace)
{
    Trace::write(trace);
    t.value = 0;
    t.rejected = true;
    return t;
}

// The pieces are found by position in one pass rather than by splitting: the same rule
// serves long scripts, and splitting allocates for every piece.
TermValue evaluateTerm(QStringView term)
{
    TermValue t;
    Marks colon, plus, minus, dee;
    for (qsizetype i = 0; i < term.size(); ++i) {
        switch (term[i].unicode()) {
        case u':': colon.see(i); break;
        case u'+': plus.see(i); break;
        case u'-': minus.see(i); break;
        case u'd': dee.see(i); break;
        default: break;
        }
    }

    // ":" is looked for before "+" and "-", so whatever follows a range's ":" is its upper bound.
    if (colon.first > 0) {
        if (colon.second < 0)
            t.value = Random::randRange(readNumber(term.left(colon.first)), readNumber(term.mid(colon.first + 1)));
        else
            Trace::write(QStringLiteral("wrong number of ':' params: %1").arg(term.count(u':') + 1));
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

    if (dee.first < 0 || dee.first >= diceEnd) {
        // A bare number is one die of that many sides, never a constant.
        const QString sidesText = QString::fromRawData(dice.data(), dice.size());
        const double sides = Numbers::readNumber(sidesText);
        if (!writesBackAs(sides, sidesText) || sides > maxSides)
            return reject(t, QStringLiteral("unrecognized: ") + term.toString());
        t.value = Random::randRange(1, sides);
        return t;
    }
    if (dee.second < 0 || dee.second >= diceEnd) {
        const double count = dee.first == 0 ? 1.0 : readNumber(dice.left(dee.first));
        const double sides = readNumber(dice.mid(dee.first + 1));
        // Infinity and NaN never read as numbers, so a NaN count simply draws nothing.
        if (count > maxDice || sides > maxSides)
            return reject(t, QStringLiteral("unrecognized: ") + term.toString());
        double sum = 0;
        for (double drawn = 0; drawn < count; ++drawn)
            sum += Random::randRange(1, sides);
        t.value = sum;
        return t;
    }
    return reject(t, QStringLiteral("wrong number of 'd' params: %1").arg(dice.count(u'd') + 1));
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
    int groups = 0;
    // Groups end at ",", terms at " " or ","; empty ones count. A group that reaches the
    // end of the text is the last; after a "," there is always one more, if only empty.
    qsizetype pos = 0;
    while (groups < maxGroups) {
        int total = 0;
        for (;;) {
            qsizetype end = pos;
            while (end < size && text[end] != u' ' && text[end] != u',')
                ++end;
            const TermValue t = evaluateTerm(QStringView(text + pos, end - pos));
            if (t.rejected)
                result.valid = false;
            // The 32-bit cut: a modifier that is no number sets the group total to 0 here.
            total = Numbers::toInt32(double(total) + t.value + t.modifier);
            pos = end;
            if (pos < size && text[pos] == u' ') {
                ++pos;
                continue;
            }
            break;
        }
        const bool last = pos >= size;
        if (++groups == 1 && last) {
            result.text = QString::number(total);
            return result;
        }
        if (groups > 1)
            result.text += QLatin1Char(' ');
        result.text += QLatin1Char('(') + QString::number(total) + QLatin1Char(')');
        if (last)
            break;
        ++pos; // the ","
    }
    return result;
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
    r.rollLogLine = rollLogLine(userName, r.script, r.result.text);
    return r;
}

}
