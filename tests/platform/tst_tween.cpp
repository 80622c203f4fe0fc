/*
 * Drives tweens and timelines from a hand-moved clock, so that positions, angles, opacity and
 * callback times can be compared with values worked out beforehand. A test fills a TweenVars,
 * hands it to Tween::to, Tween::set or a Timeline, moves time on with ticker.advance() in
 * milliseconds, then reads the target back. Durations and delays are in seconds, so advance(500)
 * is the middle of a one-second tween. The ticker is one shared instance, and each test therefore
 * has to start and end with it reset.
 */
#include "platform/DisplayEffect.h"
#include "platform/Sprite.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A plain display object that is not a Sprite: tweens reach it through Qt's own
// opacity, visibility, scale and rotation.
class Box : public QGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 20, 20); }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        p->fillRect(boundingRect(), Qt::white);
    }
};

// Linear is named here because a TweenVars with no ease runs as quad out, which would put the
// half-time value at 75 % of the way instead of 50 %.
TweenVars moveX(double x, Ease ease = Ease::Linear)
{
    TweenVars v;
    v.x = x;
    v.ease = ease;
    return v;
}

} // namespace

// QtTest calls init() and cleanup() around each data row as well as each plain test, so no row
// sees tweens or time left by the one before.
class TestTween : public QObject
{
    Q_OBJECT

    ManualClock clock;
    Ticker &ticker = Ticker::instance();

private slots:
    void init()
    {
        ticker.reset();
        clock.set(0);
        ticker.useManualClock(&clock);
        // The resting rate. It is kept well below the 60 that a running tween brings, so that the
        // frame test can tell the two apart.
        ticker.setFrameRate(12);
    }
    void cleanup()
    {
        // Runs after a failed test too. The ticker holds the address of this object's clock, so it
        // has to go back to the system clock before the object is gone.
        ticker.reset();
        ticker.useSystemClock();
    }

    void easesAtKeyPoints_data()
    {
        QTest::addColumn<Ease>("ease");
        QTest::addColumn<double>("overshoot");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        QTest::newRow("linear") << Ease::Linear << 1.70158 << 0.3 << 0.3;
        // 1 - (1 - 0.5)^2 = 0.75; the "in" rows below are plain powers, 0.5^4 = 0.0625 and 0.5^5 =
        // 0.03125.
        QTest::newRow("quad out") << Ease::QuadOut << 1.70158 << 0.5 << 0.75;
        QTest::newRow("quart in") << Ease::QuartIn << 1.70158 << 0.5 << 0.0625;
        QTest::newRow("strong in is quintic") << Ease::StrongIn << 1.70158 << 0.5 << 0.03125;
        QTest::newRow("strong out is quintic") << Ease::StrongOut << 1.70158 << 0.5 << 0.96875;
        QTest::newRow("sine in-out") << Ease::SineInOut << 1.70158 << 0.25 << (1 - std::cos(M_PI / 4)) / 2;
        // t^2 * ((s + 1) * t - s) with s = 3 and t = 0.5 gives 0.25 * (2 - 3) = -0.25. The other
        // rows carry an overshoot only to fill the column.
        QTest::newRow("back in, overshoot 3, dips below") << Ease::BackIn << 3.0 << 0.5 << -0.25;
        QTest::newRow("bounce out lands") << Ease::BounceOut << 1.70158 << 1.0 << 1.0;
    }
    void easesAtKeyPoints()
    {
        QFETCH(Ease, ease);
        QFETCH(double, overshoot);
        QFETCH(double, t);
        QFETCH(double, expected);
        QVERIFY(qAbs(easingCurve(ease, overshoot).valueForProgress(t) - expected) < 1e-6);
    }

