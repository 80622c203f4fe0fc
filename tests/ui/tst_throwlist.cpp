/*
 * Works a scrolling list with mouse events on a bare stage and checks the placing of rows, their
 * badges, taps, throws and refilling. Press, move and release decide between a tap, which raises
 * "_valueSet", and a throw, which keeps the strip moving until it rests within its bounds. Both
 * depend on the stage's clock, so drag() lets time pass between its moves and settle() waits until
 * all movement is over. Y() is the strip's position on the stage, 100 when the list stands at its
 * top, and the display rate has to be back at its default whenever the strip is at rest.
 */
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowList.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "support/AppFixture.h"

#include <QtTest>

namespace {
// Numbered from 0, so "Row 5" is the label of the row sprite named "5".
QStringList labels(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("Row %1").arg(i);
    return out;
}

// Every "_valueSet" the list raises.
struct Taps
{
    QStringList values;
    explicit Taps(ComponantThrowList *list)
    {
        // The event's name is built from the list's own name, so two lists on one stage can be
        // listened to apart. The value is a row number, an icon's name or a row's title, depending
        // on what was tapped and how the list was made.
        list->listen<CustomEvent>(list->listName() + "_valueSet", [this, list](const CustomEvent &e) {
            QCOMPARE(e.target(), list->listName());
            values << e.value().toString();
        });
    }
};

// Rows are found by their number as a name. The result is null when the row or the child is
// missing, so callers use it directly only for rows they know to exist.
TextField *text(ComponantThrowList *list, int row, const char *child)
{
    auto *r = qobject_cast<Sprite *>(list->findByName(QString::number(row)));
    return r ? r->child<TextField>(child) : nullptr;
}

// False both for a badge that was never made and for one that is hidden, so a test need not know
// which of the two the list does.
bool shown(ComponantThrowList *list, int row, const char *child)
{
    auto *r = qobject_cast<Sprite *>(list->findByName(QString::number(row)));
    return r && r->childByName(child) && r->childByName(child)->isVisible();
}
}

class TestThrowList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StageFixture> bare;

    // The window is 0..600 wide from y 100, 300 high; the list stands at the stage's origin.
    ComponantThrowList *make(int rows, int listSize = 0, const QVariantList &right = {}, const QVariantList &left = {},
                             bool sendTitle = false, double yCoord = 0)
    {
        auto *list = new ComponantThrowList("battleList", labels(rows), 0, 100, 600, 300, QColor(0x200000), QColor(),
                                            true, {}, {}, {}, {}, {}, {}, yCoord, listSize, right, left, sendTitle);
        bare->stage.addOnTop(list);
        return list;
    }
    // Press, move in steps a frame apart, release.
    void drag(double fromY, double toY, int steps = 4, int msPerStep = 100)
    {
        mouse(bare->stage, QEvent::GraphicsSceneMousePress, {300, fromY});
        for (int i = 1; i <= steps; ++i) {
            bare->advance(msPerStep);
            // The last step lands exactly on toY. The pace is set by both arguments: from 380 to
            // 150 in 3 steps of 60 ms moves about 77 units at a time.
            mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, fromY + (toY - fromY) * i / steps});
        }
        bare->advance(msPerStep);
        mouse(bare->stage, QEvent::GraphicsSceneMouseRelease, {300, toY});
    }
    // Twelve seconds, longer than any throw or settling back in these tests takes.
    void settle() { bare->advance(12000); }

