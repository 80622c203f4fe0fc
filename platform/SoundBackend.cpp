#include "platform/SoundBackend.h"

#include "platform/SoundDevice.h"
#include "platform/core/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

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
    delete device;
}

QStringList QtSoundBackend::modulePaths()
{
    const QString name = QStringLiteral("libtallowen_sound.so");
    QStringList paths;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        paths << bin + name;
#ifdef TALLOWEN_SOUND_MODULE_FROM_BIN
        // Relative, so that the installed tree works under whatever prefix it was put.
        paths << QDir::cleanPath(bin + QStringLiteral(TALLOWEN_SOUND_MODULE_FROM_BIN) + QLatin1Char('/') + name);
#endif
    }
    paths << QStringLiteral(TALLOWEN_SOUND_MODULE);
    return paths;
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
    if (!deviceTried) {
        deviceTried = true;
        for (const QString &path : modulePaths()) {
            QLibrary module(path);
            // Kept loaded for the rest of the run: the device's code lives there.
            if (auto make = reinterpret_cast<MakeSoundDevice>(module.resolve(TALLOWEN_SOUND_DEVICE_FACTORY))) {
                device = make();
                Trace::write(QStringLiteral("sound module loaded from %1").arg(path));
                break;
            }
            Trace::write(QStringLiteral("no sound module at %1: %2").arg(path, module.errorString()));
        }
    }
    if (device)
        device->play(*it, volume);
}
