#include "platform/ThrowDriver.h"
#include "platform/ThrowPhysics.h"
#include "platform/Ticker.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = ThrowPhysics::unbounded;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

ThrowPhysics::Settings bounded(double min, double max, double tolerance = 0)
{
    ThrowPhysics::Settings s;
    s.min = min;
    s.max = max;
    s.overshootTolerance = tolerance;
    return s;
}

// The path sampled every 10 ms (and at its end): every position must be a
// number.
QList<double> sampled(const ThrowPhysics &flick)
{
    QList<double> out;
    for (double t = 0; t < flick.duration(); t += 0.01)
        out << flick.position(t);
    out << flick.position(flick.duration());
    return out;
}

bool allFinite(const QList<double> &values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

class TestThrow : public QObject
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
        ticker.setFrameRate(60);
    }
    void cleanup()
    {
        ticker.reset();
        ticker.useSystemClock();
    }

    void velocityFromSamples_data()
    {
        QTest::addColumn<QList<QPointF>>("drag"); // (ms, position): the press, then frames
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<double>("velocity");

        QList<QPointF> steady;
        for (int t = 0; t <= 112; t += 16)
            steady << QPointF(t, 2 * t);
        QTest::newRow("steady drag") << steady << QPointF(120, 240) << 2000.0;
        QTest::newRow("held still before the release")
            << QList<QPointF>{{0, 0}, {20, 40}, {40, 80}, {60, 100}, {120, 100}, {180, 100}} << QPointF(200, 100)
            << 0.0;
        QTest::newRow("release before any frame") << QList<QPointF>{{0, 0}} << QPointF(40, -80) << -2000.0;
        QTest::newRow("press and release in one millisecond") << QList<QPointF>{{500, 10}} << QPointF(500, 10) << 0.0;
        QTest::newRow("moved within the press's millisecond") << QList<QPointF>{{500, 10}} << QPointF(500, 40) << 0.0;
    }
    void velocityFromSamples()
    {
        QFETCH(QList<QPointF>, drag);
        QFETCH(QPointF, release);
        QFETCH(double, velocity);
        ThrowPhysics::VelocityTracker tracker;
        tracker.reset(qint64(drag.first().x()), drag.first().y());
        for (qsizetype i = 1; i < drag.size(); ++i)
            tracker.sample(qint64(drag[i].x()), drag[i].y());
        const double v = tracker.velocity(qint64(release.x()), release.y());
        QVERIFY(std::isfinite(v));
        QCOMPARE(v, velocity);
    }

    // Throws that never pass a bound: ease-out from start to end, the end and
    // duration known before the throw runs.
    void throwPlan_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("minDuration");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("duration");

        // Resistance 100, strong ease: v|v|/200 units in 5|v|/200 seconds.
        QTest::newRow("free") << 0.0 << 200.0 << -inf << inf << 0.3 << 200.0 << 5.0;
        QTest::newRow("free, backwards") << 50.0 << -200.0 << -inf << inf << 0.3 << -150.0 << 5.0;
        QTest::newRow("held to the most duration") << 0.0 << 1000.0 << -inf << inf << 0.3 << 2000.0 << 10.0;
        QTest::newRow("held to the least duration") << 0.0 << 10.0 << -inf << inf << 0.3 << 0.6 << 0.3;
        QTest::newRow("picture wheel's least duration") << 0.0 << 2.0 << -inf << inf << 0.1 << 0.04 << 0.1;
        QTest::newRow("no velocity") << 7.0 << 0.0 << -inf << inf << 0.3 << 7.0 << 0.3;
        QTest::newRow("velocity not a number") << 7.0 << notANumber << 0.0 << 10.0 << 0.3 << 7.0 << 0.3;
        QTest::newRow("stops inside its bounds") << -100.0 << 200.0 << -300.0 << 100.0 << 0.3 << 100.0 << 5.0;
        // Re-aimed at the bound, still leaving at the release speed: 300 units at
        // 1000 per second take 5 x 300 / 1000 seconds.
        QTest::newRow("re-aimed at the bound") << 0.0 << -1000.0 << -300.0 << 0.0 << 0.3 << -300.0 << 1.5;
        // Aimed at a cell behind the flick: leaves at the speed that just reaches
        // it.
        QTest::newRow("aimed behind the flick")
            << 0.0 << 100.0 << -175.0 << -175.0 << 0.3 << -175.0 << 5 * std::sqrt(175.0 / 200);
        QTest::newRow("content shorter than the window, dragged down")
            << 30.0 << 0.0 << 0.0 << 0.0 << 0.3 << 0.0 << 5 * std::sqrt(30.0 / 200);
    }
    void throwPlan()
    {
        QFETCH(double, start);
        QFETCH(double, velocity);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, minDuration);
        QFETCH(double, end);
        QFETCH(double, duration);
        ThrowPhysics::Settings s = bounded(min, max);
        s.minDuration = minDuration;
        const ThrowPhysics flick(start, velocity, s);

        QCOMPARE(flick.end(), end);
        QCOMPARE(flick.duration(), duration);
        QVERIFY(flick.position(0) == start);
        QVERIFY(flick.position(flick.duration()) == flick.end()); // exactly: a wheel rests on its cell
        QVERIFY(flick.position(flick.duration() + 3) == flick.end());
        QVERIFY(!flick.isDone(flick.duration() - 0.001));
        QVERIFY(flick.isDone(flick.duration()));

        const QList<double> path = sampled(flick);
        QVERIFY(allFinite(path));
        const double sign = end >= start ? 1 : -1;
        for (qsizetype i = 1; i < path.size(); ++i) {
            QVERIFY2(sign * (path[i] - path[i - 1]) >= 0, "the path turned back");
            QVERIFY(sign * (path[i] - end) <= 0);
        }
    }

    // A wheel snaps: it asks for the free end, rounds it to a cell and throws
    // again at the cell. A cell short of the free end must still start at the
    // release speed.
    void reAimedThrowKeepsTheReleaseSpeed()
    {
        const ThrowPhysics::Settings s;
        const ThrowPhysics free(0, -400, s);
        const double shortCell = std::round(free.end() / 175) * 175 + 175;
        QVERIFY(shortCell > free.end());
        const ThrowPhysics aimed(0, -400, s.aimedAt(shortCell));
        QVERIFY(aimed.end() == shortCell);
        const double dt = 1e-6;
        QCOMPARE(std::round((aimed.position(dt) - aimed.position(0)) / dt), -400.0);
        QVERIFY(aimed.duration() < free.duration());
    }

    // A list's throw may run past an end for up to its tolerance and come back; a
    // drag released past an end settles back inside.
    void overshootSettlesBackInside_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<double>("bound"); // where it comes to rest
        QTest::addColumn<bool>("passes");  // goes further out than the start and the bound

        // Bounds [-300, 0], tolerance 1 s.
        QTest::newRow("flung past the bottom") << -100.0 << -1000.0 << -300.0 << true;
        QTest::newRow("flung past the top") << -250.0 << 600.0 << 0.0 << true;
        QTest::newRow("flung across from past the top") << 40.0 << -2000.0 << -300.0 << true;
        QTest::newRow("released past the top moving out") << 20.0 << 300.0 << 0.0 << true;
        QTest::newRow("released past the top at rest") << 20.0 << 0.0 << 0.0 << false;
        QTest::newRow("released past the bottom drifting back") << -310.0 << 30.0 << -300.0 << false;
    }
    void overshootSettlesBackInside()
    {
        QFETCH(double, start);
        QFETCH(double, velocity);
        QFETCH(double, bound);
        QFETCH(bool, passes);
        const ThrowPhysics flick(start, velocity, bounded(-300, 0, 1));
        const ThrowPhysics free(start, velocity, ThrowPhysics::Settings{});

        QVERIFY(flick.end() == bound);
        QVERIFY(flick.position(flick.duration()) == bound);
        const QList<double> path = sampled(flick);
        QVERIFY(allFinite(path));

        const double out = bound == 0 ? 1 : -1; // the direction past the bound
        double furthest = -inf;
        double crossedAt = -1;
        for (qsizetype i = 0; i < path.size(); ++i) {
            furthest = std::max(furthest, out * path[i]);
            if (crossedAt < 0 && out * (path[i] - bound) > 0)
                crossedAt = i * 0.01;
        }
        QCOMPARE(furthest > std::max(out * start, out * bound), passes);
        QVERIFY(furthest <= std::max(out * start,
                                     out * free.end())); // never further than left alone
        if (passes)
            QVERIFY2(flick.duration() - crossedAt <= 1.0 + 0.01, "ran past the bound longer than allowed");
        else
            QVERIFY(flick.duration() <= 10);
    }

    void dragResistsPastTheEnds_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("shown");

        QTest::newRow("inside") << -300.0 << 0.0 << -120.0 << -120.0;
        QTest::newRow("on the top") << -300.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("past the top") << -300.0 << 0.0 << 40.0 << 20.0;
        QTest::newRow("past the bottom") << -300.0 << 0.0 << -340.0 << -320.0;
        QTest::newRow("no room, dragged down") << 0.0 << 0.0 << 30.0 << 15.0;
        QTest::newRow("no room, dragged up") << 0.0 << 0.0 << -30.0 << -15.0;
    }
    void dragResistsPastTheEnds()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, wanted);
        QFETCH(double, shown);
        QCOMPARE(bounded(min, max).dragPosition(wanted), shown);
    }

    void driverRunsToRestAndLeavesTheTicker()
    {
        QList<double> set;
        int completed = 0;
        ThrowDriver driver([&](double y) { set << y; });
        const ThrowPhysics flick(0, -1000, bounded(-300, 0, 1));
        driver.start(flick, [&] { ++completed; });
        QVERIFY(driver.isThrowing());
        QVERIFY(!ticker.isIdle());

        ticker.advance(qint64(std::ceil(flick.duration() * 1000)) + 20);
        QCOMPARE(completed, 1);
        QVERIFY(!driver.isThrowing());
        QVERIFY(ticker.isIdle());
        QVERIFY(allFinite(set));
        QVERIFY(set.size() > 30); // moved on every frame, not just at the end
        QVERIFY(set.last() == -300.0);
        QVERIFY(*std::min_element(set.begin(), set.end()) < -300); // the overshoot showed

        // The completion may start the next throw on the same driver.
        driver.start(ThrowPhysics(-300, 400, bounded(-300, 0)), [&] {
            ++completed;
            driver.start(ThrowPhysics(set.last(), -300, bounded(-300, 0)), [&] { ++completed; });
        });
        ticker.advance(30000);
        QCOMPARE(completed, 3);
        QVERIFY(set.last() == -300.0);
        QVERIFY(ticker.isIdle());
    }

    // A press stops the throw where it is, even past an end; the release, in the
    // same millisecond, throws with no speed and brings the list back inside.
    void pressStopsAThrowAndReleaseSettles()
    {
        const auto settings = bounded(-300, 0, 1);
        double y = -100;
        int completed = 0;
        ThrowDriver driver([&](double v) { y = v; });
        const ThrowPhysics flick(y, -1000, settings);
        driver.start(flick, [&] { ++completed; });
        for (int frames = 0; frames < 1000 && y >= -310; ++frames) // into the overshoot
            ticker.advance(16);
        QVERIFY(y < -310);
        driver.stop();
        QVERIFY(!driver.isThrowing());
        QVERIFY(ticker.isIdle());
        const double stoppedAt = y;
        ticker.advance(2000);
        QCOMPARE(y, stoppedAt);
        QCOMPARE(completed, 0);

        ThrowPhysics::VelocityTracker tracker;
        tracker.reset(ticker.now(), y);
        const double v = tracker.velocity(ticker.now(), y);
        driver.start(ThrowPhysics(y, v, settings), [&] { ++completed; });
        ticker.advance(11000);
        QCOMPARE(completed, 1);
        QVERIFY(y == -300.0);

        // Dropping the driver mid-throw takes its frame callback off the ticker.
        {
            ThrowDriver dropped([&](double v) { y = v; });
            dropped.start(ThrowPhysics(y, 800, settings), [&] { ++completed; });
            ticker.advance(100);
        }
        QVERIFY(ticker.isIdle());
        QCOMPARE(completed, 1);
    }
};

QTEST_GUILESS_MAIN(TestThrow)
#include "tst_throw.moc"
