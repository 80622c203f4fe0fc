#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Stage.h"
#include "platform/Symbols.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"
#include "support/SceneMouse.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <numeric>

namespace {
// The scene drawn at one pixel per unit, from its origin.
QImage renderScene(QGraphicsScene &scene, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined pixels, and several tests take alpha 0 to mean that nothing
    // was drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

// Only the item's own painting, without its children, with `offset` at the image's origin.
QImage renderOwn(QGraphicsItem *item, const QSize &size, QPointF offset = {})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Moves the painter so that the item's point `offset` lands on pixel (0, 0).
    painter.translate(-offset);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    return image;
}

// The value includes alpha and is not premultiplied. Comparing it with qRgb(), which is opaque,
// therefore also requires the pixel to be fully covered.
QRgb rgb(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

// The renderings kept in a disk cache folder, by name, with their sizes.
QMap<QString, qint64> keptRenderings(const QString &folder)
{
    QMap<QString, qint64> kept;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.art")}, QDir::Files))
        kept.insert(file.fileName(), file.size());
    return kept;
}

qint64 totalSize(const QMap<QString, qint64> &kept)
{
    return std::accumulate(kept.cbegin(), kept.cend(), qint64(0));
}

// A new picture of `art` (a 100 by 100 drawing about its centre) drawn once at `scale`
// device pixels per unit, as a picture at rest is; `written` names the rendering it
// added to the disk cache in `folder`, if any.
QImage drawFresh(const std::shared_ptr<Picture::Art> &art, qreal scale, const QString &folder, QString *written)
{
    const QMap<QString, qint64> before = keptRenderings(folder);
    Picture picture;
    picture.setArt(art, QRectF(-50, -50, 100, 100));
    QImage image((QSizeF(100, 100) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(50, 50);
        QStyleOptionGraphicsItem option;
        picture.paint(&painter, &option, nullptr);
    }
    Picture::finishDiskWrites();
    written->clear();
    for (const QString &name : keptRenderings(folder).keys())
        if (!before.contains(name))
            *written = name;
    return image;
}

void setUsed(const QString &path, int hoursAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime));
}
}

class TestSymbols : public QObject
{
    Q_OBJECT

    Stage stage;

private slots:
    void initTestCase()
    {
        // Beside this file, or under the tests' own folder when the compiler saw a
        // relative path for it (as a shared compiler cache arranges).
        QString strip = QFINDTESTDATA("fixtures/TestStrip.svg");
        if (strip.isEmpty())
            strip = QFINDTESTDATA("platform/fixtures/TestStrip.svg");
        // A failure here makes QtTest skip the test functions, which could not find their fixtures
        // anyway.
        QVERIFY(!strip.isEmpty());
        const QString fixtures = QFileInfo(strip).absolutePath();
        Symbols::setSearchPath(fixtures);
    }
    // Runs after each test function and each data row, failed ones included, so leftover items
    // cannot cover or take the clicks of the next.
    void cleanup() { stage.clear(); }

