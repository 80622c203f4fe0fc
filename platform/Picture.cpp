#include "platform/Picture.h"

#include "platform/AppOwned.h"
#include "platform/DevicePixels.h"
#include "platform/core/Trace.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#ifdef Q_OS_UNIX
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class Picture::Art
{
public:
    Art() : serial(++count) {}
    std::shared_ptr<QSvgRenderer> renderer; // its view box set to `source`, unless an element is drawn
    // SVG text read into a renderer only when first drawn; shared by the arts of one file.
    struct LazySvg
    {
        std::shared_ptr<const QByteArray> text;
        std::shared_ptr<QSvgRenderer> renderer;
    };
    std::shared_ptr<LazySvg> lazy;
    QString elementId; // when set: the one element drawn, into its bounds
    QRectF source;
    QPixmap bitmap;
    const quint64 serial; // tells arts apart in the rendering cache, unlike their addresses
    // Names the art the same way in every run (its file's content and the element drawn),
    // so its renderings may be kept on disk; empty: kept in memory only.
    QByteArray stableKey;

    void draw(QPainter &painter, const QRectF &target) const
    {
        if (lazy) {
            if (!lazy->renderer)
                lazy->renderer = std::make_shared<QSvgRenderer>(*lazy->text);
            lazy->renderer->render(&painter, elementId, target);
        } else if (renderer && !elementId.isEmpty())
            renderer->render(&painter, elementId, target);
        else if (renderer)
            renderer->render(&painter, target);
        else
            painter.drawPixmap(target, bitmap, QRectF(QPointF(0, 0), bitmap.size()));
    }

private:
    static inline quint64 count = 0;
};

