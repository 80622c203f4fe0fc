#include "platform/Picture.h"

#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Two drawings with what costs a renderer most and shows a wrong rendering at once:
// smooth curves, a gradient, a stroke, a thin line and transparency.
QByteArray &drawings()
{
    static QByteArray text;
    return text;
}

QByteArray readDrawings()
{
    // Beside this file, or under the tests' own folder when the compiler saw a relative
    // path for it (as a shared compiler cache arranges).
    QString path = QFINDTESTDATA("fixtures/PrepareDrawings.svg");
    if (path.isEmpty())
        path = QFINDTESTDATA("platform/fixtures/PrepareDrawings.svg");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QSizeF sceneSize(920, 600);

// A small scene of every kind of picture a first frame holds: drawings read lazily from
// their text or from a renderer made already, tinted, with children drawn as part of
// their parent, a drawing only its own renderer can draw, one turned, and a bitmap.
struct Fixture
{
    QGraphicsScene scene{QRectF(QPointF(0, 0), sceneSize)};
    Picture *tinted = nullptr;
    Picture *child = nullptr;

    explicit Fixture(bool stable)
    {
        auto text = std::make_shared<const QByteArray>(drawings());
        auto renderer = std::make_shared<QSvgRenderer>(*text);
        const QRectF whole(0, 0, 200, 200);
        auto disc = Picture::svgElementArt(text, QStringLiteral("disc"), renderer->boundsOnElement("disc"));
        auto leaf = Picture::svgElementArt(renderer, text, QStringLiteral("leaf"), renderer->boundsOnElement("leaf"));
        auto own = Picture::svgArt(std::make_shared<QSvgRenderer>(*text), whole);
        if (stable) {
            Picture::setStableKey(disc, "prepare-test/disc");
            Picture::setStableKey(leaf, "prepare-test/leaf");
            Picture::setStableKey(own, "prepare-test/own");
        }

        auto *plain = new Picture;
        plain->setArt(disc, QRectF(0, 0, 280, 280));
        scene.addItem(plain);

        tinted = new Picture;
        tinted->setArt(leaf, QRectF(0, 0, 260, 260));
        tinted->setTint(QColor(30, 60, 200), 0.6);
        tinted->setPos(300, 0);
        scene.addItem(tinted);

        auto *parent = new Picture;
        parent->setArt(disc, QRectF(0, 0, 300, 300));
        parent->setPos(600, 0);
        child = new Picture;
        child->setArt(leaf, QRectF(0, 0, 160, 160));
        child->setPos(70, 70);
        parent->addChild(child);
        scene.addItem(parent);

        auto *drawnByItsOwn = new Picture;
        drawnByItsOwn->setArt(own, QRectF(0, 0, 240, 240));
        drawnByItsOwn->setPos(0, 320);
        scene.addItem(drawnByItsOwn);

        auto *turned = new Picture;
        turned->setArt(leaf, QRectF(-100, -100, 200, 200));
        turned->setPos(400, 440);
        turned->setRotation(30);
        scene.addItem(turned);

        QImage bitmap(80, 60, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(QColor(200, 120, 40));
        auto *still = new Picture;
        still->setArt(Picture::bitmapArt(QPixmap::fromImage(bitmap)), QRectF(0, 0, 80, 60));
        still->setPos(760, 400);
        scene.addItem(still);
    }
};

// The view's transform: the scene scaled as a window a little smaller or larger than the
// stage shows it.
QTransform viewTransform(qreal scale)
{
    return QTransform::fromScale(scale, scale);
}

QImage paintScene(QGraphicsScene &scene, qreal scale, qreal ratio)
{
    const QSizeF shown = sceneSize * scale;
    QImage image((shown * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), shown), scene.sceneRect(), Qt::IgnoreAspectRatio);
    return image;
}

void prepare(QGraphicsScene &scene, qreal scale, qreal ratio)
{
    Picture::prepareRenderings(&scene, viewTransform(scale), ratio, scene.sceneRect(), 4);
}
}

class TestPicturePrepare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        drawings() = readDrawings();
        QVERIFY(!drawings().isEmpty());
    }

    void init()
    {
        Picture::setDiskCacheFolder(QString());
        Picture::clearMemoryCache();
    }

    void cleanup()
    {
        Picture::setDiskCacheFolder(QString());
        Picture::clearMemoryCache();
    }

    void scales_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("stage size") << 1.0 << 1.0;
        QTest::newRow("stage size, ratio 2") << 1.0 << 2.0;
        QTest::newRow("smaller window") << 0.83 << 1.0;
        QTest::newRow("smaller window, ratio 2") << 0.83 << 2.0;
        QTest::newRow("larger window, ratio 2") << 1.17 << 2.0;
    }

    // Renderings made side by side are the very pixels the paint makes, and they are the
    // ones the paint then uses: it renders nothing itself.
    void preparedRenderingsAreThoseThePaintDraws_data() { scales_data(); }
    void preparedRenderingsAreThoseThePaintDraws()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, ratio);
        Fixture drawnInPaint(false);
        const QImage expected = paintScene(drawnInPaint.scene, scale, ratio);

        Picture::clearMemoryCache();
        Fixture prepared(false);
        prepare(prepared.scene, scale, ratio);
        const quint64 made = Picture::renderingsMade();
        const QImage shown = paintScene(prepared.scene, scale, ratio);
        QCOMPARE(Picture::renderingsMade(), made);
        QCOMPARE(shown, expected);
    }

    // A picture changed between the preparing and the paint (tinted anew, a child moved off
    // its parent's bitmap) is drawn as it now is, not as it was prepared.
    void changedAfterPreparingDrawsAsItIsNow_data() { scales_data(); }
    void changedAfterPreparingDrawsAsItIsNow()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, ratio);
        auto change = [](Fixture &f) {
            f.tinted->setTint(QColor(220, 40, 40), 0.3);
            f.child->setPos(90, 40);
        };
        Fixture fresh(false);
        change(fresh);
        const QImage expected = paintScene(fresh.scene, scale, ratio);

        Picture::clearMemoryCache();
        Fixture prepared(false);
        prepare(prepared.scene, scale, ratio);
        change(prepared);
        QCOMPARE(paintScene(prepared.scene, scale, ratio), expected);
    }

    // Renderings made on the workers are kept on disk as those made in a paint are: a
    // later start draws them from there, the same pixels, rendering none of them again.
    void preparedRenderingsAreKeptForTheNextStart()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const qreal scale = 0.83, ratio = 2;
        Fixture drawnInPaint(true);
        const QImage expected = paintScene(drawnInPaint.scene, scale, ratio);

        Picture::clearMemoryCache();
        Picture::setDiskCacheFolder(folder.path());
        {
            Fixture firstStart(true);
            prepare(firstStart.scene, scale, ratio);
            Picture::finishDiskWrites();
        }
        Picture::clearMemoryCache();
        Fixture nextStart(true);
        const quint64 made = Picture::renderingsMade();
        const QImage shown = paintScene(nextStart.scene, scale, ratio);
        QCOMPARE(Picture::renderingsMade(), made);
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(TestPicturePrepare)
#include "tst_picture_prepare.moc"
