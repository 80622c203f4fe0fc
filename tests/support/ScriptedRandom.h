#pragma once

#include "platform/core/Random.h"

#include <QList>
#include <QtGlobal>

#include <initializer_list>

// A random source that gives exactly the values a test scripts, in order, and
// installs itself for its lifetime. Running dry is a test failure, never a repeat.
class ScriptedRandom final : public RandomSource
{
public:
    ScriptedRandom() { Random::setSource(this); }
    explicit ScriptedRandom(std::initializer_list<double> values) : ScriptedRandom()
    {
        for (double v : values)
            push(v);
    }
    ~ScriptedRandom() override { Random::setSource(nullptr); }

    // A raw draw in [0, 1).
    void push(double r) { queue.append(r); }
    // The draw that makes randRange(lo, hi) give `value`.
    void pushRoll(int lo, int hi, int value)
    {
        Q_ASSERT(value >= lo && value <= hi);
        queue.append((value - lo + 0.5) / double(hi - lo + 1));
    }
    // Several rolls of one range.
    void pushRolls(int lo, int hi, std::initializer_list<int> values)
    {
        for (int v : values)
            pushRoll(lo, hi, v);
    }

    double next() override
    {
        if (queue.isEmpty())
            qFatal("ScriptedRandom ran dry after %d draws", drawn);
        ++drawn;
        return queue.takeFirst();
    }

    int remaining() const { return int(queue.size()); }
    int draws() const { return drawn; }

private:
    QList<double> queue;
    int drawn = 0;
};
