/*
 * Drives the batch dice panel inside a started app with scripted dice, and checks what it shows,
 * sends, saves and plays and where it slides. A case starts the app, opens a panel on one of the
 * dice screens and advances the time by hand, so that slides, sounds and deletions fall at known
 * moments. A roll draws the whole grid first and the typed script after it, so the cases queue the
 * grid's faces before the script's own. Effects are read from the panel's texts, the recorded roll
 * log, the trace lines and the shared GlobalData. Panels and overlays are held by QPointer, which
 * turns null on deletion, and that is how their removal is checked.
 */
#include "classes/dice/BatchScript.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/SubDialogBatchDice.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/core/Trace.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/DrawnFrame.h"
#include "support/ScriptedRandom.h"

#include <QKeyEvent>
#include <QPoint>
#include <QtTest>

namespace {

// The ten favourites of a fresh record, in list order. The first entry is one script of six
// groups, not six entries, so its commas must stay inside the string.
const QStringList firstRunFaves{
    "3d6,3d6,3d6,3d6,3d6,3d6", "1d4+1", "1d6+1", "1d8+1", "1d10+1", "1d12+1", "1d14+1", "1d16+1", "1d20+1", "1d24+1"};

// The grid in its order of rolling, with the number of dice and sides of each field.
struct GridSpec
{
    QString name;
    int dice;
    int sides;
};
QList<GridSpec> gridSpecs()
{
    // Order matters here: scriptGrid() queues faces in the order of this list, so a field moved
    // here would get another field's draws.
    QList<GridSpec> specs;
    // Twelve dice with one to three of each give 36 fields; sides 8 with count 2 becomes "d8_2".
    // Their draws add up to 12 * (1 + 2 + 3) = 72.
    for (int sides : {3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 24, 30})
        for (int count = 1; count <= 3; ++count)
            specs.append({QStringLiteral("d%1_%2").arg(sides).arg(count), count, sides});
    // The d20 and d100 fields hold one die each and are told apart by a letter, which brings the
    // grid to 40 fields and 76 draws.
    specs.append({"d20_a", 1, 20});
    specs.append({"d20_b", 1, 20});
    specs.append({"d100_a", 1, 100});
    specs.append({"d100_b", 1, 100});
    return specs;
}

// Scripts the 76 grid draws with a spread of faces (the last d100 at 100) and returns
// the text each field must show.
QHash<QString, QString> scriptGrid(ScriptedRandom &rnd)
{
    QHash<QString, QString> shown;
    // Runs on across fields, so that neighbouring dice mostly get different faces.
    int draw = 0;
    for (const GridSpec &field : gridSpecs()) {
        int sum = 0;
        for (int i = 0; i < field.dice; ++i, ++draw) {
            // The remainder plus one stays within 1 to sides. For "d3_2" the draws 1 and 2 give 10
            // % 3 + 1 = 2 and 17 % 3 + 1 = 3, so the field must show 5. The fixed 100 covers the
            // highest face and a text of three digits.
            const int face = field.name == QLatin1String("d100_b") ? 100 : (draw * 7 + 3) % field.sides + 1;
            rnd.pushRoll(1, field.sides, face);
            sum += face;
        }
        shown.insert(field.name, QString::number(sum));
    }
    // Ties the list above to the panel's own count: if the grid gains or loses a die, this stops a
    // debug build before the script's draws are matched with the wrong dice.
    Q_ASSERT(draw == BatchScript::gridDraws);
    return shown;
}

// Counts the saves made while the capture was alive, by the start of their trace line; a capture
// made after the panel opens leaves out earlier saves.
int saves(const Trace::Capture &trace)
{
    int n = 0;
    for (const QString &line : trace.lines())
        n += line.startsWith(QLatin1String("Saving Data")) ? 1 : 0;
    return n;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each one and around each row of its data. Every case therefore gets a new app and an
// empty recorder.
class TestBatchPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    std::unique_ptr<BusRecorder> bus;
    // Holds the whole case's messages since init(), not just those of the last roll, so a case
    // that compares the full list has to count every roll made before it.
    QStringList lines() const { return bus->texts("addToRollLog"); }

    GlobalData &model() { return GlobalData::getInstance(); }

    void start(bool dual = false)
    {
        // The record is seeded before the app starts, so the app comes up with the settings and
        // favourites the cases expect.
        app->env->seedRecord();
        app->start(dual ? Layout::desktop() : Layout::portrait(), 2000); // menus and the start note's delay
    }

    // A panel on a dice screen, as the screen's "batch" item makes it.
    QPointer<SubDialogBatchDice> open(double delay = 0, bool second = false)
    {
        // The screen becomes the panel's parent through addChild(); the returned QPointer only
        // watches it. No time passes here, so the panel is still at its starting place when the
        // caller gets it.
        auto *panel = new SubDialogBatchDice(delay, second);
        (second ? app->shell->screenDice2() : app->shell->screenDice())->addChild(panel);
        return panel;
    }
    QPointer<SubDialogBatchDice> openShown()
    {
        QPointer<SubDialogBatchDice> panel = open();
        // Longer than the slowest slide-in without a delay (500 ms), so the panel stands still at
        // its place before anything is tapped.
        app->advance(1000);
        return panel;
    }

    QString shown(SubDialogBatchDice *panel, const QString &field)
    {
        // A field name the panel doesn't know ends in a readable mismatch instead of a null
        // access.
        TextField *text = panel->gridField(field);
        return text ? text->text() : QStringLiteral("<missing>");
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        bus = std::make_unique<BusRecorder>(QStringList{"addToRollLog"});
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the recorder first, then the app is stopped,
        // and discarded objects are deleted while the fixture still exists.
        bus.reset();
        app->stop();
        deleteDiscarded();
        app.reset();
    }

    void rollFillsTheWholeGrid()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        for (const GridSpec &field : gridSpecs())
            QCOMPARE(shown(panel, field.name), QString("-"));
        QCOMPARE(panel->batchResult->text(), QString("-"));

        ScriptedRandom rnd;
        const QHash<QString, QString> expected = scriptGrid(rnd);
        // Queued after the grid's 76 faces, because the script is rolled last; pushed earlier, it
        // would land in a grid field.
        rnd.pushRoll(1, 6, 4);
        panel->batchInput->setText("d6");
        app->tap(panel->btnRoll);

        for (const GridSpec &field : gridSpecs())
            QCOMPARE(shown(panel, field.name), expected.value(field.name));
        QCOMPARE(shown(panel, "d100_b"), QString("100"));
        QCOMPARE(panel->batchResult->text(), QString("4"));
        // Nothing left over proves that the roll took exactly 77 draws, one per die of the grid
        // plus the d6.
        QCOMPARE(rnd.remaining(), 0);
    }

