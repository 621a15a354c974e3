// Sound effects: a WAV file played asynchronously through SDL audio; a new effect cuts off the one
// playing. A missing file, a bad file or no audio device plays nothing and is only reported back.
// The device runs only while there is something to play: it is paused when an effect ends and
// closed a moment later (SDL's audio thread would otherwise wake some forty times a second for
// ever), and opened again by the next effect.
#pragma once

#include <string_view>

namespace dm {

// False when nothing is played (no device, file missing or unreadable).
bool PlaySound(std::string_view gamePath);
void StopSound();
bool AudioAvailable();
// Bytes still waiting to be played.
unsigned QueuedSoundBytes();
// The player's volume, 0..100, applied to every effect started from now on; muted or suspended
// (while the window has no focus), nothing plays and the effect playing stops.
void SetSoundVolume(int percent);
void SetSoundMuted(bool muted);
void SetSoundSuspended(bool suspended);

// Whether the device is open now, and how long it stays open after the last effect ended.
bool SoundDeviceOpen();
void SetSoundIdleClose(int ms);

}  // namespace dm
