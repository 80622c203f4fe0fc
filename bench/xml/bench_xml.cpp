// The spell file's reader, on the packaged spells.xml: as the app writes it, found by
// its tags with only the spells a use needs parsed, and as a hand-edited file (one
// comment added) that it reads whole. For each: finding the last spell of the file
// and the list of one code, from bytes already read. Prints the best and the median
// of many runs; the packaged file, the only one the app reads, against the 2 ms a tap
// may take, the hand-edited one for what the whole reading costs.
#include "classes/lookup/SpellFile.h"
#include "classes/lookup/TableFile.h"

#include "../support/Timing.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace {

// A goal of 0 prints the times alone.
bool measure(const char *what, const std::function<bool()> &use, double goal)
{
    if (!use()) {
        std::fprintf(stderr, "bench_xml: %s fails\n", what);
        return false;
    }
    const Samples ms = timeRuns(300, nullptr, [&] { use(); });
    const double median = ms.median();
    if (goal > 0)
        std::printf("  %-40s best %.3f ms, median %.3f ms (goal %.0f ms: %s)\n", what, ms.best(), median, goal,
                    median <= goal ? "OK" : "OVER");
    else
        std::printf("  %-40s best %.3f ms, median %.3f ms\n", what, ms.best(), median);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<QByteArray> written = TableFile::read(SpellFile::fileName());
    const std::optional<QStringList> last = written ? SpellFile::names(*written, QStringLiteral("w5")) : std::nullopt;
    if (!last || last->isEmpty()) {
        std::fprintf(stderr, "bench_xml: cannot read the spells\n");
        return 1;
    }
    const QString spell = last->last();
    QByteArray edited = *written;
    edited.replace("<spells>", "<spells><!-- edited by hand -->");
    std::printf("spells.xml: %lld bytes; the last spell: \"%s\"\n", static_cast<long long>(written->size()),
                qPrintable(spell));
    bool ok = true;
    struct Form
    {
        const char *title;
        QByteArray xml;
        double goal;
    };
    for (const Form &form : {Form{"as the app writes it and reads it", *written, 2},
                             Form{"edited by hand, read whole (no packaged file is read so)", edited, 0}}) {
        std::printf("%s:\n", form.title);
        const QByteArray &xml = form.xml;
        ok = measure(
                 "find the last spell", [&] { return SpellFile::find(xml, spell).has_value(); }, form.goal) &&
             ok;
        ok =
            measure(
                "the list of w5", [&] { return SpellFile::names(xml, QStringLiteral("w5")).has_value(); }, form.goal) &&
            ok;
    }
    return ok ? 0 : 1;
}
