#include "classes/ui/ComponantThrowImage.h"
#include "classes/ui/ComponantThrowSelector.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "ui/UiTestSupport.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {
const QPointF origin(100, 300); // where the wheels' container stands on the display
// Pictures that show the same: a cell drawn by itself and as the window shows it may
// blend a few pixels at its very edge differently.
constexpr double alike = 0.002;
}

class TestWheels : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiFixture> ui;
    // Holds the events of the wheel last made by number(); a test that builds its own wheel, as
    // pictureWheel() does, has to connect the log itself.
    EventLog log;

    ComponantThrowSelector *number(int min, int max, int def, const QString &cls = "Btn_large_number")
    {
        auto *wheel = new ComponantThrowSelector("luckMod", 0, 0, 175, 175, min, max, def, cls, "Luck Mod", "");
        ui->host->addChild(wheel);
        log = EventLog();
        log.listenOn(*wheel, "luckMod_valueSet");
        return wheel;
    }
    Stage *stage() { return ui->stage(); }
    // A point in the window, `fromLeft` units from its left edge.
    QPointF inWindow(ThrowWheel *w, double fromLeft) { return w->window()->mapToScene(QPointF(fromLeft, 40)); }
    void press(QPointF at) { sendMouse(stage(), QEvent::GraphicsSceneMousePress, at); }
    void move(QPointF at) { sendMouse(stage(), QEvent::GraphicsSceneMouseMove, at); }
    void release(QPointF at) { sendMouse(stage(), QEvent::GraphicsSceneMouseRelease, at); }
    // Drags by dx, holds still long enough that the release has no speed, and lets go.
    void slowDrag(ThrowWheel *w, double dx, double from = 80)
    {
        const QPointF start = inWindow(w, from);
        press(start);
        move(start + QPointF(dx, 0));
        ui->advance(300);
        release(start + QPointF(dx, 0));
    }
    // Runs the clock in frames, checking the strip stays a number and never passes an end.
    void runChecked(ThrowWheel *w, int ms, int min, int max)
    {
        for (int t = 0; t < ms; t += 16) {
            ui->advance(16);
            const double x = w->strip()->x();
            QVERIFY2(std::isfinite(x), "strip x is not a number");
            QVERIFY(x >= w->cellX(max) - 1e-9);
            QVERIFY(x <= w->cellX(min) + 1e-9);
        }
    }
    // What the display shows in the wheel's window, on the black under it.
    QImage shown(ThrowWheel *w)
    {
        const QRectF at = w->window()->sceneBoundingRect();
        QImage image(at.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        stage()->render(&painter, QRectF(QPointF(0, 0), at.size()), at);
        return image;
    }
    // The cell of value v drawn by itself, on black.
    QImage cell(ThrowWheel *w, int v)
    {
        auto *c = qobject_cast<Sprite *>(w->strip()->childByName(QStringLiteral("mc_%1").arg(v)));
        const QRectF at(c->mapToScene(QPointF(0, 0)), w->window()->boundingRect().size());
        QImage image(at.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        c->scene()->render(&painter, QRectF(QPointF(0, 0), at.size()), at);
        return image;
    }
    // The share of pixels that differ visibly between two pictures of one size.
    static double differing(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return 1;
        qint64 off = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                off += std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                       std::abs(qBlue(p) - qBlue(q)) > 24;
            }
        return double(off) / (a.width() * a.height());
    }

private slots:
    void init()
    {
        ui = std::make_unique<UiFixture>();
        // Moved off the scene's origin, so that scene and window positions differ and a mix-up of
        // the two shows.
        ui->host->setPos(origin);
    }
    void cleanup()
    {
        // The log goes first, while the fixture with the wheel it listened to still exists.
        log = EventLog();
        ui.reset();
    }

    void cellsOfARange()
    {
        ComponantThrowSelector *signedWheel = number(-10, 10, 0);
        // From -10 to 10 takes 21 cells, since zero has one too.
        QCOMPARE(signedWheel->strip()->childItems().size(), 21);
        // A missing cell gives a null string, so the comparison fails with a message instead of
        // following a null pointer.
        auto text = [](ThrowWheel *w, const QString &cell) {
            auto *c = qobject_cast<Sprite *>(w->strip()->childByName(cell));
            return c ? c->child<TextField>("value")->text() : QString();
        };
        QCOMPARE(text(signedWheel, "mc_-10"), QString("-10"));
        // In this signed range zero takes a plus as well; the 1 to 20 wheel below shows bare
        // numbers.
        QCOMPARE(text(signedWheel, "mc_0"), QString("+0"));
        QCOMPARE(text(signedWheel, "mc_10"), QString("+10"));
        auto *title = qobject_cast<Sprite *>(signedWheel->strip()->childByName("mc_3"))->child<TextField>("title");
        QCOMPARE(title->text(), QString("Luck Mod"));
        QCOMPARE(signedWheel->strip()->x(), signedWheel->cellX(0));
        // Zero is the eleventh cell, so ten cells lie before it and the strip stands ten pitches
        // to the left.
        QCOMPARE(signedWheel->cellX(0), -10 * signedWheel->pitch());

        auto *plain = new ComponantThrowSelector("dice", 0, 0, 175, 90, 1, 20, 1, "Btn_wide_number");
        ui->host->addChild(plain);
        QCOMPARE(text(plain, "mc_1"), QString("1"));
        QCOMPARE(text(plain, "mc_20"), QString("20"));
    }

    // Snapping: a move that ends between cells comes to rest on the nearer one; exactly
    // half a cell goes toward the first cell; past either end it stops on the end.
    void snap_data()
    {
        QTest::addColumn<double>("cells"); // drag, in cells toward the last cell
        QTest::addColumn<int>("expected");
        // Each row starts from 3 in a range of -5 to 5: 3 + 0.3 = 3.3 rests on 3, 3 + 0.52 = 3.52
        // on 4, 3 + 9 = 12 is cut to 5 and 3 - 12 = -9 is cut to -5.
        QTest::newRow("a little") << 0.3 << 3;
        QTest::newRow("exactly half: toward the first") << 0.5 << 3;
        QTest::newRow("just past half") << 0.52 << 4;
        QTest::newRow("half back toward the first") << -0.5 << 2;
        QTest::newRow("one and a half") << 1.5 << 4;
        QTest::newRow("past the last cell") << 9.0 << 5;
        QTest::newRow("past the first cell") << -12.0 << -5;
    }
    void snap()
    {
        QFETCH(double, cells);
        QFETCH(int, expected);
        ComponantThrowSelector *w = number(-5, 5, 3);
        // Toward the last cell the strip moves left: the pointer drags it left.
        slowDrag(w, -cells * w->pitch());
        ui->advance(11000);
        // Exactly one event is expected, even where the wheel returns to the 3 it began on.
        QCOMPARE(log.values, QList<QVariant>{expected});
        QCOMPARE(w->value(), expected);
        QCOMPARE(w->strip()->x(), w->cellX(expected));
    }

    void aSlowShortDragSettles()
    {
        ComponantThrowSelector *w = number(1, 20, 5);
        slowDrag(w, -15); // 15 units: neither a tap nor a throw
        // At 240 ms the settling slide has raised nothing yet; by 270 ms the event must be out.
        ui->advance(240);
        QVERIFY(log.values.isEmpty());
        ui->advance(30);
        // Settling raises the value although it is still 5, so the second drag adds a second 5.
        QCOMPARE(log.values, QList<QVariant>{5});
        slowDrag(w, 15);
        ui->advance(300);
        QCOMPARE(log.values, (QList<QVariant>{5, 5}));
        QCOMPARE(w->strip()->x(), w->cellX(5));
    }

    // Taps on the window's halves step the value, except at the ends of the range.
    void steps_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("at"); // from the window's left edge, in window widths
        QTest::addColumn<QVariantList>("raised");
        // In a window 175 wide, 0.75 puts the tap at 131.25, to the right of the middle at 87.5.
        QTest::newRow("right half steps up") << 1 << 20 << 1 << 0.75 << QVariantList{2};
        QTest::newRow("left half at the first does nothing") << 1 << 20 << 1 << 0.25 << QVariantList{};
        QTest::newRow("left half steps down") << -10 << 10 << 0 << 0.25 << QVariantList{-1};
        QTest::newRow("the middle counts as left") << -10 << 10 << 0 << 0.5 << QVariantList{-1};
        QTest::newRow("right half at the last does nothing") << -10 << 10 << 10 << 0.9 << QVariantList{};
    }
    void steps()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(double, at);
        QFETCH(QVariantList, raised);
        ComponantThrowSelector *w = number(min, max, start);
        const QPointF tap = inWindow(w, at * 175);
        press(tap);
        release(tap);
        if (!raised.isEmpty()) {
            // A number wheel holds the faster frame rate only while it moves; it must be back at
            // 12 once the value has been raised.
            QCOMPARE(Ticker::instance().frameRate(), 60);
            ui->advance(240);
            QVERIFY(log.values.isEmpty());
            ui->advance(30);
            QCOMPARE(Ticker::instance().frameRate(), 12);
        }
        // The extra half second gives a late or repeated event time to show.
        ui->advance(500);
        QCOMPARE(QVariantList(log.values), raised);
        // Without an event, the value and the strip must still be where they started.
        const int now = raised.isEmpty() ? start : raised.first().toInt();
        QCOMPARE(w->value(), now);
        QCOMPARE(w->strip()->x(), w->cellX(now));
    }

    void aHardFlickStopsOnTheLastCell()
    {
        ComponantThrowSelector *w = number(-10, 10, 0);
        // Starting at 150 lets the pointer travel 150 units left and end on the window's left
        // edge. Over the 20 ms below that makes 7.5 units a millisecond.
        const QPointF start = inWindow(w, 150);
        press(start);
        ui->advance(20);
        move(start - QPointF(150, 0));
        release(start - QPointF(150, 0));
        QCOMPARE(Ticker::instance().frameRate(), 60);
        runChecked(w, 11000, -10, 10);
        QCOMPARE(log.values, QList<QVariant>{10});
        QCOMPARE(w->strip()->x(), w->cellX(10));
        QCOMPARE(Ticker::instance().frameRate(), 12);
    }

    void aFlickInOneMillisecondHasNoSpeed()
    {
        ComponantThrowSelector *w = number(-10, 10, 0);
        const QPointF start = inWindow(w, 150);
        // The clock stands still from press to release, so a speed taken as distance over elapsed
        // time would divide by zero, which the finite check in runChecked() would catch. The strip
        // should only snap: 0.7 of a cell away from 0 is nearer to 1.
        press(start);
        move(start - QPointF(0.7 * w->pitch(), 0));
        release(start - QPointF(0.7 * w->pitch(), 0));
        runChecked(w, 11000, -10, 10);
        QCOMPARE(log.values, QList<QVariant>{1});
    }

    void aTapDuringAThrowSettles()
    {
        ComponantThrowSelector *w = number(-10, 10, 0);
        const QPointF start = inWindow(w, 150);
        press(start);
        ui->advance(20);
        // No move comes before this release, so its own position has to count toward the throw:
        // 100 units in 20 ms.
        release(start - QPointF(100, 0));
        ui->advance(200);
        QVERIFY(log.values.isEmpty());
        const double during = w->strip()->x();
        QVERIFY(during < w->cellX(0));
        // A tap on the right half now settles on the nearest cell instead of stepping.
        const QPointF tap = inWindow(w, 150);
        press(tap);
        release(tap);
        ui->advance(11000);
        // The interrupted throw must not raise a value of its own beside the one from the tap.
        QCOMPARE(log.values.size(), 1);
        // Counts cells from the first one, then shifts by the minimum: a strip 12.3 pitches left
        // of the -10 cell rounds to 12, which is the value 2.
        const int nearest = int(std::lround((w->cellX(-10) - during) / w->pitch())) - 10;
        QCOMPARE(log.values.first().toInt(), nearest);
    }

    void writingValueSlidesSilently()
    {
        ComponantThrowSelector *w = number(1, 10, 1);
        w->setValue(3);
        // value() answers with the new number at once, before the clock has moved the strip there.
        QCOMPARE(w->value(), 3);
        ui->advance(270);
        QCOMPARE(w->strip()->x(), w->cellX(3));
        // Waiting on after the slide gives a stray event time to show.
        ui->advance(1000);
        QVERIFY(log.values.isEmpty());
        QCOMPARE(Ticker::instance().frameRate(), 12);
    }

    // A wheel on a tab nobody has opened keeps no picture of its strip: the picture is
    // made when the wheel is first drawn or pressed, and then shows the right cell, and
    // the wheel throws as before.
    void pictureOnlyOnceShown_data()
    {
        QTest::addColumn<bool>("pressedFirst");
        QTest::newRow("first drawn") << false;
        QTest::newRow("first pressed") << true;
    }
    void pictureOnlyOnceShown()
    {
        QFETCH(bool, pressedFirst);
        ui->host->setAlpha(0); // a tab not on view
        ComponantThrowSelector *w = number(-10, 10, 0);
        w->setValue(3);
        ui->advance(500);
        shown(w);
        QVERIFY(!w->hasSnapshot());
        QVERIFY(differing(shown(w), cell(w, 3)) > 0.5); // nothing of it is drawn

        ui->host->setAlpha(1);
        if (pressedFirst) {
            const QPointF tap = inWindow(w, 150);
            press(tap);
            QVERIFY(w->hasSnapshot());
            release(tap);
            ui->advance(500);
            QCOMPARE(log.values, QList<QVariant>{4});
        } else {
            const QImage image = shown(w);
            QVERIFY(w->hasSnapshot());
            QVERIFY(differing(image, cell(w, 3)) <= alike);
        }
        const int before = w->value();
        QVERIFY(differing(shown(w), cell(w, before)) <= alike);

        const QPointF start = inWindow(w, 150);
        press(start);
        ui->advance(20);
        move(start - QPointF(150, 0));
        release(start - QPointF(150, 0));
        runChecked(w, 11000, -10, 10);
        QCOMPARE(log.values.last().toInt(), 10);
        QVERIFY(differing(shown(w), cell(w, 10)) <= alike);
        // Between two cells (by whole pixels, so no picture is resampled) the window
        // shows the end of one and the start of the next.
        const int into = 80;
        w->strip()->setX(w->cellX(5) - into);
        const QImage between = shown(w);
        const int rest = between.width() - into;
        QVERIFY(differing(between.copy(0, 0, rest, between.height()),
                          cell(w, 5).copy(into, 0, rest, between.height())) <= alike);
        QVERIFY(differing(between.copy(rest, 0, into, between.height()),
                          cell(w, 6).copy(0, 0, into, between.height())) <= alike);
    }

    // Wheels that show the same strip (the same wheel in both views) share one picture;
    // wheels whose cells differ in any way each show their own.
    void picturesOfTwoWheels_data()
    {
        QTest::addColumn<QString>("titleB");
        QTest::addColumn<QString>("captionsB");
        QTest::newRow("the same wheel") << "Luck Mod"
                                        << "Ann,Bo";
        QTest::newRow("other titles") << "Other Mods"
                                      << "Ann,Bo";
        QTest::newRow("other captions") << "Luck Mod"
                                        << "Ann,Cy";
    }
    void picturesOfTwoWheels()
    {
        QFETCH(QString, titleB);
        QFETCH(QString, captionsB);
        const QStringList portraits{"Caster_09", "Caster_10", "Caster_01"};
        QList<ThrowWheel *> wheels;
        for (const auto &[title, captions] :
             {std::pair<QString, QString>{"Luck Mod", "Ann,Bo"}, std::pair<QString, QString>{titleB, captionsB}}) {
            auto *numbers = new ComponantThrowSelector("luckMod", 0, 0, 175, 175, -3, 3, 0, "Btn_large_number", title);
            auto *pictures =
                new ComponantThrowImage("caster", 0, 200, 175, 175, portraits, 1, "Btn_large_number", "", "", captions);
            auto *block = new Sprite;
            block->addChild(numbers);
            block->addChild(pictures);
            block->setX(wheels.isEmpty() ? 0 : 200);
            ui->host->addChild(block);
            wheels << numbers << pictures;
        }
        for (ThrowWheel *w : wheels) {
            const int v = w->value();
            const QString name = qobject_cast<ComponantThrowImage *>(w) ? portraits[v] : QString::number(v);
            auto *c = qobject_cast<Sprite *>(w->strip()->childByName("mc_" + name));
            QVERIFY(c);
            const QRectF at(c->mapToScene(QPointF(0, 0)), w->window()->boundingRect().size());
            QImage alone(at.size().toSize(), QImage::Format_ARGB32_Premultiplied);
            alone.fill(Qt::black);
            QPainter painter(&alone);
            c->scene()->render(&painter, QRectF(QPointF(0, 0), at.size()), at);
            painter.end();
            QVERIFY(differing(shown(w), alone) <= alike);
        }
        // What differs between the two sets of cells also shows differently.
        if (titleB != "Luck Mod")
            QVERIFY(differing(shown(wheels[0]), shown(wheels[2])) > 0);
        else
            QVERIFY(differing(shown(wheels[0]), shown(wheels[2])) <= alike);
        if (captionsB != "Ann,Bo")
            QVERIFY(differing(shown(wheels[1]), shown(wheels[3])) > 0);
        else
            QVERIFY(differing(shown(wheels[1]), shown(wheels[3])) <= alike);
    }

    void pictureWheel()
    {
        const QStringList portraits{"Caster_09", "Caster_10", "Caster_01", "Caster_02", "Caster_03", "Caster_04"};
        auto *w = new ComponantThrowImage("caster", 0, 0, 175, 175, portraits, 2, "Btn_large_number", "", "", "Ann,Bo");
        ui->host->addChild(w);
        log = EventLog();
        log.listenOn(*w, "caster_valueSet");
        auto plate = [&](int k) {
            auto *cell = qobject_cast<Sprite *>(w->strip()->childByName("mc_" + portraits[k]));
            return qobject_cast<Sprite *>(cell->childByName("caption"));
        };
        auto caption = [&](int k) { return plate(k)->child<TextField>("value")->text(); };
        auto shown = [&](int k) { return plate(k)->isVisibleTo(plate(k)->parentItem()); };
        QCOMPARE(caption(0), QString("Ann"));
        QCOMPARE(caption(1), QString("Bo"));
        QVERIFY(shown(1));
        for (int k = 2; k < 6; ++k) {
            QCOMPARE(caption(k), QString());
            QVERIFY(!shown(k)); // nothing shows under a picture without a caption
        }
        QCOMPARE(w->strip()->x(), w->cellX(2));
        QCOMPARE(w->pitch(), w->window()->boundingRect().width()); // the window is one drawn cell wide

        // A flick never touches the frame rate; it ends on the last picture.
        const QPointF start = inWindow(w, 150);
        press(start);
        ui->advance(20);
        release(start - QPointF(150, 0));
        QCOMPARE(Ticker::instance().frameRate(), 12);
        ui->advance(11000);
        QCOMPARE(log.values, QList<QVariant>{5});
        QCOMPARE(Ticker::instance().frameRate(), 12);

        auto *empty = new ComponantThrowImage("die", 0, 0, 175, 175, {"d3_g_static", "d4_g_static"}, 0,
                                              "Btn_large_number", "Critical Die");
        ui->host->addChild(empty);
        auto *cell = qobject_cast<Sprite *>(empty->strip()->childByName("mc_d4_g_static"));
        QVERIFY(!qobject_cast<Sprite *>(cell->childByName("caption"))->isVisible());
    }

    // A caption fits its plate whatever its length: a long name is set smaller instead
    // of being cut at both ends; a short one keeps the plate's size.
    void captionFitsItsPlate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("short") << "Ann" << false;
        QTest::newRow("long") << "Brother Anselm of the Grey Hollow" << true;
        QTest::newRow("one long word") << "Wilhelmswaldwerkmeister" << true;
    }
    void captionFitsItsPlate()
    {
        QFETCH(QString, name);
        QFETCH(bool, smaller);
        auto *w = new ComponantThrowImage("caster", 0, 0, 175, 175, {"Caster_09", "Caster_10"}, 0, "Btn_large_number",
                                          "", "", name + ",Bo");
        ui->host->addChild(w);
        auto *cell = qobject_cast<Sprite *>(w->strip()->childByName("mc_Caster_09"));
        auto *plate = qobject_cast<Sprite *>(cell->childByName("caption"));
        auto *value = plate->child<TextField>("value");
        auto *other = qobject_cast<Sprite *>(w->strip()->childByName("mc_Caster_10"))
                          ->child<Sprite>("caption")
                          ->child<TextField>("value");
        QCOMPARE(value->text(), name);
        QVERIFY(value->boxWidth() > 0);
        const double advance = QFontMetricsF(value->font()).horizontalAdvance(name);
        QVERIFY2(advance <= value->boxWidth(),
                 qPrintable(QStringLiteral("%1 in %2").arg(advance).arg(value->boxWidth())));
        QCOMPARE(value->font().pixelSize() < other->font().pixelSize(), smaller);
    }
};

// The test class is declared in this .cpp, so the code moc generates for it has to be included
// here for the build to link.
QTEST_MAIN(TestWheels)
#include "tst_wheels.moc"
