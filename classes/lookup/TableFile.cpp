#include "classes/lookup/TableFile.h"

#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <QFile>
#include <QResource>
#include <QXmlStreamReader>

namespace {
QString folder = QStringLiteral(":/data");

// One pass over the document. `onTable` receives each table's title and rows;
// false when the document does not parse to its end.
template <class OnTable>
bool walk(const QByteArray &xml, const QString &group, OnTable onTable)
{
    QXmlStreamReader reader(xml);
    const bool hasRoot = reader.readNextStartElement();
    while (hasRoot && reader.readNextStartElement()) {
        if (reader.name() != group) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("table")) {
                reader.skipCurrentElement();
                continue;
            }
            QString title;
            QList<TableRow> rows;
            TableFile::readTable(reader, title, rows);
            // Called before the rest of the document has been checked, so titles() and rows()
            // discard what they gathered when walk() returns false.
            onTable(title, rows);
        }
    }
    // Whatever follows the root element must parse too.
    while (!reader.atEnd())
        reader.readNext();
    if (!hasRoot || reader.hasError()) {
        Trace::write(QStringLiteral("table file does not parse: %1 at line %2")
                         .arg(reader.errorString())
                         .arg(reader.lineNumber()));
        return false;
    }
    return true;
}
} // namespace

// The name may stand before or after the rows. Each child is consumed up to its end tag, so the
// loop stops at the table's own.
void TableFile::readTable(QXmlStreamReader &reader, QString &title, QList<TableRow> &rows)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("name")) {
            title = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (reader.name() == QLatin1String("result")) {
            TableRow row;
            int field = 0;
            while (reader.readNextStartElement()) {
                const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                if (field == 0)
                    row.value = Numbers::readInteger(text);
                else if (field == 1)
                    row.text = text.trimmed();
                ++field;
            }
            // A row lacking its text child is dropped; children past the second are read and
            // ignored.
            if (field >= 2)
                rows.append(row);
        } else {
            reader.skipCurrentElement();
        }
    }
}

QString TableFile::path(const QString &fileName)
{
    return folder + u'/' + fileName;
}

void TableFile::setFolder(const QString &f)
{
    // An empty name restores the app's resources.
    folder = f.isEmpty() ? QStringLiteral(":/data") : f;
}

std::optional<QByteArray> TableFile::read(const QString &fileName)
{
    const QString where = path(fileName);
    // A packaged file stored as it is is read in place. One stored compressed is
    // unpacked for this use alone: a copy kept for later taps would stay resident for
    // the whole run, where unpacking even the spells costs a few tenths of a
    // millisecond a tap.
    if (where.startsWith(QLatin1String(":/"))) {
        const QResource resource(where);
        if (resource.isValid() && resource.data()) {
            if (resource.compressionAlgorithm() == QResource::NoCompression)
                return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
            if (QByteArray bytes = resource.uncompressedData(); !bytes.isNull())
                return bytes;
        }
    }
    QFile file(where);
    if (!file.open(QIODevice::ReadOnly)) {
        Trace::write(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

std::optional<QStringList> TableFile::titles(const QByteArray &xml, const QString &group)
{
    QStringList out;
    if (!walk(xml, group, [&](const QString &title, const QList<TableRow> &) { out << title; }))
        return std::nullopt;
    return out;
}

std::optional<QList<TableRow>> TableFile::rows(const QByteArray &xml, const QString &group, const QString &title)
{
    // Stays empty when no table has the title, which is distinct from the nothing returned for a
    // document that does not parse.
    QList<TableRow> out;
    if (!walk(xml, group, [&](const QString &name, const QList<TableRow> &rows) {
            if (name == title)
                out += rows;
        }))
        return std::nullopt;
    return out;
}