    void namedChildrenAreFoundWithTheirPlaceAndText_data()
    {
        QTest::addColumn<QString>("path"); // child names separated by "/"
        QTest::addColumn<QPointF>("pos");  // in the parent's coordinates
        QTest::addColumn<QString>("text"); // for texts
        QTest::newRow("group at its top-left") << "btn_a" << QPointF(120, 20) << QString();
        QTest::newRow("shape inside a group") << "btn_a/shade" << QPointF(10, 10) << QString();
        QTest::newRow("group with its own origin") << "btn_b" << QPointF(10, 10) << QString();
        // btn_a and btn_b both have a child called "value". Walking the path one name at a time is
        // what tells them apart.
        QTest::newRow("same name in another group") << "btn_b/value" << QPointF() << "b";
        QTest::newRow("text centred in its box") << "btn_a/value" << QPointF() << "a & b";
        QTest::newRow("text ending at x") << "title" << QPointF() << "Title";
    }
    void namedChildrenAreFoundWithTheirPlaceAndText()
    {
        QFETCH(QString, path);
        QFETCH(QPointF, pos);
        QFETCH(QString, text);
        // Never added to a scene, so the unique_ptr deletes it, and its children with it.
        std::unique_ptr<Sprite> strip(Symbols::create(QStringLiteral("TestStrip")));
        QVERIFY(strip);
        QGraphicsObject *item = strip.get();
        for (const QString &name : path.split(QLatin1Char('/'))) {
            // Only a Sprite can be searched further. A text field can therefore end a path but not
            // stand in the middle of one.
            auto *sprite = qobject_cast<Sprite *>(item);
            QVERIFY2(sprite, qPrintable(name));
            item = sprite->childByName(name);
            QVERIFY2(item, qPrintable(name));
        }
        // An empty text marks the rows that check a position; the rows for texts leave `pos` unset
        // and check the baseline instead.
        if (text.isEmpty()) {
            QCOMPARE(item->pos(), pos);
            return;
        }
        auto *field = qobject_cast<TextField *>(item);
        QVERIFY(field);
        QCOMPARE(field->text(), text);
        // Texts sit on their baseline at the element's y, within the box the file gives.
        const QPointF baseline = strip->mapFromItem(field, QPointF(0, field->ascent()));
        if (path == QLatin1String("btn_a/value")) {
            QCOMPARE(field->boxWidth(), 50.0);
            QCOMPARE(field->font().pixelSize(), 12);
            QCOMPARE(field->color(), QColor(0xff, 0, 0));
            // The left end of the box: 150 - 50 / 2 = 125.
            QCOMPARE(baseline, QPointF(125, 70)); // centred on x = 150
        } else if (path == QLatin1String("title")) {
            QCOMPARE(baseline.y(), 95.0);
            // This text is anchored at its end, so its left edge depends on the font. Only left
            // edge plus width is fixed, at x = 195.
            QCOMPARE(baseline.x() + field->textWidth(), 195.0);
            QCOMPARE(field->color(), QColor(0x12, 0x34, 0x56));
        } else {
            QCOMPARE(baseline, QPointF(15, 35));
            QCOMPARE(field->font().family(), Fonts::text);
        }
    }

    void opacityOfANamedGroupIsTheChildsAlpha()
    {
        std::unique_ptr<Sprite> strip(Symbols::create(QStringLiteral("TestStrip")));
        // The group's opacity in the file has to arrive as the sprite's own alpha, not be baked
        // into its picture.
        auto *b = strip->child<Sprite>(QStringLiteral("btn_b"));
        QVERIFY(b);
        QCOMPARE(b->alpha(), 0.5);
    }

    void basePictureLeavesOutTheNamedChildren()
    {
        auto *strip = Symbols::create(QStringLiteral("TestStrip"));
        QVERIFY(strip);
        const QImage own = renderOwn(strip, QSize(200, 100));
        QCOMPARE(rgb(own, 50, 70), qRgb(0, 0, 255)); // the base's own rectangle
        QCOMPARE(qAlpha(rgb(own, 170, 70)), 0);      // btn_a is not in it
        QCOMPARE(qAlpha(rgb(own, 140, 40)), 0);      // nor btn_a's shade

        stage.addItem(strip);
        const QImage all = renderScene(stage, QSize(200, 100));
        QCOMPARE(rgb(all, 170, 70), qRgb(0, 255, 0));   // btn_a, with the shared gradient
        QCOMPARE(rgb(all, 140, 40), qRgb(255, 255, 0)); // its shade above it
        // Unnamed art after a named child stays above it.
        QCOMPARE(rgb(all, 170, 50), qRgb(0, 0, 0));
    }