namespace {
constexpr int stepsPerOctave = 4;
constexpr qreal maxSide = 4096;
constexpr int margin = 1;
constexpr int cacheKiB = 64 * 1024;
constexpr qreal bandRows = 64;

// Renderings by art, place and scale step (quarter octaves): a picture that changes scale
// every frame walks through a handful of steps and then only reuses them. Pictures of
// the same art at the same place share theirs.
struct RenderingCache
{
    // Kept as images: a picture made from an image first scans all its pixels, which for
    // a rendering mapped from disk would also read every page of it.
    QCache<QByteArray, QImage> pixmaps{cacheKiB};
};

QCache<QByteArray, QImage> &renderingCache()
{
    return appOwned<RenderingCache>([] { return new RenderingCache; }).pixmaps;
}

// Arts read from files hold their renderers: the app owns them, so they end with it.
struct LoadedArts
{
    QHash<QString, std::shared_ptr<Picture::Art>> byPath;
};

struct Piece
{
    const Picture::Art *art;
    QRectF target; // in the painting picture's coordinates
    QColor tint;
    double tintAmount = 0;
};

// The scale step for drawing at `deviceScale` device pixels per unit, rounded up so the
// bitmap is never magnified: a little larger and drawn smaller stays crisp.
qreal stepScale(qreal deviceScale, qreal side, int &step)
{
    deviceScale = std::clamp(deviceScale, 1.0 / 64, 64.0);
    step = int(std::ceil(std::log2(deviceScale) * stepsPerOctave - 1e-6));
    if (side * std::exp2(qreal(step) / stepsPerOctave) > maxSide)
        step = int(std::floor(std::log2(maxSide / side) * stepsPerOctave));
    return std::exp2(qreal(step) / stepsPerOctave);
}

QString &diskFolder()
{
    static QString folder;
    return folder;
}

// What the renderings on disk take, learnt from the folder at the first write of a run
// and kept up to date from then on. Written from the writer thread, set from the app's.
struct DiskUse
{
    std::mutex lock;
    qint64 limit = 64 * 1024 * 1024;
    bool known = false;
    qint64 bytes = 0;
};

DiskUse &diskUse()
{
    static DiskUse use;
    return use;
}

// Renderings are written on a thread of their own, one at a time and in the order they
// were drawn, so that a first start draws its frame without waiting on the disk.
struct DiskWriter
{
    QThreadPool pool;
    DiskWriter() { pool.setMaxThreadCount(1); }
    ~DiskWriter() { pool.waitForDone(); }
};

DiskWriter &diskWriter()
{
    return appOwned<DiskWriter>([] { return new DiskWriter; });
}

void waitForDiskWriter()
{
    if (DiskWriter *writer = AppOwned<DiskWriter>::existing())
        writer->pool.waitForDone();
}

// Renderings on disk, least recently used first (a rendering read back is marked used).
QFileInfoList renderingsOnDisk(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.art")}, QDir::Files, QDir::Time | QDir::Reversed);
}

// Keeps the renderings on disk within the limit after `written` was added: the least
// recently used go first, down to three quarters of the limit, so that the folder is
// read again only once in many writes. Any of them may go: a missing one is drawn again.
void keepDiskWithinLimit(const QString &folder, const QString &written, qint64 size)
{
    DiskUse &use = diskUse();
    std::lock_guard<std::mutex> guard(use.lock);
    if (!use.known) {
        // Parts of writes that a run ended in the middle of; one of another run going on
        // now is younger than this.
        const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-600);
        for (const QFileInfo &part : QDir(folder).entryInfoList({QStringLiteral("*.part")}, QDir::Files))
            if (part.lastModified() < stale)
                QFile::remove(part.absoluteFilePath());
        use.bytes = 0;
        for (const QFileInfo &file : renderingsOnDisk(folder))
            use.bytes += file.size();
        use.known = true;
    } else {
        use.bytes += size;
    }
    if (use.bytes <= use.limit)
        return;
    const QString kept = QFileInfo(written).absoluteFilePath();
    const QFileInfoList files = renderingsOnDisk(folder);
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    for (const QFileInfo &file : files) {
        if (total <= use.limit / 4 * 3)
            break;
        if (file.absoluteFilePath() != kept && QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
    use.bytes = total;
}

// Renderings on disk: a header (kind, width, height, a checksum of the pixels) and the
// raw premultiplied pixels, so that reading one back costs a copy, not a decode. They
// are written without waiting for the disk to confirm them, since any of them can be
// drawn again: a file cut short or damaged by a crash fails its length or checksum and
// is drawn afresh.
QString diskPath(const QByteArray &key)
{
    return diskFolder() + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) + QLatin1String(".art");
}

// Renderings without a transparent pixel are marked so: kept as opaque images, they are
// copied onto the display instead of blended.
constexpr char opaqueMagic[] = "TAO2";
constexpr char alphaMagic[] = "TAA2";
constexpr int header = 20;

// A running sum and a sum of the running sums, in four lanes of 64-bit words: any
// changed, lost or moved word changes it, and it costs a few additions a word, so that
// checking every rendering a start reads costs well under a millisecond.
quint64 pixelChecksum(const uchar *data, size_t size)
{
    quint64 sum[4] = {1, 2, 3, 4}, sumOfSums[4] = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        quint64 words[4];
        std::memcpy(words, data + i, 32);
        for (int l = 0; l < 4; ++l) {
            sum[l] += words[l];
            sumOfSums[l] += sum[l];
        }
    }
    constexpr quint64 prime = 0x100000001B3ull;
    quint64 mixed = size;
    for (int l = 0; l < 4; ++l) {
        for (quint64 part : {sum[l], sumOfSums[l]}) {
            mixed = (mixed ^ part) * prime;
            mixed ^= mixed >> 32;
        }
    }
    for (; i < size; ++i)
        mixed = (mixed ^ data[i]) * prime;
    return mixed;
}

// Whether `head` starts a rendering of `size` bytes in all, with its width and height.
bool readHeader(const char *head, size_t size, qint32 &w, qint32 &h, quint64 &sum, bool &opaque)
{
    opaque = std::memcmp(head, opaqueMagic, 4) == 0;
    if (!opaque && std::memcmp(head, alphaMagic, 4) != 0)
        return false;
    std::memcpy(&w, head + 4, 4);
    std::memcpy(&h, head + 8, 4);
    std::memcpy(&sum, head + 12, 8);
    return w > 0 && h > 0 && w <= 8192 && h <= 8192 && size == header + size_t(w) * size_t(h) * 4;
}