    void rollWritesTheLineBackAndSendsNonZeroResults_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<QPoint>>("draws"); // (sides, face) after the grid
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("sent");
        // 1 + 4 + 6 = 11. The message names the script in brackets and then the result.
        QTest::newRow("3d6") << "3d6" << QList<QPoint>{{6, 1}, {6, 4}, {6, 6}} << "3d6"
                             << "11" << QStringList{"VRT Fan: (3d6)=11"};
        QTest::newRow("& becomes +") << "1d6&2" << QList<QPoint>{{6, 3}} << "1d6+2"
                                     << "5" << QStringList{"VRT Fan: (1d6+2)=5"};
        QTest::newRow("@ becomes d") << "@8" << QList<QPoint>{{8, 7}} << "d8"
                                     << "7" << QStringList{"VRT Fan: (d8)=7"};
        QTest::newRow("only the first &") << "1d6&2&3" << QList<QPoint>{{6, 4}} << "1d6+2&3"
                                          << "0" << QStringList{};
        // Even with nothing typed the grid is rolled, as the check for leftover draws shows; the
        // result reads "0" and no message goes out.
        QTest::newRow("empty line") << "" << QList<QPoint>{} << ""
                                    << "0" << QStringList{};
        QTest::newRow("no dice") << "0d6" << QList<QPoint>{} << "0d6"
                                 << "0" << QStringList{};
        // Two groups give the text "(0) (0)", which is not the plain "0" that keeps a single
        // result at home, so this one is sent.
        QTest::newRow("groups of zero") << "0d6,0d6" << QList<QPoint>{} << "0d6,0d6"
                                        << "(0) (0)" << QStringList{"VRT Fan: (0d6,0d6)=(0) (0)"};
        // The panel shows the whole script; the others are told only what was rolled.
        QTest::newRow("refused term kept home")
            << "3D6 1d20+5, 2d6-1" << QList<QPoint>{{20, 9}, {6, 3}, {6, 4}} << "3D6 1d20+5, 2d6-1"
            << "(14) (6)" << QStringList{"VRT Fan: (1d20+5,2d6-1)=(14) (6)"};
    }
    void rollWritesTheLineBackAndSendsNonZeroResults()
    {
        QFETCH(QString, typed);
        QFETCH(QList<QPoint>, draws);
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        ScriptedRandom rnd;
        scriptGrid(rnd);
        for (const QPoint &d : draws)
            rnd.pushRoll(1, d.x(), d.y());
        panel->batchInput->setText(typed);
        // Called directly, without a tap, so that the check on the sound below sees the state
        // straight after the roll.
        panel->rollBatchDice();

        QTEST(panel->batchInput->text(), "line");
        QTEST(panel->batchResult->text(), "result");
        QTEST(lines(), "sent");
        // Also covers the refused term: "3D6" has no face queued, and the three that are queued
        // belong to 1d20+5 (9 + 5 = 14) and 2d6-1 (3 + 4 - 1 = 6).
        QCOMPARE(rnd.remaining(), 0);
        // The sound comes at the next frame, not inside the tap.
        QVERIFY(app->sound->plays.isEmpty());
        app->advance(20);
        QCOMPARE(app->sound->plays, (QList<QPair<QString, double>>{{"wav_roll", 0.4}}));
    }

    void noSoundWhenSoundIsOff()
    {
        start();
        // Set after the start and before the panel opens, so the whole life of the panel runs with
        // sound off.
        model().optionsSound = 0;
        QPointer<SubDialogBatchDice> panel = openShown();
        ScriptedRandom rnd;
        scriptGrid(rnd);
        rnd.pushRoll(1, 20, 12);
        panel->batchInput->setText("d20");
        panel->rollBatchDice();
        // Far past the single frame after which the sound is heard when it is on, so a late one
        // would show up too.
        app->advance(500);
        QVERIFY(app->sound->plays.isEmpty());
        QCOMPARE(lines(), QStringList{"VRT Fan: (d20)=12"});
    }

    void favouritesTakeValidScriptsInFrontWithOneSave()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        ScriptedRandom rnd;
        // Captures from here on, so only the saves made by the three rolls below are counted.
        Trace::Capture trace;

        // "0d6" sends nothing, yet it is a valid script.
        scriptGrid(rnd);
        panel->batchInput->setText("0d6");
        panel->rollBatchDice();
        // The list stays at ten: the new script goes in front and the last one, "1d24+1", drops
        // out.
        QCOMPARE(model().getBatchFaves(), QStringList{"0d6"} + firstRunFaves.mid(0, 9));
        QCOMPARE(saves(trace), 1);

        // A rejected term keeps the script out; a known one does not move.
        scriptGrid(rnd);
        // Only d6 gets a face; the rejected "3D6" rolls nothing.
        rnd.pushRoll(1, 6, 2);
        panel->batchInput->setText("3D6 d6");
        panel->rollBatchDice();
        scriptGrid(rnd);
        rnd.pushRoll(1, 4, 2);
        panel->batchInput->setText("1d4+1");
        panel->rollBatchDice();
        QCOMPARE(model().getBatchFaves(), QStringList{"0d6"} + firstRunFaves.mid(0, 9));
        // Still the one save from the first roll: neither the rejected nor the known script writes
        // the record again.
        QCOMPARE(saves(trace), 1);
        QCOMPARE(rnd.remaining(), 0);
    }

    void tappedFavouriteFillsTheLineAndRolls()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        app->tap(panel->mc_batch->childByName("script_faves"));
        app->advance(1000);
        QPointer<Sprite> overlay = panel->mc_scriptFaves;
        QVERIFY(overlay);
        // Field names count from 1 and the list from 0, so "batchFave3" shows entry 2, "1d6+1".
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(overlay->child<TextField>(QStringLiteral("batchFave%1").arg(k))->text(), firstRunFaves.at(k - 1));
        QCOMPARE(overlay->child<Sprite>("btn_quit")->child<TextField>("value")->text(), QString("close"));

        ScriptedRandom rnd;
        const QHash<QString, QString> grid = scriptGrid(rnd);
        rnd.pushRoll(1, 6, 5);
        Trace::Capture trace;
        // A single tap has to do both steps, fill the line and roll it: the queued 5 plus 1 gives
        // the 6 checked below.
        app->tap(overlay->childByName("batchFave3"));

        QCOMPARE(panel->batchInput->text(), QString("1d6+1"));
        QCOMPARE(panel->batchResult->text(), QString("6"));
        QCOMPARE(shown(panel, "d30_3"), grid.value("d30_3"));
        QCOMPARE(lines(), QStringList{"VRT Fan: (1d6+1)=6"});
        QCOMPARE(model().getBatchFaves(), firstRunFaves);
        // The favourite is on the list already, so rolling it neither moves it nor saves.
        QCOMPARE(saves(trace), 0);

        // The overlay slides away and is removed; so is the veil.
        app->advance(1000);
        // The QPointers turn null only when the objects are really deleted, so the discarded ones
        // are cleared before the check.
        deleteDiscarded();
        QVERIFY(!overlay);
        QVERIFY(!panel->mc_scriptFaves);
    }

    void overlayVeilKeepsThePanelFromTaps()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        panel->scriptHelp();
        app->advance(1000);
        QPointer<Sprite> help = panel->mc_scriptHelp;
        // The overlay hangs on the stage and not on the panel, which lets it lie above everything
        // the panel shows.
        QVERIFY(help && help->scene() == app->shell->stage());

        // Under the veil the roll button takes no tap: nothing is drawn.
        ScriptedRandom rnd;
        scriptGrid(rnd);
        rnd.pushRoll(1, 6, 6);
        panel->batchInput->setText("d6");
        const QPointF rollAt = panel->btnRoll->sceneBoundingRect().center();
        // Taps a point and not the button itself, so whatever lies on top there receives it. The
        // same point is used again once the overlay is gone.
        app->tap(rollAt);
        QCOMPARE(rnd.remaining(), BatchScript::gridDraws + 1);
        QCOMPARE(panel->batchResult->text(), QString("-"));

        app->tap(help->childByName("btn_quit"));
        app->advance(1000);
        deleteDiscarded();
        QVERIFY(!help);
        app->tap(rollAt);
        QCOMPARE(panel->batchResult->text(), QString("6"));
        // The draws queued before the first tap are used up only now, which shows that one tap of
        // the two reached the button.
        QCOMPARE(rnd.remaining(), 0);
    }

    void refusalsAreToldUnderTheResult_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("sent");
        // The term goes over the limit of 1,000 dice and is dropped, which leaves the result "0";
        // the grid is rolled all the same.
        QTest::newRow("a term of too many dice") << "100000d6"
                                                 << "0"
                                                 << "100000d6: at most 1,000 dice in a term" << QStringList{};
        // Each term is within its own limit, but 11 * 1,000 = 11,000 passes the 10,000 allowed for
        // the whole script, so the result is a text and not a number.
        QTest::newRow("a script of too many dice") << QStringList(11, "1000d6").join(' ') << "too many dice"
                                                   << "at most 10,000 dice in one script, not 11,000" << QStringList{};
    }
    void refusalsAreToldUnderTheResult()
    {
        QFETCH(QString, typed);
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        QCOMPARE(panel->batchNote->text(), QString());
        ScriptedRandom rnd;
        scriptGrid(rnd);
        panel->batchInput->setText(typed);
        Trace::Capture trace;
        app->tap(panel->btnRoll);
        QTEST(panel->batchResult->text(), "result");
        QTEST(panel->batchNote->text(), "note");
        QTEST(lines(), "sent");
        // One trace line for the whole tap: the refusal is traced once, and no save comes with it.
        QCOMPARE(trace.lines().size(), 1);
        QCOMPARE(model().getBatchFaves(), firstRunFaves);
        QCOMPARE(rnd.remaining(), 0);

        // The note and the result sit inside the panel's result sheet, one under the other.
        const QRectF result = panel->batchResult->sceneBoundingRect();
        const QRectF note = panel->batchNote->sceneBoundingRect();
        // Lets the two text boxes overlap by up to 4 units in the scene.
        QVERIFY(note.top() >= result.bottom() - 4);
        QVERIFY(panel->mc_batch->sceneBoundingRect().contains(note));

        // A roll that goes well clears the note.
        scriptGrid(rnd);
        rnd.pushRoll(1, 6, 3);
        panel->batchInput->setText("d6");
        app->tap(panel->btnRoll);
        QCOMPARE(panel->batchNote->text(), QString());
    }

    void typedScriptsStopAtAThousandCharacters()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        // Leaves room for five characters under the limit of 1,000.
        panel->batchInput->setText(QString(995, 'd'));
        // Typing needs an active scene with the line in focus, its caret at the end.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(app->shell->stage(), &activate);
        panel->batchInput->setFocus();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(app->shell->stage(), &end);
        for (QChar c : QStringLiteral("1d6 1d6")) {
            // The character travels in the event's text; the key code can stay 0, since inserting
            // text doesn't need it.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(app->shell->stage(), &press);
        }
        // Seven characters are typed after 995, so "1d6 1" fits and the last two, "d6", are
        // refused. The text already there stays whole, and the note tells why.
        QCOMPARE(panel->batchInput->text(), QString(995, 'd') + "1d6 1");
        QCOMPARE(panel->batchNote->text(), QString("a script holds at most 1,000 characters"));
    }

    void clearEmptiesTheLine()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        panel->batchInput->setText("3d6,3d6");
        app->tap(panel->mc_batch->childByName("clearScript"));
        QCOMPARE(panel->batchInput->text(), QString());
    }

    void lastLineComesBackForTheRun()
    {
        start();
        QPointer<SubDialogBatchDice> panel = openShown();
        ScriptedRandom rnd;
        scriptGrid(rnd);
        rnd.pushRolls(1, 8, {2, 3});
        panel->batchInput->setText("2@8");
        panel->rollBatchDice();
        panel->hideBatch();
        // Kept in the model as soon as the panel is told to hide, before it has slid away, and in
        // the rewritten form: "2@8" was typed, "2d8" is kept.
        QCOMPARE(model().lastBatchLine, QString("2d8"));
        app->advance(1000);
        deleteDiscarded();
        QVERIFY(!panel);

        // Only the line returns: grid and result show their drawn starting texts.
        QPointer<SubDialogBatchDice> again = openShown();
        QCOMPARE(again->batchInput->text(), QString("2d8"));
        QCOMPARE(again->batchResult->text(), QString("-"));
        QCOMPARE(shown(again, "d8_2"), QString("-"));
    }

    void slidesFollowTheSpeedSetting_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("delay");
        QTest::addColumn<int>("slideMs");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("normal") << false << 0.7 << 0.0 << 500 << 0;
        // The delay is in seconds and the wait in milliseconds, so 0.3 becomes 300. It counts only
        // at the normal speed; the faster settings start at once.
        QTest::newRow("normal after the battle panel") << false << 0.7 << 0.3 << 500 << 300;
        QTest::newRow("fast ignores the delay") << false << 0.5 << 0.3 << 300 << 0;
        QTest::newRow("instant") << false << 0.01 << 0.3 << 0 << 0;
        QTest::newRow("second view, normal") << true << 0.7 << 0.3 << 500 << 300;
        QTest::newRow("second view, instant") << true << 0.01 << 0.0 << 0 << 0;
    }
    void slidesFollowTheSpeedSetting()
    {
        QFETCH(bool, second);
        QFETCH(double, speed);
        QFETCH(double, delay);
        QFETCH(int, slideMs);
        QFETCH(int, waitMs);
        // The second view exists only in the desktop layout, so its rows start that one and the
        // others the portrait one.
        start(second);
        // Has to be set before the panel is built, because the slide-in begins with it.
        model().optionsScroll = speed;
        QPointer<SubDialogBatchDice> panel = open(delay, second);
        const double W = panel->currentStageWidth;
        // The first view's panel waits on the left of its screen and the second view's on the
        // right, one view width away.
        const double edge = second ? W : -W;
        const double home = W / 2 - panel->mc_batch->width() / 2;

        QCOMPARE(panel->mc_bitmap->x(), edge);
        QCOMPARE(panel->mc_batch->x(), edge);
        if (waitMs > 0) {
            // Checks 10 ms before the wait ends and goes on to its exact end, so a slide that
            // starts early is caught.
            app->advance(waitMs - 10);
            QCOMPARE(panel->mc_bitmap->x(), edge);
            app->advance(10);
        }
        if (slideMs > 0) {
            app->advance(slideMs - 10);
            // Just before the end the sheet must be under way, neither at its start nor at home,
            // so a jump or a slide that is too short fails here.
            QVERIFY(panel->mc_bitmap->x() != edge && panel->mc_bitmap->x() != 0);
            app->advance(10);
        } else {
            // Without a slide the panel is in place after one short step of time.
            app->advance(20);
        }
        QCOMPARE(panel->mc_bitmap->x(), 0.0);
        QCOMPARE(panel->mc_batch->x(), home);

        // The overlays come in from outside the whole display and sit centred on the view.
        panel->scriptFaves();
        QPointer<Sprite> faves = panel->mc_scriptFaves;
        QCOMPARE(faves->x(), second ? double(panel->totalStageWidth) : -W);
        app->advance(slideMs + 20);
        // Overlays use the stage's coordinates, so the view's own offset is added. With a stage
        // 1000 wide, views of 500 and no bar, the second view's shift is 1000 - 500 = 500, which
        // puts the centre at 250 + 500 = 750.
        const double shift = second ? panel->totalStageWidth - W - panel->barWidth : panel->barWidth;
        QCOMPARE(faves->x(), W / 2 - faves->width() / 2 + shift);
        panel->closeOverlay();
        app->advance(600); // the veil's own fade

        // Out to the side it came from, then gone.
        panel->hideBatch();
        if (slideMs > 0) {
            app->advance(slideMs - 10);
            deleteDiscarded();
            // Still alive 10 ms before the slide-out ends: the panel is removed at the end of its
            // way, not at its start.
            QVERIFY(panel);
            QVERIFY(panel->mc_bitmap->x() != edge && panel->mc_bitmap->x() != 0);
            app->advance(10);
        } else {
            QVERIFY(panel); // never inside the call
            app->advance(20);
        }
        deleteDiscarded();
        QVERIFY(!panel);
        QVERIFY(!faves);
    }

    void overlaysSitCentredOnTheirView_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<double>("rise"); // above the view's centre, in design units
        QTest::newRow("help, first view") << false << "ScriptHelp" << 40.0;
        QTest::newRow("help, second view") << true << "ScriptHelp" << 40.0;
        QTest::newRow("favourites, first view") << false << "ScriptFaves" << 80.0;
        QTest::newRow("favourites, second view") << true << "ScriptFaves" << 80.0;
    }
    void overlaysSitCentredOnTheirView()
    {
        QFETCH(bool, second);
        QFETCH(QString, overlay);
        QFETCH(double, rise);
        // Both views need the desktop layout, so the first view's rows use it too.
        start(true);
        QPointer<SubDialogBatchDice> panel = open(0, second);
        app->advance(1000);
        if (overlay == QLatin1String("ScriptHelp"))
            panel->scriptHelp();
        else
            panel->scriptFaves();
        app->advance(1000);
        Sprite *shown =
            overlay == QLatin1String("ScriptHelp") ? panel->mc_scriptHelp.data() : panel->mc_scriptFaves.data();
        QVERIFY(shown);

        // The desktop's two views are 500 wide, side by side.
        const QRectF frame = drawnFrame(shown, overlay);
        QCOMPARE(qRound(frame.center().x()), second ? 750 : 250);
        // 400 is the middle of the view's height and the rise grows with the scale: at a scale of
        // 1 the help sits at 360 and the favourites at 320.
        QCOMPARE(qRound(frame.center().y()), qRound(400 - rise * panel->scaleFactor));
        QVERIFY(frame.left() >= (second ? 500 : 0) && frame.right() <= (second ? 1000 : 500));
        // Every part must lie within the drawn frame; a failure lists those that stick out.
        QCOMPARE(partsOutside(shown, frame), QStringList());
    }

    void hideBeforeTheSlideInStartsStillRemovesIt()
    {
        start();
        model().optionsScroll = 0.7;
        QPointer<SubDialogBatchDice> panel = open(0.3);
        app->advance(100);
        // Comes 200 ms before the slide-in would begin, so that start is still pending when the
        // panel is told to leave.
        panel->hideBatch();
        app->advance(250); // past the slide-in's delay
        QVERIFY(panel);
        // At 350 ms the slide-in's moment has passed, yet the sheet is still at its edge: the hide
        // has cancelled it, and the panel lives on until the slide-out's time is over.
        QCOMPARE(panel->mc_bitmap->x(), -panel->currentStageWidth);
        // The slide-out takes 500 ms from the hide at 100 ms; this step reaches 750 ms, past its
        // end.
        app->advance(400);
        deleteDiscarded();
        QVERIFY(!panel);
    }
};

// The class is declared in a source file and not in a header, so the moc output has to be included
// here, after the class, for its slots to be found.
QTEST_MAIN(TestBatchPanel)
#include "tst_batchpanel.moc"
