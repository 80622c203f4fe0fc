/*
 * Walks the help through its pages and the quit notice through its answers, by emitting clicked()
 * on their buttons and moving the fixture's clock. A change of page takes two durations, one for
 * the old page to leave and one for the new page to arrive, and the waits in the tests follow from
 * that. The help raises swipe events on the bus, which a recorder counts, while the quit notice
 * switches the swipes without any. Both are read after closing, either through QPointers or before
 * the deferred deletes are sent.
 */
#include "classes/ui/DialogHelp.h"
#include "classes/ui/DialogQuit.h"
#include "classes/ui/HelpTexts.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "support/BusRecorder.h"
#include "support/DrawnWords.h"
#include "ui/UiTestSupport.h"

#include <QtTest>

#include <optional>

namespace {
Sprite *button(Sprite *page, const QString &name)
{
    return qobject_cast<Sprite *>(page->childByName(name));
}

// The centre of a page's button row (the buttons sit symmetric on every page).
double buttonsCentre(Sprite *page)
{
    // Measured in scene coordinates, so the result compares directly with view widths: outer edges
    // at 100 and 300 give a centre of 200.
    const QRectF left = page->childByName("btn_quit")->sceneBoundingRect();
    const QRectF right = page->childByName("btn_continue")->sceneBoundingRect();
    return (left.left() + right.right()) / 2;
}

// Gives an empty string when the button or its "value" field is missing, so the comparison fails
// instead of the test crashing.
QString label(Sprite *page, const QString &buttonName)
{
    Sprite *b = button(page, buttonName);
    return b && b->child<TextField>("value") ? b->child<TextField>("value")->text() : QString();
}
}

class TestHelp : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiFixture> ui;
    std::unique_ptr<BusRecorder> swipes;

    // The duration is in seconds, and second selects the second view. The help deletes itself
    // after closing, so a test that sends the deferred deletes has to watch it through a QPointer.
    DialogHelp *open(int id, double duration, bool second = false)
    {
        auto *help = new DialogHelp(id, duration, second);
        ui->host->addChild(help);
        return help;
    }
    // pages keeps an entry for each page placed so far, including those that have left. Entries
    // that are deleted or off the scene are skipped here.
    QList<Sprite *> onStage(const DialogHelp &help)
    {
        QList<Sprite *> shown;
        for (const QPointer<Sprite> &p : help.pages)
            if (p && p->scene())
                shown << p;
        return shown;
    }

