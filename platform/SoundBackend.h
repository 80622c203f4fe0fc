#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class SoundDevice;

// Plays short embedded sounds. Each play starts on a fresh channel, so plays overlap
// and nothing already playing is cut off.
class SoundBackend
{
public:
    // A backend that ends while installed is uninstalled with it.
    virtual ~SoundBackend();
    virtual void load(const QString &name, const QUrl &source) = 0;
    // Starts the sound on a new channel at the given volume (0 silent to 1 full).
    virtual void play(const QString &name, double volume) = 0;

    // The backend in use: the one installed, or a silent one that holds nothing.
    static SoundBackend &instance();
    // The app installs its Qt backend, which it owns and ends before the application
    // object; tests install a recording one. nullptr restores the silent backend.
    static void setInstance(SoundBackend *backend);
};

// The app's back end: the sound device, with its pool of channels per sound, is loaded
// from its module at the first play. Its sound effects must end before the application
// object does, so it is never kept in a static.
class QtSoundBackend final : public SoundBackend
{
public:
    QtSoundBackend() = default;
    QtSoundBackend(const QtSoundBackend &) = delete;
    QtSoundBackend &operator=(const QtSoundBackend &) = delete;
    ~QtSoundBackend() override;
    void load(const QString &name, const QUrl &source) override;
    void play(const QString &name, double volume) override;

    bool deviceLoaded() const { return device != nullptr; }
    // Where the module is looked for, in this order: beside the executable, in the app's
    // own folder under the lib folder of the prefix it is installed in, where it was built.
    static QStringList modulePaths();
    // The first of those that exists ("" for none); only looked at, not loaded.
    static QString modulePath();

private:
    QHash<QString, QUrl> sources;
    SoundDevice *device = nullptr;
    bool deviceTried = false;
};
