// The batch panel's script language, rolled with a fixed sequence of draws.

#include "classes/dice/BatchScript.h"
#include "platform/core/Random.h"

#include <cstdint>

namespace {
// The same draws for every input, so that a crash replays.
class SteppedSource final : public RandomSource
{
public:
    double next() override
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) * 0x1.0p-53;
    }
    uint64_t state = 1;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SteppedSource source;
    source.state = 1;
    Random::setSource(&source);
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const BatchScript::Roll roll = BatchScript::roll(line, QStringLiteral("Ann"));
    BatchScript::rollLogLine(QStringLiteral("Ann"), roll.script, roll.result.text);
    BatchScript::isCanonicalNumber(line);
    return 0;
}
