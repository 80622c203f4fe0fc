/*
 * Moves a shared ticker through hand-set time and checks which delayed calls and frame callbacks
 * run, how often, and whether the ticker ends up idle. The ticker is one instance used by every
 * case, so init and cleanup reset it around each one. Time passes for the callbacks through
 * ticker.advance, in milliseconds, while callLater takes seconds. The last case leaves the ticker
 * alone and checks a store's file in a temporary folder.
 */
#include "platform/LocalStore.h"
#include "platform/Ticker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

class TestTicker : public QObject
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
        // init sets the frame rate but not these two rates, so the 30 and 10 of one data row could
        // otherwise carry over into a later case.
        ticker.setMotionRates(Ticker::movingFrameRate, Ticker::restFrameRate);
        ticker.setMoving(false);
        ticker.reset();
        ticker.useSystemClock();
    }

    void delayedCallsRunWhenDueInOrder()
    {
        QStringList ran;
        ticker.callLater(0.3, [&] { ran << "b"; });
        ticker.callLater(0.1, [&] { ran << "a"; });
        // Due at 300 ms like "b" but added after it, so the final order also checks that ties run
        // in the order they were added.
        ticker.callLater(0.3, [&] { ran << "c"; });
        const auto cancelled = ticker.callLater(0.2, [&] { ran << "never"; });
        ticker.cancel(cancelled);
        // Stops one millisecond short of the first call, so the next advance of 1 lands exactly on
        // its 100 ms.
        ticker.advance(99);
        QVERIFY(ran.isEmpty());
        ticker.advance(1);
        QCOMPARE(ran, QStringList{"a"});
        ticker.advance(200);
        QCOMPARE(ran, (QStringList{"a", "b", "c"}));
        QVERIFY(ticker.isIdle());
    }

    void onlyDelayedCallsWakeOnceEach()
    {
        const quint64 before = ticker.ticksRun();
        int ran = 0;
        ticker.callLater(1.2, [&] { ++ran; });
        ticker.advance(5000);
        QCOMPARE(ran, 1);
        // Five seconds pass with one call due at 1200 ms, and the tick count rises by one: waiting
        // alone must not cost ticks.
        QCOMPARE(ticker.ticksRun() - before, quint64(1));
    }

    void framesFollowTheFrameRate()
    {
        int frames = 0;
        QObject guard;
        const auto id = ticker.addFrameCallback([&] { ++frames; }, &guard);
        ticker.advance(1000);
        // A frame at 60 per second lasts about 16.67 ms, not a whole number of milliseconds, so
        // the count may be off by two.
        QVERIFY2(frames >= 58 && frames <= 62, qPrintable(QString::number(frames)));
        ticker.setFrameRate(12);
        frames = 0;
        ticker.advance(1000);
        QVERIFY2(frames >= 11 && frames <= 13, qPrintable(QString::number(frames)));
        ticker.cancel(id);
        QVERIFY(ticker.isIdle());
    }

    // Widgets flip the switch with no app around (the rates as built), and the app may
    // set the rates once at start; a flip always lands on one of the two.
    void motionSwitchRunsFramesAtItsRates_data()
    {
        QTest::addColumn<int>("moving");
        QTest::addColumn<int>("atRest");
        QTest::newRow("as built") << 0 << 0;
        QTest::newRow("set at start") << 30 << 10;
    }
    void motionSwitchRunsFramesAtItsRates()
    {
        QFETCH(int, moving);
        QFETCH(int, atRest);
        // Zero marks the row that leaves the rates alone; the locals then take the expected 60 and
        // 12.
        if (moving)
            ticker.setMotionRates(moving, atRest);
        else
            moving = 60, atRest = 12;
        int frames = 0;
        QObject guard;
        ticker.addFrameCallback([&] { ++frames; }, &guard);
        const auto framesInASecond = [&] {
            frames = 0;
            ticker.advance(1000);
            return frames;
        };
        ticker.setMoving(true);
        QVERIFY(ticker.isMoving());
        QCOMPARE(ticker.frameRate(), moving);
        QVERIFY(qAbs(framesInASecond() - moving) <= 2);
        ticker.setMoving(false);
        QVERIFY(!ticker.isMoving());
        QCOMPARE(ticker.frameRate(), atRest);
        QVERIFY(qAbs(framesInASecond() - atRest) <= 1);
    }

    void destroyedGuardCancels()
    {
        int ran = 0;
        {
            // Dies at the closing brace before any time passes, so neither the call due at 100 ms
            // nor a single frame may run.
            QObject guard;
            ticker.callLater(
                0.1, [&] { ++ran; }, &guard);
            ticker.addFrameCallback([&] { ++ran; }, &guard);
        }
        ticker.advance(500);
        QCOMPARE(ran, 0);
        QVERIFY(ticker.isIdle());
    }

    void callbackMayRemoveItselfAndAddOthers()
    {
        int frames = 0;
        // Captured by reference because the id is known only once addFrameCallback returns, before
        // the first frame runs.
        Ticker::Id self = 0;
        bool later = false;
        self = ticker.addFrameCallback([&] {
            ++frames;
            ticker.cancel(self);
            ticker.callLater(0, [&] { later = true; });
        });
        ticker.advance(100);
        QCOMPARE(frames, 1);
        QVERIFY(later);
        QVERIFY(ticker.isIdle());
    }

    void storeKeepsKeyOrderAndWritesWhole()
    {
        QTemporaryDir dir;
        LocalStore::setDataFolder(dir.path());
        {
            LocalStore store("shelf");
            // The keys are deliberately out of alphabetical order: a QJsonObject would sort them,
            // and the byte comparison below would fail.
            store.setRecord("r", {{"zeta", 1}, {"alpha", "two"}, {"mid", QJsonArray{true, 0.5}}});
            QVERIFY(store.flush());
        }
        QFile f(QDir(dir.path()).filePath("shelf.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed(), QByteArray(R"({"r":{"zeta":1,"alpha":"two","mid":[true,0.5]}})"));
        f.close();
        LocalStore again("shelf");
        QCOMPARE(again.record("r")->toObject().value("alpha").toString(), QString("two"));
        QVERIFY(!again.record("other"));
        again.clear();
        QVERIFY(!QFile::exists(f.fileName()));
        QVERIFY(!LocalStore("shelf").record("r"));
        LocalStore::setDataFolder(QString());
    }
};

QTEST_GUILESS_MAIN(TestTicker)
#include "tst_ticker.moc"
