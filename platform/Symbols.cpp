#include "platform/Symbols.h"

#include "platform/AppOwned.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString layerId = QStringLiteral("tallowen-layer");

// A run of unnamed content drawn between named children.
struct Layer
{
    std::shared_ptr<Picture::Art> art;
    QRectF rect; // in the symbol's coordinates
    QString id;  // the element drawn, in the file's own renderer; empty: a renderer of its own
};

// The symbol itself, a named group or shape, or a named text, as read from the file.
struct Piece
{
    bool isText = false;
    QString name;
    QPointF origin; // in the symbol's coordinates
    QRectF bounds;  // in the symbol's coordinates
    double opacity = 1;
    bool visible = true;

    // Groups and shapes: layers and named children in drawing order. A non-negative
    // entry is a layer index; a negative one is -(child index) - 1.
    std::vector<Layer> layers;
    std::vector<Piece> children;
    std::vector<int> order;

    // Texts.
    QString text;
    QString family;
    double fontSize = 16;
    bool bold = false;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    double boxWidth = 0;
    QPointF anchor; // the text's (x, y) in the symbol's coordinates: start of its baseline
};

using Definition = std::shared_ptr<const Piece>;

QString &searchDirectory()
{
    static QString directory = QStringLiteral(":/assets/symbols");
    return directory;
}

QString pathOf(const QString &className)
{
    return searchDirectory() + QLatin1Char('/') + className + QLatin1String(".svg");
}

bool isGraphic(const QDomElement &e)
{
    static const QStringList tags = {
        QStringLiteral("g"),       QStringLiteral("path"),  QStringLiteral("rect"),     QStringLiteral("circle"),
        QStringLiteral("ellipse"), QStringLiteral("line"),  QStringLiteral("polyline"), QStringLiteral("polygon"),
        QStringLiteral("text"),    QStringLiteral("image"), QStringLiteral("use"),      QStringLiteral("textArea"),
    };
    return tags.contains(e.tagName());
}

bool isNamed(const QDomElement &e)
{
    return isGraphic(e) && !e.attribute(QStringLiteral("id")).isEmpty();
}

QList<QDomElement> childElements(const QDomElement &parent)
{
    QList<QDomElement> list;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        list.append(c);
    return list;
}

QList<double> numbers(const QString &text)
{
    QList<double> list;
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok)
            break;
        list.append(v);
    }
    return list;
}

double number(const QString &text, double fallback)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1String("px")))
        t.chop(2);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : fallback;
}

// A presentation property of an element: its attribute, or its style declaration.
QString ownProperty(const QDomElement &e, const QString &name)
{
    const QString style = e.attribute(QStringLiteral("style"));
    for (const QString &declaration : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon > 0 && declaration.left(colon).trimmed() == name)
            return declaration.mid(colon + 1).trimmed();
    }
    return e.attribute(name);
}

// The same, inherited from the nearest element that sets it.
QString inheritedProperty(const QDomElement &e, const QString &name)
{
    for (QDomElement at = e; !at.isNull(); at = at.parentNode().toElement()) {
        const QString value = ownProperty(at, name);
        if (!value.isEmpty() && value != QLatin1String("inherit"))
            return value;
    }
    return QString();
}

// Gradients and the like may sit anywhere in a file; every piece must see all of them,
// so they are gathered into one <defs> at the top.
QDomElement gatherDefinitions(QDomDocument &doc, QDomElement &root)
{
    QList<QDomElement> defsElements;
    QList<QDomElement> loose;
    std::function<void(const QDomElement &)> walk = [&](const QDomElement &parent) {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() == QLatin1String("defs"))
                defsElements.append(e);
            else if (e.tagName().endsWith(QLatin1String("Gradient")) || e.tagName() == QLatin1String("solidColor"))
                loose.append(e);
            walk(e);
        }
    };
    walk(root);
    QDomElement shared = doc.createElement(QStringLiteral("defs"));
    for (QDomElement &defs : defsElements) {
        for (QDomElement &c : childElements(defs))
            shared.appendChild(c);
        defs.parentNode().removeChild(defs);
    }
    for (QDomElement &e : loose) {
        if (e.parentNode() == shared)
            continue;
        e.parentNode().removeChild(e);
        shared.appendChild(e);
    }
    root.insertBefore(shared, root.firstChild());
    return shared;
}