    void layersDrawAsTheFileDoes()
    {
        // Layers drawn by id from the file's renderer land exactly where the file draws
        // them, neither squeezed nor shifted.
        stage.addItem(Symbols::create(QStringLiteral("TestEndText")));
        const QImage made = renderScene(stage, QSize(200, 100));
        QImage direct(200, 100, QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::transparent);
        {
            // The block ends the painter before the pixels of `direct` are read.
            QPainter p(&direct);
            // The reference: the whole file in one go, with no splitting into layers.
            QSvgRenderer(Symbols::searchPath() + "/TestEndText.svg").render(&p);
        }
        // Smoothed edges may differ a little between the two ways of drawing. Only differences of
        // more than 60 grey steps count, and fewer than 100 of the 20000 pixels may have one.
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (std::abs(qGray(made.pixel(x, y)) - qGray(direct.pixel(x, y))) > 60)
                    ++differing;
        QVERIFY2(differing < 100, qPrintable(QString::number(differing)));
    }

    void renderingsAreKeptOnDiskBetweenRuns()
    {
        QTemporaryDir folder;
        Picture::setDiskCacheFolder(folder.path());
        Picture::clearMemoryCache();
        stage.addItem(Symbols::create(QStringLiteral("TestStrip")));
        const QImage first = renderScene(stage, QSize(200, 100));
        Picture::finishDiskWrites();
        const QStringList kept = QDir(folder.path()).entryList({"*.art"});
        QVERIFY(!kept.isEmpty());
        // A later run finds them: the same picture, and nothing new written.
        Picture::clearMemoryCache();
        QCOMPARE(renderScene(stage, QSize(200, 100)), first);
        QCOMPARE(QDir(folder.path()).entryList({"*.art"}), kept);
        // A damaged file is drawn afresh and replaced.
        for (const QString &name : kept) {
            QFile f(QDir(folder.path()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("TART-broken");
        }
        Picture::clearMemoryCache();
        QCOMPARE(renderScene(stage, QSize(200, 100)), first);
        Picture::finishDiskWrites();
        QFile again(QDir(folder.path()).filePath(kept.first()));
        QVERIFY(again.size() > 12);
        Picture::setDiskCacheFolder(QString());
        Picture::clearMemoryCache();
    }

    // Cache files are written without waiting for the disk, so a crash may leave one cut
    // short or with wrong contents: it must be made afresh and written again whole.
    void tornRenderingIsDrawnAfresh_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << "cut";
        QTest::newRow("pixels changed") << "pixels";
        QTest::newRow("more than its header says") << "longer";
        QTest::newRow("header only") << "header";
    }

    void tornRenderingIsDrawnAfresh()
    {
        QFETCH(QString, damage);
        QTemporaryDir folder;
        Picture::setDiskCacheFolder(folder.path());
        Picture::clearMemoryCache();
        // Each run reads the drawing from a folder of its own, as a new start would: a run
        // keeps what it has read of a file by its path.
        const QString fixtures = Symbols::searchPath();
        QTemporaryDir firstRun, secondRun;
        auto start = [&](const QTemporaryDir &run) {
            QFile::copy(fixtures + "/TestStrip.svg", run.filePath("TestStrip.svg"));
            Symbols::setSearchPath(run.path());
            Sprite *strip = Symbols::create(QStringLiteral("TestStrip"));
            Symbols::setSearchPath(fixtures);
            if (strip)
                stage.addItem(strip);
            return strip;
        };
        Sprite *strip = start(firstRun);
        QVERIFY(strip);
        const QImage first = renderScene(stage, QSize(200, 100));
        // The drawings' parts go out once the event loop turns.
        QCoreApplication::processEvents();
        Picture::finishDiskWrites();
        delete strip;
        // The renderings, and the drawings' parts kept beside them.
        QMap<QString, QByteArray> whole;
        QStringList names = QDir(folder.path()).entryList({"*.art"});
        for (const QString &name : QDir(folder.filePath("symbols")).entryList({"*.pack"}))
            names << "symbols/" + name;
        QVERIFY(names.size() > QDir(folder.path()).entryList({"*.art"}).size());
        for (const QString &name : std::as_const(names)) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            whole.insert(name, f.readAll());
        }
        QVERIFY(!whole.isEmpty());
        for (auto it = whole.cbegin(); it != whole.cend(); ++it) {
            QByteArray bytes = it.value();
            if (damage == "cut")
                bytes.chop(bytes.size() / 3);
            else if (damage == "header")
                bytes.truncate(20);
            else if (damage == "longer")
                bytes.append(64, char(0));
            else
                for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 256 && i < bytes.size(); ++i)
                    bytes[i] = char(~bytes[i]);
            QFile f(folder.filePath(it.key()));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        Picture::clearMemoryCache();
        Symbols::clearMemoryCache();
        strip = start(secondRun);
        QVERIFY(strip);
        QCOMPARE(renderScene(stage, QSize(200, 100)), first);
        QCoreApplication::processEvents();
        Picture::finishDiskWrites();
        for (auto it = whole.cbegin(); it != whole.cend(); ++it) {
            QFile f(folder.filePath(it.key()));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll() == it.value(), qPrintable(it.key()));
        }
        QVERIFY(QDir(folder.path()).entryList({"*.part"}).isEmpty());
        delete strip;
        Picture::setDiskCacheFolder(QString());
        Picture::clearMemoryCache();
    }

    // What each drawing was read into is kept in one file for all of them, read once by a
    // new start: no drawing made later in a run (a tab made after the first frame) may
    // push out those made before it.
    void definitionsOfEveryDrawingComeBackFromOneFile()
    {
        QTemporaryDir folder;
        Picture::setDiskCacheFolder(folder.path());
        Picture::clearMemoryCache();
        Symbols::clearMemoryCache();
        const QStringList drawings = {QStringLiteral("TestStrip"), QStringLiteral("TestDie"),
                                      QStringLiteral("TestEndText")};
        for (const QString &name : drawings) {
            delete Symbols::create(name);
            QCoreApplication::processEvents();
        }
        Picture::finishDiskWrites();
        const QString pack = folder.filePath(QStringLiteral("symbols/definitions.pack"));
        QCOMPARE(QDir(folder.filePath(QStringLiteral("symbols"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("definitions.pack")});

        // The file goes once the first drawing has been read: the others still come from
        // what was read with it, whole, and nothing needs writing again.
        Symbols::clearMemoryCache();
        Picture::clearMemoryCache();
        Sprite *first = Symbols::create(drawings.first());
        QVERIFY(first);
        delete first;
        QVERIFY(QFile::remove(pack));
        for (const QString &name : drawings.mid(1)) {
            Sprite *again = Symbols::create(name);
            QVERIFY2(again, qPrintable(name));
            stage.addItem(again);
        }
        QCoreApplication::processEvents();
        Picture::finishDiskWrites();
        QVERIFY(!QFile::exists(pack));
        Picture::setDiskCacheFolder(QString());
        Picture::clearMemoryCache();
        Symbols::clearMemoryCache();
    }

    // The renderings kept on disk stay within their limit however many scales are
    // drawn: the least recently used go first, and one that went is drawn again.
    void diskCacheDropsTheLeastRecentlyUsedBeyondItsLimit()
    {
        QTemporaryDir folder;
        Picture::setDiskCacheFolder(folder.path());
        Picture::clearMemoryCache();
        auto art = Picture::artFromFile(QFINDTESTDATA("fixtures/TestDie.svg").isEmpty()
                                            ? QFINDTESTDATA("platform/fixtures/TestDie.svg")
                                            : QFINDTESTDATA("fixtures/TestDie.svg"));
        QVERIFY(art);
        Picture::setStableKey(art, "test-die");
        QString a, b, c, d;
        drawFresh(art, 1, folder.path(), &a);
        const QImage middle = drawFresh(art, 1.5, folder.path(), &b);
        drawFresh(art, 2, folder.path(), &c);
        QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty());
        QMap<QString, qint64> kept = keptRenderings(folder.path());
        QCOMPARE(kept.size(), 3);
        const qint64 limit = totalSize(kept);
        Picture::setDiskCacheLimit(limit);
        setUsed(folder.filePath(a), 3);
        setUsed(folder.filePath(b), 2);
        setUsed(folder.filePath(c), 1);

        // The oldest is read back, and so becomes the most recently used.
        Picture::clearMemoryCache();
        QString none;
        drawFresh(art, 1, folder.path(), &none);
        QVERIFY(none.isEmpty());
        drawFresh(art, 1.25, folder.path(), &d);
        QVERIFY(!d.isEmpty());
        kept = keptRenderings(folder.path());
        QVERIFY2(totalSize(kept) <= limit, qPrintable(QString::number(totalSize(kept))));
        QVERIFY(kept.contains(a));
        QVERIFY(kept.contains(d));
        QVERIFY(!kept.contains(b));

        // Many more scales: never beyond the limit, and the newest is always kept.
        for (qreal scale = 0.5; scale < 2.4; scale += 0.1) {
            QString written;
            drawFresh(art, scale, folder.path(), &written);
            kept = keptRenderings(folder.path());
            QVERIFY2(totalSize(kept) <= limit, qPrintable(QStringLiteral("%1 at %2").arg(totalSize(kept)).arg(scale)));
            QVERIFY(written.isEmpty() || kept.contains(written));
        }

        Picture::clearMemoryCache();
        QString again;
        QCOMPARE(drawFresh(art, 1.5, folder.path(), &again), middle);
        Picture::setDiskCacheLimit(64 * 1024 * 1024);
        Picture::setDiskCacheFolder(QString());
        Picture::clearMemoryCache();
    }

    void hiddenNamedChildLeavesItsParentDrawn()
    {
        auto *strip = Symbols::create(QStringLiteral("TestStrip"));
        stage.addItem(strip);
        // findByName also looks below the direct children: the shade belongs to btn_a, not to the
        // strip.
        strip->findByName(QStringLiteral("shade"))->setVisible(false);
        const QImage all = renderScene(stage, QSize(200, 100));
        // The green of btn_a must show where the yellow shade was, with no hole left and no shade
        // kept from a joint picture.
        QCOMPARE(rgb(all, 140, 40), qRgb(0, 255, 0));
    }

    void childDrawnWithItsParentFollowsItsChanges()
    {
        // Resting child pictures are drawn in their parent's bitmap; once one moves or
        // fades it must show as it is now, not as it was.
        auto *strip = Symbols::create(QStringLiteral("TestStrip"));
        stage.addItem(strip);
        QGraphicsObject *shade = strip->findByName(QStringLiteral("shade"));
        // Draws the shade once at rest, so that there is an earlier picture which could wrongly be
        // used again.
        QCOMPARE(rgb(renderScene(stage, QSize(200, 100)), 140, 35), qRgb(255, 255, 0));
        shade->setPos(shade->pos() + QPointF(25, 0));
        QImage image = renderScene(stage, QSize(200, 100));
        // Moved 25 to the right, the shade no longer covers x = 140 but does cover x = 165.
        // Checking both finds a copy left behind as well as a missing one.
        QCOMPARE(rgb(image, 140, 35), qRgb(0, 255, 0));
        QCOMPARE(rgb(image, 165, 35), qRgb(255, 255, 0));
        shade->setPos(shade->pos() - QPointF(25, 0));
        shade->setOpacity(0.5);
        image = renderScene(stage, QSize(200, 100));
        // Half-opaque yellow over green: red is 0.5 * 255 + 0.5 * 0, about 128, while green is 255
        // in both layers and stays so.
        QVERIFY(qAbs(qRed(rgb(image, 140, 35)) - 128) < 4);
        QCOMPARE(qGreen(rgb(image, 140, 35)), 255);
    }

    void viewBoxOriginIsTheRegistrationPoint_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("scale");
        QTest::newRow("plain") << 0.0 << 1.0;
        QTest::newRow("turned") << 90.0 << 1.0;
        QTest::newRow("enlarged and turned") << 45.0 << 2.0;
    }
    void viewBoxOriginIsTheRegistrationPoint()
    {
        QFETCH(double, rotation);
        QFETCH(double, scale);
        auto *die = Symbols::create(QStringLiteral("TestDie"));
        QVERIFY(die);
        // The origin lies in the middle of the picture, so position, scale and rotation all work
        // about the centre.
        QCOMPARE(die->boundingRect(), QRectF(-50, -50, 100, 100));
        stage.addItem(die);
        die->setPos(150, 150);
        die->setScaleX(scale);
        die->setScaleY(scale);
        die->setRotationDeg(rotation);
        const QImage image = renderScene(stage, QSize(300, 300));
        // The red disc of radius 40 stays centred on the die's position.
        const int in = int(38 * scale);
        // Samples just inside and just outside the disc's edge. At scale 2 the edge is at 80 and
        // the samples are at 76 and 86.
        const int out = int(43 * scale);
        // Looks in four directions, since a shifted disc could still pass in some of them.
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            QVERIFY(qRed(rgb(image, 150 + d.x() * in, 150 + d.y() * in)) > 250);
            QCOMPARE(qAlpha(rgb(image, 150 + d.x() * out, 150 + d.y() * out)), 0);
        }
        QCOMPARE(die->child<TextField>(QStringLiteral("dice_text"))->text(), QStringLiteral("20"));
    }

    void symbolsAreDrawnCrispWhenEnlarged()
    {
        // Drawn at 4x, the disc's edge is still a sharp step, not a blurred ramp.
        auto *die = Symbols::create(QStringLiteral("TestDie"));
        stage.addItem(die);
        die->setPos(0, 200);
        die->setScaleX(4);
        die->setScaleY(4);
        // Leaves only the disc on the row that is sampled.
        die->child<TextField>(QStringLiteral("dice_text"))->setVisible(false);
        const QImage image = renderScene(stage, QSize(200, 400));
        int ramp = 0;
        // The disc's edge lies at 4 * 40 = 160 on the row through its centre. From x = 140 to 179
        // the alpha should drop from opaque to clear almost at once; a bitmap made at normal size
        // and stretched four times would spread the drop over several pixels.
        for (int x = 140; x < 180; ++x) {
            const int a = qAlpha(rgb(image, x, 200));
            if (a > 10 && a < 245)
                ++ramp;
        }
        QVERIFY2(ramp <= 2, qPrintable(QString::number(ramp)));
    }

    void missingOrBrokenSymbolIsNullAndTraced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such file") << "NoSuchSymbol";
        QTest::newRow("not well formed") << "TestBroken";
    }
    void missingOrBrokenSymbolIsNullAndTraced()
    {
        QFETCH(QString, name);
        // Has to exist before the calls below so that it catches what they trace.
        Trace::Capture trace;
        // False for the malformed file too: being present is not enough, the file must also be
        // readable as a symbol.
        QVERIFY(!Symbols::exists(name));
        QCOMPARE(Symbols::create(name), nullptr);
        QVERIFY(trace.contains(name));
        // A failed lookup must not spoil later lookups of good symbols.
        QVERIFY(Symbols::exists(QStringLiteral("TestDie")));
    }

    void clickableSpriteTakesTapsOnItsChildren_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("rightClicks");
        QTest::newRow("on its own picture") << QPointF(125, 75) << QPointF(125, 75) << Qt::LeftButton << 1 << 0;
        QTest::newRow("on a child shape") << QPointF(140, 40) << QPointF(140, 40) << Qt::LeftButton << 1 << 0;
        QTest::newRow("on its text") << QPointF(150, 67) << QPointF(150, 67) << Qt::LeftButton << 1 << 0;
        // A tap needs its release on the sprite as well: a press that is dragged away gives no
        // click.
        QTest::newRow("released outside") << QPointF(140, 40) << QPointF(60, 60) << Qt::LeftButton << 0 << 0;
        QTest::newRow("outside it") << QPointF(60, 60) << QPointF(60, 60) << Qt::LeftButton << 0 << 0;
        QTest::newRow("right click") << QPointF(140, 40) << QPointF(140, 40) << Qt::RightButton << 0 << 1;
    }
    void clickableSpriteTakesTapsOnItsChildren()
    {
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        QFETCH(int, rightClicks);
        auto *strip = Symbols::create(QStringLiteral("TestStrip"));
        stage.addItem(strip);
        auto *button_a = strip->child<Sprite>(QStringLiteral("btn_a"));
        // Only btn_a is made clickable; its shade and text are not, so taps on them have to reach
        // it.
        button_a->setClickable(true);
        QSignalSpy clicked(button_a, &Sprite::clicked);
        QSignalSpy pressed(button_a, &Sprite::pressed);
        QSignalSpy right(button_a, &Sprite::rightClicked);
        sendMouse(stage, QEvent::GraphicsSceneMousePress, press, button);
        sendMouse(stage, QEvent::GraphicsSceneMouseRelease, release, button);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(right.count(), rightClicks);
        // `pressed` is checked only where a left click is expected.
        if (button == Qt::LeftButton && clicks)
            QCOMPARE(pressed.count(), 1);
    }

    void clickableContainerTakesTapsOnNestedChildren()
    {
        // A plain container draws nothing itself: its children are what is tapped.
        auto *button = new Sprite;
        auto *strip = Symbols::create(QStringLiteral("TestStrip"));
        button->addChild(strip);
        button->setClickable(true);
        stage.addItem(button);
        button->setPos(10, 10);
        QSignalSpy clicked(button, &Sprite::clicked);
        // With the container at (10, 10) this is (140, 40) in the strip, on the shade. The tap has
        // to pass from the shade through btn_a and the strip, none of them clickable, up to the
        // container.
        sendMouse(stage, QEvent::GraphicsSceneMousePress, QPointF(150, 50), Qt::LeftButton);
        sendMouse(stage, QEvent::GraphicsSceneMouseRelease, QPointF(150, 50), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // The second press of a quick pair reaches the scene as a double click: it counts as
    // a press and gives a second tap, whether the tapped art is the sprite itself or a
    // child of it.
    void quickSecondPressIsATap_data()
    {
        QTest::addColumn<bool>("onChild");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("rightClicks");
        QTest::newRow("drawn sprite") << false << Qt::LeftButton << 2 << 0;
        QTest::newRow("child of a container") << true << Qt::LeftButton << 2 << 0;
        QTest::newRow("right, drawn sprite") << false << Qt::RightButton << 0 << 2;
        QTest::newRow("right, child of a container") << true << Qt::RightButton << 0 << 2;
    }
    void quickSecondPressIsATap()
    {
        QFETCH(bool, onChild);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        QFETCH(int, rightClicks);
        QImage source(40, 40, QImage::Format_ARGB32);
        source.fill(qRgb(200, 10, 30));
        auto *picture = new Picture;
        picture->setArt(Picture::bitmapArt(QPixmap::fromImage(source)), QRectF(0, 0, 40, 40));
        // The same art is tapped either as the clickable sprite itself or as the child of a
        // container that draws nothing.
        Sprite *tapped = picture;
        if (onChild) {
            tapped = new Sprite;
            tapped->addChild(picture);
        }
        tapped->setClickable(true);
        stage.addItem(tapped);
        tapped->setPos(10, 10);
        QSignalSpy clicked(tapped, &Sprite::clicked);
        QSignalSpy pressed(tapped, &Sprite::pressed);
        QSignalSpy right(tapped, &Sprite::rightClicked);
        // The art covers 10 to 50 on the stage both ways, so this is its centre.
        const QPointF at(30, 30);
        sendMouse(stage, QEvent::GraphicsSceneMousePress, at, button);
        sendMouse(stage, QEvent::GraphicsSceneMouseRelease, at, button);
        // Qt sends a double click in place of the second press, not in addition to it, so the full
        // sequence is press, release, double click, release.
        sendMouse(stage, QEvent::GraphicsSceneMouseDoubleClick, at, button);
        sendMouse(stage, QEvent::GraphicsSceneMouseRelease, at, button);
        QCOMPARE(clicked.count(), clicks);
        // A left pair gives two presses and a right pair none: `pressed` belongs to the left
        // button alone.
        QCOMPARE(pressed.count(), clicks);
        QCOMPARE(right.count(), rightClicks);
    }

    // A repaint of a few areas (a clip of several rectangles, within a clip of the
    // painter's own) draws in them exactly what a whole repaint draws there, and
    // nothing outside them, for pictures at rest and turned alike.
    void repaintOfSomeAreasMatchesTheWholeRepaint_data()
    {
        QTest::addColumn<qreal>("turn");
        QTest::newRow("at rest") << 0.0;
        QTest::newRow("turned") << 17.0;
    }
    void repaintOfSomeAreasMatchesTheWholeRepaint()
    {
        QFETCH(qreal, turn);
        auto *strip = Symbols::create(QStringLiteral("TestStrip"));
        stage.addItem(strip);
        strip->setPos(3.4, 2.7);
        strip->setRotation(turn);
        const auto render = [&](const QRegion &clip) {
            QImage image(QSize(170, 90), QImage::Format_ARGB32_Premultiplied);
            image.fill(qRgb(1, 2, 3));
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            if (!clip.isEmpty())
                painter.setClipRegion(clip);
            painter.scale(0.83, 0.83);
            stage.render(&painter, QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100));
            return image;
        };
        const QImage whole = render({});
        const QRegion areas = QRegion(10, 5, 40, 30) + QRegion(60, 40, 90, 20) + QRegion(20, 70, 30, 15);
        const QImage some = render(areas);
        // A turned bitmap is resampled from where each span starts: a step or two of
        // rounding apart at its edges.
        const int tolerance = turn == 0 ? 0 : 12;
        const auto near = [&](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
                   std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
        };
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb expected = areas.contains(QPoint(x, y)) ? whole.pixel(x, y) : qRgb(1, 2, 3);
                if (!near(some.pixel(x, y), expected))
                    QFAIL(qPrintable(QStringLiteral("differs at %1, %2: %3 %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(some.pixel(x, y), 0, 16)
                                         .arg(expected, 0, 16)));
            }
    }

    void pictureShowsABitmap()
    {
        QImage source(4, 2, QImage::Format_ARGB32);
        source.fill(qRgb(10, 200, 30));
        auto *picture = new Picture;
        // The 4 x 2 bitmap is shown at its own size. Placed at (5, 5) it covers x from 5 to 8 and
        // y from 5 to 6, so (6, 6) is inside it and (12, 6) is clear.
        picture->setArt(Picture::bitmapArt(QPixmap::fromImage(source)), QRectF(0, 0, 4, 2));
        stage.addItem(picture);
        picture->setPos(5, 5);
        QCOMPARE(picture->width(), 4.0);
        const QImage image = renderScene(stage, QSize(20, 20));
        QCOMPARE(rgb(image, 6, 6), qRgb(10, 200, 30));
        QCOMPARE(qAlpha(rgb(image, 12, 6)), 0);
    }
};

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
