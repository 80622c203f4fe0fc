#pragma once

#include "platform/core/Random.h"

#include <QtGlobal>

#include <random>

// A repeatable random source that installs itself for its lifetime: two sources made
// with the same seed give the same draws, so a result can be made twice and compared.
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(quint64 seed) : engine(seed) { Random::setSource(this); }
    ~SeededRandom() override { Random::setSource(nullptr); }
    double next() override { return double(engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine;
};
