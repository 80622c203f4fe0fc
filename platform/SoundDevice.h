#pragma once

#include <QUrl>

// The sound device as the app's sound back end sees it. It lives in a module of its own,
// loaded at the first play, so that the audio libraries cost nothing at start-up. Only
// this header is shared between the two sides: everything in it is inline.
class SoundDevice
{
public:
    virtual ~SoundDevice() = default;
    // Starts the sound on a new channel at the given volume (0 silent to 1 full).
    virtual void play(const QUrl &source, double volume) = 0;
};

// The one function the module exports: a new device, owned by the caller.
using MakeSoundDevice = SoundDevice *(*)();
#define TALLOWEN_SOUND_DEVICE_FACTORY "tallowenMakeSoundDevice"