class Reader
{
public:
    explicit Reader(QDomDocument &doc) : doc(doc) {}

    std::shared_ptr<Piece> read()
    {
        QDomElement root = doc.documentElement();
        if (root.tagName() != QLatin1String("svg"))
            return nullptr;
        QList<double> box = numbers(root.attribute(QStringLiteral("viewBox")));
        QRectF viewBox;
        if (box.size() == 4)
            viewBox = QRectF(box[0], box[1], box[2], box[3]);
        else
            viewBox = QRectF(0, 0, number(root.attribute(QStringLiteral("width")), 0),
                             number(root.attribute(QStringLiteral("height")), 0));
        defs = gatherDefinitions(doc, root);

        auto piece = std::make_shared<Piece>();
        piece->bounds = viewBox;
        // Named elements get ids unique in the file, so the renderer can tell apart the
        // many "value" texts of a strip of buttons.
        std::vector<QDomElement> elements;
        scan(root, *piece, elements);
        build(root, {}, *piece, elements);
        // One renderer of the whole file, its layers wrapped in place, serves every
        // bound and every layer's drawing.
        finalText = doc.toByteArray();
        shared = std::make_shared<QSvgRenderer>(finalText);
        if (!shared->isValid())
            return nullptr;
        for (const PendingChild &c : pendingChildren)
            placeChild(c);
        resolveLayers();
        prune(*piece);
        return piece;
    }

private:
    // First pass: the tree of named children, their ids made unique.
    void scan(const QDomElement &container, Piece &piece, std::vector<QDomElement> &elements)
    {
        for (QDomElement &c : childElements(container)) {
            if (!isNamed(c))
                continue;
            Piece child;
            child.name = c.attribute(QStringLiteral("id"));
            child.isText = c.tagName() == QLatin1String("text");
            const QString opacity = ownProperty(c, QStringLiteral("opacity"));
            child.opacity = std::clamp(number(opacity, 1), 0.0, 1.0);
            child.visible = ownProperty(c, QStringLiteral("display")) != QLatin1String("none") &&
                            ownProperty(c, QStringLiteral("visibility")) != QLatin1String("hidden");
            // Opacity and visibility belong to the child object, so the code can change them.
            c.removeAttribute(QStringLiteral("opacity"));
            c.removeAttribute(QStringLiteral("display"));
            c.removeAttribute(QStringLiteral("visibility"));
            c.setAttribute(QStringLiteral("id"), QStringLiteral("tallowen-%1").arg(++counter));
            piece.children.push_back(std::move(child));
            elements.push_back(c);
        }
        // Nested named children are read once the ids of this level are settled.
        size_t i = 0;
        for (QDomElement &c : childElements(container)) {
            if (!c.attribute(QStringLiteral("id")).startsWith(QLatin1String("tallowen-")))
                continue;
            Piece &child = piece.children[i++];
            if (c.tagName() == QLatin1String("g")) {
                std::vector<QDomElement> nested;
                scan(c, child, nested);
                childElementsOf.emplace(c.attribute(QStringLiteral("id")), std::move(nested));
            }
        }
    }

    // Second pass: layers, bounds, origins and texts.
    void build(const QDomElement &container, const QList<QDomElement> &chain, Piece &piece,
               const std::vector<QDomElement> &elements)
    {
        const bool isGroup = container.tagName() == QLatin1String("g") || container == doc.documentElement();
        QList<QDomElement> run;
        auto flush = [&] {
            if (run.isEmpty())
                return;
            addLayer(piece, chain, run, QString());
            run.clear();
        };
        if (!isGroup) {
            // A named shape draws just itself.
            run.append(container);
            QList<QDomElement> parents = chain;
            parents.removeLast();
            addLayer(piece, parents, run, container.attribute(QStringLiteral("id")));
            return;
        }
        size_t next = 0;
        for (QDomElement &c : childElements(container)) {
            if (next < elements.size() && c == elements[next]) {
                flush();
                Piece &child = piece.children[next];
                readChild(c, chain, child);
                piece.order.push_back(-int(next) - 1);
                ++next;
            } else if (isGraphic(c)) {
                run.append(c);
            }
        }
        flush();
    }

