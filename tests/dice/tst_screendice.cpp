#include "classes/dice/DialogMod.h"
#include "classes/dice/DiceBoard.h"
#include "classes/dice/DiceTable.h"
#include "classes/dice/ScreenDice.h"
#include "classes/dice/SwipeGuides.h"
#include "classes/main/Main.h"
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/DialogHelp.h"
#include "classes/ui/DialogMessage.h"
#include "classes/ui/DialogMessageFirst.h"
#include "classes/ui/HelpTexts.h"
#include "platform/Picture.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/AppFixture.h"
#include "support/BusRecorder.h"
#include "support/DrawnWords.h"
#include "support/ScriptedRandom.h"

#include <QtTest>

namespace {
// The draws of one throw: the tumble's jitters, two tumbling faces and the final face.
void scriptThrow(ScriptedRandom &rnd, bool shortRow = false)
{
    if (shortRow)
        rnd.pushRoll(-1, 1, 0);
    else
        rnd.pushRoll(-12, 12, 0);
    rnd.pushRoll(-25, 25, 0);
    rnd.pushRoll(-15, 15, 0);
}
// The sentence of a text that speaks of the "?" icon.
QString helpSentence(const QString &text)
{
    for (const QString &sentence : text.simplified().split(QStringLiteral(". ")))
        if (sentence.contains(QLatin1String(" ? ")))
            return sentence;
    return QString();
}

void scriptFaces(ScriptedRandom &rnd, int n, int face)
{
    rnd.pushRoll(1, n, 1);
    rnd.pushRoll(1, n, 1);
    rnd.pushRoll(1, n, face);
}
}