    // The ease, its overshoot and the default reach the tween itself.
    void tweenFollowsItsEase_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<Ease>("ease");
        QTest::addColumn<double>("overshoot");
        QTest::addColumn<double>("midX");
        // The ease column is ignored in this row: 75 is the quad out value 0.75 over a distance of
        // 100.
        QTest::newRow("no ease named: quad out") << false << Ease::Linear << 1.70158 << 75.0;
        QTest::newRow("linear") << true << Ease::Linear << 1.70158 << 50.0;
        QTest::newRow("back in, overshoot 3") << true << Ease::BackIn << 3.0 << -25.0;
    }
    void tweenFollowsItsEase()
    {
        QFETCH(bool, named);
        QFETCH(Ease, ease);
        QFETCH(double, overshoot);
        QFETCH(double, midX);
        Sprite s;
        TweenVars v;
        v.x = 100;
        // An ease that is never assigned is what selects the default, so the unnamed row must not
        // touch the field at all.
        if (named)
            v.ease = ease;
        v.overshoot = overshoot;
        Tween::to(&s, 1, v);
        ticker.advance(500);
        QCOMPARE(s.x(), midX);
        ticker.advance(500);
        QCOMPARE(s.x(), 100.0);
    }

    void bezierHopsFromTheStart_data()
    {
        QTest::addColumn<QList<QPointF>>("path");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QPointF>("expected"); // offset from the start
        const QList<QPointF> one{{0, -100}, {100, 0}};
        // Points come in pairs, a control point and an end, both measured from where the previous
        // hop ended. The second hop runs from (100, 0) to (200, 0), and the hops share the
        // duration equally, so 750 ms is its middle: x = 100 + 0.5 * 50 + 0.25 * 100 = 150, y =
        // 0.5 * 50 = 25.
        const QList<QPointF> two{{0, -100}, {100, 0}, {50, 50}, {100, 0}};
        // B(t) = 2t(1-t)C + t^2 E on the hop's own time, not on the arc length.
        QTest::newRow("one hop, middle") << one << 500 << QPointF(25, -50);
        QTest::newRow("one hop, end") << one << 1000 << QPointF(100, 0);
        QTest::newRow("two hops, middle of the first") << two << 250 << QPointF(25, -50);
        QTest::newRow("two hops, middle of the second") << two << 750 << QPointF(150, 25);
        QTest::newRow("two hops, end") << two << 1000 << QPointF(200, 0);
    }
    void bezierHopsFromTheStart()
    {
        QFETCH(QList<QPointF>, path);
        QFETCH(int, ms);
        QFETCH(QPointF, expected);
        Sprite s;
        // A start away from the origin tells relative points from absolute ones.
        s.setPos(10, 20);
        TweenVars v;
        v.bezierRelative = path;
        v.ease = Ease::Linear;
        Tween::to(&s, 1, v);
        ticker.advance(ms);
        QCOMPARE(s.pos(), QPointF(10, 20) + expected);
    }

    // Each hop turns from the angle the previous one left, read back in -180..180.
    void rotationTurnsFromTheNormalisedAngle()
    {
        Sprite s;
        // 375 is read back as 15. The next hop then climbs from 15 to 345, the long way round, and
        // is read back as -15. From there it goes to 180, then 360 reads as 0, and -360 makes a
        // full turn back to 0.
        const QList<double> targets{375, 345, 180, 360, -360};
        QList<double> ends;
        Timeline t;
        for (double target : targets) {
            TweenVars v;
            v.rotation = target;
            v.ease = Ease::Linear;
            // Captured by reference, which holds because the sprite and the list are declared
            // before the timeline and outlive it.
            v.onComplete = [&] { ends << s.rotationDeg(); };
            t.append(&s, 0.1, v);
        }
        t.play();
        ticker.advance(150); // halfway through the second hop: from 15 towards 345
        QCOMPARE(s.rotationDeg(), 180.0);
        ticker.advance(1000);
        QCOMPARE(ends, (QList<double>{15, -15, 180, 0, 0}));
    }

    void startingTweenTakesOverItsProperties()
    {
        Sprite s;
        bool firstDone = false;
        bool onlyXDone = false;
        TweenVars a = moveX(100);
        a.alpha = 0;
        a.onComplete = [&] { firstDone = true; };
        auto first = Tween::to(&s, 1, a);
        TweenVars b = moveX(200);
        b.onComplete = [&] { onlyXDone = true; };
        auto onlyX = Tween::to(&s, 1, b);
        // Waiting on its delay, the taker changes nothing yet.
        TweenVars c = moveX(0);
        // Takes x over at 500 ms, not when it is created; until then the two tweens above go on
        // running.
        c.delay = 0.5;
        Tween::to(&s, 0.5, c);
        ticker.advance(250);
        // The first tween alone would give 25 here; the second, a quarter of the way to 200, gives
        // 50.
        QCOMPARE(s.x(), 50.0); // the later of the two running tweens draws x
        ticker.advance(250);
        QVERIFY(!onlyX->isActive()); // nothing left to animate: killed
        QVERIFY(first->isActive());  // still owns alpha
        ticker.advance(250);
        QCOMPARE(s.x(), 50.0); // from 100 (read at its start) halfway to 0
        QCOMPARE(s.alpha(), 0.25);
        ticker.advance(250);
        QCOMPARE(s.x(), 0.0);
        // Losing x does not stop the first tween from completing, since it still had alpha to
        // finish. The second lost its only property, and a killed tween does not call onComplete.
        QVERIFY(firstDone);
        QVERIFY(!onlyXDone);
        QCOMPARE(Tween::activeCount(), 0);
    }

    // An "at once" change must not run inside the handler that asked for it.
    void zeroDurationAppliesOnTheNextTick()
    {
        Sprite s;
        bool done = false;
        TweenVars v = moveX(10);
        v.onComplete = [&] { done = true; };
        auto t = Tween::to(&s, 0, v);
        QCOMPARE(s.x(), 0.0);
        QVERIFY(!done);
        QVERIFY(t->isActive());
        // No time passes, yet a tick still runs, and that is enough for a tween of zero duration
        // to start, apply and complete.
        ticker.advance(0);
        QCOMPARE(s.x(), 10.0);
        QVERIFY(done);

        // set() is the exception: at once, and it takes the property over.
        auto running = Tween::to(&s, 1, moveX(100));
        ticker.advance(500);
        // The running tween has reached 55 by now, halfway from 10 to 100. Had it kept x, the next
        // second would carry the box on to 100.
        Tween::set(&s, moveX(-5));
        QCOMPARE(s.x(), -5.0);
        QVERIFY(!running->isActive());
        ticker.advance(1000);
        QCOMPARE(s.x(), -5.0);
    }

    void timelinePlacesStepsByOffset()
    {
        Sprite a, b;
        QStringList log;
        auto note = [&](const QString &what) {
            // The label is copied because the returned callback outlives the parameter; the log is
            // shared by reference so that all callbacks write to one list.
            return [&log, &ticker = ticker, what] { log << QString("%1@%2").arg(what).arg(ticker.now()); };
        };
        auto step = [&](const QString &name, double x, double delay = 0) {
            TweenVars v = moveX(x);
            v.delay = delay;
            v.onStart = note(name + "+");
            v.onComplete = note(name + "-");
            return v;
        };
        Timeline inner;
        inner.appendCall(note("inner"));
        inner.append(&b, 0.1, step("c", 5));

        Timeline t;
        // append() returns the step's start in seconds. The optional last argument shifts that
        // start from the timeline's current end, and a negative one makes steps overlap.
        QCOMPARE(t.append(&a, 0.2, step("a", 100)), 0.0);
        QCOMPARE(t.append(&b, 0.2, step("b", 50), -0.1), 0.1); // overlaps a
        QCOMPARE(t.appendCall(note("call"), 0.05), 0.35);
        // Returns 0.35 and not 0.45: the step begins there, waits 0.1, then runs 0.1 and ends at
        // 0.55. The inner timeline follows 0.05 later, at 0.6, and its 0.1 makes 0.7 in all.
        QCOMPARE(t.append(&a, 0.1, step("d", 0, 0.1)), 0.35); // its delay counts within it
        QCOMPARE(t.appendTimeline(inner, 0.05), 0.6);
        QCOMPARE(t.duration(), 0.7);
        QVERIFY(log.isEmpty()); // nothing before play()
        t.play();
        ticker.advance(1000);
        // Steps due at the same moment run in the order they were appended, so "inner" comes
        // before "c+" at 600.
        QCOMPARE(log, (QStringList{"a+@0", "b+@100", "a-@200", "b-@300", "call@350", "d+@450", "d-@550", "inner@600",
                                   "c+@600", "c-@700"}));
        QCOMPARE(a.x(), 0.0);
        QCOMPARE(b.x(), 5.0);
        QVERIFY(!t.isActive());

        // Played again, it starts over from the beginning.
        log.clear();
        t.play();
        ticker.advance(1000);
        QCOMPARE(log.size(), 10);
    }

    void clearStopsEverythingItStarted()
    {
        Sprite s;
        bool called = false;
        bool completed = false;
        Timeline t;
        TweenVars v = moveX(100);
        v.onComplete = [&] { completed = true; };
        t.append(&s, 1, v);
        // Due at 0.5 s, halfway through the first tween, so at 250 ms it is still pending when
        // clear() is called.
        t.appendCall([&] { called = true; }, -0.5);
        t.append(&s, 0.2, moveX(0), 1);
        t.play();
        ticker.advance(250);
        QVERIFY(t.isActive());
        t.clear();
        QVERIFY(t.isEmpty());
        QCOMPARE(t.duration(), 0.0);
        QVERIFY(!t.isActive());
        // Long enough to pass the steps that were appended. The sprite stays at 25, where the
        // clear caught it: nothing jumps to its end or back to its start.
        ticker.advance(3000);
        QCOMPARE(s.x(), 25.0);
        QVERIFY(!called);
        QVERIFY(!completed);
        QCOMPARE(Tween::activeCount(), 0);
        QVERIFY(ticker.isIdle());
    }

    void destroyedTargetEndsItsTweens()
    {
        auto s = std::make_unique<Sprite>();
        bool completed = false;
        TweenVars v = moveX(100);
        v.onComplete = [&] { completed = true; };
        Tween::to(s.get(), 1, v);
        TweenVars later = moveX(5);
        later.delay = 2;
        // Shares the flag with the first tween's onComplete, so a callback from either one fails
        // the test.
        later.onStart = [&] { completed = true; };
        Tween::to(s.get(), 1, later);
        Timeline t;
        t.append(s.get(), 0.5, moveX(7), 3);
        ticker.advance(100);
        // A tween waiting on its delay counts as active; the step in the timeline does not,
        // because that has not been played.
        QCOMPARE(Tween::activeCount(), 2);
        s.reset();
        // Played only after its target is gone: the step has to notice that when its turn comes.
        t.play();
        ticker.advance(5000);
        QVERIFY(!completed);
        QCOMPARE(Tween::activeCount(), 0);
        QVERIFY(ticker.isIdle());
    }

    void framesRunAtTheMovingRateWhileATweenRuns()
    {
        Sprite s;
        int frames = 0;
        const auto counter = ticker.addFrameCallback([&] { ++frames; });
        ticker.advance(1000);
        QCOMPARE(frames, 12);

        // Waiting on its delay, a tween costs no frames of its own.
        frames = 0;
        TweenVars v = moveX(100);
        v.delay = 1;
        Tween::to(&s, 1, v);
        // One millisecond short of the delay's end, which is also just before the twelfth frame of
        // this second, hence 11.
        ticker.advance(999);
        QCOMPARE(frames, 11);
        QCOMPARE(ticker.effectiveFrameRate(), 12);
        ticker.advance(1);
        QCOMPARE(ticker.effectiveFrameRate(), 60);

        frames = 0;
        ticker.advance(1000);
        // A 60th of a second is not a whole number of milliseconds, so the count may be off by one
        // either way.
        QVERIFY2(frames >= 59 && frames <= 61, qPrintable(QString::number(frames)));
        QCOMPARE(ticker.frameRate(), 12); // the set rate reads back as set
        // Three more frames at 60 a second, room for the tween's last one to fall after its exact
        // end.
        ticker.advance(50);
        QCOMPARE(Tween::activeCount(), 0);
        QCOMPARE(ticker.effectiveFrameRate(), 12);

        // With the counter gone nothing needs the ticker, and an idle ticker runs no ticks however
        // far time moves.
        ticker.cancel(counter);
        QVERIFY(ticker.isIdle());
        const quint64 ticks = ticker.ticksRun();
        ticker.advance(2000);
        QCOMPARE(ticker.ticksRun(), ticks);
    }

    void alphaCarriesVisibility_data()
    {
        QTest::addColumn<bool>("sprite");
        QTest::newRow("sprite") << true;
        QTest::newRow("other display object") << false;
    }
    void alphaCarriesVisibility()
    {
        QFETCH(bool, sprite);
        // The cast gives both branches one common type, which the conditional operator needs.
        std::unique_ptr<QGraphicsObject> o(sprite ? static_cast<QGraphicsObject *>(new Sprite) : new Box);
        o->setVisible(false); // hidden counts as transparent: it fades in from nothing
        TweenVars in;
        in.alpha = 1;
        in.ease = Ease::Linear;
        Tween::to(o.get(), 1, in);
        ticker.advance(500);
        QVERIFY(o->isVisible());
        QCOMPARE(o->opacity(), 0.5);
        TweenVars out = in;
        out.alpha = 0;
        // Takes alpha from the fade-in at 0.5, with that one still half a second from its end. If
        // both ran on, opacity would be climbing again.
        Tween::to(o.get(), 0.5, out);
        ticker.advance(600);
        QCOMPARE(o->opacity(), 0.0);
        QVERIFY(!o->isVisible());
    }

    void scaleAroundKeepsThePointFixed()
    {
        Sprite s;
        s.setPos(100, 100);
        s.setRotationDeg(30);
        const QPointF pivot(10, 10);
        // Taken before the tween starts. Scaling works about the item's origin, so the position
        // has to shift on every frame to hold this point still, and it is checked midway as well
        // as at the end.
        const QPointF fixed = s.mapToParent(pivot);
        TweenVars v;
        v.scaleX = 2;
        v.scaleY = 3;
        v.scaleAround = pivot;
        Tween::to(&s, 1, v);
        for (int step = 0; step < 2; ++step) {
            ticker.advance(500);
            const QPointF now = s.mapToParent(pivot);
            QVERIFY2(QLineF(now, fixed).length() < 1e-9, qPrintable(QString("%1,%2").arg(now.x()).arg(now.y())));
        }
        QCOMPARE(s.scaleX(), 2.0);
        QCOMPARE(s.scaleY(), 3.0);
        QVERIFY(s.pos() != QPointF(100, 100));
    }

    void tintAndGlowGoThroughTheEffect()
    {
        Box box;
        QVERIFY(!DisplayEffect::find(&box));
        TweenVars v;
        v.tint = QColor(0, 0, 255);
        v.glow = Glow{Qt::red, 0.8, 6, 2};
        v.ease = Ease::Linear;
        Tween::to(&box, 1, v);
        ticker.advance(500);
        DisplayEffect *effect = DisplayEffect::find(&box);
        QVERIFY(effect && effect->isEnabled());
        QCOMPARE(effect->tintColor(), QColor(0, 0, 255));
        // The colour is there in full from the start and only the amount moves, from 0 to 1. The
        // glow's alpha is likewise half of its 0.8.
        QCOMPARE(effect->tintAmount(), 0.5);
        QCOMPARE(effect->glow()->alpha, 0.4); // a new glow fades in from alpha 0
        ticker.advance(500);

        // The amount alone fades the tint it finds; all neutral again, the effect stands aside.
        TweenVars off;
        // No colour is given, so the blue found on the effect stays while its amount goes from 1
        // to 0.
        off.tintAmount = 0;
        off.glow = Glow{Qt::red, 0, 6, 2};
        off.ease = Ease::Linear;
        Tween::to(&box, 1, off);
        ticker.advance(500);
        QCOMPARE(effect->tintColor(), QColor(0, 0, 255));
        QCOMPARE(effect->tintAmount(), 0.5);
        ticker.advance(500);
        QCOMPARE(effect->tintAmount(), 0.0);
        // The effect is disabled and not removed, so the pointer found earlier can still be read
        // here.
        QVERIFY(!effect->isEnabled());
    }
};

QTEST_MAIN(TestTween)
#include "tst_tween.moc"