    void readChild(QDomElement &e, const QList<QDomElement> &chain, Piece &child)
    {
        const QString id = e.attribute(QStringLiteral("id"));
        pendingChildren.push_back({&child, e, id});
        if (child.isText)
            return;
        QList<QDomElement> inner = chain;
        inner.append(e);
        build(e, inner, child, childElementsOf[id]);
    }

    struct PendingChild
    {
        Piece *piece;
        QDomElement element;
        QString id;
    };

    // Bounds, origin and text of a named child, once the file's renderer exists.
    void placeChild(const PendingChild &c)
    {
        const QTransform parents = shared->transformForElement(c.id);
        if (c.piece->isText) {
            readText(c.element, parents, *c.piece);
            return;
        }
        c.piece->bounds = parents.mapRect(shared->boundsOnElement(c.id));
        const QList<double> origin = numbers(c.element.attribute(QStringLiteral("data-origin")));
        c.piece->origin = origin.size() == 2 ? QPointF(origin[0], origin[1]) : c.piece->bounds.topLeft();
    }

    void readText(const QDomElement &e, const QTransform &parents, Piece &text)
    {
        text.text = e.text().simplified();
        const QString family = inheritedProperty(e, QStringLiteral("font-family"));
        text.family = family == QLatin1String("text")   ? Fonts::text
                      : family == QLatin1String("body") ? Fonts::body
                                                        : Fonts::display;
        text.fontSize = number(inheritedProperty(e, QStringLiteral("font-size")), 16);
        const QString weight = inheritedProperty(e, QStringLiteral("font-weight"));
        text.bold = weight == QLatin1String("bold") || weight == QLatin1String("bolder") || number(weight, 400) >= 600;
        const QString fill = inheritedProperty(e, QStringLiteral("fill"));
        text.color = fill.isEmpty()                  ? QColor(Qt::black)
                     : fill == QLatin1String("none") ? QColor(Qt::transparent)
                                                     : QColor(fill);
        if (!text.color.isValid())
            text.color = Qt::black;
        const QString anchor = inheritedProperty(e, QStringLiteral("text-anchor"));
        text.alignment = anchor == QLatin1String("middle") ? Qt::AlignHCenter
                         : anchor == QLatin1String("end")  ? Qt::AlignRight
                                                           : Qt::AlignLeft;
        text.boxWidth = number(e.attribute(QStringLiteral("data-width")), 0);
        const QList<double> x = numbers(e.attribute(QStringLiteral("x")));
        const QList<double> y = numbers(e.attribute(QStringLiteral("y")));
        text.anchor = parents.map(QPointF(x.isEmpty() ? 0 : x.first(), y.isEmpty() ? 0 : y.first()));
        text.origin = text.anchor;
    }

    // A layer of a piece. Where the groups that hold the run only move and scale, the run
    // is wrapped in place and drawn by id from one renderer of the whole file, made once
    // all layers are known (a renderer per layer would parse the file again for each);
    // under a turned or skewed group it gets a renderer of its own.
    void addLayer(Piece &piece, const QList<QDomElement> &chain, const QList<QDomElement> &run, const QString &ownId)
    {
        bool axisAligned = true;
        for (const QDomElement &e : chain)
            if (!e.attribute(QStringLiteral("transform")).isEmpty() &&
                !transformIsAxisAligned(e.attribute(QStringLiteral("transform"))))
                axisAligned = false;
        const int index = int(piece.layers.size());
        piece.order.push_back(index);
        if (!axisAligned) {
            piece.layers.push_back(makeLayer(chain, run));
            cacheable = false;
            return;
        }
        piece.layers.push_back(Layer());
        QString id = ownId;
        if (id.isEmpty()) {
            id = layerId + QStringLiteral("-%1").arg(++counter);
            QDomElement wrap = doc.createElement(QStringLiteral("g"));
            wrap.setAttribute(QStringLiteral("id"), id);
            run.first().parentNode().insertBefore(wrap, run.first());
            for (QDomElement e : run)
                wrap.appendChild(e);
        }
        pending.push_back({&piece, index, id});
    }

    static bool transformIsAxisAligned(const QString &transform)
    {
        return !transform.contains(QLatin1String("rotate")) && !transform.contains(QLatin1String("skew")) &&
               !transform.contains(QLatin1String("matrix"));
    }

