// Sound effects: a WAV file played asynchronously through SDL audio; a new effect cuts off the one
// playing. A missing file, a bad file or no audio device plays nothing and is only reported back.
#pragma once

#include <string_view>

namespace dm {

// False when nothing is played (no device, file missing or unreadable).
bool PlaySound(std::string_view gamePath);
void StopSound();
bool AudioAvailable();
// Bytes still waiting to be played.
unsigned QueuedSoundBytes();

}  // namespace dm
