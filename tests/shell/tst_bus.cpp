/*
 * Checks the event bus and the sound player that the shell shares. Events go straight from
 * dispatchEvent() to the listeners of their type, so the order of delivery can be read from a list
 * of strings. Sounds go from PlaySound to a RecordingSoundBackend, which notes what was loaded and
 * played. Both shared objects outlive a single test, so a test must not leave its own listeners on
 * them.
 */
#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/PlaySound.h"
#include "platform/core/Trace.h"
#include "support/RecordingSoundBackend.h"

#include <QtTest>

#include <stdexcept>

class TestBus : public QObject
{
    Q_OBJECT

private slots:
    void deliveryIsInOrderAndNested()
    {
        EventDispatcher bus;
        QStringList seen;
        bus.listen<CustomEvent>("outer", [&](const CustomEvent &e) {
            seen << "first " + e.value().toString();
            // Dispatch is immediate: the inner event is fully delivered before this listener goes
            // on and before the second outer listener is called.
            bus.dispatchEvent(CustomEvent("inner", CustomEvent::payload("inner", 2)));
            seen << "first done";
        });
        bus.listen<CustomEvent>("inner", [&](const CustomEvent &e) { seen << "inner " + e.value().toString(); });
        bus.listen<CustomEvent>("outer", [&](const CustomEvent &) { seen << "second"; });
        bus.dispatchEvent(CustomEvent("outer", CustomEvent::payload("outer", 1)));
        seen << "returned";
        QCOMPARE(seen, (QStringList{"first 1", "inner 2", "first done", "second", "returned"}));
        // An event type with no listener is dropped.
        bus.dispatchEvent(CustomEvent("nobody"));
        // Still five entries, so the event without a listener reached nobody.
        QCOMPARE(seen.size(), 5);
    }

    void eventCarriesItsPayload()
    {
        const CustomEvent e("caster_valueSet", CustomEvent::payload("caster", 3));
        QCOMPARE(e.type(), QString("caster_valueSet"));
        QCOMPARE(e.target(), QString("caster"));
        QCOMPARE(e.value(), QVariant(3));
        QVERIFY(!e.bubbles());
        QVERIFY(!e.cancelable());
        auto copy = e.clone();
        // The cast checks that the clone keeps its concrete type and not just the base event.
        const auto *again = dynamic_cast<const CustomEvent *>(copy.get());
        QVERIFY(again);
        QCOMPARE(again->value(), QVariant(3));
        QVERIFY(e.toString().startsWith("[CustomEvent type=\"caster_valueSet\""));
        QVERIFY(e.toString().contains("eventPhase"));
        QVERIFY(!CustomEvent("x").arg.isValid());
    }

    void secondBusOnlyTraces()
    {
        EventBroadcaster &bus = EventBroadcaster::getInstance();
        int heard = 0;
        const int id = bus.listen<CustomEvent>("saveData", [&](const CustomEvent &) { ++heard; });
        Trace::Capture trace;
        // Making another broadcaster leaves a trace line but does not throw, and getInstance()
        // keeps returning the first one.
        EventBroadcaster another;
        QVERIFY(trace.contains("Error: an instance of EventBroadcaster() already exists."));
        QCOMPARE(&EventBroadcaster::getInstance(), &bus);
        bus.dispatchEvent(CustomEvent("saveData"));
        QCOMPARE(heard, 1);
        // The listener holds a reference to the local counter, so it has to come off the shared
        // bus before this function returns.
        bus.removeEventListener(id);
    }

    void soundsPlayOnTheirOwnChannels()
    {
        RecordingSoundBackend backend;
        PlaySound &player = PlaySound::getInstance();
        player.play("roll", 0.4);
        player.play("roll", 0.4);
        player.play("thunder", 0.2);
        player.play("fumble", 0);
        player.play("splash", 1);
        // Five plays were asked for but splash reaches no backend. It leaves the volume alone too,
        // which is why that still reads 0 from fumble at the end.
        QCOMPARE(backend.plays.size(), 4);
        QCOMPARE(backend.plays[0], qMakePair(QString("wav_roll"), 0.4));
        QCOMPARE(backend.plays[1], qMakePair(QString("wav_roll"), 0.4));
        QCOMPARE(backend.plays[2], qMakePair(QString("wav_thunder"), 0.2));
        QCOMPARE(backend.plays[3], qMakePair(QString("wav_fumble"), 0.0)); // a silent play still starts
        QCOMPARE(player.volume(), 0.0);
    }

    // The app installs its backend after the player may already exist.
    void backendInstalledLaterStillGetsTheSounds()
    {
        PlaySound &player = PlaySound::getInstance();
        RecordingSoundBackend backend;
        player.play("thunder", 0.4);
        // Only the sound that was asked for is loaded, under its name with the wav_ prefix.
        QCOMPARE(backend.loaded, QStringList{"wav_thunder"});
        QCOMPARE(backend.plays.size(), 1);
    }

    void secondPlayerFails()
    {
        // Makes sure the one player exists, so that the construction below is the second and must
        // throw.
        PlaySound::getInstance();
        try {
            PlaySound second;
            QFAIL("a second sound player was made");
        } catch (const std::logic_error &e) {
            QCOMPARE(QString(e.what()), QString("Singleton and can only be accessed through PlaySound.getInstance()"));
        }
    }

    void soundFilesAreBundled()
    {
        for (const char *name : {"roll", "thunder", "fumble"}) {
            QFile f(QString(":/assets/sounds/%1.wav").arg(name));
            QVERIFY2(f.open(QIODevice::ReadOnly), name);
            // A WAV file opens with these four bytes, so an empty or wrong resource fails here
            // even if it opens.
            QCOMPARE(f.read(4), QByteArray("RIFF"));
        }
    }
};

QTEST_MAIN(TestBus)
#include "tst_bus.moc"