    void resolveLayers()
    {
        // The text lets a rendering be drawn on another thread, from a renderer of its own.
        const auto text = std::make_shared<const QByteArray>(finalText);
        for (const PendingLayer &p : pending) {
            // The element is drawn by mapping its bounds onto this rectangle, so it must be
            // the renderer's own bounds, even where they reach past the drawing (as those of
            // an end-anchored text do).
            const QRectF rect = shared->transformForElement(p.id).mapRect(shared->boundsOnElement(p.id));
            if (rect.isEmpty())
                continue;
            Layer &layer = p.piece->layers[size_t(p.index)];
            layer.rect = rect;
            layer.id = p.id;
            layer.art = Picture::svgElementArt(shared, text, p.id, rect);
            Picture::setStableKey(layer.art, contentKey + '/' + p.id.toUtf8());
        }
    }

    // Layers with nothing to draw are left out.
    static void prune(Piece &piece)
    {
        std::vector<int> kept;
        for (int entry : piece.order)
            if (entry < 0 || piece.layers[size_t(entry)].art)
                kept.push_back(entry);
        piece.order = std::move(kept);
        for (Piece &child : piece.children)
            prune(child);
    }

    struct PendingLayer
    {
        Piece *piece;
        int index;
        QString id;
    };
    std::vector<PendingLayer> pending;

public:
    QByteArray contentKey; // the file's content hash: names its layers across runs
    QByteArray finalText;  // the file as drawn: its layers wrapped and named
    bool cacheable = true; // every layer is drawn from the file's own renderer
private:
    // One layer: the elements of `run`, inside shallow copies of the groups that hold
    // them (their transforms and inherited paint), with the shared definitions.
    Layer makeLayer(const QList<QDomElement> &chain, const QList<QDomElement> &run)
    {
        QDomDocument out;
        QDomElement svg = out.importNode(doc.documentElement(), false).toElement();
        out.appendChild(svg);
        svg.appendChild(out.importNode(defs, true));
        QDomElement parent = svg;
        for (const QDomElement &e : chain) {
            QDomElement copy = out.importNode(e, false).toElement();
            parent.appendChild(copy);
            parent = copy;
        }
        QDomElement wrap = out.createElement(QStringLiteral("g"));
        wrap.setAttribute(QStringLiteral("id"), layerId);
        parent.appendChild(wrap);
        for (const QDomElement &e : run)
            wrap.appendChild(out.importNode(e, true));

        auto renderer = std::make_shared<QSvgRenderer>(out.toByteArray());
        Layer layer;
        if (!renderer->isValid())
            return layer;
        QRectF rect = renderer->transformForElement(layerId).mapRect(renderer->boundsOnElement(layerId));
        if (rect.isEmpty())
            return layer;
        layer.rect = rect;
        layer.art = Picture::svgArt(renderer, rect);
        return layer;
    }

    QDomDocument &doc;
    QDomElement defs;
    std::shared_ptr<QSvgRenderer> shared;
    std::vector<PendingChild> pendingChildren;
    std::map<QString, std::vector<QDomElement>> childElementsOf;
    int counter = 0;
};

// --- definitions kept between runs ------------------------------------------------
// Reading a drawing into its named children and layers needs the SVG parsed and
// measured; a start that finds the result on disk skips both, and draws from renderings
// kept on disk too, so it parses no SVG at all.

constexpr quint32 definitionMagic = 0x5453594d; // "TSYM"
constexpr qint32 definitionVersion = 1;

void writePiece(QDataStream &out, const Piece &p)
{
    out << p.isText << p.name << p.origin << p.bounds << p.opacity << p.visible;
    out << quint32(p.layers.size());
    for (const Layer &l : p.layers)
        out << l.id << l.rect;
    out << quint32(p.order.size());
    for (int o : p.order)
        out << qint32(o);
    out << quint32(p.children.size());
    for (const Piece &c : p.children)
        writePiece(out, c);
    out << p.text << p.family << p.fontSize << p.bold << p.color << qint32(p.alignment) << p.boxWidth << p.anchor;
}

