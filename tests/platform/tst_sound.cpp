#include "platform/SoundBackend.h"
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
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
