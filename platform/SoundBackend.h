#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

class QSoundEffect;

// Plays short embedded sounds. Each play starts on a fresh channel, so plays overlap
// and nothing already playing is cut off.
class SoundBackend
{
public:
    virtual ~SoundBackend() = default;
    virtual void load(const QString &name, const QUrl &source) = 0;
    // Starts the sound on a new channel at the given volume (0 silent to 1 full).
    virtual void play(const QString &name, double volume) = 0;

    // The backend in use: the Qt one unless a test installed another.
    static SoundBackend &instance();
    static void setInstance(SoundBackend *backend); // nullptr restores the Qt backend
};

// A small pool of QSoundEffect objects per sound.
class QtSoundBackend final : public SoundBackend
{
public:
    ~QtSoundBackend() override;
    void load(const QString &name, const QUrl &source) override;
    void play(const QString &name, double volume) override;

private:
    static constexpr int maxChannels = 6;
    struct Sound
    {
        QUrl source;
        QList<QSoundEffect *> channels;
        int next = 0;
    };
    QHash<QString, Sound> sounds;
};
