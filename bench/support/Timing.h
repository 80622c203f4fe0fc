#pragma once

// Timed runs and the figures the benches print of them: the median and the spread (a
// high percentile and the worst run). Every bench takes the middle run the same way,
// the upper one of an even count, and a percentile as the run at or below that rank,
// so that one bench's figures can be set beside another's.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class Samples
{
public:
    void add(double value) { values.push_back(value); }
    std::size_t count() const { return values.size(); }
    bool empty() const { return values.empty(); }

    double median() const { return at(sorted().size() / 2); }
    // The run at fraction p of the way from the best (0) to the worst (1).
    double percentile(double p) const
    {
        const std::vector<double> s = sorted();
        return s.empty() ? 0 : s[std::size_t(double(s.size() - 1) * p)];
    }
    double worst() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
    double best() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double mean() const
    {
        double sum = 0;
        for (double v : values)
            sum += v;
        return values.empty() ? 0 : sum / double(values.size());
    }

    // "median 1.23 ms, 95th 2.34 ms, worst 3.45 ms over 60 runs", at the given precision.
    std::string summary(int decimals = 2, const char *unit = "ms", const char *runs = "runs") const
    {
        char line[160];
        std::snprintf(line, sizeof line, "median %.*f %s, 95th %.*f %s, worst %.*f %s over %zu %s", decimals, median(),
                      unit, decimals, percentile(0.95), unit, decimals, worst(), unit, count(), runs);
        return line;
    }

private:
    std::vector<double> values;

    std::vector<double> sorted() const
    {
        std::vector<double> s = values;
        std::sort(s.begin(), s.end());
        return s;
    }
    double at(std::size_t i) const
    {
        const std::vector<double> s = sorted();
        return i < s.size() ? s[i] : 0;
    }
};

// How long one call of `work` takes, in milliseconds.
template <class Work>
double timeMs(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `runs` timed calls of `work`, each after an untimed call of `setUp`.
inline Samples timeRuns(int runs, const std::function<void()> &setUp, const std::function<void()> &work)
{
    Samples out;
    for (int i = 0; i < runs; ++i) {
        if (setUp)
            setUp();
        out.add(timeMs(work));
    }
    return out;
}
