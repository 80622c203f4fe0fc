/*
 * Turns a sound name into a wav asset and hands it to the sound backend in two steps, load and
 * then play. An unknown name is dropped before either step and leaves the remembered volume as it
 * was.
 */
#include "classes/shell/PlaySound.h"

#include "platform/SoundBackend.h"

#include <QUrl>

#include <stdexcept>

namespace {
bool constructed = false;

struct Asset
{
    QString name;
    QUrl source;
};

Asset assetFor(const QString &name)
{
    // "roll" gives the asset name "wav_roll"; an unmatched name gives an empty Asset, which play()
    // tests for.
    for (const char *sound : {"roll", "thunder", "fumble"})
        if (name == QLatin1String(sound))
            return {QStringLiteral("wav_") + name, QUrl(QStringLiteral("qrc:/assets/sounds/%1.wav").arg(name))};
    return {};
}
}

PlaySound::PlaySound()
{
    if (constructed)
        throw std::logic_error("Singleton and can only be accessed through PlaySound.getInstance()");
    constructed = true;
}

PlaySound &PlaySound::getInstance()
{
    static PlaySound player;
    return player;
}

void PlaySound::play(const QString &name, double volume)
{
    const Asset asset = assetFor(name);
    if (asset.name.isEmpty())
        return;
    lastVolume = volume;
    // The backend is the app's and may be replaced (tests), so each play names its source.
    SoundBackend &backend = SoundBackend::instance();
    backend.load(asset.name, asset.source);
    backend.play(asset.name, volume);
}
