/*
 * Turns and closes a results pager on a bare stage, without the rest of the app. make() fills the
 * member list and hands it to the pager, which empties that same list on closing, so a test makes
 * one pager only and reads list to see the effect. Page changes start with a swipe or an arrow and
 * need bare->advance() to finish; until then further swipes are ignored.
 */
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/ui/ComponantThrowText.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "support/AppFixture.h"

#include <QtTest>

namespace {
// The part before the blank line is what the pager shows as the heading: entry 0 reads "Page 1".
// The numbers start at 1, the page index at 0.
QStringList pages(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("Page %1\n\nresult %1").arg(i + 1);
    return out;
}

// Counts the closing events of one pager. The listener holds a pointer to this object, so it must
// not be copied or moved and has to live as long as such events can come.
struct Closes
{
    int count = 0;
    QString target;
    explicit Closes(SubDialogResults *pager)
    {
        pager->listen<CustomEvent>(pager->resultName() + "_unBlur", [this](const CustomEvent &e) {
            ++count;
            target = e.target();
        });
    }
};
}

class TestResults : public QObject
{
    Q_OBJECT

    std::unique_ptr<StageFixture> bare;
    QStringList list;

    // Replaces list, so calling it again would change the entries under an earlier pager. The 896
    // is the height the pager slides up by when it closes.
    SubDialogResults *make(int count, int start = 0, double width = 600, double speed = 0.5, bool second = false,
                           double sf = 1)
    {
        list = pages(count);
        auto *pager = new SubDialogResults("criticalsResults", list, start, 896, sf, 100, speed, width, second);
        bare->stage.addOnTop(pager);
        return pager;
    }
    // The dash stands for no page at all and cannot be mistaken for a heading made by pages().
    static QString shownHeading(SubDialogResults *pager) { return pager->page() ? pager->page()->heading() : "-"; }
    // Null also when there is no bar, which is the normal case for a single page.
    static Sprite *arrow(SubDialogResults *pager, const char *name)
    {
        auto *bar = pager->child<Sprite>("bar");
        return bar ? bar->child<Sprite>(name) : nullptr;
    }

private slots:
    void init() { bare = std::make_unique<StageFixture>(); }
    void cleanup() { bare.reset(); }