QImage readFromDisk(const QByteArray &key)
{
    qint32 w = 0, h = 0;
    quint64 sum = 0;
    bool opaque = false;
#ifdef Q_OS_UNIX
    // Mapped, not read: the first frame draws several large panels straight from the
    // page cache, with no copy into a buffer of our own. Files are only ever replaced
    // whole (renamed over), never rewritten in place, so a mapping stays valid.
    const QByteArray path = QFile::encodeName(diskPath(key));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info
    {
    };
    char head[header];
    if (::fstat(fd, &info) != 0 || info.st_size < header || ::pread(fd, head, header, 0) != header ||
        !readHeader(head, size_t(info.st_size), w, h, sum, opaque)) {
        ::close(fd);
        return {};
    }
    // Marked used, for the trimming of the folder; a file already marked within the last
    // minute is left as it is, which spares a start reading every rendering a write each.
    if (info.st_mtime < ::time(nullptr) - 60)
        ::futimens(fd, nullptr);
    const size_t size = size_t(info.st_size);
    void *map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return {};
    const auto *pixels = static_cast<const uchar *>(map) + header;
    if (pixelChecksum(pixels, size - header) != sum) {
        ::munmap(map, size);
        return {};
    }
    struct Mapping
    {
        void *start;
        size_t size;
    };
    auto *mapping = new Mapping{map, size};
    return QImage(
        pixels, w, h, qsizetype(w) * 4, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
        [](void *m) {
            auto *done = static_cast<Mapping *>(m);
            ::munmap(done->start, done->size);
            delete done;
        },
        mapping);
#else
    QFile file(diskPath(key));
    if (!file.open(QIODevice::ReadWrite))
        return {};
    const QByteArray bytes = file.readAll();
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    if (bytes.size() < header || !readHeader(bytes.constData(), size_t(bytes.size()), w, h, sum, opaque))
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData()) + header;
    if (pixelChecksum(pixels, size_t(bytes.size()) - header) != sum)
        return {};
    QImage image(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), pixels + qsizetype(y) * w * 4, size_t(w) * 4);
    return image;
#endif
}

// Writes the whole file beside its place and then renames it there, so that a reader
// never finds half of it; nothing waits for the disk.
// Writes `head` and then `data` as the whole file at `path`: beside its place first and
// then renamed there, so that a reader never finds half of it; nothing waits for the disk.
bool writeWhole(const QString &path, const char *head, size_t headSize, const char *data, size_t size)
{
#ifdef Q_OS_UNIX
    static std::atomic<unsigned> serial{0};
    const QByteArray target = QFile::encodeName(path);
    const QByteArray part =
        target + '.' + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++serial) + ".part";
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    auto writeAll = [fd](const char *from, size_t left) {
        while (left > 0) {
            const ssize_t done = ::write(fd, from, left);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            from += done;
            left -= size_t(done);
        }
        return true;
    };
    const bool written = writeAll(head, headSize) && writeAll(data, size);
    if (::close(fd) != 0 || !written || ::rename(part.constData(), target.constData()) != 0) {
        ::unlink(part.constData());
        return false;
    }
    return true;
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(head, qint64(headSize));
    file.write(data, qint64(size));
    return file.commit();
#endif
}

bool writeRendering(const QString &path, const QImage &image)
{
    const qint32 w = image.width(), h = image.height();
    const auto *pixels = image.constBits();
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (image.bytesPerLine() != qsizetype(w) * 4)
        return false;
    char head[header];
    std::memcpy(head, image.format() == QImage::Format_RGB32 ? opaqueMagic : alphaMagic, 4);
    std::memcpy(head + 4, &w, 4);
    std::memcpy(head + 8, &h, 4);
    const quint64 sum = pixelChecksum(pixels, bytes);
    std::memcpy(head + 12, &sum, 8);
    return writeWhole(path, head, header, reinterpret_cast<const char *>(pixels), bytes);
}

// Other cache files: a kind, the length and a checksum, then the contents.
constexpr char fileMagic[] = "TCF1";
constexpr int fileHeader = 20;

void writeToDisk(const QByteArray &key, const QImage &image)
{
    const QString folder = diskFolder();
    const QString path = diskPath(key);
    diskWriter().pool.start([folder, path, image] {
        QDir().mkpath(folder);
        if (writeRendering(path, image))
            keepDiskWithinLimit(folder, path, header + qint64(image.width()) * image.height() * 4);
    });
}

bool isOpaque(const QImage &image, const QRect &part)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// How a group of pieces is kept as one bitmap at a painter's scale. `resting` says the
// picture was drawn at this scale before: it is then rendered at the exact device scale
// and laid on whole device pixels, which the raster engine copies without any
// resampling, several times faster than drawing a bitmap scaled and smoothed. Pictures
// that turn or change scale take the nearest quarter-octave rendering, so that an
// animation reuses a handful of renderings.
struct Plan
{
    QRectF area;
    qreal scale = 1, scaleY = 1;
    bool exact = false;
    bool stable = false; // may be kept on disk
    QByteArray key;
};