class TestScreenDice : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    std::unique_ptr<BusRecorder> bus;
    QStringList lines() const { return bus->texts("addToRollLog"); }

    GlobalData &model() { return GlobalData::getInstance(); }
    ScreenDice *dice() { return app->shell->screenDice(); }

    // A swipe starting in the middle of a row (H = 1024).
    double rowY(int row) { return QList<double>{150, 280, 400, 500, 600, 700, 900}.at(row - 1); }

    // Closes the first-run note (it holds the swipes while it is up) with a tap on it.
    void closeFirstRunNote()
    {
        DialogMessageFirst *first = nullptr;
        for (QGraphicsItem *item : dice()->childItems())
            if (auto *d = qobject_cast<DialogMessageFirst *>(item->toGraphicsObject()))
                first = d;
        QVERIFY(first && first->panel());
        app->tap(first->panel());
        app->advance(2000);
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        app->start(Layout::portrait(), 2000); // menus and the start note's delay
        bus = std::make_unique<BusRecorder>(QStringList{"addToRollLog"});
    }
    void cleanup()
    {
        bus.reset();
        app.reset();
    }

    // The first-run note names every tab with a help icon, and no tab without one: a tap
    // where the dice tab has its icon opens help exactly on the tabs the note names.
    void firstRunNoteNamesTheTabsWithHelp()
    {
        const QStringList notes{helpSentence(drawnWords("MessageDialogFirst")),
                                helpSentence(HelpTexts::firstRunBody())};
        for (const QString &note : notes)
            QVERIFY(!note.isEmpty());

        closeFirstRunNote();

        const QPointF helpIcon = dice()->mc_help_symbol->sceneBoundingRect().center();
        const QStringList tabs{"spells", "dice", "criticals", "fumbles", "tools"};
        for (int tab : {1, 3, 4, 5, 2}) {
            app->shell->menuClickUpdateScreens(tab);
            app->advance(1500);
            app->tap(helpIcon);
            QList<DialogHelp *> helps;
            for (QGraphicsItem *item : app->shell->stage()->items())
                if (auto *help = qobject_cast<DialogHelp *>(item->toGraphicsObject()))
                    helps << help;
            for (const QString &note : notes)
                QVERIFY2(note.contains(tabs.at(tab - 1)) == !helps.isEmpty(),
                         qPrintable(tabs.at(tab - 1) + ": " + note));
            qDeleteAll(helps);
            EventBroadcaster::raise(QStringLiteral("restoreSwipeListeners"), QStringLiteral("target"),
                                    QStringLiteral("value"));
            app->advance(100);
        }
    }

    void tableIsBuilt()
    {
        QCOMPARE(dice()->mc_d.size(), 14);
        QCOMPARE(dice()->mc_d_bm.size(), 14);
        QCOMPARE(dice()->board->gyCoords, (QList<int>{239, 344, 450, 553, 659, 769}));
        QVERIFY(!dice()->mc_d[20]->isVisible()); // unseen until thrown
        QCOMPARE(dice()->mc_d_bm[8]->alpha(), 0.2);
        QCOMPARE(dice()->mc_d_bm[20]->alpha(), 0.3);
        QCOMPARE(dice()->mc_d_bm[3]->x(), 10.0);
        QVERIFY(dice()->mc_d_bm[4]->x() > 400);
        QCOMPARE(dice()->mc_d_bm[20]->name(), QString("mc_d20_bm"));
        QCOMPARE(dice()->mc_d[100]->name(), QString("die 100"));
        QCOMPARE(dice()->board->mc_d_0.size(), 14);
        QCOMPARE(model().optionsOldDieColor, 0);
        QVERIFY(dice()->rollActive);
        QCOMPARE(dice()->subMenuSelect, 2);
    }

    // Each line across the table lies where two rows' swipe bands meet: a swipe pressed a
    // little above it throws the row above, one pressed a little below throws the row below.
    void guideLinesLieAtTheBandEdges_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("portrait") << "kindle";
        QTest::newRow("dual view") << "desktop";
    }
    void guideLinesLieAtTheBandEdges()
    {
        QFETCH(QString, variant);
        if (variant != QLatin1String("kindle")) {
            app->start(Main::Setup{variant, {}}, 2000);
        }
        closeFirstRunNote();
        const QList<double> guides = dice()->board->swipeGuides->lines();
        QCOMPARE(guides.size(), 6);
        const double left = dice()->mapToScene(QPointF(100, 0)).x();
        auto throwAt = [&](double y) {
            bus->clear();
            mouse(app->shell->stage(), QEvent::GraphicsSceneMousePress, QPointF(left, y));
            mouse(app->shell->stage(), QEvent::GraphicsSceneMouseRelease, QPointF(left + 250, y));
            app->advance(1500);
            return lines().value(0);
        };
        for (int i = 0; i < guides.size(); ++i) {
            const double y = dice()->board->swipeGuides->mapToScene(QPointF(0, guides.at(i))).y();
            for (const auto &[offset, row] : {std::pair{-4.0, i + 1}, std::pair{4.0, i + 2}}) {
                const QString line = throwAt(y + offset);
                const QString thrown = QStringLiteral(": 1d%1=").arg(DiceTable::dieOfRow(row, true));
                QVERIFY2(line.contains(thrown),
                         qPrintable(QStringLiteral("line %1, %2: %3").arg(i + 1).arg(offset).arg(line)));
            }
        }
    }

    void swipesThrowTheirRowsDie_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("die");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("line");
        QTest::newRow("d3") << 1 << "LEFT_TO_RIGHT" << 3 << 2 << "VRT Fan: 1d3=2";
        QTest::newRow("d4") << 1 << "RIGHT_TO_LEFT" << 4 << 4 << "VRT Fan: 1d4=4";
        QTest::newRow("d12") << 4 << "RIGHT_TO_LEFT" << 12 << 11 << "VRT Fan: 1d12=11";
        QTest::newRow("d24") << 6 << "LEFT_TO_RIGHT" << 24 << 7 << "VRT Fan: 1d24=7";
        QTest::newRow("d20") << 7 << "LEFT_TO_RIGHT" << 20 << 13 << "VRT Fan: 1d20=13";
        QTest::newRow("d100 at 100") << 7 << "RIGHT_TO_LEFT" << 100 << 100 << "VRT Fan: 1d100=100";
    }
    void swipesThrowTheirRowsDie()
    {
        QFETCH(int, row);
        QFETCH(QString, direction);
        QFETCH(int, die);
        QFETCH(int, face);
        ScriptedRandom rnd;
        scriptThrow(rnd, die == 3 || die == 4);
        scriptFaces(rnd, die, face);
        dice()->fnGestureDetected(direction, rowY(row));
        app->advance(1000);
        QTEST(lines().value(0), "line");
        QCOMPARE(lines().size(), 1);
        QCOMPARE(dice()->board->faceOf(die), face == 100 ? QString("00") : QString::number(face));
        QVERIFY(dice()->mc_d[die]->isVisible());
        QCOMPARE(rnd.remaining(), 0);
        // The roll sound 0.3 s after the swipe.
        QCOMPARE(app->sound->plays.value(0).first, QString("wav_roll"));
    }

    void modifiersAndMultiples()
    {
        model().getModValues()[10] = "-2";     // the d20
        model().getMultipleValues()[3] = "x3"; // the d6
        ScriptedRandom rnd;
        scriptThrow(rnd);
        scriptFaces(rnd, 20, 20);
        rnd.pushRoll(1, 20, 9);
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(7));
        app->advance(1300);
        QCOMPARE(lines().value(0), QString("VRT Fan: 1d20+-2=7"));
        // The label shows half a second after the landing.
        TextField *label = dice()->mc_d_modRoll[20];
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QString("(1d20+-2=7)"));
        // Once faded in it is solid over the die, in letters read at a glance.
        app->advance(600);
        QCOMPARE(label->effectiveOpacity(), 1.0);
        QVERIFY(label->font().pixelSize() * label->sceneTransform().m22() >= 15);
        // The face, not the total, chooses the effect: a natural 20.
        QVERIFY(dice()->board->mc_natural20);

        scriptThrow(rnd);
        scriptFaces(rnd, 6, 5);
        rnd.pushRolls(1, 6, {1, 2, 6});
        dice()->fnGestureDetected("RIGHT_TO_LEFT", rowY(2));
        app->advance(1000);
        QCOMPARE(lines().value(1), QString("VRT Fan: 3d6=9"));
        QCOMPARE(rnd.remaining(), 0);
    }

    void lockedDiceGoWithTheD20()
    {
        dice()->board->singleClick("mc_d4_bm");
        dice()->board->singleClick("mc_d100_bm");
        model().getModValues()[1] = "5"; // a locked die ignores its modifier
        ScriptedRandom rnd;
        rnd.pushRoll(1, 8, 8); // the d4 starts 0.8 s late
        scriptThrow(rnd, true);
        rnd.pushRoll(1, 8, 5); // the d100 0.5 s late
        scriptThrow(rnd);
        scriptThrow(rnd);
        // The faces in the order the hops end; a draw of 0 shows a 1 on any die.
        rnd.push(0);               // d20 at 0.3 s
        rnd.push(0);               // d20 at 0.5 s
        rnd.pushRoll(1, 20, 1);    // d20 lands at 0.69 s: a fumble
        rnd.push(0);               // d100 at 0.8 s
        rnd.push(0);               // d100 at 1.0 s
        rnd.push(0);               // d4 at 1.1 s
        rnd.pushRoll(1, 100, 100); // d100 lands at 1.19 s
        rnd.push(0);               // d4 at 1.3 s
        rnd.pushRoll(1, 4, 3);     // d4 lands at 1.49 s
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(7));
        app->advance(3000);
        QCOMPARE(lines(), (QStringList{"VRT Fan: 1d20=1", "VRT Fan: *1d100=100", "VRT Fan: *1d4=3"}));
        QCOMPARE(dice()->board->faceOf(100), QString("00"));
        QVERIFY(dice()->board->mc_fumbleSkull);
        QCOMPARE(rnd.remaining(), 0);
        // A right-to-left swipe on the bottom row throws the d100 alone.
        bus->clear();
        scriptThrow(rnd);
        scriptFaces(rnd, 100, 42);
        dice()->fnGestureDetected("RIGHT_TO_LEFT", rowY(7));
        app->advance(1000);
        QCOMPARE(lines(), QStringList{"VRT Fan: 1d100=42"});
    }

    void nothingThrowsOutsideTheRollView()
    {
        ScriptedRandom rnd;
        dice()->fnGestureDetected("UP_TO_DOWN", rowY(3));
        dice()->subMenuClick(1);
        QVERIFY(!dice()->rollActive);
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(3));
        app->advance(1000);
        QVERIFY(lines().isEmpty());
        QCOMPARE(rnd.draws(), 0);
    }

    void lockTaps()
    {
        auto locked = [&](int n) { return dice()->board->lockState.value(QString("mc_d%1_bm").arg(n)); };
        // One tap: the lock flips 200 ms later.
        dice()->board->lockClick("mc_d8_bm");
        app->advance(199);
        QCOMPARE(locked(8), 0);
        app->advance(2);
        QCOMPARE(locked(8), 1);
        // Two taps 150 ms apart leave it as it was.
        dice()->board->lockClick("mc_d8_bm");
        app->advance(150);
        dice()->board->lockClick("mc_d8_bm");
        app->advance(300);
        QCOMPARE(locked(8), 1);
        // Two taps 250 ms apart flip it twice.
        dice()->board->lockClick("mc_d8_bm");
        app->advance(250);
        dice()->board->lockClick("mc_d8_bm");
        app->advance(250);
        QCOMPARE(locked(8), 1);
        // The d8, then the d12 within 200 ms: both flip.
        dice()->board->lockClick("mc_d8_bm");
        app->advance(100);
        dice()->board->lockClick("mc_d12_bm");
        app->advance(300);
        QCOMPARE(locked(8), 0);
        QCOMPARE(locked(12), 1);
        // A right click changes no lock.
        dice()->lockClickRight("mc_d12_bm");
        app->advance(300);
        QCOMPARE(locked(12), 1);
        // The locked glow.
        app->advance(400);
        QCOMPARE(dice()->mc_d_bm[12]->alpha(), 0.3);
    }

    // A double tap as the display delivers it (press, release, double click, release)
    // opens the die's modifier dialog: on a lock, and on the d20 button, which then
    // clears nothing.
    void doubleTapOpensTheModifierDialog_data()
    {
        QTest::addColumn<int>("die");
        QTest::newRow("d8 lock") << 8;
        QTest::newRow("d100 lock") << 100;
        QTest::newRow("d20 button") << 20;
    }
    void doubleTapOpensTheModifierDialog()
    {
        QFETCH(int, die);
        // The first-run note is over the table: taps reach the table once it is closed.
        for (QGraphicsItem *item : dice()->childItems())
            if (auto *note = qobject_cast<DialogMessage *>(item->toGraphicsObject()))
                note->messageOK();
        app->advance(2000);
        ScriptedRandom rnd;
        scriptThrow(rnd, true);
        scriptFaces(rnd, 3, 2);
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(1));
        app->advance(1000);
        Sprite *button = dice()->mc_d_bm[die];
        const QPointF at = button->mapRectToScene(button->boundingRect() | button->childrenBoundingRect()).center();
        const int lockedBefore = dice()->board->lockState.value(button->name());
        app->tap(at);
        app->advance(80);
        mouse(app->shell->stage(), QEvent::GraphicsSceneMouseDoubleClick, at);
        mouse(app->shell->stage(), QEvent::GraphicsSceneMouseRelease, at);
        app->advance(1000);
        QVERIFY(dice()->modDialog);
        QCOMPARE(dice()->modDialog->_dieName, QString::number(die));
        QVERIFY(dice()->mc_d[3]->scaleX() > 0); // the table is not cleared
        if (die != 20)                          // the pair flips the lock twice, as two quick taps do
            QCOMPARE(dice()->board->lockState.value(button->name()), lockedBefore);
    }

    void d20ButtonClearsTheTable()
    {
        ScriptedRandom rnd;
        scriptThrow(rnd, true);
        scriptFaces(rnd, 3, 2);
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(1));
        app->advance(1000);
        QVERIFY(dice()->mc_d[3]->scaleX() > 0);
        // Two quick taps clear nothing.
        dice()->board->dieFadeOutAll();
        app->advance(100);
        dice()->board->dieFadeOutAll();
        app->advance(1000);
        QVERIFY(dice()->mc_d[3]->scaleX() > 0);
        // One tap clears every die after 200 ms.
        dice()->board->dieFadeOutAll();
        app->advance(199);
        QVERIFY(dice()->mc_d[3]->scaleX() > 0);
        app->advance(600);
        QCOMPARE(dice()->mc_d[3]->scaleX(), 0.0);
        QCOMPARE(dice()->mouseTimeout, quint64(0));
    }

    void soundOffStillShowsEffects()
    {
        model().optionsSound = 0;
        ScriptedRandom rnd;
        scriptThrow(rnd);
        scriptFaces(rnd, 24, 24);
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(6));
        app->advance(1000);
        QVERIFY(dice()->board->mc_natural24);
        QVERIFY(app->sound->plays.isEmpty());
        app->advance(4000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dice()->board->mc_natural24); // gone when its sequence ends
    }

    void colourReloadKeepsFaces()
    {
        ScriptedRandom rnd;
        scriptThrow(rnd, true);
        scriptFaces(rnd, 3, 3);
        dice()->fnGestureDetected("LEFT_TO_RIGHT", rowY(1));
        app->advance(1000);
        QPointer<Sprite> before = dice()->board->mc_d_0[3];
        model().optionsDieColor = 5;
        EventBroadcaster::getInstance().dispatchEvent(
            CustomEvent("loadDieColors", CustomEvent::payload("loadDieColors", true)));
        QVERIFY(!before); // replaced, not re-tinted
        QVERIFY(dice()->board->mc_d_0[3]);
        auto *body = qobject_cast<Picture *>(dice()->board->mc_d_0[3]);
        QVERIFY(body);
        QCOMPARE(body->tintColor(), QColor(0x9999CC));
        QCOMPARE(body->tintAmount(), 0.3);
        QCOMPARE(model().optionsOldDieColor, 5);
        QCOMPARE(dice()->board->faceOf(3), QString("3"));
    }
};

QTEST_MAIN(TestScreenDice)
#include "tst_screendice.moc"
