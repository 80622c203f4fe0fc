// The batch panel's script language, rolled with a fixed sequence of draws.

#include "classes/dice/BatchScript.h"
#include "fuzz/SteppedSource.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SteppedSource source;
    source.restart();
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const BatchScript::Roll roll = BatchScript::roll(line, QStringLiteral("Ann"));
    BatchScript::rollLogLine(QStringLiteral("Ann"), roll.script, roll.result.text);
    BatchScript::isCanonicalNumber(line);
    return 0;
}
