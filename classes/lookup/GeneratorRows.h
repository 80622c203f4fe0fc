#pragma once

#include <QString>
#include <QStringList>

// The rows of the tools tab's generator list: what each is called, what its
// result is mailed as, and how its result is made. Every result comes from a
// fresh generator whose one builder is called once, so nothing of one result
// reaches the next.
namespace GeneratorRows {
constexpr int count = 39;

QStringList labels();
// The row's label and mail subject; empty for a row that does not exist.
QString label(int row);
QString emailSubject(int row);
// A new result of the row's generator; empty for a row that does not exist.
QString make(int row);
} // namespace GeneratorRows
