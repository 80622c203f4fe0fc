#pragma once

#include "classes/lookup/TableRows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QXmlStreamReader;

// The packaged table files, read afresh for every use and never kept. The
// readers stream through the whole document, so a file that breaks off or is
// malformed anywhere gives nothing rather than half a table.
//
// Form: a root element (any name) holding one `group` element ("criticals",
// "fumbles"), which holds `table` elements, each with a `name` and `result`
// rows of two child elements: the threshold, then the row's text.
class TableFile
{
public:
    // The file's bytes, or nothing (and a trace line) when it cannot be read.
    static std::optional<QByteArray> read(const QString &fileName);
    // Where the files are read from: the app's resources unless a test says
    // otherwise.
    static QString path(const QString &fileName);
    static void setFolder(const QString &folder);

    // One `table` element, the reader on its start: its title and rows (the row's
    // first child read as the threshold, the second as the text), up to its end.
    static void readTable(QXmlStreamReader &reader, QString &title, QList<TableRow> &rows);

    // The titles of every table, in file order.
    static std::optional<QStringList> titles(const QByteArray &xml, const QString &group);
    // The rows of every table of that title, in file order.
    static std::optional<QList<TableRow>> rows(const QByteArray &xml, const QString &group, const QString &title);
};
