#include "platform/SoundBackend.h"
#include "platform/core/Trace.h"
#include "support/PrivateHome.h"
#include "support/RecordingSoundBackend.h"

#include <QtTest>

class TestSound : public QObject
{
    Q_OBJECT

    static bool silent()
    {
        SoundBackend &backend = SoundBackend::instance();
        return !dynamic_cast<QtSoundBackend *>(&backend) && !dynamic_cast<RecordingSoundBackend *>(&backend);
    }

private slots:
    // Sound effects kept past the application object crash its exit, so no backend
    // holding them exists unless the app makes and ends one itself.
    void onlyTheAppsOwnBackendHoldsSoundEffects()
    {
        QVERIFY(silent());
        SoundBackend::instance().play("wav_roll", 0.4);
        {
            QtSoundBackend app;
            SoundBackend::setInstance(&app);
            QCOMPARE(&SoundBackend::instance(), static_cast<SoundBackend *>(&app));
        }
        QVERIFY(silent()); // ended while installed: never reached again
        {
            RecordingSoundBackend recording;
            SoundBackend::instance().play("wav_roll", 0.4);
            QCOMPARE(recording.plays.size(), 1);
        }
        QVERIFY(silent());
    }

    // The audio libraries load with the first sound played, not at start-up.
    void firstPlayLoadsTheSoundDevice()
    {
        const QString wav = QFINDTESTDATA("../../assets/sounds/roll.wav");
        QVERIFY(!wav.isEmpty());
        QtSoundBackend app;
        SoundBackend::setInstance(&app);
        app.load("wav_roll", QUrl::fromLocalFile(wav));
        QVERIFY(!app.deviceLoaded());
        app.play("wav_thunder", 0.4); // never loaded: plays nothing, loads nothing
        QVERIFY(!app.deviceLoaded());

        Trace::Capture trace;
        app.play("wav_roll", 0.4);
        QVERIFY2(app.deviceLoaded(), qPrintable(trace.lines().join(u'\n')));
        for (int i = 0; i < 8; ++i) // more plays at once than the pool has channels
            app.play("wav_roll", 0.4);
        QVERIFY(app.deviceLoaded());
    }
};

// The real sound device's client keeps files in the home it is given.
TALLOWEN_TEST_MAIN_PRIVATE_HOME(TestSound)
#include "tst_sound.moc"