    void pageSizeFollowsTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::newRow("one page, 380") << 380.0 << 1 << 30;
        QTest::newRow("one page, 480") << 480.0 << 1 << 25;
        // Together with the row for 500 this fixes the limit: just below 500 the size is still 25,
        // from 500 on it is 20, or 24 with several pages. Several pages add 4 at each width.
        QTest::newRow("one page, 499.9") << 499.9 << 1 << 25;
        QTest::newRow("one page, 600") << 600.0 << 1 << 20;
        QTest::newRow("three pages, 380") << 380.0 << 3 << 34;
        QTest::newRow("three pages, 480") << 480.0 << 3 << 29;
        QTest::newRow("three pages, 500") << 500.0 << 3 << 24;
    }
    void pageSizeFollowsTheWidth()
    {
        QFETCH(double, width);
        QFETCH(int, count);
        QFETCH(int, size);
        const double sf = 0.8;
        auto *pager = make(count, 0, width, 0.5, false, sf);
        QCOMPARE(pager->showsSwipeBar(), count > 1);
        QCOMPARE(arrow(pager, "arrowsLeft") != nullptr, count > 1);
        // The text size is rounded after scaling, the heading size is not: 34 * 0.8 gives a text
        // of 27, while the heading has 42 * 0.8 = 33.6.
        QCOMPARE(pager->page()->textSize(), qRound(size * sf));
        // Forward and back again, so that the sizes are also checked on a page that came in by a
        // turn. With one page both calls do nothing.
        pager->swipeLeft();
        bare->advance(100);
        pager->swipeRight();
        bare->advance(100);
        QCOMPARE(pager->page()->textSize(), qRound(size * sf));
        QCOMPARE(pager->page()->headingSize(), (size + 8) * sf);
    }

    void pagesTurnUntilTheEnds()
    {
        auto *pager = make(3);
        pager->swipeRight(); // at the first page
        bare->advance(100);
        QCOMPARE(shownHeading(pager), QString("Page 1"));
        QCOMPARE(pager->resultIndex(), 0);
        pager->swipeLeft();
        QVERIFY(pager->isSwiping());
        // The display runs at the fast rate only while a page changes and has to fall back
        // afterwards.
        QCOMPARE(Ticker::instance().frameRate(), Main::FAST_FRAMERATE);
        pager->swipeLeft(); // ignored while the change runs
        bare->advance(100);
        QVERIFY(!pager->isSwiping());
        QCOMPARE(Ticker::instance().frameRate(), Main::DEFAULT_FRAMERATE);
        QCOMPARE(shownHeading(pager), QString("Page 2"));
        QCOMPARE(pager->page()->x(), 0.0);
        // The incoming page carries this name during the change. None may be left under it, or the
        // next turn would find the old one.
        QVERIFY(!pager->childByName("box2"));
        // The right arrow goes forward, like a swipe to the left.
        emit arrow(pager, "arrowsRight")->clicked();
        bare->advance(100);
        QCOMPARE(shownHeading(pager), QString("Page 3"));
        pager->swipeLeft(); // at the last page
        bare->advance(100);
        QCOMPARE(pager->resultIndex(), 2);
        emit arrow(pager, "arrowsLeft")->clicked();
        bare->advance(100);
        QCOMPARE(shownHeading(pager), QString("Page 2"));
    }

    void startsAtTheGivenPage()
    {
        auto *pager = make(5, 2);
        QCOMPARE(shownHeading(pager), QString("Page 3"));
        pager->swipeRight();
        bare->advance(100);
        QCOMPARE(shownHeading(pager), QString("Page 2"));
    }

    void onePageDoesNotTurn()
    {
        auto *pager = make(1);
        pager->swipeLeft();
        pager->swipeRight();
        QVERIFY(!pager->isSwiping());
        bare->advance(100);
        QCOMPARE(shownHeading(pager), QString("Page 1"));
    }

    void secondViewFadesTheOldPage()
    {
        auto *pager = make(3, 1, 600, 0.7, true);
        ComponantThrowText *old = pager->page();
        // Turns null by itself when the page is deleted, so the later checks can tell whether the
        // old page still exists.
        QPointer<ComponantThrowText> watch(old);
        pager->swipeRight();
        auto *incoming = pager->child<ComponantThrowText>("box2");
        QVERIFY(incoming);
        QCOMPARE(incoming->x(), 0.0); // the previous page comes in where it stands
        bare->advance(20);
        QVERIFY(watch); // removed, its deletion waits for the event loop
        // In the second view the old page fades where it stands instead of moving out.
        QCOMPARE(watch->x(), 0.0);
        QCOMPARE(watch->alpha(), 0.0);
        bare->advance(100);
        QCOMPARE(shownHeading(pager), QString("Page 1"));
    }

    void closeEmptiesTheCallersListOnce_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("slideMs");
        QTest::newRow("normal") << 0.7 << false << 500;
        QTest::newRow("normal, second view") << 0.7 << true << 500;
        QTest::newRow("fast") << 0.5 << false << 250;
        QTest::newRow("instant") << 0.01 << false << 0;
    }
    void closeEmptiesTheCallersListOnce()
    {
        QFETCH(double, speed);
        QFETCH(bool, second);
        QFETCH(int, slideMs);
        auto *pager = make(3, 0, 600, speed, second);
        Closes closes(pager);
        auto *button = pager->child<Sprite>("btn_close");
        QVERIFY(button);
        QCOMPARE(button->child<TextField>("value")->text(), QString("close"));
        QCOMPARE(button->y(), 896 - 80.0);
        QCOMPARE(qRound(button->height()), 60);
        emit button->clicked();
        emit button->clicked();
        // An instant close has no middle to look at. In the others neither the event nor the
        // emptying of the list may come before the slide has ended.
        if (slideMs > 0) {
            bare->advance(slideMs / 2);
            QCOMPARE(closes.count, 0);
            QCOMPARE(list.size(), 3);
            QVERIFY(pager->y() < 0);
        }
        // The other half of the slide and 40 ms more: for 500 ms the check comes at 540.
        bare->advance(slideMs / 2 + 40);
        QCOMPARE(closes.count, 1);
        QCOMPARE(closes.target, QString("criticalsResults"));
        QCOMPARE(pager->y(), -896.0);
        QVERIFY(list.isEmpty());
        QVERIFY(pager->childItems().isEmpty());
        // A closed pager has no pages left. The late swipe must neither fail nor raise the event
        // again.
        pager->swipeLeft();
        bare->advance(1000);
        QCOMPARE(closes.count, 1);
    }
};

QTEST_MAIN(TestResults)
#include "tst_results.moc"
