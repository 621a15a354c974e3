#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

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
};

struct Cache {
    std::map<FontKey, TTF_Font*> fonts;
    std::unordered_map<std::string, SDL_Surface*> texts;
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

const char* FontFile(bool mono, bool bold) {
    static const char* kFiles[4] = {
        "LiberationSans-Regular.ttf",
        "LiberationSans-Bold.ttf",
        "LiberationMono-Regular.ttf",
        "LiberationMono-Bold.ttf",
    };
    return kFiles[(mono ? 2 : 0) + (bold ? 1 : 0)];
}

}  // namespace

TTF_Font* OpenFont(const Font& font) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    int style = (font.Italic ? TTF_STYLE_ITALIC : 0) | (font.Underline ? TTF_STYLE_UNDERLINE : 0);
    FontKey key{IsMono(font.Name), font.Bold, std::max(1, font.Size), style};
    auto& fonts = TheCache().fonts;
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    for (const char* dir :
         {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
        std::string path = std::string(dir) + FontFile(key.mono, key.bold);
        f = TTF_OpenFontDPI(path.c_str(), key.size, 96, 96);
        if (f != nullptr) break;
    }
    if (f != nullptr) TTF_SetFontStyle(f, style);
    fonts[key] = f;
    return f;
}

SDL_Surface* RenderText(const Font& font, std::string_view text) {
    if (text.empty()) return nullptr;
    TTF_Font* f = OpenFont(font);
    if (f == nullptr) return nullptr;
    std::string key = font.Name + '\x01' + std::to_string(font.Size) + (font.Bold ? 'b' : '-') +
                      (font.Italic ? 'i' : '-') + (font.Underline ? 'u' : '-') +
                      std::to_string(font.Color.Argb()) + '\x01' + std::string(text);
    auto& texts = TheCache().texts;
    auto it = texts.find(key);
    if (it != texts.end()) return it->second;
    if (texts.size() > 4000) ClearTextCache();
    std::string utf8 = Cp1252ToUtf8(text);
    SDL_Color c{font.Color.r, font.Color.g, font.Color.b, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), c);
    if (s != nullptr && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    texts[key] = s;
    return s;
}

int FontTextWidth(const Font& font, std::string_view text) {
    if (text.empty()) return 0;
    TTF_Font* f = OpenFont(font);
    if (f == nullptr) return 0;
    int w = 0, h = 0;
    std::string utf8 = Cp1252ToUtf8(text);
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return w;
}

int FontHeight(const Font& font) {
    TTF_Font* f = OpenFont(font);
    return f != nullptr ? TTF_FontHeight(f) : 0;
}

void ClearTextCache() {
    auto& texts = TheCache().texts;
    for (auto& [k, s] : texts) SDL_FreeSurface(s);
    texts.clear();
}

}  // namespace dm
