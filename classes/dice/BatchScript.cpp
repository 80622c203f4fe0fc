#include "classes/dice/BatchScript.h"

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"

#include <QStringList>
#include <QStringView>

#include <iterator>

namespace BatchScript {

namespace {

double readNumber(QStringView text)
{
    return Numbers::readNumber(text.toString());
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

TermValue evaluateTerm(QStringView term)
{
    TermValue t;

    // ":" is looked for before "+" and "-", so whatever follows a range's ":" is its upper bound.
    if (term.indexOf(u':') > 0) {
        const QList<QStringView> bounds = term.split(u':');
        if (bounds.size() == 2)
            t.value = Random::randRange(readNumber(bounds[0]), readNumber(bounds[1]));
        else
            Trace::write(QStringLiteral("wrong number of ':' params: %1").arg(bounds.size()));
        return t;
    }

    // A sign in front is part of the dice, not a modifier.
    QStringView dice = term;
    if (term.indexOf(u'+') > 0) {
        const QList<QStringView> pieces = term.split(u'+');
        dice = pieces[0];
        t.modifier = readNumber(pieces[1]);
    } else if (term.indexOf(u'-') > 0) {
        const QList<QStringView> pieces = term.split(u'-');
        dice = pieces[0];
        t.modifier = -readNumber(pieces[1]);
    }

    const QList<QStringView> parts = dice.split(u'd');
    if (parts.size() == 1) {
        // A bare number is one die of that many sides, never a constant.
        const QString sidesText = parts[0].toString();
        if (!isCanonicalNumber(sidesText))
            return reject(t, QStringLiteral("unrecognized: ") + term.toString());
        const double sides = Numbers::readNumber(sidesText);
        if (sides > maxSides)
            return reject(t, QStringLiteral("unrecognized: ") + term.toString());
        t.value = Random::randRange(1, sides);
        return t;
    }
    if (parts.size() == 2) {
        const double count = parts[0].isEmpty() ? 1.0 : readNumber(parts[0]);
        const double sides = readNumber(parts[1]);
        // Infinity and NaN never read as numbers, so a NaN count simply draws nothing.
        if (count > maxDice || sides > maxSides)
            return reject(t, QStringLiteral("unrecognized: ") + term.toString());
        double sum = 0;
        for (double drawn = 0; drawn < count; ++drawn)
            sum += Random::randRange(1, sides);
        t.value = sum;
        return t;
    }
    return reject(t, QStringLiteral("wrong number of 'd' params: %1").arg(parts.size()));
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
    // "NaN" would write back as itself, but it is no number.
    return Numbers::isNumber(text) && Numbers::toText(Numbers::readNumber(text)) == text;
}

Evaluation parseBatchInput(const QString &script)
{
    Evaluation result;
    const QList<QStringView> groups = QStringView(script).split(u',');
    const qsizetype evaluated = qMin<qsizetype>(groups.size(), maxGroups);
    QList<int> totals;
    totals.reserve(evaluated);
    for (qsizetype g = 0; g < evaluated; ++g) {
        int total = 0;
        for (QStringView term : groups[g].split(u' ')) {
            const TermValue t = evaluateTerm(term);
            if (t.rejected)
                result.valid = false;
            // The 32-bit cut: a modifier that is no number sets the group total to 0 here.
            total = Numbers::toInt32(double(total) + t.value + t.modifier);
        }
        totals.append(total);
    }

    if (groups.size() == 1) {
        result.text = QString::number(totals[0]);
    } else {
        QStringList brackets;
        brackets.reserve(totals.size());
        for (int total : std::as_const(totals))
            brackets.append(QLatin1Char('(') + QString::number(total) + QLatin1Char(')'));
        result.text = brackets.join(QLatin1Char(' '));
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
