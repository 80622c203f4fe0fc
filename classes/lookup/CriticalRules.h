#pragma once

#include "classes/lookup/TableRows.h"

#include <QStringList>

// What the criticals tab makes of a table: the die sizes of its wheel, the page
// headings and the roll-log line.
namespace CriticalRules {
// The critical-die wheel's pictures and the die size each one stands for.
const QStringList &diePictures();
const QList<int> &dieSizes();
// The size for a wheel index; the d4 for an index off the wheel.
int dieSize(int index);

// The heading of row i. A row the total matches shows the roll (or, looked up,
// its label with two trailing blanks); every other row shows its label alone.
QString heading(const QList<TableRow> &rows, int i, bool rolled, int roll, int total);
QStringList pages(const QList<TableRow> &rows, bool rolled, int roll, int total);

// "<user> Crit <title>: 2d12+1+-3=18"; a title that already says "Crit" stands
// alone.
QString rollLine(const QString &user, const QString &title, int dice, int size, int luck, int other, int total);
} // namespace CriticalRules
