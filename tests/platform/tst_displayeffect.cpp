#include "platform/DisplayEffect.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QPainter>
#include <QtTest>

namespace {

class Box : public QGraphicsObject
{
public:
    explicit Box(QColor color) : color(color) {}
    QRectF boundingRect() const override { return QRectF(0, 0, 20, 20); }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        p->fillRect(boundingRect(), color);
    }
    QColor color;
};

// A 60 x 60 transparent picture of a 20 x 20 box standing at (20, 20).
struct Picture
{
    QGraphicsScene scene{0, 0, 60, 60};
    // Owned by the scene after addItem, which deletes it; the pointer is valid as long as the
    // Picture.
    Box *box;

    explicit Picture(QColor color) : box(new Box(color))
    {
        box->setPos(20, 20);
        scene.addItem(box);
    }
    // At `ratio` device pixels to the scene's unit, as on a high-density screen.
    QImage render(qreal ratio = 1)
    {
        QImage image(QSize(60, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        scene.render(&p, QRectF(0, 0, 60, 60), QRectF(0, 0, 60, 60));
        return image;
    }
};

// Blending ends in 8-bit channels, so a result may be a step or so from the exact value: a quarter
// of 255 is 63.75, expected as 64.
bool near(int a, int b, int tolerance = 2)
{
    return qAbs(a - b) <= tolerance;
}

} // namespace

class TestDisplayEffect : public QObject
{
    Q_OBJECT

private slots:
    // Each channel is (1 - a) * c + a * t after the transform; the pixel's alpha stays.
    void tintAndTransformAreLinear_data()
    {
        QTest::addColumn<QColor>("content");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<double>("amount");
        QTest::addColumn<ColorTransform>("transform");
        QTest::addColumn<QColor>("expected");
        const ColorTransform none;
        ColorTransform dim;
        dim.redMultiplier = dim.greenMultiplier = dim.blueMultiplier = 0.5;
        dim.redOffset = dim.greenOffset = dim.blueOffset = 20;
        QTest::newRow("quarter tint") << QColor(200, 100, 0) << QColor(0, 0, 255) << 0.25 << none
                                      << QColor(150, 75, 64);
        QTest::newRow("full tint") << QColor(200, 100, 0) << QColor(10, 20, 30) << 1.0 << none << QColor(10, 20, 30);
        QTest::newRow("half tint keeps half alpha")
            << QColor(200, 100, 0, 128) << QColor(0, 0, 255) << 0.5 << none << QColor(100, 50, 128, 128);
        QTest::newRow("transform alone") << QColor(200, 100, 0) << QColor(Qt::white) << 0.0 << dim
                                         << QColor(120, 70, 20);
        QTest::newRow("transform, then tint")
            << QColor(200, 100, 0) << QColor(0, 0, 220) << 0.5 << dim << QColor(60, 35, 120);
    }
    void tintAndTransformAreLinear()
    {
        QFETCH(QColor, content);
        QFETCH(QColor, tint);
        QFETCH(double, amount);
        QFETCH(ColorTransform, transform);
        QFETCH(QColor, expected);
        Picture pic(content);
        DisplayEffect *effect = DisplayEffect::of(pic.box);
        effect->setTint(tint, amount);
        effect->setColorTransform(transform);
        const QColor got = pic.render().pixelColor(30, 30);
        QVERIFY2(near(got.red(), expected.red()) && near(got.green(), expected.green()) &&
                     near(got.blue(), expected.blue()) && near(got.alpha(), expected.alpha(), 1),
                 qPrintable(QString("%1 %2 %3 %4").arg(got.red()).arg(got.green()).arg(got.blue()).arg(got.alpha())));
        QCOMPARE(pic.render().pixelColor(5, 5).alpha(), 0); // nothing drawn outside the content
    }