bool readPiece(QDataStream &in, Piece &p, const std::shared_ptr<const QByteArray> &svg, const QByteArray &contentKey,
               int depth = 0)
{
    if (depth > 64)
        return false;
    quint32 count = 0;
    in >> p.isText >> p.name >> p.origin >> p.bounds >> p.opacity >> p.visible >> count;
    if (in.status() != QDataStream::Ok || count > 100000)
        return false;
    p.layers.resize(count);
    for (Layer &l : p.layers) {
        in >> l.id >> l.rect;
        if (l.id.isEmpty())
            continue; // a layer with nothing to draw, left out of the order
        l.art = Picture::svgElementArt(svg, l.id, l.rect);
        Picture::setStableKey(l.art, contentKey + '/' + l.id.toUtf8());
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > 100000)
        return false;
    p.order.resize(count);
    for (int &o : p.order) {
        qint32 v = 0;
        in >> v;
        o = v;
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > 100000)
        return false;
    p.children.resize(count);
    for (Piece &c : p.children)
        if (!readPiece(in, c, svg, contentKey, depth + 1))
            return false;
    qint32 alignment = 0;
    in >> p.text >> p.family >> p.fontSize >> p.bold >> p.color >> alignment >> p.boxWidth >> p.anchor;
    p.alignment = Qt::Alignment(alignment);
    for (int o : p.order)
        if (o >= int(p.layers.size()) || -o - 1 >= int(p.children.size()))
            return false;
    return in.status() == QDataStream::Ok;
}

// Every definition kept is in one file, read whole at the first symbol of a run: a start
// then opens one file for all the drawings it shows, not one for each.
constexpr quint32 packMagic = 0x54535950; // "TSYP"
constexpr qint32 packVersion = 1;
// Definitions of drawings long gone are dropped when the pack grows past this.
constexpr qint64 packLimit = 4 * 1024 * 1024;

struct DefinitionPack
{
    QString folder; // the cache folder it was read from
    bool read = false;
    QHash<QByteArray, QByteArray> entries; // by content key, as writeDefinition made them
    QSet<QByteArray> used;                 // read or made in this run
    bool writeQueued = false;
};

// Definitions hold renderers: the app owns them, so they end with it.
struct DefinitionCache
{
    QHash<QString, Definition> byPath;
    DefinitionPack pack;
};

DefinitionCache &definitionCache()
{
    return appOwned<DefinitionCache>([] { return new DefinitionCache; });
}

QString packPath(const QString &folder)
{
    return folder + QLatin1String("/symbols/definitions.pack");
}

// The definitions of a pack file; none when it is torn or of another version. In place,
// they point into `bytes`, which must outlive them (the resources do).
QHash<QByteArray, QByteArray> packEntries(const QByteArray &bytes, bool inPlace = false)
{
    QHash<QByteArray, QByteArray> entries;
    if (bytes.isEmpty())
        return entries;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 version = 0;
    quint32 count = 0;
    in >> magic >> version >> count;
    if (magic != packMagic || version != packVersion || count > 100000)
        return entries;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray key, entry;
        in >> key;
        if (inPlace) {
            quint32 size = 0;
            in >> size;
            const qint64 at = in.device()->pos();
            if (in.status() != QDataStream::Ok || size > quint64(bytes.size() - at) ||
                in.skipRawData(int(size)) != int(size)) {
                in.setStatus(QDataStream::ReadPastEnd);
                break;
            }
            entry = QByteArray::fromRawData(bytes.constData() + at, qsizetype(size));
        } else {
            in >> entry;
        }
        if (in.status() == QDataStream::Ok)
            entries.insert(key, entry);
    }
    if (in.status() != QDataStream::Ok)
        entries.clear();
    return entries;
}

QByteArray packBytes(const QHash<QByteArray, QByteArray> &entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << packMagic << packVersion << quint32(entries.size());
    // In one order whatever the hash's, so that the same definitions make the same file.
    QList<QByteArray> keys = entries.keys();
    std::sort(keys.begin(), keys.end());
    for (const QByteArray &key : std::as_const(keys))
        out << key << entries.value(key);
    return bytes;
}

// The definitions of the app's own drawings, made when the app is built and kept in its
// resources, by the content key of each drawing: a first start reads them as a cached
// start reads its own, and a drawing changed since can only miss.
const QString builtInPackPath = QStringLiteral(":/symbols/definitions.pack");

