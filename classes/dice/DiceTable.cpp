#include "classes/dice/DiceTable.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace DiceTable {

namespace {
struct Placement
{
    int row;
    bool leftColumn;
    double restingAlpha;
    int lockYOffset;
};

// In slot order, the sizes being the die set's.
const std::array<Placement, DieSet::dieCount> placements{{
    {1, true, 0.2, 3},   // d3
    {1, false, 0.2, 3},  // d4
    {2, true, 0.25, 3},  // d5
    {2, false, 0.25, 3}, // d6
    {3, true, 0.2, 3},   // d7
    {3, false, 0.2, 0},  // d8
    {4, true, 0.25, 0},  // d10
    {4, false, 0.25, 0}, // d12
    {5, true, 0.2, -2},  // d14
    {5, false, 0.2, 0},  // d16
    {7, true, 0.3, -2},  // d20
    {6, true, 0.25, -2}, // d24
    {6, false, 0.25, 0}, // d30
    {7, false, 0.3, 3},  // d100
}};
}

const QList<Die> &dice()
{
    static const QList<Die> table = [] {
        QList<Die> out;
        for (int slot = 0; slot < DieSet::dieCount; ++slot) {
            const Placement &p = placements[slot];
            out.append({DieSet::slotSizes[slot], p.row, p.leftColumn, p.restingAlpha, p.lockYOffset});
        }
        std::stable_sort(out.begin(), out.end(), [](const Die &a, const Die &b) {
            return a.row != b.row ? a.row < b.row : a.leftColumn > b.leftColumn;
        });
        return out;
    }();
    return table;
}

const Die *die(int sides)
{
    for (const Die &d : dice())
        if (d.sides == sides)
            return &d;
    return nullptr;
}

int dieOfRow(int row, bool leftToRight)
{
    for (const Die &d : dice())
        if (d.row == row && d.leftColumn == leftToRight)
            return d.sides;
    // No die has 0 sides, so 0 can stand for a row outside the table.
    return 0;
}

QList<int> yCoords(double h)
{
    QList<int> out;
    for (double f : {0.068, 0.18, 0.292, 0.405, 0.517, 0.629, 0.742})
        out << int(h * f);
    return out;
}

QList<int> gyCoords(double h)
{
    QList<int> out;
    for (double f : {0.234, 0.336, 0.4395, 0.541, 0.644, 0.751})
        out << int(h * f);
    return out;
}

namespace {
// A swipe is taken as starting this far below where it was pressed: the finger lands
// above the row it means.
constexpr double swipeLead = 30;
}

int rowForSwipe(double startY, const QList<int> &limits)
{
    const double p = startY + swipeLead;
    for (int i = int(limits.size()) - 1; i >= 0; --i)
        if (p > limits.at(i))
            return i + 2;
    return 1;
}

QList<double> swipeBandEdges(const QList<int> &limits)
{
    QList<double> edges;
    for (int limit : limits)
        edges << limit - swipeLead;
    return edges;
}

QString faceText(int face)
{
    return face == 100 ? QStringLiteral("00") : QString::number(face);
}

Roll rollLine(const QString &user, int sides, int face, double startDelay, int modifier, int multiple)
{
    const QString n = QString::number(sides);
    // The face of a d100 shows "00" for 100, but its line logs the number it stands for.
    if (startDelay > 0)
        return {user + QStringLiteral(": *1d") + n + u'=' + QString::number(face), QString()};
    // A plain throw logs the face it was given. Past this point the face is ignored and the total
    // comes from new draws.
    if (modifier == 0 && multiple == 1)
        return {user + QStringLiteral(": 1d") + n + u'=' + QString::number(face), QString()};
    // Summed in 64 bits: no modifier a caller passes can overflow the total.
    qint64 total = 0;
    for (int i = 0; i < multiple; ++i)
        total += Random::randRange(1, sides);
    // The modifier counts once, not per die: draws of 2, 5 and 4 on 3d6 with modifier 2 give
    // "3d6+2=13".
    total += modifier;
    const QString dice = QString::number(multiple) + u'd' + n;
    const QString roll = modifier != 0 ? dice + u'+' + QString::number(modifier) + u'=' + QString::number(total)
                                       : dice + u'=' + QString::number(total);
    return {user + QStringLiteral(": ") + roll, u'(' + roll + u')'};
}

QString sizeOfLockName(const QString &lockName)
{
    // Each part is removed only where it is found, so a bare "20" comes back unchanged.
    QString s = lockName;
    const int a = int(s.indexOf(QLatin1String("mc_d")));
    if (a >= 0)
        s.remove(a, 4);
    const int b = int(s.indexOf(QLatin1String("_bm")));
    if (b >= 0)
        s.remove(b, 3);
    return s;
}

}
