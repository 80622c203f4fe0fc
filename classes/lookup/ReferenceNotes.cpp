/*
 * Turns the XML text of a notes file into a sorted list of titles or a run of pages. A caller
 * first gets the text from readFile() and then hands it to titles() or pages(). Both go through
 * parse(), so they accept and refuse the same input. An empty optional means the text could not be
 * used, while an empty list is a valid answer. The folder is the one piece of state kept between
 * calls.
 */
#include "classes/lookup/ReferenceNotes.h"

#include <QDomDocument>
#include <QFile>

#include <algorithm>

namespace {

QString folder = QStringLiteral(":/data");

struct Note
{
    QString type;
    QString name;
    QString description;
};

QList<QDomElement> childElements(const QDomElement &parent)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.append(e);
    return out;
}

// The root must be "xml" and hold a "notes" child. If there are several, the first is read.
std::optional<QList<Note>> parse(const QString &xmlText)
{
    QDomDocument doc;
    if (!doc.setContent(xmlText))
        return std::nullopt;
    const QDomElement root = doc.documentElement();
    const QDomElement notes = root.firstChildElement(QStringLiteral("notes"));
    if (root.tagName() != QLatin1String("xml") || notes.isNull())
        return std::nullopt;
    QList<Note> out;
    for (const QDomElement &note : childElements(notes)) {
        if (note.tagName() != QLatin1String("note"))
            continue;
        // The title and text stand second and third; the category is found by name.
        // Each note is read on its own, so one malformed note cannot shift the
        // others.
        const QList<QDomElement> parts = childElements(note);
        // Counts child elements from zero, so text(1) is the second. A note with too few children
        // gives an empty string here rather than reading past the end.
        auto text = [&](int i) { return i < parts.size() ? parts.at(i).text().trimmed() : QString(); };
        out.append({note.firstChildElement(QStringLiteral("type")).text().trimmed(), text(1), text(2)});
    }
    return out;
}

} // namespace

void ReferenceNotes::setDataFolder(const QString &path)
{
    // An empty path brings back the packaged folder.
    folder = path.isEmpty() ? QStringLiteral(":/data") : path;
}

QString ReferenceNotes::dataFolder()
{
    return folder;
}

std::optional<QString> ReferenceNotes::readFile(const QString &address)
{
    // Cuts at the first question mark, so "notes.xml?uid=42" is opened as "notes.xml".
    const QString name = address.section(QLatin1Char('?'), 0, 0);
    // Only a bare file name among the packaged files is read.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(u'.'))
        return std::nullopt;
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

std::optional<QStringList> ReferenceNotes::titles(const QString &xmlText, const QString &category)
{
    const std::optional<QList<Note>> notes = parse(xmlText);
    if (!notes)
        return std::nullopt;
    QStringList out;
    for (const Note &note : *notes)
        if (note.type == category && !note.name.isEmpty())
            out.append(note.name);
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<ReferenceNotes::Pages> ReferenceNotes::pages(const QString &xmlText, const QString &name)
{
    std::optional<QList<Note>> notes = parse(xmlText);
    if (!notes)
        return std::nullopt;
    std::stable_sort(notes->begin(), notes->end(), [](const Note &a, const Note &b) { return a.name < b.name; });
    Pages out;
    // The loop runs on after a match: with titles A, B, B and the name B, start ends as 2.
    for (qsizetype i = 0; i < notes->size(); ++i) {
        const Note &note = notes->at(i);
        out.pages.append(note.name + QStringLiteral("\n\n") + note.description);
        if (note.name == name)
            out.start = int(i);
    }
    return out;
}
