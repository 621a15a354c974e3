/*
 * Plays one effect at a time through an SDL audio device that is opened on demand and fed by
 * queueing. PlaySound finds the file, opens the device, loads the samples, replaces whatever is
 * queued and hands over to Watch. From there OnEnded, driven by a timer, waits for the queue to
 * empty, pauses the device and closes it after an idle spell. All of this shares the one Audio
 * object behind TheAudio.
 */
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/log.h"
#include "platform/application.h"

namespace dm {
namespace {

struct Audio {
    bool failed = false;  // no device can be opened here: stay silent
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec fmt{};
    std::map<std::string, std::vector<Uint8>> cache;  // converted to the device's format
    Timer ended;                                      // the effect has played out
    int idleCloseMs = 1500;
    bool closing = false;  // paused, waiting to be closed
    int volume = 100;
    bool muted = false, suspended = false;
    std::vector<Uint8> scaled;  // an effect at the player's volume
    ~Audio() {
        if (device != 0) SDL_CloseAudioDevice(device);
    }
};

Audio& TheAudio();

void Close(Audio& a) {
    a.ended.SetEnabled(false);
    if (a.device != 0) SDL_CloseAudioDevice(a.device);
    a.device = 0;
    a.closing = false;
}

// Called when the queued effect should have played out: pause, then close a while later.
void OnEnded() {
    Audio& a = TheAudio();
    if (a.device == 0) {
        a.ended.SetEnabled(false);
        return;
    }
    const Uint32 left = SDL_GetQueuedAudioSize(a.device);
    if (left > 0) {
        // At 44100 Hz, two channels and 16 bits this is 176 bytes a millisecond, so 88200 queued
        // bytes give a wait of 502 ms. The max keeps the division below from ever dividing by
        // zero.
        const int bytesPerMs =
            std::max(1, a.fmt.freq * a.fmt.channels * int(SDL_AUDIO_BITSIZE(a.fmt.format) / 8) / 1000);
        a.ended.Interval = int(left) / bytesPerMs + 1;
    } else if (!a.closing) {
        SDL_PauseAudioDevice(a.device, 1);
        a.closing = true;
        a.ended.Interval = a.idleCloseMs;
#if defined(__EMSCRIPTEN__)
        // A page's audio may start only from a click: its device stays open, paused.
        a.ended.SetEnabled(false);
        return;
#endif
    } else {
        // Reached when the queue is still empty one idle interval after the pause.
        Close(a);
        return;
    }
    a.ended.SetEnabled(true);
}

// From now on the device goes on while something is queued, and then pauses and closes.
void Watch(Audio& a) {
    // Clearing the flag cancels a close that was already due, so a sound started during the idle
    // wait keeps the device. The direct call to OnEnded then sets the first interval from what is
    // queued; with nothing queued it pauses at once.
    a.closing = false;
    a.ended.OnTimer = OnEnded;
    OnEnded();
}

Audio& TheAudio() {
    static Audio audio;
    return audio;
}

bool Open(Audio& a) {
    if (a.device != 0) return true;
    if (a.failed) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("no sound: ") + SDL_GetError());
        a.failed = true;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // The final 0 allows no change of format, so a.fmt matches `want` at each opening and samples
    // cached before a close still fit afterwards.
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, &a.fmt, 0);
    // One failure is final: later calls return false without trying the device again.
    a.failed = a.device == 0;
    const char* driver = SDL_GetCurrentAudioDriver();
    // Opened again after every quiet spell: the driver is named once.
    if (a.device != 0) LogOnce(std::string("audio driver: ") + (driver != nullptr ? driver : "?"));
    if (a.device == 0) Log(std::string("no sound: ") + SDL_GetError());
    return a.device != 0;
}