// False when there is nothing to draw.
bool planPieces(const std::vector<Piece> &pieces, const QTransform &t, qreal dpr, bool resting, Plan &plan)
{
    for (const Piece &piece : pieces)
        plan.area |= piece.target;
    if (plan.area.isEmpty())
        return false;
    const qreal deviceScale = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())) * dpr;
    const qreal side = std::max(plan.area.width(), plan.area.height());
    // Resting pictures may be stretched a little more one way than the other.
    plan.exact = resting && side * deviceScale <= maxSide && DevicePixels::exactScale(t, dpr, plan.scale, plan.scaleY);
    int step = 0;
    if (!plan.exact)
        plan.scaleY = plan.scale = stepScale(deviceScale, side, step);

    // Built on every paint, so kept as raw bytes: formatting the numbers as text cost more
    // than the rest of the lookup.
    QByteArray &key = plan.key;
    key.reserve(24 + qsizetype(pieces.size()) * 72);
    auto append = [&key](const auto &value) { key.append(reinterpret_cast<const char *>(&value), sizeof value); };
    if (plan.exact) {
        key += 'd';
        append(plan.scale);
        append(plan.scaleY);
    } else {
        key += 's';
        append(step);
    }
    bool stable = !diskFolder().isEmpty();
    for (const Piece &piece : pieces) {
        const QRectF &r = piece.target;
        stable = stable && !piece.art->stableKey.isEmpty();
        if (piece.art->stableKey.isEmpty()) {
            key += 'n';
            append(piece.art->serial);
        } else {
            key += 'k';
            key += piece.art->stableKey;
            key += '\0';
        }
        const qreal place[4] = {r.x(), r.y(), r.width(), r.height()};
        append(place);
        if (piece.tintAmount > 0) {
            key += '#';
            append(piece.tint.rgb());
            append(piece.tintAmount);
        }
    }
    plan.stable = stable;
    return true;
}

int costOf(const QImage &image)
{
    return std::max(1, int(qint64(image.width()) * image.height() * 4 / 1024));
}

// The kept rendering, from memory or else from disk; null when there is none yet.
QImage *findRendering(const Plan &plan)
{
    QCache<QByteArray, QImage> &cache = renderingCache();
    if (QImage *found = cache.object(plan.key))
        return found;
    if (!plan.stable)
        return nullptr;
    const QImage kept = readFromDisk(plan.key);
    if (kept.isNull())
        return nullptr;
    auto *image = new QImage(kept);
    return cache.insert(plan.key, image, costOf(kept)) ? image : nullptr;
}

std::atomic<quint64> renderings{0};

// Draws one art; on the app's thread the art draws itself, on a worker a renderer of
// that thread's own does.
using DrawArt = std::function<void(const Picture::Art &, QPainter &, const QRectF &)>;