private slots:
    void init()
    {
        ui = std::make_unique<UiFixture>();
        swipes = std::make_unique<BusRecorder>(QStringList{"removeSwipeListeners", "restoreSwipeListeners"});
    }
    void cleanup()
    {
        swipes.reset();
        ui.reset();
    }

    void sequences_data()
    {
        // Maps each help id to the pages it should show, in order. Ids 4 and 5 share one sequence;
        // the first runs with plain pages and the second with drawn ones.
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("standIns");
        const QStringList dice{"helpDice1", "helpDice2", "helpDice3", "helpDice4"};
        QTest::newRow("dice") << 3 << dice << false;
        QTest::newRow("dice, plain pages") << 3 << dice << true;
        QTest::newRow("battle") << 6 << QStringList{"helpBattle1", "helpBattle2"} << false;
        for (int id : {4, 5})
            QTest::addRow("lists %d", id) << id << QStringList{"helpList1", "helpList2"} << (id == 4);
        QTest::newRow("spells") << 2 << QStringList{"helpList1", "helpSpells"} << false;
        QTest::newRow("spells, plain pages") << 2 << QStringList{"helpList1", "helpSpells"} << true;
    }
    // Goes through the whole sequence with "next" and closes on the last page, checking the labels
    // and wording of each page on the way.
    void sequences()
    {
        QFETCH(int, id);
        QFETCH(QStringList, pages);
        QFETCH(bool, standIns);
        // The optional lets the plain pages be switched on for some rows only. It has to be filled
        // before open() builds the first page, and it holds until the function returns.
        std::optional<StandInArtOnly> plain;
        if (standIns)
            plain.emplace(); // pages with text fields: our wording shows in them
        QCOMPARE(DialogHelp::pageClasses(id), pages);
        DialogHelp *help = open(id, 0.5);
        QCOMPARE(swipes->count("removeSwipeListeners"), 1);
        QVERIFY(help->mc_shade);
        for (int k = 1; k <= pages.size(); ++k) {
            ui->advance(1100); // a change takes twice the duration
            // k counts pages from 1 as helpCount does, while the list starts at 0.
            Sprite *page = help->pages.value(k - 1);
            QCOMPARE(page->name(), pages[k - 1]);
            QCOMPARE(label(page, "btn_quit"), QString("close"));
            const HelpTexts::Page words = HelpTexts::page(pages[k - 1]);
            QVERIFY(!words.body.isEmpty());
            auto *body = qobject_cast<TextField *>(page->findByName("helpText"));
            // Only the plain pages carry a "helpText" field. In a drawn page the words are part of
            // the picture, so there is nothing to compare.
            QCOMPARE(body != nullptr, standIns);
            if (body)
                QCOMPARE(body->text().replace('\r', '\n'), words.body);
            if (k < pages.size()) {
                QCOMPARE(label(page, "btn_continue"), QString("next >>"));
                emit button(page, "btn_continue")->clicked();
            }
        }
        QCOMPARE(help->helpCount, int(pages.size()));
        // Every page placed is still on the stage until the help closes.
        QCOMPARE(onStage(*help).size(), pages.size());
        emit button(help->pages.last(), "btn_quit")->clicked();
        // One duration of 500 ms takes the pages off; the further 600 ms below lets the shade go.
        // No deferred deletes are sent in this test, because help is still read after it has
        // closed.
        ui->advance(600);
        QCOMPARE(onStage(*help).size(), 0);
        QCOMPARE(swipes->count("restoreSwipeListeners"), 1);
        ui->advance(600);
        QVERIFY(!help->mc_shade);
    }

    // The spells tab's help tells what its own controls mean, in the drawn page and in
    // the wording of a plain page alike.
    void spellsHelpExplainsTheTab_data()
    {
        QTest::addColumn<QString>("words");
        QTest::newRow("drawn page") << drawnWords("helpSpells");
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase broken
        // across two lines is still found.
        QTest::newRow("plain page") << HelpTexts::page("helpSpells").body.simplified();
    }
    void spellsHelpExplainsTheTab()
    {
        QFETCH(QString, words);
        for (const char *told : {"w1 to w5", "wizard", "c1 to c5", "cleric", "t/u", "**", "favourites"})
            QVERIFY2(words.contains(QLatin1String(told)), told);
        // Case is ignored because the word may open a sentence or a heading.
        QVERIFY(words.contains(QLatin1String("spellburn"), Qt::CaseInsensitive));
        QVERIFY(words.contains(QLatin1String("icon at the top left")));
        QVERIFY(words.contains(QLatin1String("names")));
    }

    // With a duration of 0.5 s a change lasts 1000 ms. "Next" is refused at 100 ms, while the
    // first page slides in, accepted at 600, refused again at 1200, which is 600 ms into the
    // change, and accepted at 1700.
    void aSecondNextDuringAChangeIsDropped()
    {
        DialogHelp *help = open(3, 0.5);
        ui->advance(100);
        emit button(help->pages[0], "btn_continue")->clicked(); // still sliding in: dropped
        QCOMPARE(help->helpCount, 1);
        ui->advance(500);
        emit button(help->pages[0], "btn_continue")->clicked();
        QCOMPARE(help->helpCount, 2);
        ui->advance(600);
        emit button(help->pages[1], "btn_continue")->clicked(); // page 2 waits to come in
        emit button(help->pages[0], "btn_continue")->clicked(); // the page that left
        QCOMPARE(help->helpCount, 2);
        // A dropped tap must not place a page either, not just leave the count alone.
        QCOMPARE(help->pages.size(), 2);
        ui->advance(500);
        emit button(help->pages[1], "btn_continue")->clicked();
        QCOMPARE(help->helpCount, 3);
    }

    // Closes with one page leaving and the other not yet in, from the buttons of both. Three taps
    // on "close" may restore the swipes only once.
    void closeDuringAChangeRestoresSwipesOnce()
    {
        DialogHelp *help = open(3, 0.5);
        ui->advance(600);
        emit button(help->pages[0], "btn_continue")->clicked();
        ui->advance(200); // page 1 leaving, page 2 waiting
        // A copy, because the help and its own list are gone by the time these pointers are
        // checked.
        QList<QPointer<Sprite>> placed = help->pages;
        // The help deletes itself once it has closed, and its shade lies on the stage.
        QPointer<DialogHelp> alive = help;
        QPointer<Sprite> shade = help->mc_shade;
        QVERIFY(shade);
        emit button(help->pages[1], "btn_quit")->clicked();
        emit button(help->pages[1], "btn_quit")->clicked();
        emit button(help->pages[0], "btn_quit")->clicked();
        ui->advance(3000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<Sprite> &p : placed)
            QVERIFY(!p);
        QCOMPARE(swipes->count("restoreSwipeListeners"), 1);
        QVERIFY(!shade);
        QVERIFY(!alive);
    }

    // The slide out takes its full 0.7 s even from a page that had barely come in: it is still
    // there 650 ms after the tap and gone at 750. Swipes come back when that slide ends, not at
    // the tap.
    void closeBeforeTheFirstPageArrives()
    {
        DialogHelp *help = open(5, 0.7);
        ui->advance(100);
        QPointer<Sprite> first = help->pages[0];
        emit button(first, "btn_quit")->clicked();
        ui->advance(650);
        QVERIFY(first && first->scene());
        QCOMPARE(swipes->count("restoreSwipeListeners"), 0);
        ui->advance(100);
        QCOMPARE(swipes->count("restoreSwipeListeners"), 1);
        QVERIFY(!first || !first->scene());
    }

    // In the second view pages enter from beyond the right edge, at TW + 100, and leave to the
    // same place. With W = 400 the buttons have to centre on 600.
    void instantPagesAndTheSecondView()
    {
        ui.reset();
        ui = std::make_unique<UiFixture>(true);
        const double W = ui->shell->metrics().currentStageWidth;
        const double TW = ui->shell->metrics().totalStageWidth;
        DialogHelp *help = open(6, 0.01, true);
        Sprite *page = help->pages[0];
        QCOMPARE(page->x(), TW + 100);
        ui->advance(40);
        QCOMPARE(buttonsCentre(page), W + W / 2); // one view width right of the first view's place
        const double rightEdge = page->sceneBoundingRect().right();
        emit button(page, "btn_continue")->clicked();
        ui->advance(60);                 // 0.02 s for the change, frames included
        QCOMPARE(page->x(), TW + 100.0); // left the same way it came
        // In place: the pages are alike in size (each scaled to a whole number of pixels).
        QVERIFY(qAbs(help->pages[1]->sceneBoundingRect().right() - rightEdge) < 1);
    }

    // Passing true selects the wording about the changed list size. OK calls the hook that ends
    // the app, and cancel slides the notice out and turns the swipes back on.
    void restartNotice()
    {
        ui->model().optionsScroll = 0.7;
        bool ended = false;
        // endApp is static and would end the test process, so a flag stands in for it while OK is
        // tapped. The real one is put back because it outlives this test.
        const auto realEnd = DialogQuit::endApp;
        DialogQuit::endApp = [&] { ended = true; };
        auto *quit = new DialogQuit(true);
        ui->host->addChild(quit);
        QVERIFY(!ui->shell->swipeListenersOn());
        QPointer<Sprite> panel = quit->panel();
        QPointer<Sprite> backdrop = quit->backdrop();
        auto *message = qobject_cast<TextField *>(panel->findByName("quit_message"));
        QCOMPARE(message->text().replace('\r', '\n'),
                 QString("You've changed the size of list items, which requires a restart. Would you like to close "
                         "the Tallowen?\n(iOS users double click the round button to close an app. Web users just "
                         "refresh your browser)"));
        QCOMPARE(label(panel, "btn_quit_OK"), QString("OK"));
        QCOMPARE(label(panel, "btn_quit_cancel"), QString("cancel"));
        // The slide lasts 700 ms: still moving at 690, at rest by 720.
        ui->advance(690);
        QVERIFY(Tween::isTweening(panel));
        ui->advance(30);
        QCOMPARE(backdrop->x(), 0.0);
        QCOMPARE(panel->x(), ui->shell->metrics().currentStageWidth / 2 - panel->width() / 2);
        QCOMPARE(backdrop->width(), ui->shell->metrics().currentStageWidth);

        emit button(panel, "btn_quit_OK")->clicked();
        QVERIFY(ended);
        DialogQuit::endApp = realEnd;

        // With the hook replaced, OK has left the notice up, so the same panel can still be
        // cancelled.
        emit button(panel, "btn_quit_cancel")->clicked();
        ui->advance(720);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QVERIFY(!backdrop);
        QVERIFY(ui->shell->swipeListenersOn());
        QCOMPARE(swipes->count("removeSwipeListeners") + swipes->count("restoreSwipeListeners"),
                 0); // the notice raises no events
    }

    void restartNoticeAtOnce()
    {
        ui->model().optionsScroll = 0.01;
        auto *quit = new DialogQuit;
        ui->host->addChild(quit);
        ui->advance(20);
        QCOMPARE(quit->backdrop()->x(), 0.0);
        QPointer<Sprite> panel = quit->panel();
        emit button(panel, "btn_quit_cancel")->clicked();
        QVERIFY(panel && panel->scene()); // removed after the tap's handler, not in it
        ui->advance(20);
        // The notice itself can still be asked for its panel, since its deferred delete has not
        // been sent.
        QVERIFY(!quit->panel());
        QVERIFY(ui->shell->swipeListenersOn());
    }
};

// Supplies main(); the .moc below it is needed because TestHelp is defined in this .cpp.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
