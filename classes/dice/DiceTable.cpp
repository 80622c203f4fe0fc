#include "classes/dice/DiceTable.h"

#include "platform/core/Random.h"

#include <cmath>

namespace DiceTable {

const QList<Die> &dice()
{
    static const QList<Die> table{
        {3, 1, true, 0.2, 3},    {4, 1, false, 0.2, 3},   {5, 2, true, 0.25, 3},  {6, 2, false, 0.25, 3},
        {7, 3, true, 0.2, 3},    {8, 3, false, 0.2, 0},   {10, 4, true, 0.25, 0}, {12, 4, false, 0.25, 0},
        {14, 5, true, 0.2, -2},  {16, 5, false, 0.2, 0},  {24, 6, true, 0.25, -2}, {30, 6, false, 0.25, 0},
        {20, 7, true, 0.3, -2},  {100, 7, false, 0.3, 3},
    };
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

const Colour *colour(int index)
{
    static const QList<Colour> table{
        {QColor(0xFF9900), 0.2, "FFE9B3"},  {QColor(0x00FF00), 0.2, "B3FFBA"},  {QColor(0xFF0000), 0.2, "FFE1E1"},
        {QColor(0x0000FF), 0.2, "EBFBFF"},  {QColor(0x003366), 0.15, "EBFBFF"}, {QColor(0x9999CC), 0.3, "EBFBFF"},
        {QColor(0x990066), 0.2, "FFE1E1"},  {QColor(0xD3C300), 0.2, "FCFCD0"},  {QColor(0x99CCFF), 0.2, "EBFBFF"},
        {QColor(0x990033), 0.2, "FFE1E1"},  {QColor(0x999999), 0.2, "FFFFFF"},  {QColor(0xFFFF00), 0.35, "FCFCD0"},
        {QColor(0xFF00FF), 0.25, "FFE1E1"}, {QColor(0xFF9933), 0.4, "FFE9B3"},  {QColor(0x9933FF), 0.3, "FFE1F8"},
        {QColor(0x66CC99), 0.3, "B3FFBA"},  {QColor(0x999966), 0.55, "B3FFBA"}, {QColor(0x66CC66), 0.3, "B3FFBA"},
        {QColor(0xCCCC00), 0.3, "FCFCD0"},  {QColor(0x99CC00), 0.3, "FFCC00"},  {QColor(0xFFCC00), 0.3, "FCFCD0"},
        {QColor(0x00FFFF), 0.3, "EBFBFF"},
    };
    return index >= 0 && index < table.size() ? &table.at(index) : nullptr;
}

QString getHexColor(int index)
{
    const Colour *c = colour(index);
    return c ? c->logColour : colour(0)->logColour;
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
    if (modifier == 0 && multiple == 1)
        return {user + QStringLiteral(": 1d") + n + u'=' + QString::number(face), QString()};
    // Summed in 64 bits: no modifier a caller passes can overflow the total.
    qint64 total = 0;
    for (int i = 0; i < multiple; ++i)
        total += Random::randRange(1, sides);
    total += modifier;
    const QString dice = QString::number(multiple) + u'd' + n;
    const QString roll = modifier != 0 ? dice + u'+' + QString::number(modifier) + u'=' + QString::number(total)
                                       : dice + u'=' + QString::number(total);
    return {user + QStringLiteral(": ") + roll, u'(' + roll + u')'};
}

QString sizeOfLockName(const QString &lockName)
{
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