// A transparent pixel all round keeps the edges smooth when the bitmap is turned or
// scaled. A rendering laid on the device's own pixels that is opaque within that edge is
// kept without it and marked opaque, so that it is copied, not blended. Touches nothing
// shared but the arts' drawings, so it runs on any thread.
QImage renderPieces(const std::vector<Piece> &pieces, const Plan &plan, const DrawArt &draw)
{
    ++renderings;
    const int pad = margin;
    const QSize size(std::max(1, int(std::ceil(plan.area.width() * plan.scale))) + 2 * pad,
                     std::max(1, int(std::ceil(plan.area.height() * plan.scaleY))) + 2 * pad);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        p.translate(pad, pad);
        p.scale(plan.scale, plan.scaleY);
        p.translate(-plan.area.topLeft());
        for (const Piece &piece : pieces) {
            if (piece.tintAmount <= 0) {
                draw(*piece.art, p, piece.target);
                continue;
            }
            // Tint this piece alone, then lay it over what is drawn so far.
            QImage layer(size, QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            QPainter lp(&layer);
            lp.setRenderHints(p.renderHints());
            lp.setTransform(p.transform());
            draw(*piece.art, lp, piece.target);
            lp.resetTransform();
            lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            lp.setOpacity(std::clamp(piece.tintAmount, 0.0, 1.0));
            lp.fillRect(layer.rect(), piece.tint);
            lp.end();
            p.save();
            p.resetTransform();
            p.drawImage(0, 0, layer);
            p.restore();
        }
    }
    if (plan.exact && image.width() > 2 * pad && image.height() > 2 * pad &&
        isOpaque(image, QRect(pad, pad, image.width() - 2 * pad, image.height() - 2 * pad))) {
        image = image.copy(pad, pad, image.width() - 2 * pad, image.height() - 2 * pad);
        image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return image;
}

// Hands a new rendering to the writer when it may be kept on disk. Any thread may, once
// the writer is made.
void keepOnDisk(const Plan &plan, const QImage &image)
{
    // Small renderings cost less to draw again than to keep.
    if (plan.stable && qint64(image.width()) * image.height() >= 24 * 24)
        writeToDisk(plan.key, image);
}

// Keeps a new rendering in memory; null when it is larger than the whole memory cache.
QImage *keepInMemory(const Plan &plan, QImage image)
{
    const int cost = costOf(image);
    auto *kept = new QImage(std::move(image));
    return renderingCache().insert(plan.key, kept, cost) ? kept : nullptr;
}

void drawOnThisThread(const Picture::Art &art, QPainter &painter, const QRectF &target)
{
    art.draw(painter, target);
}

// Draws the pieces, in order, as one cached bitmap at the painter's scale.
void drawPieces(QPainter *painter, const std::vector<Piece> &pieces, bool resting)
{
    const QTransform t = painter->worldTransform();
    Plan plan;
    if (!planPieces(pieces, t, DevicePixels::ratio(painter), resting, plan))
        return;
    QImage *pixmap = findRendering(plan);
    if (!pixmap) {
        QImage made = renderPieces(pieces, plan, drawOnThisThread);
        keepOnDisk(plan, made);
        pixmap = keepInMemory(plan, std::move(made));
        if (!pixmap) {
            // Larger than the whole cache: draw it directly this time.
            for (const Piece &piece : pieces)
                piece.art->draw(*painter, piece.target);
            return;
        }
    }
    const qreal scale = plan.scale, scaleY = plan.scaleY;
    const int kept = pixmap->format() == QImage::Format_RGB32 ? 0 : margin;
    const qreal m = kept / scale, mY = kept / scaleY;
    const QRectF drawn = plan.area.adjusted(-m, -mY, m, mY);
    if (plan.exact) {
        DevicePixels::draw(painter, drawn.topLeft(), *pixmap);
        return;
    }
    // Turned or scaled, the raster engine resamples a bitmap of more than about 96 rows
    // on its worker threads, which costs far more than it saves on bitmaps this small:
    // drawn in bands of fewer rows, it stays on this thread.
    const QRectF source(QPointF(0, 0), pixmap->size());
    const QRect bounds = DevicePixels::toDevice(painter).mapRect(drawn).toAlignedRect().adjusted(-1, -1, 1, 1);
    const int band = int(bandRows);
    painter->save();
    DevicePixels::useDeviceCoordinates(painter);
    const QRegion allowed = DevicePixels::paintableParts(painter, bounds);
    for (int y = bounds.top(); y <= bounds.bottom(); y += band) {
        DevicePixels::drawInParts(painter, allowed & QRect(bounds.left(), y, bounds.width(), band), [&] {
            painter->setWorldTransform(t);
            painter->drawImage(drawn, *pixmap, source);
        });
    }
    painter->restore();
}
}

std::shared_ptr<Picture::Art> Picture::svgArt(std::shared_ptr<QSvgRenderer> renderer, const QRectF &source)
{
    if (!renderer || !renderer->isValid() || source.isEmpty())
        return nullptr;
    auto art = std::make_shared<Art>();
    art->renderer = std::move(renderer);
    art->renderer->setViewBox(source);
    art->source = source;
    return art;
}

std::shared_ptr<Picture::Art> Picture::svgElementArt(std::shared_ptr<QSvgRenderer> renderer, const QString &elementId,
                                                     const QRectF &source)
{
    if (!renderer || !renderer->isValid() || source.isEmpty() || elementId.isEmpty())
        return nullptr;
    auto art = std::make_shared<Art>();
    art->renderer = std::move(renderer);
    art->elementId = elementId;
    art->source = source;
    return art;
}

void Picture::setStableKey(const std::shared_ptr<Art> &art, const QByteArray &key)
{
    if (art)
        art->stableKey = key;
}

void Picture::setDiskCacheFolder(const QString &folder)
{
    waitForDiskWriter();
    diskFolder() = folder;
    std::lock_guard<std::mutex> guard(diskUse().lock);
    diskUse().known = false;
}

void Picture::setDiskCacheLimit(qint64 bytes)
{
    std::lock_guard<std::mutex> guard(diskUse().lock);
    diskUse().limit = bytes;
}

void Picture::finishDiskWrites()
{
    waitForDiskWriter();
}

void Picture::writeCacheFile(const QString &path, const QByteArray &contents)
{
    diskWriter().pool.start([path, contents] {
        char head[fileHeader];
        const quint64 size = quint64(contents.size());
        const quint64 sum = pixelChecksum(reinterpret_cast<const uchar *>(contents.constData()), size_t(size));
        std::memcpy(head, fileMagic, 4);
        std::memcpy(head + 4, &size, 8);
        std::memcpy(head + 12, &sum, 8);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeWhole(path, head, fileHeader, contents.constData(), size_t(size));
    });
}