    void glowIsDrawnOutsideTheContent()
    {
        Picture pic(Qt::white);
        DisplayEffect::of(pic.box)->setGlow(Glow{QColor(255, 0, 0), 1, 8, 1});
        QImage soft = pic.render();
        const QColor inside = soft.pixelColor(30, 30);
        const QColor edge = soft.pixelColor(17, 30); // 3 px out
        QCOMPARE(inside, QColor(Qt::white));         // the content is drawn over its glow
        QVERIFY(edge.alpha() > 20 && edge.alpha() < 255);
        QCOMPARE(edge.red(), 255);
        QCOMPARE(edge.green(), 0);
        QCOMPARE(soft.pixelColor(5, 30).alpha(), 0); // past its reach

        // Strength multiplies the glow's opacity, up to opaque.
        DisplayEffect::of(pic.box)->setGlow(Glow{QColor(255, 0, 0), 1, 8, 2});
        QVERIFY(near(pic.render().pixelColor(17, 30).alpha(), std::min(255, 2 * edge.alpha()), 3));
        DisplayEffect::of(pic.box)->setGlow(Glow{QColor(255, 0, 0), 0.5, 8, 255});
        QVERIFY(near(pic.render().pixelColor(17, 30).alpha(), 128, 1));
    }

    // The content lies over its glow pixel for pixel, at the device's own scale, as it
    // stands or as tinted; only outside it does the glow show.
    void contentCoversItsGlow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<double>("tintAmount");
        QTest::addColumn<QColor>("inside");
        QTest::newRow("glow alone") << qreal(1) << 0.0 << QColor(Qt::white);
        QTest::newRow("glow alone, ratio 2") << qreal(2) << 0.0 << QColor(Qt::white);
        QTest::newRow("glow and tint, ratio 2") << qreal(2) << 1.0 << QColor(Qt::blue);
    }
    void contentCoversItsGlow()
    {
        QFETCH(qreal, ratio);
        QFETCH(double, tintAmount);
        QFETCH(QColor, inside);
        Picture pic(Qt::white);
        DisplayEffect *effect = DisplayEffect::of(pic.box);
        effect->setTint(Qt::blue, tintAmount);
        effect->setGlow(Glow{QColor(255, 0, 0), 1, 6, 1});
        const QImage image = pic.render(ratio);
        const int first = int(20 * ratio), last = int(40 * ratio) - 1; // the box's device pixels
        for (const QPoint at : {QPoint(first, first), QPoint(last, last), QPoint(first, last), QPoint(last, first)})
            QCOMPARE(image.pixelColor(at), inside);
        for (const QPoint at : {QPoint(first - 1, first), QPoint(last + 1, last), QPoint(first, last + 1)}) {
            const QColor glow = image.pixelColor(at);
            QVERIFY2(glow.alpha() > 0 && glow.alpha() < 255 && glow.red() == 255 && glow.green() == 0,
                     qPrintable(
                         QString("%1 %2 %3 %4").arg(glow.red()).arg(glow.green()).arg(glow.blue()).arg(glow.alpha())));
        }
        QCOMPARE(image.pixelColor(QPoint(1, 1)).alpha(), 0);
    }

    // An object none of which lies in the picture keeps no pictures for it, though Qt
    // draws it through its effect all the same (here as a child of an object in view);
    // brought into view, it draws as one that was there from the start.
    void objectOutOfViewKeepsNoPictures()
    {
        auto setUp = [](Picture &pic, QPointF at) {
            auto *far = new Box(Qt::white);
            far->setParentItem(pic.box);
            far->setPos(at);
            (new Box(Qt::yellow))->setParentItem(far);
            DisplayEffect *effect = DisplayEffect::of(far);
            effect->setTint(Qt::green, 0.5);
            effect->setGlow(Glow{QColor(255, 0, 0), 1, 6, 1});
            return far;
        };
        Picture pic(Qt::white);
        Box *far = setUp(pic, QPointF(150, 0));
        const QImage before = pic.render();
        QCOMPARE(DisplayEffect::find(far)->keptBytes(), 0);
        far->setPos(5, 5);
        const QImage after = pic.render();
        QVERIFY(DisplayEffect::find(far)->keptBytes() > 0);
        QVERIFY(after != before);
        Picture fresh(Qt::white);
        setUp(fresh, QPointF(5, 5));
        QCOMPARE(after, fresh.render());
    }