const QHash<QByteArray, QByteArray> &builtInPack()
{
    static const QHash<QByteArray, QByteArray> entries = [] {
        const QResource resource(builtInPackPath);
        if (!resource.isValid())
            return QHash<QByteArray, QByteArray>();
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return packEntries(
                QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())),
                true);
        return packEntries(resource.uncompressedData());
    }();
    return entries;
}

QByteArray contentKeyOf(const QByteArray &bytes)
{
    // How a file is cut into layers is part of the name: bump it when that changes.
    return "symbols-2/" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// The pack of the cache folder now set, read at its first use; null without a folder.
DefinitionPack *currentPack()
{
    const QString folder = Picture::diskCacheFolder();
    if (folder.isEmpty())
        return nullptr;
    DefinitionPack &pack = definitionCache().pack;
    if (pack.read && pack.folder == folder)
        return &pack;
    pack = DefinitionPack();
    pack.folder = folder;
    pack.read = true;
    pack.entries = packEntries(Picture::readCacheFile(packPath(folder)));
    return &pack;
}

void writePack()
{
    DefinitionPack &pack = definitionCache().pack;
    pack.writeQueued = false;
    if (!pack.read || pack.folder != Picture::diskCacheFolder())
        return;
    qint64 size = 0;
    for (const QByteArray &entry : std::as_const(pack.entries))
        size += entry.size();
    if (size > packLimit)
        pack.entries.removeIf([&](const auto &it) { return !pack.used.contains(it.key()); });
    Picture::writeCacheFile(packPath(pack.folder), packBytes(pack.entries));
}

Definition definitionFrom(const QByteArray &entry, const QByteArray &contentKey)
{
    QDataStream in(entry);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 version = 0;
    QByteArray key;
    auto svg = std::make_shared<QByteArray>();
    in >> magic >> version >> key >> *svg;
    if (magic != definitionMagic || version != definitionVersion || key != contentKey || svg->isEmpty())
        return nullptr;
    auto piece = std::make_shared<Piece>();
    if (!readPiece(in, *piece, svg, contentKey))
        return nullptr;
    return piece;
}

Definition readDefinition(const QByteArray &contentKey)
{
    DefinitionPack *pack = currentPack();
    if (!pack)
        return nullptr;
    const auto found = pack->entries.constFind(contentKey);
    if (found == pack->entries.constEnd())
        return nullptr;
    Definition piece = definitionFrom(*found, contentKey);
    if (piece)
        pack->used.insert(contentKey);
    return piece;
}

QByteArray definitionEntry(const QByteArray &contentKey, const QByteArray &svg, const Piece &piece)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << definitionMagic << definitionVersion << contentKey << svg;
    writePiece(out, piece);
    return bytes;
}

void writeDefinition(const QByteArray &contentKey, const QByteArray &svg, const Piece &piece)
{
    DefinitionPack *pack = currentPack();
    if (!pack)
        return;
    pack->entries.insert(contentKey, definitionEntry(contentKey, svg, piece));
    pack->used.insert(contentKey);
    // The drawings made in one turn of the event loop (a whole screen of them, at a first
    // start) go out in one write.
    if (!QCoreApplication::instance()) {
        writePack();
    } else if (!pack->writeQueued) {
        pack->writeQueued = true;
        QTimer::singleShot(0, QCoreApplication::instance(), &writePack);
    }
}

// A drawing read from its file: null when it is not one (error says why).
struct Built
{
    Definition definition;
    QByteArray finalText;
    bool cacheable = false;
    QString error;
};

Built build(const QByteArray &bytes, const QByteArray &contentKey)
{
    Built built;
    QDomDocument doc;
    int line = 0;
    if (!doc.setContent(bytes, &built.error, &line)) {
        built.error = QStringLiteral("cannot be read: %1 (line %2)").arg(built.error).arg(line);
        return built;
    }
    Reader reader(doc);
    reader.contentKey = contentKey;
    built.definition = reader.read();
    if (!built.definition) {
        built.error = QStringLiteral("is not a drawing");
        return built;
    }
    built.finalText = reader.finalText;
    built.cacheable = reader.cacheable;
    return built;
}