QByteArray Picture::readCacheFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    quint64 size = 0, sum = 0;
    if (bytes.size() < fileHeader || std::memcmp(bytes.constData(), fileMagic, 4) != 0)
        return {};
    std::memcpy(&size, bytes.constData() + 4, 8);
    std::memcpy(&sum, bytes.constData() + 12, 8);
    if (size != quint64(bytes.size() - fileHeader) ||
        pixelChecksum(reinterpret_cast<const uchar *>(bytes.constData()) + fileHeader, size_t(size)) != sum)
        return {};
    return bytes.mid(fileHeader);
}

void Picture::clearMemoryCache()
{
    renderingCache().clear();
}

std::shared_ptr<Picture::Art> Picture::svgElementArt(std::shared_ptr<const QByteArray> svg, const QString &elementId,
                                                     const QRectF &source)
{
    if (!svg || source.isEmpty() || elementId.isEmpty())
        return nullptr;
    // Arts of one file share one lazily made renderer.
    static QHash<const QByteArray *, std::weak_ptr<Art::LazySvg>> shared;
    std::shared_ptr<Art::LazySvg> lazy = shared.value(svg.get()).lock();
    if (!lazy) {
        lazy = std::make_shared<Art::LazySvg>();
        lazy->text = svg;
        shared.insert(svg.get(), lazy);
    }
    auto art = std::make_shared<Art>();
    art->lazy = lazy;
    art->elementId = elementId;
    art->source = source;
    return art;
}

std::shared_ptr<Picture::Art> Picture::svgElementArt(std::shared_ptr<QSvgRenderer> renderer,
                                                     std::shared_ptr<const QByteArray> svg, const QString &elementId,
                                                     const QRectF &source)
{
    if (!svg)
        return svgElementArt(std::move(renderer), elementId, source);
    if (!renderer || !renderer->isValid() || source.isEmpty() || elementId.isEmpty())
        return nullptr;
    auto art = std::make_shared<Art>();
    art->lazy = std::make_shared<Art::LazySvg>();
    art->lazy->text = std::move(svg);
    art->lazy->renderer = std::move(renderer);
    art->elementId = elementId;
    art->source = source;
    return art;
}

QString Picture::diskCacheFolder()
{
    return diskFolder();
}

std::shared_ptr<Picture::Art> Picture::bitmapArt(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return nullptr;
    auto art = std::make_shared<Art>();
    art->bitmap = pixmap;
    art->source = QRectF(QPointF(0, 0), pixmap.deviceIndependentSize());
    return art;
}

std::shared_ptr<Picture::Art> Picture::artFromFile(const QString &path)
{
    QHash<QString, std::shared_ptr<Art>> &loaded = appOwned<LoadedArts>([] { return new LoadedArts; }).byPath;
    if (auto found = loaded.constFind(path); found != loaded.constEnd())
        return *found;
    std::shared_ptr<Art> art;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto renderer = std::make_shared<QSvgRenderer>(path);
        if (renderer->isValid())
            art = svgArt(renderer, renderer->viewBoxF());
    } else {
        art = bitmapArt(QPixmap(path));
    }
    if (!art)
        Trace::write(QStringLiteral("Picture %1 could not be read").arg(path));
    loaded.insert(path, art);
    return art;
}

Picture::Picture(QGraphicsItem *parent) : Sprite(parent)
{
}

Picture::Picture(const QString &path, QGraphicsItem *parent) : Sprite(parent)
{
    load(path);
}

bool Picture::load(const QString &path)
{
    auto loaded = artFromFile(path);
    setArt(loaded, loaded ? QRectF(QPointF(0, 0), loaded->source.size()) : QRectF());
    return bool(loaded);
}

void Picture::setArt(std::shared_ptr<Art> newArt, const QRectF &newTarget)
{
    prepareGeometryChange();
    art = std::move(newArt);
    target = art ? newTarget : QRectF();
    update();
}

void Picture::setTint(const QColor &color, double amount)
{
    tint = color;
    tintLevel = amount;
    update();
    if (drawnByParent && parentItem())
        parentItem()->update();
}

void Picture::setBounds(const QRectF &newBounds)
{
    prepareGeometryChange();
    bounds = newBounds;
}

QRectF Picture::boundingRect() const
{
    if (bounds.isNull())
        return target;
    return target.isNull() ? bounds : (target | bounds);
}

// A picture's children that are plain pictures, resting where they were put, are drawn
// with it as one bitmap: a die made of several layers then costs one transformed
// bitmap per frame instead of one per layer. Children that move, fade, carry an effect
// or have children of their own are drawn by themselves, as is everything above them.
struct Picture::Pieces
{
    std::vector<Piece> list;
    std::vector<const Picture *> joined; // the children drawn as part of the list
};

