/*
 * Turns the comma-separated lines of encounter and party texts into combatants, orders them by
 * initiative, and writes a fighter's changes back into the party lines. A stored text is narrowed
 * to the block under a title, whose lines are then parsed and rolled. Counting and making foes
 * share one line reader, so a limit checked on the count holds for the foes made. No state is kept
 * between calls, and hit points stay text until they are compared, stepped or written back.
 */
#include "classes/dice/BattleRules.h"

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace BattleRules {

namespace {

const QRegularExpression &anyLineEnd()
{
    // The two-character end comes first, so "\r\n" splits once; with "\r" tried first it would
    // leave an empty line between.
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// A field that is there and reads as a number; a missing field reads as none.
bool readsAsNumber(const QStringList &fields, int i)
{
    return i < fields.size() && Numbers::isNumberOrHex(fields.at(i));
}

QString integerText(const QString &field)
{
    return QString::number(heldInteger(field));
}

// What one foe line brings, read without rolling anything.
struct FoeLine
{
    QString name;
    int bonus = 0;
    bool neverRolls = false;
    QString hp;
    QString hpMax;
    int count = 1;
    bool numbered = false; // each foe is named with its number
};

// Gives nothing when the first field is a number, or the second or third is missing or no number.
// A title such as "#Encounter 2" drops out because it has one field.
std::optional<FoeLine> readFoeLine(const QString &line)
{
    QStringList f = line.split(QLatin1Char(','));
    if (Numbers::isNumberOrHex(f.at(0)) || !readsAsNumber(f, 1) || !readsAsNumber(f, 2))
        return std::nullopt;
    // Taken before a maximum is filled in, so the tests for five fields below see what was typed.
    // "Angry Tree,0,25" has three and gets 25 as its maximum; a fourth field of 0 is replaced in
    // the same way.
    const int fieldCount = int(f.size());
    if (fieldCount < 4)
        f.append(f.at(2));
    else if (Numbers::readNumberOrHex(f.at(3)) == 0)
        f[3] = f.at(2);
    FoeLine foe;
    foe.name = f.at(0).trimmed();
    foe.bonus = Numbers::readIntegerOrHex(f.at(1).trimmed());
    foe.neverRolls = f.at(1) == QLatin1String("-99");
    foe.hp = f.at(2).trimmed();
    foe.hpMax = f.at(3).trimmed();
    // A count is read from a line of exactly five fields; with a sixth, the line brings one foe.
    // Fractions round up (2.5 gives 3), and testing the limit before the cast keeps huge numbers
    // out of the int conversion.
    if (fieldCount == 5 && Numbers::isNumberOrHex(f.at(4))) {
        const double n = Numbers::readNumberOrHex(f.at(4));
        if (n > 1)
            foe.count = n >= maxFoesPerLine ? maxFoesPerLine : int(std::ceil(n));
    }
    foe.numbered = fieldCount == 5 && foe.count > 1;
    return foe;
}

} // namespace

int heldInteger(const QString &field)
{
    // NaN is tested first because the clamp would let it through to the cast, which is undefined
    // for it and for values outside int. "7.9" gives 7, "-7.9" gives -7 and "3000000000" gives
    // 2147483647.
    const double n = Numbers::readNumberOrHex(field);
    if (std::isnan(n))
        return 0;
    return int(
        std::clamp(std::trunc(n), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QString rollInitiative(int bonus, int initDie)
{
    return QString::number(qint64(Random::randRange(1, initDie)) + bonus);
}

// A rolled initiative is text while that of a combatant that never rolls is an int, so both kinds
// must read as numbers here.
double initValue(const QVariant &init)
{
    switch (init.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return init.toDouble();
    case QMetaType::QString:
        return Numbers::readNumberOrHex(init.toString());
    default:
        return std::nan("");
    }
}

void sortByInit(CombatantList &list)
{
    std::vector<std::pair<double, CombatantRef>> keyed;
    keyed.reserve(size_t(list.size()));
    for (const CombatantRef &c : std::as_const(list))
        keyed.emplace_back(c ? initValue(c->init) : std::nan(""), c);
    // Stability keeps equal initiatives in list order, so the foes of one line, which share a
    // roll, stay in the order of their numbers.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        // NaN compares false both ways and would seem equal to any number, breaking the strict
        // weak ordering the sort requires. Numbers go first instead, and two non-numbers count as
        // equal.
        const bool aNumber = !std::isnan(a.first);
        const bool bNumber = !std::isnan(b.first);
        if (aNumber != bNumber)
            return aNumber;
        return aNumber && a.first > b.first;
    });
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i] = keyed[size_t(i)].second;
}

CombatantList parseFoeLines(const QStringList &lines, int initDie)
{
    CombatantList foes;
    for (const QString &line : lines) {
        const std::optional<FoeLine> read = readFoeLine(line);
        if (!read)
            continue;
        // Rolled outside the loop, so "Orc,0,3,3,5" gives "Orc 1" to "Orc 5" one shared
        // initiative, while a separate object per foe lets their hit points change apart.
        const QVariant init = read->neverRolls ? QVariant(neverRolls) : QVariant(rollInitiative(read->bonus, initDie));
        for (int k = 1; k <= read->count; ++k) {
            auto foe = std::make_shared<Combatant>();
            foe->initMod = read->bonus;
            foe->init = init;
            foe->name = read->numbered ? read->name + QLatin1Char(' ') + QString::number(k) : read->name;
            foe->hp = read->hp;
            foe->hpMax = read->hpMax;
            foes.append(foe);
        }
    }
    return foes;
}

qint64 countFoes(const QStringList &lines)
{
    qint64 count = 0;
    for (const QString &line : lines)
        if (const std::optional<FoeLine> read = readFoeLine(line))
            count += read->count;
    return count;
}

QStringList textLines(const QString &text)
{
    return text.split(anyLineEnd());
}

CombatantList parseFoeText(const QString &text, int initDie)
{
    return parseFoeLines(textLines(text), initDie);
}

CombatantList partyCombatants(const QStringList &party, int initDie)
{
    CombatantList members;
    for (const QString &line : party) {
        // No line is rejected here, unlike foe lines: one field is enough to make a member. With
        // three fields the hit points stand in for the maximum.
        QStringList f = line.split(QLatin1Char(','));
        if (f.size() == 3)
            f.append(f.at(2));
        auto member = std::make_shared<Combatant>();
        // A missing bonus field reads as no number, which counts as 0.
        member->initMod = f.size() > 1 ? Numbers::readIntegerOrHex(f.at(1)) : 0;
        member->init =
            member->initMod == neverRolls ? QVariant(neverRolls) : QVariant(rollInitiative(member->initMod, initDie));
        member->name = f.at(0);
        member->hp = f.value(2);
        // A missing field gives a null string, by which syncParty recognises a member that came
        // from a line without a maximum.
        member->hpMax = f.value(3);
        members.append(member);
    }
    return members;
}

QStringList partyLinesFromText(const QString &text)
{
    QStringList lines = text.split(anyLineEnd());
    lines.removeAll(QString());
    return lines;
}

QString partyText(const QStringList &party)
{
    QString text;
    for (const QString &line : party)
        text += line + QLatin1Char('\r');
    return text.trimmed();
}

QString normaliseLineEnds(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString cleanUserData(const QString &line)
{
    // The first character goes whatever it is, so "#Caves/Mines/Deep" is listed as
    // "CavesMines/Deep".
    QString title = line.mid(1);
    const qsizetype slash = title.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        title.remove(slash, 1);
    const qsizetype backslash = title.indexOf(QLatin1Char('\\'));
    if (backslash >= 0)
        title.remove(backslash, 1);
    return title;
}

QStringList parseTitles(const QString &text)
{
    QStringList titles;
    if (text.isEmpty())
        return titles;
    const QStringList lines = normaliseLineEnds(text).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('#')))
            titles.append(cleanUserData(line));
    return titles;
}

namespace {
// Where the first title line listed as `title` starts: a title listed without a "/" or
// "\\" of its line does not occur as such in the text.
qsizetype titleLineOf(const QString &text, const QString &title)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(start, end - start);
        if (line.contains(QLatin1Char('#')) && cleanUserData(line) == title)
            return start;
        start = end + 1;
    }
    return -1;
}
} // namespace

