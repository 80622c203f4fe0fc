/*
 * Picks rows of a table by a total, formats their labels and pages, and sums dice through a draw
 * function the caller supplies.
 */
#include "classes/lookup/TableRows.h"

namespace TableRows {

bool matches(const QList<TableRow> &rows, int i, int total)
{
    if (i < 0 || i >= rows.size())
        return false;
    const int v = rows.at(i).value;
    return total == v || (i == 0 && total < v) || (i == rows.size() - 1 && total > v);
}

int choose(const QList<TableRow> &rows, int total)
{
    // With thresholds 1, 5 and 9, a total of 0 picks index 0, 12 picks index 2, and 7 falls
    // between rows and leaves -1.
    int chosen = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (matches(rows, i, total))
            chosen = i;
    return chosen;
}

QString label(const QList<TableRow> &rows, int i)
{
    const QString v = QString::number(rows.at(i).value);
    if (i == 0)
        return v + QStringLiteral(" or less");
    if (i == rows.size() - 1)
        return v + u'+';
    return v;
}

QString page(const QString &heading, const TableRow &row)
{
    return heading + QStringLiteral("\n\n") + row.text;
}

int rollDice(int count, int sides, const Draw &draw)
{
    int sum = 0;
    for (int k = 0; k < count; ++k)
        sum += draw(1, sides);
    return sum;
}

QString term(int value)
{
    // A negative value keeps its own sign: -2 becomes "+-2".
    return u'+' + QString::number(value);
}

} // namespace TableRows