bool Picture::collectPieces(Pieces &pieces, bool painting)
{
    if (painting && drawnByParent)
        return false;
    std::vector<Piece> &list = pieces.list;
    if (art && !target.isEmpty())
        list.push_back({art.get(), target, tint, tintLevel});
    const QRectF own = boundingRect();
    bool joining = cacheMode() == NoCache && !own.isEmpty();
    for (QGraphicsItem *item : childItems()) {
        auto *child = qobject_cast<Picture *>(item->toGraphicsObject());
        if (!child)
            break;
        if (joining) {
            // Only a paint says where a child rests: one looking ahead takes it as it is.
            if (painting && !child->restPos)
                child->restPos = child->pos();
            joining = child->art && !child->target.isEmpty() && child->isVisible() && child->opacity() == 1 &&
                      !child->graphicsEffect() && child->cacheMode() == NoCache && child->transform().isIdentity() &&
                      child->childItems().isEmpty() && child->pos() == child->restPos.value_or(child->pos()) &&
                      own.contains(child->target.translated(child->pos()));
        }
        if (painting)
            child->drawnByParent = joining;
        if (joining) {
            list.push_back({child->art.get(), child->target.translated(child->pos()), child->tint, child->tintLevel});
            pieces.joined.push_back(child);
        }
    }
    return !list.empty();
}

bool Picture::restsAt(const QTransform &t) const
{
    const qreal drawnScale = std::hypot(t.m11(), t.m12()) + std::hypot(t.m21(), t.m22());
    return lastDrawnScale < 0 || std::abs(drawnScale - lastDrawnScale) < 1e-9;
}

namespace {
// The one piece may be a child's, drawn for a parent that has no art of its own.
bool isPlainBitmap(const std::vector<Piece> &pieces)
{
    const Piece &only = pieces.front();
    return pieces.size() == 1 && !only.art->renderer && !only.art->lazy && only.tintAmount <= 0;
}
}

void Picture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    Pieces pieces;
    if (!collectPieces(pieces, true))
        return;
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (isPlainBitmap(pieces.list)) {
        const Piece &only = pieces.list.front();
        painter->drawPixmap(only.target, only.art->bitmap, QRectF(QPointF(0, 0), only.art->bitmap.size()));
    } else {
        // The bitmap's transparent margin already smooths its edges when turned.
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QTransform t = painter->worldTransform();
        const bool resting = restsAt(t);
        lastDrawnScale = std::hypot(t.m11(), t.m12()) + std::hypot(t.m21(), t.m22());
        drawPieces(painter, pieces.list, resting);
    }
    painter->setRenderHints(hints, true);
    painter->setRenderHints(~hints, false);
}

namespace {
// Whether the view draws the item straight onto its device, through the item's own
// transform: one inside an effect or a cached item is drawn into a bitmap of its own.
bool drawnStraight(const QGraphicsItem *item)
{
    for (const QGraphicsItem *i = item; i; i = i->parentItem())
        if (i->graphicsEffect() || i->cacheMode() != QGraphicsItem::NoCache)
            return false;
    return item->isVisible() && item->effectiveOpacity() > 0;
}

int depthOf(const QGraphicsItem *item)
{
    int depth = 0;
    for (const QGraphicsItem *i = item->parentItem(); i; i = i->parentItem())
        ++depth;
    return depth;
}

// A rendering to make before the paint that needs it.
struct Job
{
    std::vector<Piece> pieces;
    Plan plan;
    bool anyThread = true; // every piece's drawing can be read again from its text
    qint64 pixels = 0;
    QImage made;
};

// Draws arts on a worker from renderers of the worker's own, one per text: a renderer
// must not be used by two threads.
class OwnRenderers
{
public:
    void draw(const Picture::Art &art, QPainter &painter, const QRectF &target)
    {
        std::unique_ptr<QSvgRenderer> &renderer = byText[art.lazy->text.get()];
        if (!renderer)
            renderer = std::make_unique<QSvgRenderer>(*art.lazy->text);
        renderer->render(&painter, art.elementId, target);
    }

private:
    std::unordered_map<const QByteArray *, std::unique_ptr<QSvgRenderer>> byText;
};

// A worker reads again every drawing it renders and loads its own fonts, which for a
// small rendering costs several times the rendering itself: a worker is started for
// each larger rendering only, and takes smaller ones once those are done, while this
// thread, whose renderers have read their drawings already, takes the smallest.
constexpr qint64 leastForWorker = 128 * 128;

// The jobs that workers may take, largest first, shared with them for as long as the
// last one runs: a worker that starts only once every job is done must find them still
// there.
struct SharedJobs
{
    std::vector<Job *> jobs;
    size_t front = 0, back = 0, done = 0;
    std::mutex lock;
    std::condition_variable allDone;