std::optional<QStringList> extractBlock(const QString &stored, const QString &title)
{
    const QString text = normaliseLineEnds(stored);
    // For "#A\nOrc,0,3\n\n#B" and the title "A", the title is found at 1, the block starts at 3
    // and ends at the blank line found at 10, giving "Orc,0,3".
    qsizetype at = text.indexOf(title);
    if (at < 0)
        at = titleLineOf(text, title);
    if (at < 0)
        return std::nullopt;
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), at);
    if (lineEnd < 0)
        return QStringList();
    const qsizetype start = lineEnd + 1;
    qsizetype end = text.indexOf(QStringLiteral("\n\n"), start);
    if (end < 0) {
        // To the end of the text, less its closing line end when it has one.
        end = text.size();
        if (text.endsWith(QLatin1Char('\n')))
            --end;
    }
    // Happens when the title's line is last and has a line end: "#A\n" gives start 3 and end 2.
    if (end < start)
        return QStringList();
    return text.mid(start, end - start).split(QLatin1Char('\n'));
}

void applyFighterFields(Combatant &fighter, QString hpField, QString initField)
{
    if (hpField.isEmpty())
        hpField = QStringLiteral("0");
    if (initField.isEmpty())
        initField = QStringLiteral("0");
    fighter.hp = hpField;
    // Below 1 hit point the typed initiative is dropped: a bonus of -2 gives "-2", a bonus of 3
    // gives "0". Hit points that read as no number count as 0 and land here too.
    if (heldInteger(fighter.hp) < 1)
        fighter.init = fighter.initMod < 0 ? QString::number(fighter.initMod) : QStringLiteral("0");
    else
        fighter.init = initField;
}

QStringList syncParty(const QStringList &party, const Combatant &fighter)
{
    QStringList out;
    out.reserve(party.size());
    for (const QString &line : party) {
        QStringList f = line.split(QLatin1Char(','));
        if (f.size() == 3)
            f.append(f.at(2));
        // Maxima are compared as text, not as numbers. A line of fewer than three fields has none
        // and matches a fighter whose maximum is null.
        const bool sameMax =
            f.size() >= 4 ? !fighter.hpMax.isNull() && f.at(3) == fighter.hpMax : fighter.hpMax.isNull();
        if (f.at(0) == fighter.name && sameMax) {
            // For a fighter down to "1", the line "Thief,3,3,3" becomes "Thief,3,1,3"; fields past
            // the fourth are dropped.
            out.append(fighter.name + QLatin1Char(',') + QString::number(fighter.initMod) + QLatin1Char(',') +
                       integerText(fighter.hp) + QLatin1Char(',') + integerText(fighter.hpMax));
        } else if (f.size() >= 4) {
            out.append(f.at(0) + QLatin1Char(',') + integerText(f.at(1)) + QLatin1Char(',') + f.at(2) +
                       QLatin1Char(',') + f.at(3));
        } else {
            out.append(line);
        }
    }
    return out;
}

QString addToField(const QString &field, int step)
{
    // Widened before adding, so a step up from 2147483647 stays there instead of overflowing.
    const qint64 sum = qint64(heldInteger(field)) + step;
    return QString::number(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace BattleRules