    // A result kept from the last frame is drawn again only while it is still right:
    // after a move, a change of content or a turn the picture is the one a fresh
    // object in that state draws.
    void keptResultFollowsTheObject_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "none";
        QTest::newRow("moved") << "move";
        QTest::newRow("content changed") << "recolour";
        QTest::newRow("turned") << "turn";
        QTest::newRow("effect changed") << "glow";
    }
    void keptResultFollowsTheObject()
    {
        QFETCH(QString, change);
        auto setUp = [](Picture &pic) {
            DisplayEffect *effect = DisplayEffect::of(pic.box);
            effect->setTint(Qt::green, 0.5);
            effect->setGlow(Glow{QColor(255, 0, 0), 1, 6, 1});
        };
        auto apply = [&](Picture &pic) {
            if (change == "move") {
                pic.box->setPos(26, 22);
            } else if (change == "recolour") {
                pic.box->color = Qt::blue;
                // `color` is a plain field, so the scene learns of the change only through
                // update().
                pic.box->update();
            } else if (change == "turn") {
                // Turns the box about its own centre; the default origin is its top-left corner.
                pic.box->setTransformOriginPoint(10, 10);
                pic.box->setRotation(30);
            } else if (change == "glow") {
                DisplayEffect::of(pic.box)->setGlow(Glow{QColor(0, 0, 255), 1, 4, 1});
            }
        };
        Picture kept(Qt::white);
        setUp(kept);
        // This first frame gives the effect a result to keep. Without it `kept` would be as new as
        // `fresh` and the comparison would prove nothing.
        const QImage before = kept.render();
        apply(kept);
        // The fresh box has its final colour from the start, so the blue never depends on a
        // repaint there.
        Picture fresh(change == "recolour" ? QColor(Qt::blue) : QColor(Qt::white));
        setUp(fresh);
        apply(fresh);
        const QImage expected = fresh.render();
        QCOMPARE(kept.render(), expected);
        // Guards the test itself: a change that left the picture as it was would pass even with a
        // stale result.
        if (change != "none")
            QVERIFY(expected != before);
    }

    void neutralEffectStandsAside()
    {
        Picture pic(QColor(200, 100, 0));
        QVERIFY(!DisplayEffect::find(pic.box)); // nothing installed until something is asked for
        // An item holds one graphics effect and deletes the old one when another is set, so the
        // blur needs no clean-up here.
        pic.box->setGraphicsEffect(new QGraphicsBlurEffect);
        DisplayEffect *effect = DisplayEffect::of(pic.box);
        QCOMPARE(pic.box->graphicsEffect(), effect); // ours replaces any other
        QCOMPARE(DisplayEffect::of(pic.box), effect);
        QVERIFY(!effect->isEnabled());
        effect->setTint(Qt::blue, 0.5);
        effect->setGlow(Glow{Qt::red, 1, 4, 1});
        QVERIFY(effect->isEnabled());
        // Neutral means a tint amount of 0 and a glow opacity of 0 together; the colours and the
        // glow's size stay set and must not count.
        effect->setTint(Qt::blue, 0);
        effect->setGlow(Glow{Qt::red, 0, 4, 1});
        QVERIFY(!effect->isEnabled());
        QCOMPARE(pic.render().pixelColor(30, 30), QColor(200, 100, 0));
        QCOMPARE(pic.render().pixelColor(17, 30).alpha(), 0);
    }
};

QTEST_MAIN(TestDisplayEffect)
#include "tst_displayeffect.moc"
