// What the spells tab does for one tap on a spell: read the packaged spell file afresh,
// parse it, find the spell, roll the check, resolve a natural 1 with its misfire,
// corruption and root rolls, build every page and let it all go. And what it does to
// show one list code: read, parse, gather the names. Prints the best and the median of
// many such uses against the goals (2 ms a tap, 3 ms a list).
#include "classes/lookup/SpellCheck.h"
#include "classes/lookup/SpellFailure.h"
#include "classes/lookup/SpellFile.h"
#include "classes/lookup/TableFile.h"

#include "../support/Timing.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace {

// Dice that always show the lowest face: a natural 1, and with luck -4 every
// failure befalls the caster at once, so every table is read.
int lowest(int lo, int)
{
    return lo;
}

// One tap as the tab makes it; the number of pages built, or -1 on failure.
qsizetype tap(const QString &spellName)
{
    const std::optional<QByteArray> xml = TableFile::read(SpellFile::fileName());
    if (!xml)
        return -1;
    const std::optional<SpellDocument> doc = SpellFile::find(*xml, spellName);
    if (!doc || doc->spell.rows.isEmpty())
        return -1;
    const SpellEntry &spell = doc->spell;
    const SpellCheck::Caster caster{5, -4, 0, 0};
    const int face = lowest(1, 20);
    const int total = SpellCheck::total(spellName, face, caster);
    bool resolved = false;
    const SpellCheck::Failures failures{
        [&] {
            const std::optional<SpellFailure::Recognition> known = SpellFailure::Recognition::load();
            SpellFailure::WizardSpell w;
            w.level = spell.level.toInt();
            if (!spell.misfire.isEmpty())
                w.misfire = spell.misfire.first();
            if (!spell.corruption.isEmpty())
                w.corruption = spell.corruption.first();
            const int rule = known ? known->ruleOf(spell.rows.first().text) : 0;
            resolved = rule > 0;
            return SpellFailure::resolveWizard(rule, caster.luckMod, w, doc->roots, lowest);
        },
        [&](int n) {
            return SpellFailure::disapprovalText(SpellFailure::disapprovalRoll(n, caster.luckMod, 0, lowest),
                                                 doc->roots);
        }};
    const QStringList pages = SpellCheck::pages(spell, false, face, total, failures);
    return resolved ? pages.size() : -1;
}

qsizetype list(const QString &code)
{
    const std::optional<QByteArray> xml = TableFile::read(SpellFile::fileName());
    if (!xml)
        return -1;
    const std::optional<QStringList> names = SpellFile::names(*xml, code);
    return names ? names->size() : -1;
}

bool measure(const char *what, const std::function<qsizetype()> &use, double goal)
{
    if (use() <= 0) {
        std::fprintf(stderr, "bench_spells: %s fails\n", what);
        return false;
    }
    constexpr int runs = 300;
    const Samples ms = timeRuns(runs, nullptr, [&] { use(); });
    const double median = ms.median();
    std::printf("%s over %d runs: best %.3f ms, median %.3f ms (goal %.0f ms: %s)\n", what, runs, ms.best(), median,
                goal, median <= goal ? "OK" : "OVER");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<QByteArray> xml = TableFile::read(SpellFile::fileName());
    // The last wizard spell of the file: the reader passes every spell before it.
    const std::optional<QStringList> last = xml ? SpellFile::names(*xml, QStringLiteral("w5")) : std::nullopt;
    if (!last || last->isEmpty()) {
        std::fprintf(stderr, "bench_spells: cannot read the spells\n");
        return 1;
    }
    std::printf("spells.xml: %lld bytes\n", static_cast<long long>(xml->size()));
    const QString spell = last->last();
    const QByteArray tapName = "tap on \"" + spell.toUtf8() + "\" (natural 1) to pages ready";
    bool ok = measure(
        tapName.constData(), [&] { return tap(spell); }, 2);
    for (const QString &code : {QStringLiteral("w1"), QStringLiteral("c1"), QStringLiteral("t/u")}) {
        const QByteArray what = "the list of " + code.toUtf8();
        ok = measure(
                 what.constData(), [&] { return list(code); }, 3) &&
             ok;
    }
    return ok ? 0 : 1;
}
