#pragma once

#include <QList>
#include <QString>

#include <functional>

// One row of a packaged table: its threshold and its text.
struct TableRow
{
    int value = 0;
    QString text;
};

// How a total picks a row of a table whose thresholds ascend: an equal
// threshold matches, and the first and last rows also catch everything below
// and above them. Several rows may match (equal thresholds, or a one-row
// table); the last one wins.
namespace TableRows {
bool matches(const QList<TableRow> &rows, int i, int total);
// The index of the chosen row, or -1 when the total falls into a gap between
// rows.
int choose(const QList<TableRow> &rows, int total);
// The threshold as shown: " or less" on the first row, otherwise "+" on the
// last.
QString label(const QList<TableRow> &rows, int i);
// A heading line, a blank line and the row's text.
QString page(const QString &heading, const TableRow &row);
// One draw of a whole number from lo to hi, both included (the screens pass
// randRange).
using Draw = std::function<int(int lo, int hi)>;
// The sum of `count` draws of a die with `sides` sides.
int rollDice(int count, int sides, const Draw &draw);
// "+" and the number whatever its sign, as the roll lines write every term.
QString term(int value);
} // namespace TableRows
