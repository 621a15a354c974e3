#include "platform/sound.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "data/log.h"
#include "persistence/file_io.h"
#include "platform/application.h"

namespace dm {
namespace {

struct Audio {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec fmt{};
    std::map<std::string, std::vector<Uint8>> cache;  // converted to the device's format
    ~Audio() {
        if (device != 0) SDL_CloseAudioDevice(device);
    }
};

Audio& TheAudio() {
    static Audio audio;
    return audio;
}

bool Open(Audio& a) {
    if (a.tried) return a.device != 0;
    a.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, &a.fmt, 0);
    if (a.device != 0) SDL_PauseAudioDevice(a.device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log(a.device != 0 ? std::string("audio driver: ") + (driver != nullptr ? driver : "?")
                      : std::string("no sound: ") + SDL_GetError());
    return a.device != 0;
}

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
    return Open(TheAudio());
}

bool PlaySound(std::string_view gamePath) {
    Audio& a = TheAudio();
    auto path = App().Paths().Find(gamePath);
    if (!path) LogOnce("missing sound " + std::string(gamePath));
    if (!path || !Open(a)) return false;
    const std::vector<Uint8>* data = Load(a, *path);
    if (data == nullptr) {
        LogOnce("cannot play " + *path + ": " + SDL_GetError());
        return false;
    }
    SDL_ClearQueuedAudio(a.device);
    return SDL_QueueAudio(a.device, data->data(), Uint32(data->size())) == 0;
}

unsigned QueuedSoundBytes() {
    Audio& a = TheAudio();
    return a.device != 0 ? SDL_GetQueuedAudioSize(a.device) : 0;
}

void StopSound() {
    Audio& a = TheAudio();
    if (a.device != 0) SDL_ClearQueuedAudio(a.device);
}

}  // namespace dm
