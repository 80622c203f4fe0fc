#include "platform/SoundDevice.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>

namespace {
// A small pool of QSoundEffect objects per sound, so that plays overlap and nothing
// already playing is cut off.
class QtSoundDevice final : public SoundDevice
{
public:
    ~QtSoundDevice() override
    {
        // Qt's sample loader keeps reading a new sound on a thread of its own, and that
        // thread crashes the exit if the application object is gone before it is done:
        // let a sound still loading finish first (it takes milliseconds), within a bound.
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        auto loading = [this] {
            for (const Sound &s : std::as_const(sounds))
                for (const QSoundEffect *c : s.channels)
                    if (c->status() == QSoundEffect::Loading)
                        return true;
            return false;
        };
        for (Sound &s : sounds)
            for (QSoundEffect *c : std::as_const(s.channels))
                QObject::connect(c, &QSoundEffect::statusChanged, &loop, [&] {
                    if (!loading())
                        loop.quit();
                });
        if (QCoreApplication::instance() && loading()) {
            bound.start(2000);
            loop.exec();
        }
        for (Sound &s : sounds)
            qDeleteAll(s.channels);
    }

    void play(const QUrl &source, double volume) override
    {
        // Without an output each sound effect would say so at every play: say it once,
        // and play again as soon as an output is there.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            if (!toldNoDevice)
                qWarning("No audio device detected");
            toldNoDevice = true;
            return;
        }
        Sound &s = sounds[source];
        // Prefer an idle channel; otherwise add one, up to the pool size; otherwise reuse
        // the oldest. Sounds are short, so a full pool means the oldest has nearly ended.
        QSoundEffect *channel = nullptr;
        for (QSoundEffect *c : std::as_const(s.channels)) {
            if (!c->isPlaying()) {
                channel = c;
                break;
            }
        }
        if (!channel && s.channels.size() < maxChannels) {
            channel = new QSoundEffect;
            channel->setSource(source);
            s.channels.append(channel);
        }
        if (!channel) {
            channel = s.channels[s.next];
            s.next = (s.next + 1) % int(s.channels.size());
            channel->stop();
        }
        channel->setVolume(float(qBound(0.0, volume, 1.0)));
        channel->play();
    }

private:
    static constexpr int maxChannels = 6;
    bool toldNoDevice = false;
    struct Sound
    {
        QList<QSoundEffect *> channels;
        int next = 0;
    };
    QHash<QUrl, Sound> sounds;
};
}

extern "C" Q_DECL_EXPORT SoundDevice *tallowenMakeSoundDevice()
{
    return new QtSoundDevice;
}
