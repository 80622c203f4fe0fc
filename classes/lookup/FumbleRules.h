#pragma once

#include "classes/lookup/TableRows.h"

#include <QStringList>

// What the fumbles tab makes of its six tables: each brings its own dice, its
// own way of applying the luck and other modifiers, its heading intro and its
// log tag.
namespace FumbleRules {
enum class Kind { Fumble, MinorCorruption, MajorCorruption, GreaterCorruption, Misfire, Disapproval, Unknown };

// The kind of a table by its exact title; Unknown for any other title.
Kind kindOf(const QString &title);
QString intro(Kind kind); // "Fumble ", "Minor Corruption ", ...
QString tag(Kind kind);   // "Fumble", "Min Corrupt", ...

// The fumble-die wheel's pictures and the die size each one stands for.
const QStringList &diePictures();
const QList<int> &dieSizes();
int dieSize(int index); // the d4 for an index off the wheel

struct Roll
{
    int roll = 0;
    int total = 0;
    // The modifiers as they entered the total (luck is negated where it helps).
    int luckTerm = 0;
    int otherTerm = 0;
};
// fumbleDie: the sides of the fumble die; disapprovalDice: how many d4 a
// disapproval rolls. An Unknown kind rolls nothing.
Roll roll(Kind kind, int fumbleDie, int disapprovalDice, int luck, int other, const TableRows::Draw &draw);

QString heading(Kind kind, const QList<TableRow> &rows, int i, bool rolled, int roll, int total);
QStringList pages(Kind kind, const QList<TableRow> &rows, bool rolled, int roll, int total);

// "<user> <tag>: <roll>+<luck term>+<other term>=<total>".
QString rollLine(const QString &user, Kind kind, const Roll &r);
} // namespace FumbleRules
