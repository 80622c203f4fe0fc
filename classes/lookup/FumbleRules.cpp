/*
 * Gives each fumble, corruption, misfire and disapproval table its texts, dice and modifier signs.
 * A table's title is turned into a Kind by kindOf(), and that Kind then selects the dice in roll()
 * and the wording in heading() and rollLine(). The Roll that roll() returns keeps the signed
 * terms, so the log line shows what was really added.
 */
#include "classes/lookup/FumbleRules.h"

namespace FumbleRules {

namespace {
struct Info
{
    Kind kind;
    const char *title;
    const char *intro;
    const char *tag;
};

// One row per kind except Unknown. The titles are matched letter for letter by kindOf(), and the
// intros end in a blank because heading() appends directly to them.
const Info infos[] = {
    {Kind::Fumble, "Fumbles", "Fumble ", "Fumble"},
    {Kind::MinorCorruption, "Minor Corruption", "Minor Corruption ", "Min Corrupt"},
    {Kind::MajorCorruption, "Major Corruption", "Major Corruption ", "Maj Corrupt"},
    {Kind::GreaterCorruption, "Greater Corruption", "Greater Corruption ", "Gtr Corrupt"},
    {Kind::Misfire, "Generic Spell Misfire", "Spell Misfire ", "Misfire"},
    {Kind::Disapproval, "Deity Disapproval", "Deity Disapproval ", "Disapproval"},
};

// Returns null for Unknown, which intro() and tag() turn into an empty string.
const Info *infoOf(Kind kind)
{
    for (const Info &info : infos)
        if (info.kind == kind)
            return &info;
    return nullptr;
}
} // namespace

Kind kindOf(const QString &title)
{
    for (const Info &info : infos)
        if (title == QLatin1String(info.title))
            return info.kind;
    return Kind::Unknown;
}

QString intro(Kind kind)
{
    const Info *info = infoOf(kind);
    return info ? QString::fromLatin1(info->intro) : QString();
}

QString tag(Kind kind)
{
    const Info *info = infoOf(kind);
    return info ? QString::fromLatin1(info->tag) : QString();
}

// Must stay in step with dieSizes(), index by index; this wheel ends at the d20.
const QStringList &diePictures()
{
    static const QStringList pictures{
        QStringLiteral("d3_g_static"),  QStringLiteral("d4_g_static"),  QStringLiteral("d5_g_static"),
        QStringLiteral("d6_g_static"),  QStringLiteral("d7_g_static"),  QStringLiteral("d8_g_static"),
        QStringLiteral("d10_g_static"), QStringLiteral("d12_g_static"), QStringLiteral("d14_g_static"),
        QStringLiteral("d16_g_static"), QStringLiteral("d20_g_static")};
    return pictures;
}

const QList<int> &dieSizes()
{
    static const QList<int> sizes{3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20};
    return sizes;
}

int dieSize(int index)
{
    return dieSizes().value(index, 4);
}

// Each case sets the roll and the signed terms, and the total is summed once at the end. A fumble
// roll of 5 with luck 2 and other 1 gives 5 - 2 + 1 = 4.
Roll roll(Kind kind, int fumbleDie, int disapprovalDice, int luck, int other, const TableRows::Draw &draw)
{
    Roll r;
    switch (kind) {
    case Kind::Fumble:
        r.roll = TableRows::rollDice(1, fumbleDie, draw);
        r.luckTerm = -luck;
        r.otherTerm = other;
        break;
    case Kind::MinorCorruption:
    case Kind::MajorCorruption:
    case Kind::GreaterCorruption:
        // Corruption adds luck with its own sign, unlike fumbles and disapproval: a roll of 5 with
        // luck 2 gives 7.
        r.roll = TableRows::rollDice(1, 10, draw);
        r.luckTerm = luck;
        r.otherTerm = other;
        break;
    case Kind::Misfire:
        // Luck and other are ignored here; both terms stay 0, so the total equals the roll.
        r.roll = TableRows::rollDice(1, 8, draw);
        break;
    case Kind::Disapproval:
        r.roll = TableRows::rollDice(disapprovalDice, 4, draw);
        r.luckTerm = -luck;
        r.otherTerm = other;
        break;
    case Kind::Unknown:
        // All numbers keep their zero defaults, and draw is not used.
        break;
    }
    r.total = r.roll + r.luckTerm + r.otherTerm;
    return r;
}

QString heading(Kind kind, const QList<TableRow> &rows, int i, bool rolled, int roll, int total)
{
    const QString head = intro(kind);
    // The misfire table names its rows by their bare numbers and never shows the
    // roll.
    if (kind == Kind::Misfire)
        return head + QStringLiteral("Result: ") + QString::number(rows.at(i).value);
    // Only a row that the total matches goes on to show the roll; misfire has already returned
    // above.
    if (!TableRows::matches(rows, i, total))
        return head + QStringLiteral("Result: ") + TableRows::label(rows, i);
    if (!rolled)
        return head + QStringLiteral("Result: ") + TableRows::label(rows, i) + QStringLiteral("  ");
    const int d = total - roll;
    // A negative difference brings its own minus sign: a roll of 5 with a total of 3 reads
    // "5-2=3".
    const QString difference = d < 0 ? QString::number(d) : TableRows::term(d);
    return head + QStringLiteral("Roll: ") + QString::number(roll) + difference + u'=' + QString::number(total) +
           QStringLiteral("  ");
}

QStringList pages(Kind kind, const QList<TableRow> &rows, bool rolled, int roll, int total)
{
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << TableRows::page(heading(kind, rows, i, rolled, roll, total), rows.at(i));
    return out;
}

// Luck and other are written as separate terms, whereas heading() shows only their sum. The luck
// term has the sign used in the total, so luck 2 on a fumble is passed as -2.
QString rollLine(const QString &user, Kind kind, const Roll &r)
{
    return user + u' ' + tag(kind) + QStringLiteral(": ") + QString::number(r.roll) + TableRows::term(r.luckTerm) +
           TableRows::term(r.otherTerm) + u'=' + QString::number(r.total);
}

} // namespace FumbleRules
