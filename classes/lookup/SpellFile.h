#pragma once

#include "classes/lookup/SpellFailure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of a spell's check table: the lowest and highest totals it holds (99
// meaning no upper bound) and its text.
struct SpellRow
{
    int low = 0;
    int high = 0;
    QString text;
};

// Everything the spell file says of one spell name: every `spell` element of
// that name, read together in file order.
struct SpellEntry
{
    QString name;
    bool found = false;
    QString type;  // the last one given
    QString level; // the last one given
    QStringList general, range, duration, castingTime, save, manifestation;
    QList<SpellFailure::BandTable> corruption, misfire;
    QList<SpellRow> rows;

    bool isWizard() const { return type == QLatin1String("wizard"); }
    bool isCleric() const { return type == QLatin1String("cleric"); }
};

// One spell and the root tables (deity disapproval, the three corruption
// degrees), as one use needs them.
struct SpellDocument
{
    SpellEntry spell;
    SpellFailure::RootTables roots;
};

// The packaged spell file, streamed through for each use and never kept. Each
// reader goes through the whole document, so a file that is malformed anywhere
// gives nothing rather than part of a list.
namespace SpellFile {
inline QString fileName()
{
    return QStringLiteral("spells.xml");
}

// The twelve list codes, in the order of their buttons.
const QStringList &listCodes();
// The names a list code shows, in file order: "w1".."w5" and "c1".."c5" by type
// and level, "t/u" the cleric entries of level "*". "**" (the favourites) and
// an unknown code give an empty list; the caller sorts the favourites itself.
std::optional<QStringList> names(const QByteArray &xml, const QString &code);
// The spell of that name (found false when no element carries it) and the root
// tables.
std::optional<SpellDocument> find(const QByteArray &xml, const QString &spellName);
} // namespace SpellFile
