// Time of one generator result for each call the tools list makes, against the budget of
// one result within a tap. Add a generator by adding its rows to calls().

#include "classes/generators/CreateCharacter.h"
#include "classes/generators/CreateMercurial.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Call
{
    const char *name;
    std::function<QString()> make; // a fresh generator, one builder call, as the tools tab does
};

std::vector<Call> calls()
{
    return {
        {"createCharacter()", [] { return CreateCharacter().createCharacter(); }},
        {"createCharacter(\"normal\", \"4d6\")", [] { return CreateCharacter().createCharacter(QStringLiteral("normal"), QStringLiteral("4d6")); }},
        {"createCharacter(\"saltmarch\")", [] { return CreateCharacter().createCharacter(QStringLiteral("saltmarch")); }},
        {"createCharacter(\"hoarfell\")", [] { return CreateCharacter().createCharacter(QStringLiteral("hoarfell")); }},
        {"createCharacter(\"vask\")", [] { return CreateCharacter().createCharacter(QStringLiteral("vask")); }},
        {"createCharacter(\"tessalon\")", [] { return CreateCharacter().createCharacter(QStringLiteral("tessalon")); }},
        {"createMercurial(-30)", [] { return CreateMercurial().createMercurial(-30); }},
        {"createMercurial(-20)", [] { return CreateMercurial().createMercurial(-20); }},
        {"createMercurial(-10)", [] { return CreateMercurial().createMercurial(-10); }},
        {"createMercurial(0)", [] { return CreateMercurial().createMercurial(0); }},
        {"createMercurial(10)", [] { return CreateMercurial().createMercurial(10); }},
        {"createMercurial(20)", [] { return CreateMercurial().createMercurial(20); }},
        {"createMercurial(30)", [] { return CreateMercurial().createMercurial(30); }},
    };
}

constexpr double goalMs = 0.2;
constexpr int warmUp = 200;
constexpr int runs = 5000;

}

int main()
{
    using Clock = std::chrono::steady_clock;
    bool allMet = true;
    std::printf("%-40s %12s  %s\n", "call", "mean ms", "goal 0.2 ms");
    for (const Call &call : calls()) {
        qsizetype sink = 0; // keeps the results alive to the optimiser
        for (int i = 0; i < warmUp; ++i)
            sink += call.make().size();
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i)
            sink += call.make().size();
        const double mean = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
        const bool met = mean <= goalMs && sink > 0;
        allMet = allMet && met;
        std::printf("%-40s %12.4f  %s\n", call.name, mean, met ? "met" : "MISSED");
    }
    return allMet ? 0 : 1;
}
