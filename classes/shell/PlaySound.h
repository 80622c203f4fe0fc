#pragma once

#include <QString>

// The app's sound player: "roll", "thunder" and "fumble", each played at the volume
// the caller gives, each play on a new channel so that plays overlap.
class PlaySound
{
public:
    // A second construction fails with std::logic_error.
    PlaySound();
    static PlaySound &getInstance();

    void play(const QString &name, double volume);

    // The volume given to the last play.
    double volume() const { return lastVolume; }

private:
    double lastVolume = 1.0;
};
