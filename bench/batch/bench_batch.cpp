// Time of our batch-script evaluator over 10,000 single terms of the forms NdM, NdM+K,
// NdM-K and dM, each evaluated as a script of its own, as the roll button does.
// run.sh times the same terms with a published dice package and prints the ratio.
//
//   bench_batch                 times the built-in terms and prints the figures
//   bench_batch --print-terms   writes the built-in terms, one a line
//   bench_batch --terms FILE    times the terms in FILE; the last line is "ours_ms <best>"

#include "classes/dice/BatchScript.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int termCount = 10000;
constexpr int passes = 10;

// A fixed generator, so every run times the same terms.
QStringList makeTerms()
{
    static const int sides[] = {3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 24, 30, 100};
    std::uint32_t state = 20240611u;
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    QStringList terms;
    terms.reserve(termCount);
    for (int i = 0; i < termCount; ++i) {
        const int count = int(next(10)) + 1;
        const int die = sides[next(std::size(sides))];
        const int mod = int(next(5)) + 1;
        switch (i % 4) {
        case 0:
            terms << QStringLiteral("%1d%2").arg(count).arg(die);
            break;
        case 1:
            terms << QStringLiteral("%1d%2+%3").arg(count).arg(die).arg(mod);
            break;
        case 2:
            terms << QStringLiteral("%1d%2-%3").arg(count).arg(die).arg(mod);
            break;
        default:
            terms << QStringLiteral("d%1").arg(die);
            break;
        }
    }
    return terms;
}

bool readTerms(const char *path, QStringList &terms)
{
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    terms = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return !terms.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList terms;
    if (argc == 2 && std::strcmp(argv[1], "--print-terms") == 0) {
        for (const QString &t : makeTerms())
            std::printf("%s\n", qPrintable(t));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--terms") == 0) {
        if (!readTerms(argv[2], terms)) {
            std::fprintf(stderr, "cannot read terms from %s\n", argv[2]);
            return 1;
        }
    } else if (argc == 1) {
        terms = makeTerms();
    } else {
        std::fprintf(stderr, "usage: bench_batch [--print-terms | --terms FILE]\n");
        return 2;
    }

    // One warm-up pass, then the best of several: the figure is the evaluator, not the cache.
    long long checksum = 0;
    int rejected = 0;
    double best = 0;
    for (int pass = 0; pass <= passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &t : std::as_const(terms)) {
            const BatchScript::Evaluation e = BatchScript::parseBatchInput(t);
            checksum += e.text.size();
            rejected += e.valid ? 0 : 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (pass > 0 && (pass == 1 || ms < best))
            best = ms;
    }
    if (rejected != 0) {
        std::fprintf(stderr, "%d terms were rejected: the bench terms must all be valid\n", rejected);
        return 1;
    }
    std::printf("terms %lld, passes %d (best shown), checksum %lld\n", static_cast<long long>(terms.size()), passes,
                checksum);
    std::printf("ours_ms %.3f\n", best);
    return 0;
}
