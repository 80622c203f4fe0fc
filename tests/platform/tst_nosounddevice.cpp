#include "platform/SoundBackend.h"
#include "support/PrivateHome.h"

#include <QCoreApplication>
#include <QMutex>
#include <QtTest>

namespace {
// Sounds are read on a thread of Qt's, which says what it finds from there.
QMutex lock;
QStringList messages;
QtMessageHandler previous = nullptr;

void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker hold(&lock);
        messages << text;
    }
    previous(type, context, text);
}
}

// A machine without any audio output: the app plays its sounds all the same, and the
// console hears of the missing device once, not once for every sound.
class TestNoSoundDevice : public QObject
{
    Q_OBJECT

private slots:
    void missingDeviceIsToldOnce()
    {
        const QString roll = QFINDTESTDATA("../../assets/sounds/roll.wav");
        const QString thunder = QFINDTESTDATA("../../assets/sounds/thunder.wav");
        QVERIFY(!roll.isEmpty() && !thunder.isEmpty());
        messages.clear();
        previous = qInstallMessageHandler(keep);
        {
            QtSoundBackend app;
            SoundBackend::setInstance(&app);
            app.load("wav_roll", QUrl::fromLocalFile(roll));
            app.load("wav_thunder", QUrl::fromLocalFile(thunder));
            for (int i = 0; i < 12; ++i) // more plays than a sound has channels
                app.play(i % 3 ? "wav_roll" : "wav_thunder", 0.5);
            QVERIFY(app.deviceLoaded());
            // Its end waits for the sounds still being read, and so for what they say.
        }
        qInstallMessageHandler(previous);

        QMutexLocker hold(&lock);
        QCOMPARE(messages.filter("No audio device detected").size(), 1);
    }
};

int main(int argc, char **argv)
{
    PrivateHome home;
    // No sound server to reach.
    qputenv("PULSE_SERVER", QFile::encodeName(home.path() + "/no-such-server"));
    QCoreApplication app(argc, argv);
    TestNoSoundDevice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nosounddevice.moc"
