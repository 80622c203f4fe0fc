#pragma once

#include <cstdint>
#include <random>

// The app's one uniform random source in [0, 1). The app uses an unseeded
// system source; tests install a scripted one with Random::setSource.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0; // uniform in [0, 1)
};

class SystemRandomSource final : public RandomSource
{
public:
    SystemRandomSource();
    double next() override;

private:
    std::mt19937_64 engine;
};

namespace Random {
// A fresh draw in [0, 1) from the current source.
double uniform();
// Replaces the source; nullptr restores the system source. The caller keeps ownership.
void setSource(RandomSource *source);
RandomSource *source();
// floor(r * (max - min + 1)) + min, cut to a 32-bit whole number: the rule shared by
// the screens and the generators. A bound that is not a number gives 0.
int randRange(double min, double max);
}