Definition load(const QString &path)
{
    QHash<QString, Definition> &cache = definitionCache().byPath;
    if (auto found = cache.constFind(path); found != cache.constEnd())
        return *found;
    Definition definition;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const QByteArray contentKey = contentKeyOf(bytes);
        if (const auto packed = builtInPack().constFind(contentKey); packed != builtInPack().constEnd())
            definition = definitionFrom(*packed, contentKey);
        if (!definition)
            definition = readDefinition(contentKey);
        if (!definition) {
            const Built built = build(bytes, contentKey);
            definition = built.definition;
            if (definition && built.cacheable)
                writeDefinition(contentKey, built.finalText, *definition);
            if (!definition)
                Trace::write(QStringLiteral("Symbol file %1 %2").arg(path, built.error));
        }
    }
    cache.insert(path, definition);
    return definition;
}

Sprite *make(const Piece &piece, const QPointF &parentOrigin)
{
    Sprite *made = nullptr;
    if (piece.isText) {
        auto *field = new TextField;
        field->setFont(piece.family, piece.fontSize, piece.bold);
        field->setColor(piece.color);
        field->setAlignment(piece.alignment);
        field->setBoxWidth(piece.boxWidth);
        field->setText(piece.text);
        const double width = piece.boxWidth > 0 ? piece.boxWidth : field->textWidth();
        double left = piece.anchor.x();
        if (piece.alignment & Qt::AlignHCenter)
            left -= width / 2;
        else if (piece.alignment & Qt::AlignRight)
            left -= width;
        field->setPos(QPointF(left, piece.anchor.y() - field->ascent()) - parentOrigin);
        made = field;
    } else {
        auto *picture = new Picture;
        picture->setPos(piece.origin - parentOrigin);
        picture->setBounds(piece.bounds.translated(-piece.origin));
        for (size_t i = 0; i < piece.order.size(); ++i) {
            const int entry = piece.order[i];
            if (entry >= 0) {
                const Layer &layer = piece.layers[size_t(entry)];
                const QRectF target = layer.rect.translated(-piece.origin);
                if (i == 0) {
                    picture->setArt(layer.art, target);
                } else {
                    auto *above = new Picture;
                    above->setArt(layer.art, target);
                    picture->addChild(above);
                }
            } else {
                picture->addChild(make(piece.children[size_t(-entry - 1)], piece.origin));
            }
        }
        made = picture;
    }
    made->setName(piece.name);
    if (piece.opacity < 1)
        made->setAlpha(piece.opacity);
    if (!piece.visible)
        made->setVisible(false);
    return made;
}

}

namespace Symbols {

Sprite *create(const QString &className, QGraphicsItem *parent)
{
    const QString path = pathOf(className);
    const Definition definition = load(path);
    if (!definition) {
        Trace::write(QStringLiteral("No symbol %1 (%2)").arg(className, path));
        return nullptr;
    }
    Sprite *symbol = make(*definition, QPointF());
    if (parent)
        symbol->setParentItem(parent);
    return symbol;
}

bool exists(const QString &className)
{
    return bool(load(pathOf(className)));
}

void setSearchPath(const QString &directory)
{
    searchDirectory() = directory;
}

QString searchPath()
{
    return searchDirectory();
}

QByteArray definitionPack(const QList<QByteArray> &drawings)
{
    QHash<QByteArray, QByteArray> entries;
    for (const QByteArray &drawing : drawings) {
        const QByteArray key = contentKeyOf(drawing);
        const Built built = build(drawing, key);
        // A drawing under a turned group keeps renderers of its own, which no pack holds.
        if (built.definition && built.cacheable)
            entries.insert(key, definitionEntry(key, built.finalText, *built.definition));
    }
    return packBytes(entries);
}

QByteArray packedDefinition(const QByteArray &drawing)
{
    return builtInPack().value(contentKeyOf(drawing));
}

QByteArray builtDefinition(const QByteArray &drawing)
{
    const QByteArray key = contentKeyOf(drawing);
    const Built built = build(drawing, key);
    if (!built.definition || !built.cacheable)
        return QByteArray();
    return definitionEntry(key, built.finalText, *built.definition);
}

void clearMemoryCache()
{
    DefinitionCache &cache = definitionCache();
    cache.byPath.clear();
    cache.pack = DefinitionPack();
}

}
