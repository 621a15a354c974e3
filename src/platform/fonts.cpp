#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/file_io.h"
#include "base/log.h"
#include "platform/text.h"

namespace dm {
namespace {

struct FontKey {
    bool mono;
    bool bold;
    int size;
    int style;
    bool operator<(const FontKey& o) const {
        return std::tie(mono, bold, size, style) < std::tie(o.mono, o.bold, o.size, o.style);
    }
    bool operator==(const FontKey&) const = default;
};

struct Cache {
    std::map<FontKey, TTF_Font*> fonts;
    std::unordered_map<std::string, SDL_Surface*> texts;
    std::unordered_map<std::string, int> widths;  // measured once: a map repaint asks again and again
    ~Cache() {
        for (auto& [k, s] : texts) SDL_FreeSurface(s);
        for (auto& [k, f] : fonts) {
            if (f != nullptr) TTF_CloseFont(f);
        }
        if (TTF_WasInit() != 0) TTF_Quit();
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool IsMono(const std::string& name) {
    std::string n;
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    return n.find("cour") != std::string::npos || n.find("curier") != std::string::npos ||
           n.find("mono") != std::string::npos;
}

// The faces the layouts were measured with first, then faces with the same metrics.
constexpr const char* kSansFamilies[] = {"Liberation Sans", "Arimo", "Arial"};
constexpr const char* kMonoFamilies[] = {"Liberation Mono", "Cousine", "Courier New"};

struct Face {
    std::string file;       // empty: none found
    bool fakeBold = false;  // the family has no bold face: SDL_ttf emboldens the regular one
};

// Where Debian's fonts-liberation2 (and the older fonts-liberation) put the faces the game asks
// for by name; the page's build packs them at the first of these places (cmake/web.cmake).
Face KnownFace(const char* family, bool bold) {
    Face face;
    const std::string_view name(family);
    const char* file = name == "Liberation Sans"   ? "LiberationSans"
                       : name == "Liberation Mono" ? "LiberationMono"
                                                   : nullptr;
    if (file == nullptr) return face;
    for (const char* folder :
         {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
        const std::string path = std::string(folder) + file + (bold ? "-Bold.ttf" : "-Regular.ttf");
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            face.file = path;
            break;
        }
    }
    return face;
}

#ifdef __EMSCRIPTEN__
Face MatchFamily(const char* family, bool bold) {
    return KnownFace(family, bold);
}
#else
// Whether fontconfig is to be followed rather than the known places.
bool FontconfigNamed() {
    return std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr;
}

// Fontconfig keeps its configuration until it is told to let go of it.
struct FontconfigLifetime {
    ~FontconfigLifetime() { FcFini(); }
};

// The family's face: at its known place, else fontconfig's best match when that is the family
// (fontconfig always answers with something, often a face of other metrics). Fontconfig reads
// its whole configuration and cache at the first question, which costs the start some ten
// milliseconds, so it is asked only when the face is not at its known place, or when the
// environment names a configuration of its own.
Face MatchFamily(const char* family, bool bold) {
    if (!FontconfigNamed()) {
        if (Face known = KnownFace(family, bold); !known.file.empty()) return known;
    }
    [[maybe_unused]] static FontconfigLifetime lifetime;
    Face face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* found = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        ::strcasecmp(reinterpret_cast<const char*>(found), family) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        face.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
            face.fakeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}
#endif

// The four faces, looked up once.
const Face& FaceFor(bool mono, bool bold) {
    static const std::array<Face, 4> faces = [] {
        std::array<Face, 4> f;
        for (int k = 0; k < 4; ++k) {
            const bool m = k >= 2, b = (k & 1) != 0;
            for (const char* family : m ? std::span<const char* const>(kMonoFamilies)
                                        : std::span<const char* const>(kSansFamilies)) {
                f[std::size_t(k)] = MatchFamily(family, b);
                if (!f[std::size_t(k)].file.empty()) break;
            }
        }
        return f;
    }();
    return faces[std::size_t((mono ? 2 : 0) + (bold ? 1 : 0))];
}

}  // namespace

bool FontsNeedFontconfig() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (FontconfigNamed()) return true;
    for (const char* family : {kSansFamilies[0], kMonoFamilies[0]}) {
        for (const bool bold : {false, true})
            if (KnownFace(family, bold).file.empty()) return true;
    }
    return false;
#endif
}

std::string CheckFonts() {
    std::string missing;
    for (const bool mono : {false, true}) {
        for (const bool bold : {false, true}) {
            const Face& f = FaceFor(mono, bold);
            const std::string name =
                std::string(mono ? "Liberation Mono" : "Liberation Sans") + (bold ? " Bold" : "");
            if (f.file.empty())
                missing += (missing.empty() ? "" : ", ") + name;
            else
                Log("font " + name + ": " + f.file + (f.fakeBold ? " (emboldened)" : ""));
        }
    }
    if (missing.empty()) return {};
    return "The game's fonts were not found: " + missing +
           ". Install the package fonts-liberation2 (or a font with the same metrics, such as Arimo and "
           "Cousine).";
}

namespace {

// A face's file, mapped once for all its sizes: FreeType then reads the tables from memory rather
// than with a seek and a read each (some two thousand calls before the menu's first frame). Where a
// file cannot be mapped (the page's file system) it is read whole.
std::span<const std::uint8_t> FaceFile(const std::string& path) {
    static std::map<std::string, FileBytes> kept;  // as long as the program runs
    auto [it, added] = kept.try_emplace(path);
    if (added && (!it->second.Open(path, std::size_t(64) << 20, 1) || it->second.Bytes().empty())) {
        const std::string error = it->second.Error();
        kept.erase(it);
        SDL_SetError("%s", error.empty() ? "cannot read the file" : error.c_str());
        return {};
    }
    return it->second.Bytes();
}

TTF_Font* OpenFontFile(const std::string& path, int size) {
    const std::span<const std::uint8_t> face = FaceFile(path);
    if (face.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(face.data(), int(face.size()));
    if (rw == nullptr) return nullptr;
    return TTF_OpenFontDPIRW(rw, 1, size, 96, 96);
}

}  // namespace

namespace {

// The caches, and FreeType's opening and closing of faces, take turns under this lock. The texts
// prepared meanwhile are rendered on a thread of their own with fonts of its own, opened under it;
// each font goes to the cache with its texts once they are done, and until then a call for that
// font waits (the others go on).
std::mutex& FontLock() {
    static std::mutex lock;
    return lock;
}

struct Preparation {
    std::thread thread;
    std::set<FontKey> underWay;  // fonts the thread still renders with
    std::condition_variable done;
    // Before the cache and the lock go, the thread ends.
    ~Preparation() {
        if (thread.joinable()) thread.join();
    }
};

Preparation& Prepared() {
    TheCache();  // made first, so that they go last
    FontLock();
    static Preparation preparation;
    return preparation;
}

constexpr std::size_t kMostTexts = 4000;

FontKey KeyOf(const Font& font) {
    const int style = (font.Italic ? TTF_STYLE_ITALIC : 0) | (font.Underline ? TTF_STYLE_UNDERLINE : 0);
    return FontKey{IsMono(font.Name), font.Bold, std::max(1, font.Size), style};
}

std::string TextKey(const Font& font, std::string_view text) {
    return font.Name + '\x01' + std::to_string(font.Size) + (font.Bold ? 'b' : '-') +
           (font.Italic ? 'i' : '-') + (font.Underline ? 'u' : '-') + std::to_string(font.Color.Argb()) +
           '\x01' + std::string(text);
}

// Under the lock.
TTF_Font* OpenFace(const FontKey& key) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    const Face& face = FaceFor(key.mono, key.bold);
    TTF_Font* f = face.file.empty() ? nullptr : OpenFontFile(face.file, key.size);
    if (f == nullptr && !face.file.empty())
        LogOnce("cannot open the font " + face.file + ": " + TTF_GetError());
    if (f != nullptr) TTF_SetFontStyle(f, key.style | (face.fakeBold ? TTF_STYLE_BOLD : 0));
    return f;
}

SDL_Surface* Render(TTF_Font* f, const Font& font, std::string_view text) {
    const std::string utf8 = Cp1252ToUtf8(text);
    const SDL_Color c{font.Color.r, font.Color.g, font.Color.b, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), c);
    if (s != nullptr && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    return s;
}

void Prepare(const std::vector<std::pair<Font, std::string>>& texts) {
    Preparation& p = Prepared();
    std::vector<FontKey> order;
    {
        const std::lock_guard<std::mutex> lock(FontLock());
        for (const auto& [font, text] : texts) {
            const FontKey key = KeyOf(font);
            if (TheCache().fonts.count(key) == 0 && p.underWay.insert(key).second) order.push_back(key);
        }
    }
    for (const FontKey& key : order) {
        TTF_Font* f = nullptr;
        {
            const std::lock_guard<std::mutex> lock(FontLock());
            f = OpenFace(key);
        }
        std::vector<std::pair<std::string, SDL_Surface*>> rendered;
        for (const auto& [font, text] : texts) {
            if (f != nullptr && !text.empty() && KeyOf(font) == key)
                rendered.emplace_back(TextKey(font, text), Render(f, font, text));
        }
        const std::lock_guard<std::mutex> lock(FontLock());
        Cache& cache = TheCache();
        cache.fonts[key] = f;
        for (auto& [k, surface] : rendered) {
            auto [it, added] = cache.texts.emplace(k, surface);
            if (!added || cache.texts.size() > kMostTexts) {
                if (added) cache.texts.erase(it);
                SDL_FreeSurface(surface);
            }
        }
        p.underWay.erase(key);
        p.done.notify_all();
    }
}

}  // namespace

void PrepareTextsMeanwhile(std::vector<std::pair<Font, std::string>> texts) {
#ifndef __EMSCRIPTEN__  // the page's build has no threads
    Preparation& p = Prepared();
    if (p.thread.joinable()) p.thread.join();
    try {
        p.thread = std::thread([texts = std::move(texts)] { Prepare(texts); });
    } catch (const std::system_error&) {
        // No thread to be had: the texts are rendered when they are drawn.
    }
#else
    (void)texts;
#endif
}

namespace {

// Under the lock, which it lets go while the font is still being prepared.
TTF_Font* OpenFontLocked(std::unique_lock<std::mutex>& lock, const Font& font) {
    const FontKey key = KeyOf(font);
    Preparation& p = Prepared();
    p.done.wait(lock, [&] { return p.underWay.count(key) == 0; });
    auto& fonts = TheCache().fonts;
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = OpenFace(key);
    fonts[key] = f;
    return f;
}

void ClearTextsLocked() {
    auto& texts = TheCache().texts;
    for (auto& [k, s] : texts) SDL_FreeSurface(s);
    texts.clear();
}

}  // namespace

TTF_Font* OpenFont(const Font& font) {
    std::unique_lock<std::mutex> lock(FontLock());
    return OpenFontLocked(lock, font);
}

SDL_Surface* RenderText(const Font& font, std::string_view text) {
    if (text.empty()) return nullptr;
    std::unique_lock<std::mutex> lock(FontLock());
    TTF_Font* f = OpenFontLocked(lock, font);
    if (f == nullptr) return nullptr;
    std::string key = TextKey(font, text);
    auto& texts = TheCache().texts;
    auto it = texts.find(key);
    if (it != texts.end()) return it->second;
    if (texts.size() > kMostTexts) ClearTextsLocked();
    SDL_Surface* s = Render(f, font, text);
    texts[key] = s;
    return s;
}

int FontTextWidth(const Font& font, std::string_view text) {
    if (text.empty()) return 0;
    std::unique_lock<std::mutex> lock(FontLock());
    TTF_Font* f = OpenFontLocked(lock, font);
    if (f == nullptr) return 0;
    std::string key = font.Name + '\x01' + std::to_string(font.Size) + (font.Bold ? 'b' : '-') +
                      (font.Italic ? 'i' : '-') + (font.Underline ? 'u' : '-') + '\x01' + std::string(text);
    auto& widths = TheCache().widths;
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    if (widths.size() > kMostTexts) widths.clear();
    int w = 0, h = 0;
    std::string utf8 = Cp1252ToUtf8(text);
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    widths.emplace(std::move(key), w);
    return w;
}

int FontHeight(const Font& font) {
    std::unique_lock<std::mutex> lock(FontLock());
    TTF_Font* f = OpenFontLocked(lock, font);
    return f != nullptr ? TTF_FontHeight(f) : 0;
}

void ClearTextCache() {
    const std::lock_guard<std::mutex> lock(FontLock());
    ClearTextsLocked();
}

}  // namespace dm
