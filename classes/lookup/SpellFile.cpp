#include "classes/lookup/SpellFile.h"

#include "classes/lookup/TableFile.h"
#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

#include <QXmlStreamReader>

#include <cstring>

namespace SpellFile {

// Built on the first call and kept, so the reference stays valid. names() takes a code apart
// itself and does not consult this list.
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
    // Text inside nested inline elements is joined in; the reader's default mode would raise an
    // error there and fail the document.
    return reader.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Runs the reader to the end of its input, because readNextStartElement() returns false on an
// error just as it does at an element's end. The traced line number counts from the start of what
// this reader was given, so for a slice it is not the line in the file.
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
            // Unlike a check row, a band is kept even when fields are missing; these stay 0 or
            // empty.
            table.rows.append(band);
        } else {
            // Without the skip, the children of an unknown element would be taken for fields of
            // the table.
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
    // Fewer than three children drop the row; those past the third are read, to move the reader
    // on, and ignored.
    if (field >= 3)
        rows.append(row);
}

void readRootTable(QXmlStreamReader &reader, SpellFailure::RootTables &roots)
{
    QString title;
    QList<TableRow> rows;
    TableFile::readTable(reader, title, rows);
    // Tables that share a title run together in file order; a later one does not replace an
    // earlier one.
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

// --- the quick path -------------------------------------------------------------------
// Tokenizing the whole file costs more than a tap may take. In the form the app writes
// (no comments, no character data sections, no processing instructions past the
// declaration) every "<spell>" and "<table>" is markup, so the elements can be found by
// their tags and only those a use needs are parsed. A file of any other form, or one
// whose root is not closed at its end, is parsed whole as before.
// One spell element as found by its tags, with the child elements a list needs:
// each the whole element, first name, last type and level.
struct SpellSlice
{
    // These views own nothing: they point into the bytes given to layoutOf(), which must outlive
    // them unchanged. A null view marks a child that was not found.
    QByteArrayView whole, name, type, level;
};
struct Layout
{
    QList<SpellSlice> spells;
    QList<QByteArrayView> tables; // each root-level "<table>...</table>"
};

// Whether a tag starts with a literal, compared as a fixed number of bytes.
template <qsizetype N>
bool opens(QByteArrayView tag, const char (&literal)[N])
{
    return tag.size() >= N - 1 && std::memcmp(tag.data(), literal, N - 1) == 0;
}

std::optional<Layout> layoutOf(QByteArrayView xml)
{
    qsizetype p = 0;
    while (p < xml.size() && QChar::isSpace(uchar(xml.at(p))))
        ++p;
    if (xml.sliced(p).startsWith("<?")) {
        const qsizetype end = xml.indexOf("?>", p);
        if (end < 0)
            return std::nullopt;
        p = end + 2;
    }
    const qsizetype rootOpen = xml.indexOf('<', p);
    const qsizetype rootOpenEnd = rootOpen < 0 ? -1 : xml.indexOf('>', rootOpen);
    if (rootOpenEnd < 0)
        return std::nullopt;
    qsizetype nameEnd = rootOpen + 1;
    while (nameEnd < rootOpenEnd && !QChar::isSpace(uchar(xml.at(nameEnd))) && xml.at(nameEnd) != '/')
        ++nameEnd;
    const QByteArray rootClose = "</" + xml.sliced(rootOpen + 1, nameEnd - rootOpen - 1).toByteArray() + '>';
    qsizetype last = xml.size();
    while (last > 0 && QChar::isSpace(uchar(xml.at(last - 1))))
        --last;
    if (nameEnd == rootOpen + 1 || xml.at(rootOpen + 1) == '?' || xml.at(rootOpen + 1) == '!' ||
        !xml.first(last).endsWith(rootClose))
        return std::nullopt;

    Layout layout;
    const char *const base = xml.data();
    const char *const end = base + last - rootClose.size();
    bool inSpells = false, seenSpells = false;
    const char *spellAt = nullptr, *tableAt = nullptr;
    const char *nameAt = nullptr, *typeAt = nullptr, *levelAt = nullptr;
    SpellSlice spell;
    auto whole = [&](const char *from, const char *closeTag, qsizetype closeSize) {
        return QByteArrayView(from, closeTag + closeSize - from);
    };
    for (const char *q = base + rootOpenEnd + 1; q < end;) {
        q = static_cast<const char *>(std::memchr(q, '<', end - q));
        if (!q)
            break;
        const QByteArrayView tag(q, end - q);
        if (tag.size() < 2 || q[1] == '?' || q[1] == '!')
            return std::nullopt;
        // Every tag looked for below opens with "<s", "<t" or "<l", or closes with
        // "</s", "</t" or "</l": most tags of the file are passed over on their first
        // letters.
        const char first = q[1] == '/' ? (tag.size() > 2 ? q[2] : '\0') : q[1];
        if (first != 's' && first != 't' && first != 'l') {
            ++q;
            continue;
        }
        if (opens(tag, "<spell>")) {
            if (!inSpells || spellAt)
                return std::nullopt;
            spellAt = q;
            spell = {};
            nameAt = typeAt = levelAt = nullptr;
        } else if (opens(tag, "</spell>")) {
            if (!spellAt)
                return std::nullopt;
            spell.whole = whole(spellAt, q, 8);
            layout.spells.append(spell);
            spellAt = nullptr;
        } else if (spellAt) {
            if (opens(tag, "<spellName>"))
                nameAt = spell.name.isNull() ? q : nullptr;
            else if (opens(tag, "</spellName>") && nameAt)
                spell.name = whole(nameAt, q, 12);
            else if (opens(tag, "<type>"))
                typeAt = q;
            else if (opens(tag, "</type>") && typeAt)
                spell.type = whole(typeAt, q, 7);
            else if (opens(tag, "<level>"))
                levelAt = q;
            else if (opens(tag, "</level>") && levelAt)
                spell.level = whole(levelAt, q, 8);
        } else if (opens(tag, "<spells>")) {
            if (seenSpells)
                return std::nullopt;
            inSpells = seenSpells = true;
        } else if (opens(tag, "</spells>")) {
            if (!inSpells)
                return std::nullopt;
            inSpells = false;
        } else if (!inSpells && opens(tag, "<table>")) {
            if (tableAt)
                return std::nullopt;
            tableAt = q;
        } else if (!inSpells && opens(tag, "</table>")) {
            if (!tableAt)
                return std::nullopt;
            layout.tables.append(whole(tableAt, q, 8));
            tableAt = nullptr;
        }
        ++q;
    }
    if (inSpells || !seenSpells || spellAt || tableAt)
        return std::nullopt;
    return layout;
}

// The text of a child element found by its tags; a null text when there is none.
QString fieldOf(QByteArrayView element)
{
    // Without this test both searches below would miss and sliced() would be asked for a negative
    // length.
    if (element.isNull())
        return QString();
    // For a level element holding 3, open is 7 and close is 8, so inner is the single byte between
    // the tags.
    const qsizetype open = element.indexOf('>') + 1;
    const qsizetype close = element.lastIndexOf('<');
    const QByteArrayView inner = element.sliced(open, close - open);
    if (!inner.contains('&') && !inner.contains('<'))
        return QString::fromUtf8(inner).trimmed();
    // Entities or inline markup: let the reader decode this one element.
    QXmlStreamReader reader(element.toByteArray());
    reader.readNextStartElement();
    return textOf(reader).trimmed();
}

// Whether fieldOf(element) == text, given also as UTF-8: a field of plain ASCII
// text is compared as it stands, with no string made of it.
bool fieldIs(QByteArrayView element, const QString &text, QByteArrayView utf8)
{
    if (element.isNull())
        return text.isEmpty();
    const qsizetype open = element.indexOf('>') + 1;
    const qsizetype close = element.lastIndexOf('<');
    const QByteArrayView inner = element.sliced(open, close - open);
    for (const char c : inner)
        if (uchar(c) >= 0x80 || c == '&' || c == '<')
            return fieldOf(element) == text;
    return inner.trimmed() == utf8;
}

// Parses one element found by its tags, the reader on its start; false when it does
// not parse.
template <class OnElement>
bool parseSlice(QByteArrayView slice, OnElement onElement)
{
    QXmlStreamReader reader(slice.toByteArray());
    if (!reader.readNextStartElement())
        return false;
    onElement(reader);
    // Needed even after the handler has returned: one stopped by an error returns as if the
    // element had ended.
    return finish(reader);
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
    if (const std::optional<Layout> layout = layoutOf(xml)) {
        if (type.isEmpty())
            return out;
        const QByteArray typeBytes = type.toUtf8(), levelBytes = level.toUtf8();
        for (const SpellSlice &spell : layout->spells)
            if (fieldIs(spell.type, type, typeBytes) && fieldIs(spell.level, level, levelBytes))
                out << fieldOf(spell.name);
        return out;
    }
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
    const auto onSpell = [&](QXmlStreamReader &reader) {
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
    };
    const auto onRootTable = [&](QXmlStreamReader &reader) { readRootTable(reader, doc.roots); };
    if (const std::optional<Layout> layout = layoutOf(xml)) {
        const QByteArray nameBytes = spellName.toUtf8();
        for (const SpellSlice &spell : layout->spells)
            if (fieldIs(spell.name, spellName, nameBytes) && !parseSlice(spell.whole, onSpell))
                return std::nullopt;
        for (const QByteArrayView table : layout->tables)
            if (!parseSlice(table, onRootTable))
                return std::nullopt;
        return doc;
    }
    if (!walk(xml, onSpell, onRootTable))
        return std::nullopt;
    return doc;
}

} // namespace SpellFile
