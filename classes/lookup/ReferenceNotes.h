#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules reference kept in the packaged notes file: an <xml> root holding
// one <notes> element of <note> elements, each with <type> (the category),
// <name> (the title) and <description> (the text), in that order. The file is
// read and parsed afresh for every use and nothing parsed is kept. Titles sort
// by character code, capitals first.
namespace ReferenceNotes {

// The packaged file's text. The address may carry a query ("notes.xml?uid=42"),
// which names no other file; a bare name is looked for among the packaged data
// files. Nothing when the file is missing or unreadable.
std::optional<QString> readFile(const QString &address);

// The titles of one category's notes, sorted; notes without a title are left
// out. Nothing when the text is not a notes file.
std::optional<QStringList> titles(const QString &xmlText, const QString &category);

struct Pages
{
    QStringList pages; // one per note of every category: the title, "\n\n", the text
    int start = 0;     // the last page titled `name`, or the first page when none is
};
// Every note as a page, sorted by title (notes with the same title keep their
// file order). Nothing when the text is not a notes file.
std::optional<Pages> pages(const QString &xmlText, const QString &name);

// Where bare names are looked for; tests point it at a folder of their own.
void setDataFolder(const QString &folder);
QString dataFolder();
} // namespace ReferenceNotes
