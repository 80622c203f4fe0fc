#include "platform/SoundBackend.h"

#include <QSoundEffect>

namespace {
SoundBackend *current = nullptr;

// Stands in while no backend is installed (before start-up, after the app's own
// backend has ended): it plays nothing and holds no Qt objects.
class SilentSoundBackend final : public SoundBackend
{
public:
    void load(const QString &, const QUrl &) override {}
    void play(const QString &, double) override {}
};
}

SoundBackend::~SoundBackend()
{
    if (current == this)
        current = nullptr;
}

SoundBackend &SoundBackend::instance()
{
    if (current)
        return *current;
    static SilentSoundBackend silent;
    return silent;
}

void SoundBackend::setInstance(SoundBackend *backend)
{
    current = backend;
}

QtSoundBackend::~QtSoundBackend()
{
    for (Sound &s : sounds)
        qDeleteAll(s.channels);
}

void QtSoundBackend::load(const QString &name, const QUrl &source)
{
    sounds[name].source = source;
}

void QtSoundBackend::play(const QString &name, double volume)
{
    auto it = sounds.find(name);
    if (it == sounds.end())
        return;
    Sound &s = *it;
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
        channel->setSource(s.source);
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
