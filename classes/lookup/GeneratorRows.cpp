/*
 * Turns a row number into a label, a mail subject or a newly generated text, all from one constant
 * table. Each entry holds a function that builds a generator as a local object, calls one builder
 * on it and returns the string, so the generator is gone before the caller sees the result. The
 * small helpers above the table do this for builders that take arguments. The lookups by number
 * all pass through one range check and answer with an empty string outside it, while the list of
 * labels simply walks the table in order.
 */
#include "classes/lookup/GeneratorRows.h"

#include "classes/generators/CreateCharacter.h"
#include "classes/generators/CreateDemon.h"
#include "classes/generators/CreateDragon.h"
#include "classes/generators/CreateMercurial.h"
#include "classes/generators/CreateScroll.h"
#include "classes/generators/CreateSword.h"
#include "classes/generators/CreateUnique.h"

#include <array>
#include <functional>

namespace {

// One table entry. `make` is a plain function pointer, so a row's lambda can capture nothing:
// whatever the builder needs has to be written as a constant inside the lambda.
struct Row
{
    const char *label;
    const char *subject;
    QString (*make)();
};

// std::invoke lets `call` be either a member function pointer, as the demon and dragon rows pass,
// or a lambda taking the generator by reference. The plain character and sword rows need the
// lambda, because those builders are also called with arguments elsewhere and a member pointer
// cannot leave arguments out.
template <class Generator, class Call>
QString fresh(Call call)
{
    Generator generator;
    return std::invoke(call, generator);
}

// The sword rows pass the top of the band in their label: "Spellcheck 18-21" passes 21. The open
// band "36+" has no top and passes 100.
QString sword(int check)
{
    CreateSword generator;
    return generator.createSword(false, check);
}

QString mercurial(int bonus)
{
    CreateMercurial generator;
    return generator.createMercurial(bonus);
}

// The four rows named after a place pass only the occupations and so roll "3d6"; the "normal" row
// overrides that with "4d6".
QString character(const char *occupations, const char *rolls = "3d6")
{
    CreateCharacter generator;
    return generator.createCharacter(QString::fromLatin1(occupations), QString::fromLatin1(rolls));
}

QString scroll(const char *casterClass)
{
    CreateScroll generator;
    return generator.createScroll(QString::fromLatin1(casterClass));
}

QString unique(const char *kind)
{
    CreateUnique generator;
    return generator.createUnique(QString::fromLatin1(kind));
}

// An entry's position is its row number: "0-level Character" is 0, "Demon Type 1" is 6 and "Unique
// Random Monster" is 38. Inserting an entry renumbers all those after it. GeneratorRows::count
// must change with the table: an entry too many does not compile, but one too few compiles and
// leaves a last row whose `make` is null, which would crash when called.
const std::array<Row, GeneratorRows::count> rows{{
    {"0-level Character", "0-level Character",
     [] { return fresh<CreateCharacter>([](CreateCharacter &g) { return g.createCharacter(); }); }},
    {"0-level Character (4d6)", "0-level Character (4d6)", [] { return character("normal", "4d6"); }},
    {"0-level Character (Saltmarch)", "0-level Character (Saltmarch)", [] { return character("saltmarch"); }},
    {"0-level Character (Hoarfell)", "0-level Character (Hoarfell)", [] { return character("hoarfell"); }},
    {"0-level Character (Vask)", "0-level Character (Vask)", [] { return character("vask"); }},
    {"0-level Character (Tessalon)", "0-level Character (Tessalon)", [] { return character("tessalon"); }},
    {"Demon Type 1", "Demon Stats", [] { return fresh<CreateDemon>(&CreateDemon::createDemonType1); }},
    {"Demon Type 2", "Demon Stats", [] { return fresh<CreateDemon>(&CreateDemon::createDemonType2); }},
    {"Demon Type 3", "Demon Stats", [] { return fresh<CreateDemon>(&CreateDemon::createDemonType3); }},
    {"Demon Type 4", "Demon Stats", [] { return fresh<CreateDemon>(&CreateDemon::createDemonType4); }},
    {"Demon Type 5", "Demon Stats", [] { return fresh<CreateDemon>(&CreateDemon::createDemonType5); }},
    {"Demon Type 6", "Demon Stats", [] { return fresh<CreateDemon>(&CreateDemon::createDemonType6); }},
    {"Dragon, Cat-sized", "Dragon Stats", [] { return fresh<CreateDragon>(&CreateDragon::createDragonPseudo); }},
    {"Dragon, Small", "Dragon Stats", [] { return fresh<CreateDragon>(&CreateDragon::createDragonSmall); }},
    {"Dragon, Average", "Dragon Stats", [] { return fresh<CreateDragon>(&CreateDragon::createDragonAverage); }},
    {"Dragon, Large", "Dragon Stats", [] { return fresh<CreateDragon>(&CreateDragon::createDragonLarge); }},
    {"Dragon, Godlike", "Dragon Stats", [] { return fresh<CreateDragon>(&CreateDragon::createDragonGodlike); }},
    {"Magic Sword, Already Forged", "Magic Sword",
     [] { return fresh<CreateSword>([](CreateSword &g) { return g.createSword(); }); }},
    {"Magic Sword: Spellcheck 16-17", "Magic Sword", [] { return sword(17); }},
    {"Magic Sword: Spellcheck 18-21", "Magic Sword", [] { return sword(21); }},
    {"Magic Sword: Spellcheck 22-23", "Magic Sword", [] { return sword(23); }},
    {"Magic Sword: Spellcheck 24-26", "Magic Sword", [] { return sword(26); }},
    {"Magic Sword: Spellcheck 27-31", "Magic Sword", [] { return sword(31); }},
    {"Magic Sword: Spellcheck 32-33", "Magic Sword", [] { return sword(33); }},
    {"Magic Sword: Spellcheck 34-35", "Magic Sword", [] { return sword(35); }},
    {"Magic Sword: Spellcheck 36+", "Magic Sword", [] { return sword(100); }},
    {"Mercurial Magic (-30)", "Mercurial Magic", [] { return mercurial(-30); }},
    {"Mercurial Magic (-20)", "Mercurial Magic", [] { return mercurial(-20); }},
    {"Mercurial Magic (-10)", "Mercurial Magic", [] { return mercurial(-10); }},
    {"Mercurial Magic (No Mod)", "Mercurial Magic", [] { return mercurial(0); }},
    {"Mercurial Magic (+10)", "Mercurial Magic", [] { return mercurial(10); }},
    {"Mercurial Magic (+20)", "Mercurial Magic", [] { return mercurial(20); }},
    {"Mercurial Magic (+30)", "Mercurial Magic", [] { return mercurial(30); }},
    {"Create Cleric Scroll", "Create Cleric Scroll", [] { return scroll("cleric"); }},
    {"Create Wizard Scroll", "Create Wizard Scroll", [] { return scroll("wizard"); }},
    {"Create Random Scroll", "Create Random Scroll", [] { return scroll("random"); }},
    {"Unique Undead Monster", "Unique Undead Monster", [] { return unique("undead"); }},
    {"Unique Humanoid Monster", "Unique Humanoid Monster", [] { return unique("humanoid"); }},
    {"Unique Random Monster", "Unique Random Monster", [] { return unique("random"); }},
}};

// Rows 0 to 38 pass; -1 and 39 do not. The array's own indexing checks nothing, so each lookup by
// number has to ask here first.
bool exists(int row)
{
    return row >= 0 && row < GeneratorRows::count;
}

} // namespace

// The position of a label in this list is the number the other functions take, so a caller that
// sorts or filters the list must keep the original numbers.
QStringList GeneratorRows::labels()
{
    QStringList out;
    for (const Row &row : rows)
        out << QString::fromLatin1(row.label);
    return out;
}

QString GeneratorRows::label(int row)
{
    return exists(row) ? QString::fromLatin1(rows[row].label) : QString();
}

// Subjects are not unique: rows 6 to 11 all give "Demon Stats", so a subject cannot be used to
// find its row again.
QString GeneratorRows::emailSubject(int row)
{
    return exists(row) ? QString::fromLatin1(rows[row].subject) : QString();
}

// Nothing is kept between calls. A caller that wants to show and mail the same result must hold on
// to the string instead of asking twice.
QString GeneratorRows::make(int row)
{
    return exists(row) ? rows[row].make() : QString();
}
