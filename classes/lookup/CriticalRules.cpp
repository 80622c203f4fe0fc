/*
 * Builds the critical table's headings, pages and log line from numbers already rolled; nothing is
 * rolled here. The wheel's index links a picture to its die size, and pages() calls heading() for
 * each row.
 */
#include "classes/lookup/CriticalRules.h"

namespace CriticalRules {

// Runs parallel to dieSizes(): index 6 is the d10 in both, so a die must be added at the same
// place in each.
const QStringList &diePictures()
{
    static const QStringList pictures{
        QStringLiteral("d3_g_static"),  QStringLiteral("d4_g_static"),  QStringLiteral("d5_g_static"),
        QStringLiteral("d6_g_static"),  QStringLiteral("d7_g_static"),  QStringLiteral("d8_g_static"),
        QStringLiteral("d10_g_static"), QStringLiteral("d12_g_static"), QStringLiteral("d14_g_static"),
        QStringLiteral("d16_g_static"), QStringLiteral("d20_g_static"), QStringLiteral("d24_g_static"),
        QStringLiteral("d30_g_static")};
    return pictures;
}

const QList<int> &dieSizes()
{
    static const QList<int> sizes{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 24, 30};
    return sizes;
}

int dieSize(int index)
{
    // value() returns 4 for an index such as -1 or 13 instead of reading outside the list.
    return dieSizes().value(index, 4);
}

QString heading(const QList<TableRow> &rows, int i, bool rolled, int roll, int total)
{
    if (!TableRows::matches(rows, i, total))
        return QStringLiteral("Critical Result: ") + TableRows::label(rows, i);
    if (!rolled)
        return QStringLiteral("Critical Result: ") + TableRows::label(rows, i) + QStringLiteral("  ");
    // The modifiers are recovered as one sum: a roll of 15 with a total of 18 passes 3 to term().
    return QStringLiteral("Critical Roll: %1%2=%3  ").arg(roll).arg(TableRows::term(total - roll)).arg(total);
}

QStringList pages(const QList<TableRow> &rows, bool rolled, int roll, int total)
{
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << TableRows::page(heading(rows, i, rolled, roll, total), rows.at(i));
    return out;
}

QString rollLine(const QString &user, const QString &title, int dice, int size, int luck, int other, int total)
{
    // The match is case-sensitive, so a title with only "crit" still gets the prefix.
    const QString named =
        title.contains(QLatin1String("Crit"), Qt::CaseSensitive) ? u' ' + title : QStringLiteral(" Crit ") + title;
    // Joined, not formatted: a user name or title holding "%1" must stay as
    // typed.
    return user + named + QStringLiteral(": ") + QString::number(dice) + u'd' + QString::number(size) +
           TableRows::term(luck) + TableRows::term(other) + u'=' + QString::number(total);
}

} // namespace CriticalRules
