#include "classes/lookup/SpellFile.h"

#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <QXmlStreamReader>

namespace SpellFile {

const QStringList &listCodes()
{
    static const QStringList codes{QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("w3"),
                                   QStringLiteral("w4"), QStringLiteral("w5"), QStringLiteral("**"),
                                   QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                   QStringLiteral("c4"), QStringLiteral("c5"), QStringLiteral("t/u")};
    return codes;
}

namespace {
QString textOf(QXmlStreamReader &reader)
{
    return reader.readElementText(QXmlStreamReader::IncludeChildElements);
}

bool finish(QXmlStreamReader &reader)
{
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        Trace::write(QStringLiteral("spell file does not parse: %1 at line %2")
                         .arg(reader.errorString())
                         .arg(reader.lineNumber()));
        return false;
    }
    return true;
}

SpellFailure::BandTable readBands(QXmlStreamReader &reader)
{
    SpellFailure::BandTable table;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("description")) {
            table.description = textOf(reader).trimmed();
        } else if (name == QLatin1String("diceType")) {
            table.diceType = Numbers::readInteger(textOf(reader));
        } else if (name == QLatin1String("result")) {
            SpellFailure::Band band;
            while (reader.readNextStartElement()) {
                const QStringView field = reader.name();
                if (field == QLatin1String("min"))
                    band.min = Numbers::readInteger(textOf(reader));
                else if (field == QLatin1String("max"))
                    band.max = Numbers::readInteger(textOf(reader));
                else if (field == QLatin1String("description"))
                    band.description = textOf(reader).trimmed();
                else
                    reader.skipCurrentElement();
            }
            table.rows.append(band);
        } else {
            reader.skipCurrentElement();
        }
    }
    return table;
}

// A check row: three children read by position, whatever their names.
void readCheckRow(QXmlStreamReader &reader, QList<SpellRow> &rows)
{
    SpellRow row;
    int field = 0;
    while (reader.readNextStartElement()) {
        const QString text = textOf(reader);
        if (field == 0)
            row.low = Numbers::readInteger(text);
        else if (field == 1)
            row.high = Numbers::readInteger(text);
        else if (field == 2)
            row.text = text.trimmed();
        ++field;
    }
    if (field >= 3)
        rows.append(row);
}

void readRootTable(QXmlStreamReader &reader, SpellFailure::RootTables &roots)
{
    QString title;
    QList<TableRow> rows;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("name")) {
            title = textOf(reader).trimmed();
        } else if (reader.name() == QLatin1String("result")) {
            TableRow row;
            int field = 0;
            while (reader.readNextStartElement()) {
                const QString text = textOf(reader);
                if (field == 0)
                    row.value = Numbers::readInteger(text);
                else if (field == 1)
                    row.text = text.trimmed();
                ++field;
            }
            if (field >= 2)
                rows.append(row);
        } else {
            reader.skipCurrentElement();
        }
    }
    roots[title] += rows;
}

// Walks the `spell` elements; `onSpell` is called at the start of each with the
// reader on it and must consume the element.
template <class OnSpell, class OnRootTable>
bool walk(const QByteArray &xml, OnSpell onSpell, OnRootTable onRootTable)
{
    QXmlStreamReader reader(xml);
    const bool hasRoot = reader.readNextStartElement();
    while (hasRoot && reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("spells")) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("spell"))
                    onSpell(reader);
                else
                    reader.skipCurrentElement();
            }
        } else if (reader.name() == QLatin1String("table")) {
            onRootTable(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    return hasRoot && finish(reader);
}
} // namespace

std::optional<QStringList> names(const QByteArray &xml, const QString &code)
{
    QString type;
    QString level;
    if (code == QLatin1String("t/u")) {
        type = QStringLiteral("cleric");
        level = QStringLiteral("*");
    } else if (code.size() == 2 && (code.at(0) == u'w' || code.at(0) == u'c') && code.at(1) >= u'1' &&
               code.at(1) <= u'5') {
        type = code.at(0) == u'w' ? QStringLiteral("wizard") : QStringLiteral("cleric");
        level = code.mid(1);
    }
    QStringList out;
    const bool ok = walk(
        xml,
        [&](QXmlStreamReader &reader) {
            QString name, spellType, spellLevel;
            while (reader.readNextStartElement()) {
                const QStringView field = reader.name();
                if (field == QLatin1String("spellName"))
                    name = textOf(reader).trimmed();
                else if (field == QLatin1String("type"))
                    spellType = textOf(reader).trimmed();
                else if (field == QLatin1String("level"))
                    spellLevel = textOf(reader).trimmed();
                else
                    reader.skipCurrentElement();
            }
            if (!type.isEmpty() && spellType == type && spellLevel == level)
                out << name;
        },
        [](QXmlStreamReader &reader) { reader.skipCurrentElement(); });
    if (!ok)
        return std::nullopt;
    return out;
}

std::optional<SpellDocument> find(const QByteArray &xml, const QString &spellName)
{
    SpellDocument doc;
    SpellEntry &s = doc.spell;
    s.name = spellName;
    const bool ok = walk(
        xml,
        [&](QXmlStreamReader &reader) {
            // The name comes first in every element the app writes, but is looked
            // for wherever it stands: an element is only kept once its name is
            // known.
            SpellEntry one;
            bool named = false;
            while (reader.readNextStartElement()) {
                const QStringView field = reader.name();
                if (field == QLatin1String("spellName")) {
                    named = textOf(reader).trimmed() == spellName;
                    if (!named) {
                        reader.skipCurrentElement();
                        return;
                    }
                } else if (field == QLatin1String("type")) {
                    one.type = textOf(reader).trimmed();
                } else if (field == QLatin1String("level")) {
                    one.level = textOf(reader).trimmed();
                } else if (field == QLatin1String("general")) {
                    one.general << textOf(reader).trimmed();
                } else if (field == QLatin1String("range")) {
                    one.range << textOf(reader).trimmed();
                } else if (field == QLatin1String("duration")) {
                    one.duration << textOf(reader).trimmed();
                } else if (field == QLatin1String("castingTime")) {
                    one.castingTime << textOf(reader).trimmed();
                } else if (field == QLatin1String("save")) {
                    one.save << textOf(reader).trimmed();
                } else if (field == QLatin1String("manifestation")) {
                    one.manifestation << textOf(reader).trimmed();
                } else if (field == QLatin1String("corruption")) {
                    one.corruption << readBands(reader);
                } else if (field == QLatin1String("misfire")) {
                    one.misfire << readBands(reader);
                } else if (field == QLatin1String("result")) {
                    readCheckRow(reader, one.rows);
                } else {
                    reader.skipCurrentElement();
                }
            }
            if (!named)
                return;
            s.found = true;
            if (!one.type.isEmpty())
                s.type = one.type;
            if (!one.level.isEmpty())
                s.level = one.level;
            s.general += one.general;
            s.range += one.range;
            s.duration += one.duration;
            s.castingTime += one.castingTime;
            s.save += one.save;
            s.manifestation += one.manifestation;
            s.corruption += one.corruption;
            s.misfire += one.misfire;
            s.rows += one.rows;
        },
        [&](QXmlStreamReader &reader) { readRootTable(reader, doc.roots); });
    if (!ok)
        return std::nullopt;
    return doc;
}

} // namespace SpellFile
