// Time of one generator result for each call the tools list makes, against the budget of
// one result within a tap. Add a generator by adding its rows to calls().

#include "../support/Timing.h"
#include "classes/generators/CreateCharacter.h"
#include "classes/generators/CreateDemon.h"
#include "classes/generators/CreateDragon.h"
#include "classes/generators/CreateMercurial.h"
#include "classes/generators/CreateScroll.h"
#include "classes/generators/CreateSword.h"
#include "classes/generators/CreateUnique.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One row of the table: the label to print and the call to time.
struct Call
{
    // Typed by hand beside the lambda and not derived from it, so a changed argument must be
    // changed in both places.
    const char *name;
    std::function<QString()> make; // a fresh generator, one builder call, as the tools tab does
};

std::vector<Call> calls()
{
    return {
        {"createCharacter()", [] { return CreateCharacter().createCharacter(); }},
        {"createCharacter(\"normal\", \"4d6\")",
         [] { return CreateCharacter().createCharacter(QStringLiteral("normal"), QStringLiteral("4d6")); }},
        {"createCharacter(\"saltmarch\")",
         [] { return CreateCharacter().createCharacter(QStringLiteral("saltmarch")); }},
        {"createCharacter(\"hoarfell\")", [] { return CreateCharacter().createCharacter(QStringLiteral("hoarfell")); }},
        {"createCharacter(\"vask\")", [] { return CreateCharacter().createCharacter(QStringLiteral("vask")); }},
        {"createCharacter(\"tessalon\")", [] { return CreateCharacter().createCharacter(QStringLiteral("tessalon")); }},
        {"createDemonType1()", [] { return CreateDemon().createDemonType1(); }},
        {"createDemonType2()", [] { return CreateDemon().createDemonType2(); }},
        {"createDemonType3()", [] { return CreateDemon().createDemonType3(); }},
        {"createDemonType4()", [] { return CreateDemon().createDemonType4(); }},
        {"createDemonType5()", [] { return CreateDemon().createDemonType5(); }},
        {"createDemonType6()", [] { return CreateDemon().createDemonType6(); }},
        {"createDragonPseudo()", [] { return CreateDragon().createDragonPseudo(); }},
        {"createDragonSmall()", [] { return CreateDragon().createDragonSmall(); }},
        {"createDragonAverage()", [] { return CreateDragon().createDragonAverage(); }},
        {"createDragonLarge()", [] { return CreateDragon().createDragonLarge(); }},
        {"createDragonGodlike()", [] { return CreateDragon().createDragonGodlike(); }},
        {"createSword()", [] { return CreateSword().createSword(); }},
        {"createSword(false, 17)", [] { return CreateSword().createSword(false, 17); }},
        {"createSword(false, 21)", [] { return CreateSword().createSword(false, 21); }},
        {"createSword(false, 23)", [] { return CreateSword().createSword(false, 23); }},
        {"createSword(false, 26)", [] { return CreateSword().createSword(false, 26); }},
        {"createSword(false, 31)", [] { return CreateSword().createSword(false, 31); }},
        {"createSword(false, 33)", [] { return CreateSword().createSword(false, 33); }},
        {"createSword(false, 35)", [] { return CreateSword().createSword(false, 35); }},
        {"createSword(false, 100)", [] { return CreateSword().createSword(false, 100); }},
        {"createMercurial(-30)", [] { return CreateMercurial().createMercurial(-30); }},
        {"createMercurial(-20)", [] { return CreateMercurial().createMercurial(-20); }},
        {"createMercurial(-10)", [] { return CreateMercurial().createMercurial(-10); }},
        {"createMercurial(0)", [] { return CreateMercurial().createMercurial(0); }},
        {"createMercurial(10)", [] { return CreateMercurial().createMercurial(10); }},
        {"createMercurial(20)", [] { return CreateMercurial().createMercurial(20); }},
        {"createMercurial(30)", [] { return CreateMercurial().createMercurial(30); }},
        {"createScroll(\"cleric\")", [] { return CreateScroll().createScroll(QStringLiteral("cleric")); }},
        {"createScroll(\"wizard\")", [] { return CreateScroll().createScroll(QStringLiteral("wizard")); }},
        {"createScroll(\"random\")", [] { return CreateScroll().createScroll(QStringLiteral("random")); }},
        {"createUnique(\"undead\")", [] { return CreateUnique().createUnique(QStringLiteral("undead")); }},
        {"createUnique(\"humanoid\")", [] { return CreateUnique().createUnique(QStringLiteral("humanoid")); }},
        {"createUnique(\"random\")", [] { return CreateUnique().createUnique(QStringLiteral("random")); }},
    };
}

// The limit applies to the mean of a row, not to its slowest call. The heading printed by main()
// spells the figure out as text, so change both together.
constexpr double goalMs = 0.2;
// Untimed calls before each row, so that whatever is set up on first use does not weigh on the
// mean.
constexpr int warmUp = 200;
// At the goal a row takes 5000 x 0.2 ms = 1 s, so the 39 rows need about 40 s. Raising this
// lengthens the whole bench in proportion.
constexpr int runs = 5000;

}

int main()
{
    bool allMet = true;
    std::printf("%-40s %12s  %s\n", "call", "mean ms", "goal 0.2 ms");
    for (const Call &call : calls()) {
        qsizetype sink = 0; // keeps the results alive to the optimiser
        for (int i = 0; i < warmUp; ++i)
            sink += call.make().size();
        // Timed as one block: a call takes about as long as reading the clock.
        const double mean = timeMs([&] {
                                for (int i = 0; i < runs; ++i)
                                    sink += call.make().size();
                            }) /
                            runs;
        const bool met = mean <= goalMs && sink > 0;
        allMet = allMet && met;
        std::printf("%-40s %12.4f  %s\n", call.name, mean, met ? "met" : "MISSED");
    }
    return allMet ? 0 : 1;
}
