#pragma once

#include <QString>

// The helpers every generator shares. Each rule is exact: the generators' tables and
// result layouts rely on it.
namespace GeneratorText {
// floor(r * (max - min + 1)) + min with r uniform in [0, 1), cut to 32 bits.
// min == max gives min; max == min - 1 (an empty table) gives min.
int randRange(double min, double max);
// True when part occurs in text as an exact, case-sensitive substring; "" is always found.
bool stristr(const QString &text, const QString &part);
// Drops the leading run of white space and "|"; everything after it stays.
QString trim(const QString &text);
// Upper-cases the first character of every piece between single blanks.
QString titleCase(const QString &text);
// First character upper-cased, every other one lower-cased.
QString upperCase(const QString &text);
}