// Needs an open device, because the conversion targets a.fmt. The pointer returned stays good
// while other sounds are added, since map entries do not move. Failures are not cached, so the
// file is tried again next time.
const std::vector<Uint8>* Load(Audio& a, const std::string& path) {
    auto it = a.cache.find(path);
    if (it != a.cache.end()) return &it->second;
    SDL_AudioSpec fmt;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // Read as every file of the game is (a regular file only, never waiting); SDL decodes it.
    constexpr std::size_t kMaxSoundFile = 32 << 20;
    const ReadResult file = ReadWholeFile(path, kMaxSoundFile);
    if (!file.ok) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    if (SDL_LoadWAV_RW(rw, 1, &fmt, &buf, &len) == nullptr) return nullptr;
    SDL_AudioCVT cvt;
    int need =
        SDL_BuildAudioCVT(&cvt, fmt.format, fmt.channels, fmt.freq, a.fmt.format, a.fmt.channels, a.fmt.freq);
    std::vector<Uint8> out;
    if (need < 0) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    if (need == 0) {
        out.assign(buf, buf + len);
    } else {
        // SDL converts in place, so the buffer must hold the largest intermediate size, len *
        // len_mult; len_cvt then gives the length really used.
        out.resize(std::size_t(len) * std::size_t(cvt.len_mult));
        std::copy(buf, buf + len, out.begin());
        cvt.buf = out.data();
        cvt.len = int(len);
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_FreeWAV(buf);
            return nullptr;
        }
        out.resize(std::size_t(cvt.len_cvt));
    }
    SDL_FreeWAV(buf);
    return &(a.cache[path] = std::move(out));
}

}  // namespace

bool AudioAvailable() {
    Audio& a = TheAudio();
    if (a.device != 0) return true;
    if (!Open(a)) return false;
    Watch(a);
    return true;
}

bool PlaySound(std::string_view gamePath) {
    Audio& a = TheAudio();
    if (a.muted || a.suspended || a.volume == 0) return false;
    auto path = App().Paths().Find(gamePath);
    if (!path) LogOnce("missing sound " + std::string(gamePath));
    if (!path || !Open(a)) return false;
    const std::vector<Uint8>* data = Load(a, *path);
    if (data == nullptr) {
        LogOnce("cannot play " + *path + ": " + SDL_GetError());
        return false;
    }
    // Without this the new effect would wait behind the old one instead of cutting it off.
    SDL_ClearQueuedAudio(a.device);
    if (a.volume < 100) {
        // Mixing adds to what the buffer holds, so it starts as silence. A volume of 50 becomes 64
        // of SDL's 128, and the cached samples stay at full volume.
        a.scaled.assign(data->size(), Uint8(a.fmt.silence));
        SDL_MixAudioFormat(a.scaled.data(), data->data(), a.fmt.format, Uint32(data->size()),
                           a.volume * SDL_MIX_MAXVOLUME / 100);
        data = &a.scaled;
    }
    if (SDL_QueueAudio(a.device, data->data(), Uint32(data->size())) != 0) return false;
    SDL_PauseAudioDevice(a.device, 0);
    Watch(a);
    return true;
}

// Takes effect from the next PlaySound; samples already queued keep their loudness.
void SetSoundVolume(int percent) {
    TheAudio().volume = std::clamp(percent, 0, 100);
}

void SetSoundMuted(bool muted) {
    TheAudio().muted = muted;
    if (muted) StopSound();
}

void SetSoundSuspended(bool suspended) {
    TheAudio().suspended = suspended;
    if (suspended) StopSound();
}

unsigned QueuedSoundBytes() {
    Audio& a = TheAudio();
    return a.device != 0 ? SDL_GetQueuedAudioSize(a.device) : 0;
}

// Leaves the device open: the timer's next tick finds the queue empty and begins the pause and
// close.
void StopSound() {
    Audio& a = TheAudio();
    if (a.device != 0) SDL_ClearQueuedAudio(a.device);
}

bool SoundDeviceOpen() {
    return TheAudio().device != 0;
}

void SetSoundIdleClose(int ms) {
    TheAudio().idleCloseMs = ms;
}

}  // namespace dm
