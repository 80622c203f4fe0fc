// The spells tab reads and parses spells.xml anew for every list build, info page and
// spell check, so one read, one parse and one spell's rows must stay well inside a
// frame's budget. Prints the best and the median of many runs against the 5 ms goal.
#include "tallowen_config.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One use as the tab makes it: read the file, parse it, gather the rows of every
// spell of the given name, then drop the tree.
int rowsOf(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QDomDocument doc;
    if (!doc.setContent(file.readAll()))
        return -1;
    int rows = 0;
    const QDomElement spells = doc.documentElement().firstChildElement(QStringLiteral("spells"));
    for (QDomElement s = spells.firstChildElement(QStringLiteral("spell")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("spell"))) {
        if (s.firstChildElement(QStringLiteral("spellName")).text().trimmed() != name)
            continue;
        for (QDomElement r = s.firstChildElement(QStringLiteral("result")); !r.isNull();
             r = r.nextSiblingElement(QStringLiteral("result")))
            ++rows;
    }
    return rows;
}

} // namespace

int main()
{
    const QString path = QString::fromUtf8(TallowenConfig::sourceDir) + QStringLiteral("/data/spells.xml");
    // A spell near the end of the file: the walk passes every spell before it.
    const QString name = QStringLiteral("Command the Storm of Heaven");
    const qint64 bytes = QFile(path).size();
    if (rowsOf(path, name) <= 0) {
        std::fprintf(stderr, "bench_xml: cannot read %s or find \"%s\"\n", qPrintable(path), qPrintable(name));
        return 1;
    }
    constexpr int runs = 200;
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        rowsOf(path, name);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("spells.xml: %lld bytes\n", static_cast<long long>(bytes));
    // The best run is the cost of the file itself; the median also carries whatever
    // else the machine is doing, which on shared hosts swings by a factor of two.
    std::printf("read + parse + one spell's rows over %d runs: best %.2f ms, median %.2f ms\n",
                runs, ms.front(), median);
    std::printf("goal: under 5 ms: best %s, median %s\n", ms.front() < 5.0 ? "OK" : "OVER",
                median < 5.0 ? "OK" : "OVER");
    return 0;
}
