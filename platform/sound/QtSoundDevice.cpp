#include "platform/SoundDevice.h"

#include <QHash>
#include <QList>
#include <QSoundEffect>

namespace {
// A small pool of QSoundEffect objects per sound, so that plays overlap and nothing
// already playing is cut off.
class QtSoundDevice final : public SoundDevice
{
public:
    ~QtSoundDevice() override
    {
        for (Sound &s : sounds)
            qDeleteAll(s.channels);
    }

    void play(const QUrl &source, double volume) override
    {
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
