#pragma once

#include "platform/core/Random.h"

#include <cstdint>

// The same draws for every input, so that a crash replays: a fuzz target resets it and
// installs it as the app's random source before each run.
class SteppedSource final : public RandomSource
{
public:
    double next() override
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) * 0x1.0p-53;
    }
    void restart()
    {
        state = 1;
        Random::setSource(this);
    }

private:
    uint64_t state = 1;
};