private slots:
    void init() { bare = std::make_unique<StageFixture>(QRectF(0, 0, 600, 1024)); }
    void cleanup() { bare.reset(); }

    void rowsArePlacedByRowSize_data()
    {
        QTest::addColumn<int>("listSize");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("shift");
        QTest::newRow("small") << 0 << 50.0 << 0.0;
        QTest::newRow("medium") << 1 << 70.0 << 10.0;
        QTest::newRow("large") << 2 << 90.0 << 20.0;
    }
    void rowsArePlacedByRowSize()
    {
        QFETCH(int, listSize);
        QFETCH(double, height);
        QFETCH(double, shift);
        // A small list serves as the measure: its text stands where it is drawn, and the taller
        // rows are compared with that.
        auto *reference = make(1);
        const double drawnTextY = text(reference, 0, "list_text")->y();
        auto *list = new ComponantThrowList("spellList", labels(6), 0, 100, 600, 300, Qt::black, QColor(), true,
                                            "IconInfo", "IconFavoriteSpell", {}, {}, {}, {}, 0, listSize);
        bare->stage.addOnTop(list);
        // The first two rows and the last one. A wrong gap would hardly show in row 1 but adds up
        // by row 5, which stands at (70 + 2) * 5 + 2 = 362 in the medium size.
        for (int i : {0, 1, 5}) {
            auto *row = qobject_cast<Sprite *>(list->findByName(QString::number(i)));
            QVERIFY(row);
            QCOMPARE(row->y(), (height + 2) * i + 2);
            auto *plate = row->child<Sprite>("listItem_background");
            QCOMPARE(plate->height(), height);
            QCOMPARE(plate->width(), 600.0);
            QCOMPARE(row->child<Sprite>("initShape")->height(), height);
            // Text and icons move down by half of what the row gains, which keeps them centred:
            // (90 - 50) / 2 = 20 in the large size.
            QCOMPARE(row->child<TextField>("list_text")->y(), drawnTextY + shift);
            auto *right = qobject_cast<Sprite *>(list->findByName(QStringLiteral("ir_%1").arg(i)));
            auto *left = qobject_cast<Sprite *>(list->findByName(QStringLiteral("il_%1").arg(i)));
            QVERIFY(right && left);
            QCOMPARE(right->y(), row->y() + shift);
            QCOMPARE(right->x(), 600 - right->width() - 10);
            QCOMPARE(left->x(), 10.0);
            QCOMPARE(left->property("title").toString(), QStringLiteral("Row %1").arg(i));
        }
        QCOMPARE(list->Y(), 100.0);
    }

    void badgesFollowTheHitPoints_data()
    {
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<int>("labelColor"); // -1: as drawn
        QTest::addColumn<QString>("leftText");
        QTest::addColumn<int>("leftColor");
        QTest::addColumn<bool>("initShown");
        QTest::addColumn<QString>("rightText");
        QTest::addColumn<bool>("heartShown");
        // The text "0" is a value and is shown, while the number 0 further down hides its badge.
        // Being below one, both turn the label grey.
        QTest::newRow("text 0 shows, grey")
            << QVariant("0") << QVariant(14) << 0x777777 << "14" << 0x777777 << true << "0" << true;
        QTest::newRow("negative, grey") << QVariant("-3") << QVariant("9") << 0x777777 << "9" << 0x777777 << true
                                        << "-3" << true;
        // From 1 upwards the label is gold and the left number white. Below that both are grey.
        QTest::newRow("text 12, gold") << QVariant("12") << QVariant("7") << 0xFFCC00 << "7" << 0xFFFFFF << true << "12"
                                       << true;
        QTest::newRow("number 0 hides") << QVariant(0) << QVariant(0) << 0x777777 << "" << 0 << false << "" << false;
        QTest::newRow("empty text hides")
            << QVariant("") << QVariant("") << 0x777777 << "" << 0 << false << "" << false;
        // Without a right entry the label keeps the colour it was drawn with, but the left number
        // still appears.
        QTest::newRow("no entries") << QVariant() << QVariant(3) << -1 << "3" << 0xFFFFFF << true << "" << false;
    }
    void badgesFollowTheHitPoints()
    {
        QFETCH(QVariant, right);
        QFETCH(QVariant, left);
        QFETCH(int, labelColor);
        QFETCH(QString, leftText);
        QFETCH(int, leftColor);
        QFETCH(bool, initShown);
        QFETCH(QString, rightText);
        QFETCH(bool, heartShown);
        // A list without entries supplies the drawn label colour, which the -1 in the data stands
        // for.
        auto *plain = make(1);
        const QColor drawn = text(plain, 0, "list_text")->color();
        // A second row without entries shows the lists may be shorter than the rows.
        auto *list = make(2, 0, {right}, {left});
        const QColor label = text(list, 0, "list_text")->color();
        QCOMPARE(label, labelColor < 0 ? drawn : QColor(QRgb(labelColor)));
        QCOMPARE(text(list, 0, "list_value_left")->text(), leftText);
        if (!leftText.isEmpty())
            QCOMPARE(text(list, 0, "list_value_left")->color(), QColor(QRgb(leftColor)));
        QCOMPARE(shown(list, 0, "initShape"), initShown);
        QCOMPARE(text(list, 0, "list_value_right")->text(), rightText);
        QCOMPARE(shown(list, 0, "heartShape"), heartShown);
        QCOMPARE(shown(list, 0, "hpIcon"), heartShown);
        // Row 1 lies beyond the end of both lists and has to look like a row without entries.
        QCOMPARE(text(list, 1, "list_text")->color(), drawn);
        QVERIFY(!shown(list, 1, "heartShape"));
        QVERIFY(!shown(list, 1, "initShape"));
    }

    void tapRaisesTheRowAndTravelThrows_data()
    {
        QTest::addColumn<double>("travel");
        QTest::addColumn<bool>("raised");
        QTest::newRow("still") << 0.0 << true;
        QTest::newRow("19 units") << 19.0 << true;
        // The limit lies between these rows: 19 units of travel still count as a tap, 20 are a
        // throw, upwards as well as downwards.
        QTest::newRow("20 units") << 20.0 << false;
        QTest::newRow("20 units up") << -20.0 << false;
    }
    void tapRaisesTheRowAndTravelThrows()
    {
        QFETCH(double, travel);
        QFETCH(bool, raised);
        // Scrolled into the middle, so that a short drag leaves the strip inside.
        auto *list = make(20, 0, {}, {}, false, -200);
        // With the strip at -200, row 9 begins at 9 * 52 + 2 - 200 = 270, so the press at 275 is
        // just inside it.
        Taps taps(list);
        // Row 9 spans 270..320 on the stage; the drag stays on it.
        drag(275, 275 + travel);
        QCOMPARE(taps.values, raised ? QStringList{"9"} : QStringList{});
        // The release decides: after a tap the strip is at rest and the slow rate is back, after a
        // throw both change only once the strip has settled.
        QCOMPARE(list->isThrowing(), !raised);
        QCOMPARE(Ticker::instance().frameRate(), raised ? Main::DEFAULT_FRAMERATE : Main::FAST_FRAMERATE);
        settle();
        QVERIFY(!list->isThrowing());
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
    }

    void rowsOutsideTheWindowTakeNoTaps()
    {
        auto *list = make(20); // rows run on far below the window's bottom at 400
        Taps taps(list);
        // Row 6 does lie at this height, since (430 - 102) / 52 is a little over 6, but the window
        // ends at 400. The tap at 390 falls on row 5, which is still inside.
        bare->tap({300, 430});
        QVERIFY(taps.values.isEmpty());
        bare->tap({300, 390});
        QCOMPARE(taps.values, QStringList{"5"});
    }

    void iconsAndTitlesAreReported()
    {
        auto *spells = new ComponantThrowList("spellList", labels(8), 0, 100, 600, 300, Qt::black, QColor(), true,
                                              "IconInfo", "IconFavoriteSpell", {}, {}, {"Row 5"}, QColor(0xf7f687));
        bare->stage.addOnTop(spells);
        Taps taps(spells);
        auto *right = qobject_cast<Sprite *>(spells->findByName("ir_5"));
        auto *left = qobject_cast<Sprite *>(spells->findByName("il_5"));
        for (Sprite *icon : {right, left}) {
            const QPointF at = icon->sceneBoundingRect().center();
            bare->tap(at);
        }
        // An icon reports its own name, prefix included, and not its row's number, so the receiver
        // can tell the two icons and the row apart.
        QCOMPARE(taps.values, (QStringList{"ir_5", "il_5"}));
        // Only the favourite's left icon is tinted.
        QCOMPARE(left->child<TextField>("val")->color(), QColor(0xf7f687));
        QVERIFY(right->child<TextField>("val")->color() != QColor(0xf7f687));
        QVERIFY(qobject_cast<Sprite *>(spells->findByName("il_4"))->child<TextField>("val")->color() !=
                QColor(0xf7f687));

        // The last argument makes the list send the row's title. A tap at 520 is 18 units into the
        // first row, and "Goblin" comes instead of "0".
        auto *foes = new ComponantThrowList("encounterList", {"Goblin", "Orc"}, 0, 500, 600, 300, Qt::black, QColor(),
                                            true, {}, {}, {}, {}, {}, {}, 0, 0, {}, {}, true);
        bare->stage.addOnTop(foes);
        Taps foeTaps(foes);
        bare->tap({300, 520});
        QCOMPARE(foeTaps.values, QStringList{"Goblin"});
    }

    void tapDuringAThrowOnlyStopsIt()
    {
        auto *list = make(40);
        Taps taps(list);
        // 230 units in a few short steps, fast enough for the throw to be still running 200 ms
        // later.
        drag(380, 150, 3, 60); // a hard flick up
        bare->advance(200);
        QVERIFY(list->isThrowing());
        const double stoppedAt = list->Y();
        // The press alone has to stop the strip. The time that passes before the release shows
        // that it does not creep on while held.
        mouse(bare->stage, QEvent::GraphicsSceneMousePress, {300, 200});
        bare->advance(100);
        QCOMPARE(list->Y(), stoppedAt);
        mouse(bare->stage, QEvent::GraphicsSceneMouseRelease, {300, 200});
        // Press and release lie on the same spot, yet no row is reported, because this press was
        // used up by stopping the throw.
        QVERIFY(taps.values.isEmpty());
        // Back at rest on release: no throw left running, the display slow again.
        QVERIFY(!list->isThrowing());
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
        bare->advance(500);
        QCOMPARE(list->Y(), stoppedAt);
        // The next tap counts as usual, so the press that stopped the throw leaves nothing behind.
        bare->tap({300, 200});
        QCOMPARE(taps.values.size(), 1);
    }

    void throwsEndWithinBounds_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("fromY");
        QTest::addColumn<double>("toY");
        QTest::addColumn<double>("restY");
        // 40 rows of 52 make a strip 2078 high in a window of 300: it may rise 1778.
        QTest::newRow("long list, flick up") << 40 << 380.0 << 110.0 << 100.0 - 1778;
        // The strip already stands at its top, so the throw has to come back to 100.
        QTest::newRow("long list, flick down at the top") << 40 << 110.0 << 380.0 << 100.0;
        // Three rows make a strip of 3 * 52 - 2 = 154 in a window of 300. There is no room to
        // scroll, so either direction ends at 100.
        QTest::newRow("short list, flick up") << 3 << 380.0 << 110.0 << 100.0;
        QTest::newRow("short list, flick down") << 3 << 110.0 << 380.0 << 100.0;
    }
    void throwsEndWithinBounds()
    {
        QFETCH(int, rows);
        QFETCH(double, fromY);
        QFETCH(double, toY);
        QFETCH(double, restY);
        auto *list = make(rows);
        // Two steps of 135 units, 85 ms each: far beyond the 20 units of a tap, so a throw is
        // certain in each row.
        drag(fromY, toY, 2, 85);
        QVERIFY(list->isThrowing());
        settle();
        QCOMPARE(list->Y(), restY);
        QVERIFY(!list->isThrowing());
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
    }

    void dragResistsPastTheEndsAndSettlesBack()
    {
        auto *list = make(3); // shorter than the window: no room to scroll
        Taps taps(list);
        mouse(bare->stage, QEvent::GraphicsSceneMousePress, {300, 120});
        bare->advance(100);
        mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, 136});
        bare->advance(100);
        QCOMPARE(list->Y(), 108.0); // half of the 16 units
        // The movement is counted from the press at 120 and not from the last move: 104 is 16
        // units above it, and half of that takes the strip from 100 to 92.
        mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, 104});
        bare->advance(100);
        QCOMPARE(list->Y(), 92.0);
        mouse(bare->stage, QEvent::GraphicsSceneMouseMove, {300, 134});
        bare->advance(100);
        mouse(bare->stage, QEvent::GraphicsSceneMouseRelease, {300, 134});
        // A tap by its travel, but the strip was left past the top: it settles back.
        QCOMPARE(taps.values, QStringList{"0"});
        settle();
        QCOMPARE(list->Y(), 100.0);
        QVERIFY(!list->isThrowing());
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
    }

    void startPositionAndEmptyList()
    {
        // A start position of 0 means the top of the window. Other values are taken as the strip's
        // place on the stage, as the next line shows.
        QCOMPARE(make(30, 0, {}, {}, false, 0)->Y(), 100.0);
        QCOMPARE(make(30, 0, {}, {}, false, -300)->Y(), -300.0);
        auto *empty = make(0);
        Taps taps(empty);
        // With no rows, a drag has neither something to report nor room to move, and the strip has
        // to come back to its start.
        drag(300, 200);
        settle();
        QVERIFY(taps.values.isEmpty());
        QCOMPARE(empty->Y(), 100.0);
    }

    // A list shorter than its window ends at its last row: below it the panel the list
    // lies on shows, not a band of the list's own backing.
    // A list shown again with new entries looks and answers exactly as a list made anew
    // with them would, whether it gains rows, keeps them or loses them.
    void refilledListShowsWhatANewOneWould_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("same rows") << 20 << 20;
        QTest::newRow("fewer rows") << 20 << 3;
        QTest::newRow("more rows") << 3 << 20;
    }
    // Pictures the refilled list and a new one with the same entries and compares them pixel by
    // pixel. A badge, colour or row left over from the old entries would show as a difference.
    void refilledListShowsWhatANewOneWould()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        auto entries = [](int rows, int shift) {
            QVariantList right, left;
            for (int i = 0; i < rows; ++i) {
                // Four kinds take turns: no right entry, the text "0", and two with a number, one
                // of which has a 0 on the left. The shift of 1 in the old entries gives each row
                // another kind afterwards, so badges have to appear as well as vanish.
                const int kind = (i + shift) % 4;
                right << (kind == 0 ? QVariant() : kind == 1 ? QVariant("0") : QVariant(QString::number(i + 5)));
                left << (kind == 3 ? QVariant(0) : QVariant(i + shift));
            }
            return std::pair{right, left};
        };
        auto render = [this] {
            // A strip still moving would be pictured at a chance position.
            settle();
            QImage image(600, 500, QImage::Format_RGB32);
            // A new image has no defined content. Without the fill, places the stage leaves
            // unpainted could differ between the two pictures.
            image.fill(Qt::white);
            QPainter painter(&image);
            bare->stage.render(&painter, QRectF(0, 0, 600, 500), QRectF(0, 0, 600, 500));
            return image;
        };
        const auto [oldRight, oldLeft] = entries(before, 1);
        const auto [right, left] = entries(after, 0);
        auto *list = make(before, 0, oldRight, oldLeft);
        settle();
        drag(350, 150); // scrolled away: a new list opens at the top
        settle();
        QStringList names = labels(after);
        names[0] = "Renamed";
        // True means that the list took the entries over itself. The last argument is the row
        // size, which has to be the one the list was made with.
        QVERIFY(list->showEntries(names, right, left, 0));
        const QImage refilled = render();
        Taps taps(list);
        drag(175, 175); // row 1 spans 154..204
        QCOMPARE(taps.values, QStringList{"1"});
        // Takes the old list off the stage, so that the second picture shows nothing but the new
        // one.
        delete list;
        auto *fresh = new ComponantThrowList("battleList", names, 0, 100, 600, 300, QColor(0x200000), QColor(), true,
                                             {}, {}, {}, {}, {}, {}, 0, 0, right, left);
        bare->stage.addOnTop(fresh);
        QCOMPARE(refilled, render());
        // Another row size is made anew by the caller.
        QVERIFY(!fresh->showEntries(names, right, left, 1));
    }

    void shortListEndsAtItsLastRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("listSize");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("two small rows") << 2 << 0;
        QTest::newRow("three medium rows") << 3 << 1;
        QTest::newRow("one large row") << 1 << 2;
    }
    void shortListEndsAtItsLastRow()
    {
        QFETCH(int, rows);
        QFETCH(int, listSize);
        const QColor panel(0x6a4a2a);
        // Covers the whole stage in one colour, so any other colour below the last row must come
        // from the list.
        auto *ground = new QGraphicsRectItem(0, 0, 600, 1024);
        ground->setBrush(panel);
        ground->setPen(Qt::NoPen);
        bare->stage.addOnTop(ground);
        auto *list = new ComponantThrowList("referenceList", labels(rows), 0, 100, 600, 300, Qt::black, QColor(), true,
                                            {}, {}, {}, {}, {}, {}, 0, listSize);
        bare->stage.addOnTop(list);
        settle();
        QImage image(600, 1024, QImage::Format_RGB32);
        QPainter painter(&image);
        bare->stage.render(&painter, QRectF(0, 0, 600, 1024), QRectF(0, 0, 600, 1024));
        // Painting has to be finished before the pixels are read.
        painter.end();
        // Each row takes its height and a gap of 2: two small rows end at 100 + 2 * 52 = 204,
        // three medium ones at 316, an empty list at 100. The check begins one pixel below that.
        const int end = 100 + int(rows * (ComponantThrowList::rowHeight(listSize) + 2));
        for (int y = end + 1; y < 400; ++y) {
            // Counts the differing pixels of a line first, so that a failure gives their number
            // and the line instead of stopping at the first one.
            int off = 0;
            for (int x = 0; x < 600; ++x)
                off += image.pixel(x, y) != panel.rgb();
            QVERIFY2(off == 0, qPrintable(QStringLiteral("%1 pixels of row %2 are not the panel").arg(off).arg(y)));
        }
        // The rows themselves are drawn over the list's backing.
        if (rows > 0)
            QVERIFY(image.pixel(300, 101) != panel.rgb());
    }

    void badgeRules()
    {
        // The type matters here: the text "0" is a value to show, the number 0 is not.
        QVERIFY(ComponantThrowList::isTruthy(QVariant("0")));
        QVERIFY(!ComponantThrowList::isTruthy(QVariant(0)));
        QVERIFY(!ComponantThrowList::isTruthy(QVariant(QString())));
        QVERIFY(!ComponantThrowList::isTruthy(QVariant()));
        QVERIFY(ComponantThrowList::isBelowOne(QVariant("0.5")));
        QVERIFY(!ComponantThrowList::isBelowOne(QVariant("1")));
        // Text that is not a number does not count as below one, so it does not pass for a 0.
        QVERIFY(!ComponantThrowList::isBelowOne(QVariant("many")));
    }
};

QTEST_MAIN(TestThrowList)
#include "tst_throwlist.moc"
