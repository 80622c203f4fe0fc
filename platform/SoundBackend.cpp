/*
 * Routes sound requests through one swappable global pointer to whichever backend is installed. In
 * the Qt backend, load() only records a source under its name, and play() looks it up, creates the
 * device when first needed and hands it the URL and volume.
 */
#include "platform/SoundBackend.h"

#include "platform/ModulePaths.h"
#include "platform/SoundDevice.h"
#include "platform/core/Trace.h"

#include <QFileInfo>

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
    // A backend that has already been replaced must not uninstall its successor.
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
    delete device;
}

QStringList QtSoundBackend::modulePaths()
{
    return ::modulePaths(QStringLiteral("libtallowen_sound.so"), QStringLiteral(TALLOWEN_SOUND_MODULE));
}

QString QtSoundBackend::modulePath()
{
    for (const QString &path : modulePaths())
        if (QFileInfo::exists(path))
            return path;
    return {};
}

void QtSoundBackend::load(const QString &name, const QUrl &source)
{
    sources[name] = source;
}

void QtSoundBackend::play(const QString &name, double volume)
{
    const auto it = sources.constFind(name);
    if (it == sources.constEnd())
        return;
    // Set before the attempt, the flag allows just one: after a failure device stays null and
    // later plays do nothing, without searching the module paths again. An unknown name returns
    // above and leaves the attempt unspent.
    if (!deviceTried) {
        deviceTried = true;
        if (auto make = reinterpret_cast<MakeSoundDevice>(
                resolveInModule(modulePaths(), TALLOWEN_SOUND_DEVICE_FACTORY, QStringLiteral("sound"))))
            device = make();
    }
    if (device)
        device->play(*it, volume);
}
