// Shared drawing kit of the art generator: pictures on cairo surfaces, the file writers the game
// reads (BMP, JPEG, GIF, WAV), seeded noise and the house style (steel, navy, olive, khaki).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb a, double f);  // f > 1 lighter, < 1 darker

// The house palette.
namespace pal {
constexpr Rgb kBlack = Hex(0x000000);
constexpr Rgb kWhite = Hex(0xffffff);
constexpr Rgb kYellow = Hex(0xffff00);
constexpr Rgb kGold = Hex(0xe8c84a);
constexpr Rgb kNavy = Hex(0x000080);
constexpr Rgb kDeepNavy = Hex(0x0b1426);
constexpr Rgb kSteel = Hex(0x3a4452);
constexpr Rgb kSteelLight = Hex(0x6b7686);
constexpr Rgb kSteelDark = Hex(0x1c222b);
constexpr Rgb kOlive = Hex(0x4f5a2a);
constexpr Rgb kOliveLight = Hex(0x7d8a45);
constexpr Rgb kKhaki = Hex(0xb8a77a);
constexpr Rgb kKhakiLight = Hex(0xd9cda4);
constexpr Rgb kRed = Hex(0xc81e1e);
constexpr Rgb kAlert = Hex(0xff3020);
constexpr Rgb kGreen = Hex(0x2f8a3a);
constexpr Rgb kSilver = Hex(0xc0c0c0);
constexpr Rgb kMagenta = Hex(0xff00ff);
constexpr Rgb kCardKey = Hex(0x800080);
}  // namespace pal

// A deterministic generator for art (never the game's own).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    double Real() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Real(); }
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // inclusive
    bool Chance(double p) { return Real() < p; }

private:
    uint64_t s_;
};

double Noise(double x, double y, uint32_t seed);                 // value noise in [0, 1]
double Fbm(double x, double y, uint32_t seed, int octaves = 5);  // fractal sum in [0, 1]

class Picture {
public:
    Picture(int w, int h);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int w() const { return w_; }
    int h() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Pixel access (premultiplied ARGB32); call Flush first after drawing with cairo.
    uint32_t* Row(int y);
    void Flush();
    void MarkDirty();

    void Fill(Rgb c);
    void Clear();  // fully transparent

    // Writers. A keyed BMP turns every pixel less than half covered into the key colour and
    // composites the rest over the matte, so no soft edge bleeds into the transparent colour.
    void SaveBmp(const std::string& rel) const;
    void SaveKeyedBmp(const std::string& rel, Rgb key, Rgb matte) const;
    void SaveJpeg(const std::string& rel, int quality = 90) const;
    void SaveGif(const std::string& rel) const;
    // Pixels less than half covered become the GIF's transparent colour, the rest is composited
    // over the matte (a window icon).
    void SaveTransparentGif(const std::string& rel, Rgb matte) const;
    // A PNG with its alpha, at a real path (the desktop's icons live outside the game directory).
    void SavePng(const std::string& path) const;

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Where the files go, and every file written (for the summary).
void SetOutputRoot(const std::string& root);
std::string OutputPath(const std::string& rel);  // creates the parent folders
void WriteText(const std::string& rel, const std::string& text);

// Drawing helpers.
void SetColor(cairo_t* cr, Rgb c, double a = 1.0);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double a = 1.0);
void StrokeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double lw = 1.0);
void Bevel(cairo_t* cr, double x, double y, double w, double h, Rgb light, Rgb dark, double lw = 2.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

enum class Font { Sans, SansBold, Mono, MonoBold, Serif, SerifBold };
// Every font above is drawn with the Liberation face of its name (a substitute would move the
// lettering the screens were laid out for); otherwise the message that says which is not.
std::string CheckFonts();
void SetFont(cairo_t* cr, Font f, double px);
double TextWidth(cairo_t* cr, const std::string& s, Font f, double px);
// Text with its top-left corner at (x, y), as the game's TextOut places it.
void Text(cairo_t* cr, double x, double y, const std::string& s, Font f, double px, Rgb c);
void ShadowText(cairo_t* cr, double x, double y, const std::string& s, Font f, double px, Rgb c,
                Rgb shadow = pal::kBlack);
void CentredText(cairo_t* cr, double cx, double y, const std::string& s, Font f, double px, Rgb c,
                 bool shadow = true);

// Painted surfaces of the house style.
void SteelPlate(Picture& p, double x, double y, double w, double h, Rgb base, uint32_t seed);
void Rivets(cairo_t* cr, double x, double y, double w, double h, double inset, Rgb c);
void Grain(Picture& p, double amount, uint32_t seed);  // film grain over the whole picture
void Vignette(Picture& p, double strength);
void Sky(Picture& p, Rgb top, Rgb horizon, double horizonY, uint32_t seed, bool stars, double clouds);
void NightSkyline(Picture& p, double baseY, double maxH, uint32_t seed, Rgb body, double windows);
void Terrain(Picture& p, double topY, Rgb near, Rgb far, uint32_t seed);
void Paper(Picture& p, double x, double y, double w, double h, uint32_t seed, double angle);
void MapGrid(cairo_t* cr, double x, double y, double w, double h, double step, Rgb c, double a);

// Jobs run in parallel; each job owns its seeds so the output never depends on the order.
using Job = std::function<void()>;
void AddJob(const std::string& name, Job job);
std::vector<std::pair<std::string, Job>>& Jobs();

}  // namespace art
