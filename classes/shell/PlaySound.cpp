#include "classes/shell/PlaySound.h"

#include "platform/SoundBackend.h"

#include <QUrl>

#include <stdexcept>

namespace {
bool constructed = false;

QString assetFor(const QString &name)
{
    if (name == QLatin1String("roll"))
        return QStringLiteral("wav_roll");
    if (name == QLatin1String("thunder"))
        return QStringLiteral("wav_thunder");
    if (name == QLatin1String("fumble"))
        return QStringLiteral("wav_fumble");
    return {};
}
}

PlaySound::PlaySound()
{
    if (constructed)
        throw std::logic_error("Singleton and can only be accessed through PlaySound.getInstance()");
    constructed = true;
    SoundBackend &backend = SoundBackend::instance();
    backend.load(QStringLiteral("wav_roll"), QUrl(QStringLiteral("qrc:/assets/sounds/roll.wav")));
    backend.load(QStringLiteral("wav_thunder"), QUrl(QStringLiteral("qrc:/assets/sounds/thunder.wav")));
    backend.load(QStringLiteral("wav_fumble"), QUrl(QStringLiteral("qrc:/assets/sounds/fumble.wav")));
}

PlaySound &PlaySound::getInstance()
{
    static PlaySound player;
    return player;
}

void PlaySound::play(const QString &name, double volume)
{
    const QString asset = assetFor(name);
    if (asset.isEmpty())
        return;
    lastVolume = volume;
    SoundBackend::instance().play(asset, volume);
}
