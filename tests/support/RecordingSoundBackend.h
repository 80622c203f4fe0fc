#pragma once

#include "platform/SoundBackend.h"

#include <QList>
#include <QPair>

// Records every play in place of the sound device, and installs itself for its lifetime.
class RecordingSoundBackend final : public SoundBackend
{
public:
    RecordingSoundBackend() { SoundBackend::setInstance(this); }
    ~RecordingSoundBackend() override { SoundBackend::setInstance(nullptr); }

    void load(const QString &name, const QUrl &) override { loaded.append(name); }
    void play(const QString &name, double volume) override { plays.append({name, volume}); }

    QStringList loaded;
    QList<QPair<QString, double>> plays;
};
