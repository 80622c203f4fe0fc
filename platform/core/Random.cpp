#include "platform/core/Random.h"

#include "platform/core/Numbers.h"

#include <cmath>

SystemRandomSource::SystemRandomSource() : engine(std::random_device{}())
{
}

double SystemRandomSource::next()
{
    // The top 53 bits of a 64-bit draw give every double in [0, 1) on a 2^-53 grid
    // and never 1.0 (std::generate_canonical may round up to 1).
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

namespace {
RandomSource *current = nullptr;

RandomSource &systemSource()
{
    static SystemRandomSource source;
    return source;
}
}

namespace Random {

double uniform()
{
    return (current ? *current : systemSource()).next();
}

void setSource(RandomSource *source)
{
    current = source;
}

RandomSource *source()
{
    return current ? current : &systemSource();
}

int randRange(double min, double max)
{
    const double r = uniform();
    return Numbers::toInt32(std::floor(r * (max - min + 1)) + min);
}

}