    void work(const DrawArt &draw, bool largest)
    {
        while (Job *job = take(largest)) {
            job->made = renderPieces(job->pieces, job->plan, draw);
            // Written while the rest is still rendering, so that a short run does not
            // wait at its end for the whole first frame to be written.
            keepOnDisk(job->plan, job->made);
            std::lock_guard<std::mutex> guard(lock);
            if (++done == jobs.size())
                allDone.notify_all();
        }
    }
    void wait()
    {
        std::unique_lock<std::mutex> guard(lock);
        allDone.wait(guard, [this] { return done == jobs.size(); });
    }

private:
    Job *take(bool largest)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (front == back)
            return nullptr;
        return largest ? jobs[front++] : jobs[--back];
    }
};
}

void Picture::prepareRenderings(QGraphicsScene *scene, const QTransform &viewTransform, qreal devicePixelRatio,
                                const QRectF &visible, int threads)
{
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    if (!scene || threads <= 1)
        return;
    // Parents first: a parent decides which of its children it draws with itself.
    std::vector<Picture *> shown;
    for (QGraphicsItem *item : scene->items(visible, Qt::IntersectsItemBoundingRect))
        if (auto *picture = qobject_cast<Picture *>(item->toGraphicsObject()); picture && drawnStraight(item))
            shown.push_back(picture);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Picture *a, const Picture *b) { return depthOf(a) < depthOf(b); });

    std::vector<std::unique_ptr<Job>> jobs;
    QSet<QByteArray> planned;
    QSet<const Picture *> joined;
    for (Picture *picture : shown) {
        Pieces pieces;
        if (joined.contains(picture) || !picture->collectPieces(pieces, false))
            continue;
        for (const Picture *child : pieces.joined)
            joined.insert(child);
        if (isPlainBitmap(pieces.list))
            continue;
        auto job = std::make_unique<Job>();
        const QTransform t = picture->deviceTransform(viewTransform);
        if (!planPieces(pieces.list, t, devicePixelRatio, picture->restsAt(t), job->plan) ||
            planned.contains(job->plan.key) || findRendering(job->plan))
            continue;
        planned.insert(job->plan.key);
        job->pieces = std::move(pieces.list);
        for (const Piece &piece : job->pieces)
            job->anyThread = job->anyThread && piece.art->lazy && !piece.art->elementId.isEmpty();
        job->pixels = qint64(job->plan.area.width() * job->plan.scale * job->plan.area.height() * job->plan.scaleY);
        jobs.push_back(std::move(job));
    }
    if (jobs.empty())
        return;

    // The largest first, so that the last to finish is a small one.
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto &a, const auto &b) { return a->pixels > b->pixels; });
    if (!diskFolder().isEmpty())
        diskWriter(); // made here, not by the first worker to write
    auto shared = std::make_shared<SharedJobs>();
    std::vector<Job *> here;
    for (const auto &job : jobs)
        (job->anyThread ? shared->jobs : here).push_back(job.get());
    shared->back = shared->jobs.size();
    const auto worthAWorker = std::count_if(shared->jobs.begin(), shared->jobs.end(),
                                            [](const Job *job) { return job->pixels >= leastForWorker; });
    const int workers = int(std::min<qint64>(std::min(threads - 1, 8), worthAWorker));
    // The raster engine cuts the larger fills of a painting on another thread into pieces
    // for the shared pool, and waits for them: on a thread of that pool it fills them
    // itself. The workers are therefore that pool's.
    QThreadPool &renderers = *QThreadPool::globalInstance();
    for (int i = 0; i < workers; ++i)
        renderers.start([shared] {
            OwnRenderers own;
            shared->work(
                [&own](const Art &art, QPainter &painter, const QRectF &target) { own.draw(art, painter, target); },
                true);
        });
    // This thread draws what only the arts' own renderers may draw, then the small ones.
    for (Job *job : here) {
        job->made = renderPieces(job->pieces, job->plan, drawOnThisThread);
        keepOnDisk(job->plan, job->made);
    }
    shared->work(drawOnThisThread, false);
    shared->wait();
    for (const auto &job : jobs)
        keepInMemory(job->plan, std::move(job->made));
}

quint64 Picture::renderingsMade()
{
    return renderings;
}
