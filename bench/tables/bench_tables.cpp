// A tap on a table title reads the packaged file afresh, parses it, chooses the row and
// builds every page before the pager opens; nothing of it is kept. Prints the best and
// the median of many such uses of each file against the 2 ms goal.
#include "classes/lookup/CriticalRules.h"
#include "classes/lookup/FumbleRules.h"
#include "classes/lookup/TableFile.h"

#include "../support/Timing.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace {

struct Case
{
    const char *file;
    const char *group;
    std::function<QStringList(const QList<TableRow> &, int total)> pages;
};

// One use as the tab makes it; the number of pages built, or -1 on failure.
qsizetype use(const Case &c, const QString &title, int total)
{
    const std::optional<QByteArray> xml = TableFile::read(QString::fromLatin1(c.file));
    if (!xml)
        return -1;
    const std::optional<QList<TableRow>> rows = TableFile::rows(*xml, QString::fromLatin1(c.group), title);
    if (!rows || rows->isEmpty())
        return -1;
    const int chosen = TableRows::choose(*rows, total);
    const QStringList pages = c.pages(*rows, total);
    return chosen >= 0 ? pages.size() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Case cases[] = {
        {"criticals.xml", "criticals",
         [](const QList<TableRow> &rows, int total) { return CriticalRules::pages(rows, true, total - 2, total); }},
        {"fumbles.xml", "fumbles",
         [](const QList<TableRow> &rows, int total) {
             return FumbleRules::pages(FumbleRules::Kind::Disapproval, rows, true, total + 1, total);
         }},
    };
    for (const Case &c : cases) {
        // The file's last table: the reader passes every table before it.
        const std::optional<QByteArray> xml = TableFile::read(QString::fromLatin1(c.file));
        const std::optional<QStringList> titles =
            xml ? TableFile::titles(*xml, QString::fromLatin1(c.group)) : std::nullopt;
        if (!titles || titles->isEmpty()) {
            std::fprintf(stderr, "bench_tables: cannot read the tables of %s\n", c.file);
            return 1;
        }
        const QString title = titles->last();
        if (use(c, title, 12) < 0) {
            std::fprintf(stderr, "bench_tables: no row of \"%s\" for 12\n", qPrintable(title));
            return 1;
        }
        constexpr int runs = 300;
        const Samples ms = timeRuns(runs, nullptr, [&] { use(c, title, 12); });
        const double median = ms.median();
        const bool ok = median <= 2.0;
        std::printf("%s (%lld bytes), \"%s\": tap to pages ready over %d runs: best %.3f ms, median %.3f ms "
                    "(goal 2 ms: %s)\n",
                    c.file, static_cast<long long>(xml->size()), qPrintable(title), runs, ms.best(), median,
                    ok ? "OK" : "OVER");
    }
    return 0;
}
