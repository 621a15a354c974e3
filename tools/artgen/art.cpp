/*
 * Draws pictures with cairo and writes them as BMP, JPEG, GIF or PNG. A Picture holds the pixels;
 * the free functions paint on it, either through its cairo context or straight into its rows, and
 * the Save methods flatten the transparency and encode the result below the output root. Noise and
 * random numbers depend only on seeds and coordinates, so a picture comes out the same each time.
 * Code that touches rows directly must call Flush before and MarkDirty after. Jobs keeps the list
 * of named pieces of work.
 */
#include "art.h"

#include <cairo-ft.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace art {

namespace {
// OutputPath reads this without a lock, so it has to be set before jobs run on several threads.
std::string g_root = ".";
std::mutex g_fs_mutex;
// giflib's quantiser sorts through a static variable: two pictures quantised at once on two
// threads would mix each other's colours, so one at a time.
std::mutex g_quantiser;

// For looking at the art while it is made: ARTGEN_PREVIEW=<dir> adds a PNG copy of every picture.
void Preview(cairo_surface_t* s, const std::string& rel) {
    const char* dir = std::getenv("ARTGEN_PREVIEW");
    if (!dir || !*dir) return;
    std::string name = rel;
    // Keeps all previews in one directory: "a/b.bmp" is saved as "a_b.bmp.png".
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::create_directories(dir);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Enlarges by whole steps from 1 to 6: a 32 pixel icon would get 400 / 32 = 12 and is held at
    // 6, a 150 pixel one gets 2, and one of 640 gets 0, raised to 1.
    int k = std::max(1, std::min(6, 400 / std::max(w, h)));
    cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * k, h * k);
    cairo_t* cr = cairo_create(big);
    // Grey behind the picture makes its transparent parts visible.
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(big, (std::string(dir) + "/" + name + ".png").c_str());
    cairo_surface_destroy(big);
}

// Unsigned arithmetic wraps, so negative coordinates are fine, and the same point and seed give
// the same value in any order of calls or on any thread.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

struct Unpremul {
    double r, g, b, a;
};
// Cairo stores the colours already multiplied by alpha, so they are divided by it here. Alpha 0
// returns early, as there is nothing to divide by.
Unpremul Read(uint32_t px) {
    double a = ((px >> 24) & 255) / 255.0;
    if (a <= 0) return {0, 0, 0, 0};
    return {((px >> 16) & 255) / 255.0 / a, ((px >> 8) & 255) / 255.0 / a, (px & 255) / 255.0 / a, a};
}
uint8_t To8(double v) {
    return uint8_t(std::clamp(int(std::lround(v * 255.0)), 0, 255));
}
}  // namespace

// t is not limited: 0 gives a, 1 gives b, and values outside that range go past them.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Below 1 the colour is darkened by multiplying; from 1 on it is mixed with white. 0.8 keeps 80 %
// of each channel, 1.25 goes a quarter of the way to white, and 2 or more is pure white.
Rgb Shade(Rgb a, double f) {
    if (f >= 1) return Mix(a, pal::kWhite, std::min(1.0, f - 1));
    return {a.r * f, a.g * f, a.b * f};
}

// The xorshift64* generator. A state of 0 would stay 0 for ever, so s_ must start from another
// value.
uint64_t Rng::Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
}

// Value noise from 0 to 1: the four corners of the cell around the point get hashed values, which
// are blended across x and then y. Floor, not truncation, keeps the cells even across zero.
double Noise(double x, double y, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    double fx = x - xi, fy = y - yi;
    auto v = [&](int dx, int dy) { return (Hash(xi + dx, yi + dy, seed) & 0xffff) / 65535.0; };
    // The smoothstep curve is flat at both ends, so no creases show where cells meet.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
    double b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
    return a + (b - a) * sy;
}

// Adds octaves of noise, each about twice as fine and half as strong, and divides by the sum of
// the strengths to stay within 0 to 1. Two octaves give 0.5 + 0.25 = 0.75 as divisor. At least one
// is needed, or it would divide 0 by 0.
double Fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// A new cairo image surface is zeroed, so a picture starts out fully transparent.
Picture::Picture(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
}
Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}
// The stride is in bytes and may exceed the width, so it is added before the cast to pixels. y is
// not checked against the height.
uint32_t* Picture::Row(int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                       y * cairo_image_surface_get_stride(surface_));
}
void Picture::Flush() {
    cairo_surface_flush(surface_);
}
void Picture::MarkDirty() {
    cairo_surface_mark_dirty(surface_);
}
void Picture::Fill(Rgb c) {
    FillRect(cr_, 0, 0, w_, h_, c);
}
void Picture::Clear() {
    cairo_save(cr_);
    // CLEAR sets alpha to 0 instead of painting a colour. The restore brings back the former
    // operator for later drawing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void SetOutputRoot(const std::string& root) {
    g_root = root;
}

std::string OutputPath(const std::string& rel) {
    std::filesystem::path p = std::filesystem::path(g_root) / rel;
    // Jobs on different threads may ask for the same directory at once, so creation is done one at
    // a time.
    std::lock_guard<std::mutex> lock(g_fs_mutex);
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

void WriteText(const std::string& rel, const std::string& text) {
    std::ofstream f(OutputPath(rel), std::ios::binary);
    f << text;
    if (!f) throw std::runtime_error("cannot write " + rel);
}

namespace {
// Bottom-up 24-bit BMP from a row callback giving RGB bytes.
void WriteBmp24(const std::string& rel, int w, int h, const std::function<void(int, uint8_t*)>& row) {
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    int stride = (w * 3 + 3) & ~3;
    // 14 bytes of file header and 40 of info header come before the pixels.
    uint32_t size = 54 + uint32_t(stride) * h;
    std::vector<uint8_t> out(size, 0);
    // Both helpers store the low byte first, as the format demands, whatever the machine's own
    // byte order.
    auto put16 = [&](int off, uint16_t v) { out[off] = v & 255, out[off + 1] = v >> 8; };
    auto put32 = [&](int off, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[off + i] = (v >> (8 * i)) & 255;
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, uint32_t(stride) * h);
    // Pixels per metre, about 72 per inch.
    put32(38, 2835);
    put32(42, 2835);
    std::vector<uint8_t> rgb(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        row(y, rgb.data());
        // The last row of the picture comes first in the file, so y = 0 lands in row h - 1.
        uint8_t* dst = out.data() + 54 + size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            // The file wants blue, green, red, so the outer two channels trade places.
            dst[3 * x] = rgb[3 * x + 2];
            dst[3 * x + 1] = rgb[3 * x + 1];
            dst[3 * x + 2] = rgb[3 * x];
        }
    }
    std::FILE* f = std::fopen(OutputPath(rel).c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + rel);
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// giflib creates its files private (0600); the game directory is read by every user of an
// installed copy, so the file is opened here with the usual mode and handed over.
void WriteGif(const std::string& rel, int w, int h, const std::vector<GifByteType>& idx,
              std::vector<GifColorType>& map, int transparentIndex) {
    const int fd = ::open(OutputPath(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + rel);
    ::fchmod(fd, 0644);  // a file an older build left private
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif) {
        ::close(fd);
        throw std::runtime_error("cannot write " + rel);
    }
    ColorMapObject* cmap = GifMakeMapObject(256, map.data());
    // Selects GIF89a, which the transparency extension needs. It must come before the screen
    // descriptor, because the version is written along with that.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, cmap) != GIF_ERROR;
    // -1 means no transparent colour. The extension applies to the image that follows it, so it
    // goes out before the image descriptor.
    if (ok && transparentIndex >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.DelayTime = 0;
        gcb.TransparentColor = transparentIndex;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR;
    }
    // Without a colour map of its own the image uses the global one written above. From here on a
    // failure skips the remaining writes.
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType*>(idx.data()) + size_t(y) * w, w) != GIF_ERROR;
    GifFreeMapObject(cmap);
    // Runs even after a failure, since it also releases the encoder; the exception is thrown only
    // afterwards.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;  // closes fd
    if (!ok) throw std::runtime_error("cannot encode " + rel);
}

// Opaque RGB of a pixel composited over a matte colour.
void Over(uint32_t px, Rgb matte, uint8_t* rgb) {
    // At alpha 0 Read returns zeros, so the result is the matte alone.
    Unpremul u = Read(px);
    rgb[0] = To8(u.r * u.a + matte.r * (1 - u.a));
    rgb[1] = To8(u.g * u.a + matte.g * (1 - u.a));
    rgb[2] = To8(u.b * u.a + matte.b * (1 - u.a));
}
}  // namespace

// BMP has no transparency here: see-through parts are blended over black.
void Picture::SaveBmp(const std::string& rel) const {
    Preview(surface_, rel);
    cairo_surface_flush(surface_);
    auto* self = const_cast<Picture*>(this);
    WriteBmp24(rel, w_, h_, [&](int y, uint8_t* rgb) {
        uint32_t* r = self->Row(y);
        for (int x = 0; x < w_; ++x) Over(r[x], pal::kBlack, rgb + 3 * x);
    });
}

// For pictures where one colour means transparent. Pixels with alpha below 128 become the key; the
// others are made opaque over the matte, so soft edges take on its tint.
void Picture::SaveKeyedBmp(const std::string& rel, Rgb key, Rgb matte) const {
    Preview(surface_, rel);
    cairo_surface_flush(surface_);
    auto* self = const_cast<Picture*>(this);
    uint8_t kr = To8(key.r), kg = To8(key.g), kb = To8(key.b);
    WriteBmp24(rel, w_, h_, [&](int y, uint8_t* rgb) {
        uint32_t* r = self->Row(y);
        for (int x = 0; x < w_; ++x) {
            uint8_t* p = rgb + 3 * x;
            if (((r[x] >> 24) & 255) < 128) {
                p[0] = kr, p[1] = kg, p[2] = kb;
                continue;
            }
            Over(r[x], matte, p);
            // Flipping the lowest bit of green is invisible and cannot leave the range: 255
            // becomes 254, 0 becomes 1.
            if (p[0] == kr && p[1] == kg && p[2] == kb) p[1] = uint8_t(kg ^ 1);  // never the key
        }
    });
}

void Picture::SaveJpeg(const std::string& rel, int quality) const {
    Preview(surface_, rel);
    cairo_surface_flush(surface_);
    auto* self = const_cast<Picture*>(this);
    std::FILE* f = std::fopen(OutputPath(rel).c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + rel);
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(w_);
    c.image_height = JDIMENSION(h_);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and would overwrite the quality if it were called
    // after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(w_) * 3);
    // The library advances next_scanline with every row written, which is what ends this loop.
    while (c.next_scanline < c.image_height) {
        uint32_t* r = self->Row(int(c.next_scanline));
        for (int x = 0; x < w_; ++x) Over(r[x], pal::kBlack, row.data() + 3 * x);
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&c, &rp, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

void Picture::SaveGif(const std::string& rel) const {
    Preview(surface_, rel);
    cairo_surface_flush(surface_);
    auto* self = const_cast<Picture*>(this);
    size_t n = size_t(w_) * h_;
    // One array per channel, because giflib's quantiser takes them apart.
    std::vector<GifByteType> r(n), g(n), b(n), idx(n);
    for (int y = 0; y < h_; ++y) {
        uint32_t* row = self->Row(y);
        for (int x = 0; x < w_; ++x) {
            uint8_t rgb[3];
            Over(row[x], pal::kBlack, rgb);
            size_t i = size_t(y) * w_ + x;
            r[i] = rgb[0], g[i] = rgb[1], b[i] = rgb[2];
        }
    }
    int colours = 256;
    std::vector<GifColorType> map(256);
    // Held until the file is written. OutputPath takes g_fs_mutex inside it; nothing takes the two
    // in the opposite order.
    std::lock_guard<std::mutex> lock(g_quantiser);
    if (GifQuantizeBuffer(unsigned(w_), unsigned(h_), &colours, r.data(), g.data(), b.data(), idx.data(),
                          map.data()) == GIF_ERROR)
        throw std::runtime_error("cannot quantise " + rel);
    WriteGif(rel, w_, h_, idx, map, -1);
}

void Picture::SaveTransparentGif(const std::string& rel, Rgb matte) const {
    Preview(surface_, rel);
    cairo_surface_flush(surface_);
    auto* self = const_cast<Picture*>(this);
    size_t n = size_t(w_) * h_;
    std::vector<GifByteType> r(n), g(n), b(n), idx(n);
    std::vector<bool> clear(n);
    for (int y = 0; y < h_; ++y) {
        uint32_t* row = self->Row(y);
        for (int x = 0; x < w_; ++x) {
            uint8_t rgb[3];
            Over(row[x], matte, rgb);
            size_t i = size_t(y) * w_ + x;
            r[i] = rgb[0], g[i] = rgb[1], b[i] = rgb[2];
            // Remembered separately, because the blended colour no longer tells whether the pixel
            // was transparent.
            clear[i] = ((row[x] >> 24) & 255) < 128;
        }
    }
    int colours = 128;  // leaves index 255 free for the transparent colour
    std::vector<GifColorType> map(256);
    {
        std::lock_guard<std::mutex> lock(g_quantiser);
        if (GifQuantizeBuffer(unsigned(w_), unsigned(h_), &colours, r.data(), g.data(), b.data(), idx.data(),
                              map.data()) == GIF_ERROR)
            throw std::runtime_error("cannot quantise " + rel);
    }
    // Has to follow the quantiser, which fills idx for all pixels, the clear ones too.
    for (size_t i = 0; i < n; ++i)
        if (clear[i]) idx[i] = 255;
    WriteGif(rel, w_, h_, idx, map, 255);
}

// Takes the path as it is, not relative to the output root.
void Picture::SavePng(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void SetColor(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double a) {
    SetColor(cr, c, a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void StrokeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double lw) {
    SetColor(cr, c);
    cairo_set_line_width(cr, lw);
    // Moved in by half the line width so the stroke stays inside the rectangle: 10 wide with a
    // line of 2 runs along 1 and 9 and covers 0 to 10.
    cairo_rectangle(cr, x + lw / 2, y + lw / 2, w - lw, h - lw);
    cairo_stroke(cr);
}

// The dark edges are drawn last and so own the top right and bottom left corners. Swapping light
// and dark makes a raised box look sunken.
void Bevel(cairo_t* cr, double x, double y, double w, double h, Rgb light, Rgb dark, double lw) {
    FillRect(cr, x, y, w, lw, light);
    FillRect(cr, x, y, lw, h, light);
    FillRect(cr, x, y + h - lw, w, lw, dark);
    FillRect(cr, x + w - lw, y, lw, h, dark);
}

// Only adds the path; the caller fills or strokes it. The radius should not exceed half the
// shorter side, or the arcs overlap.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the first arc from being joined by a line to wherever the last drawing stopped.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Returns an empty string when all is well, otherwise a message with one line per wrong face. A
// missing family is replaced without an error, so the name is read from the face really loaded.
std::string CheckFonts() {
    std::string wrong;
    for (Font f : {Font::Sans, Font::SansBold, Font::Mono, Font::MonoBold, Font::Serif, Font::SerifBold}) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(s);
        // The same call the drawing uses, so the check sees the same choice of face.
        SetFont(cr, f, 12);
        const char* want = f == Font::Mono || f == Font::MonoBold     ? "Liberation Mono"
                           : f == Font::Serif || f == Font::SerifBold ? "Liberation Serif"
                                                                      : "Liberation Sans";
        const bool bold = f == Font::SansBold || f == Font::MonoBold || f == Font::SerifBold;
        std::string got = "a face cairo does not take from a font file";
        cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
        if (cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
            if (FT_Face face = cairo_ft_scaled_font_lock_face(scaled)) {
                got = std::string(face->family_name ? face->family_name : "?") +
                      ((face->style_flags & FT_STYLE_FLAG_BOLD) ? " Bold" : "");
                // Every successful lock needs this, so nothing may return in between.
                cairo_ft_scaled_font_unlock_face(scaled);
            }
        }
        const std::string wanted = std::string(want) + (bold ? " Bold" : "");
        if (got != wanted) wrong += "\n  " + wanted + " is drawn with " + got;
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    if (wrong.empty()) return {};
    return "the pictures' lettering needs the Liberation fonts (Debian package fonts-liberation2):" + wrong;
}

void SetFont(cairo_t* cr, Font f, double px) {
    const char* family = "Liberation Sans";
    if (f == Font::Mono || f == Font::MonoBold) family = "Liberation Mono";
    if (f == Font::Serif || f == Font::SerifBold) family = "Liberation Serif";
    bool bold = f == Font::SansBold || f == Font::MonoBold || f == Font::SerifBold;
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, px);
}

// Gives the advance, not the inked width, so trailing spaces count. It leaves the font set on the
// context.
double TextWidth(cairo_t* cr, const std::string& s, Font f, double px) {
    SetFont(cr, f, px);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void Text(cairo_t* cr, double x, double y, const std::string& s, Font f, double px, Rgb c) {
    SetFont(cr, f, px);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    SetColor(cr, c);
    // Cairo places text by its baseline; adding the ascent lets callers give the top of the line
    // as y.
    cairo_move_to(cr, x, y + fe.ascent);
    cairo_show_text(cr, s.c_str());
    // Showing text leaves a current point behind, from which a following arc would draw a stray
    // line.
    cairo_new_path(cr);
}

void ShadowText(cairo_t* cr, double x, double y, const std::string& s, Font f, double px, Rgb c, Rgb shadow) {
    Text(cr, x + 1, y + 1, s, f, px, shadow);
    Text(cr, x, y, s, f, px, c);
}

void CentredText(cairo_t* cr, double cx, double y, const std::string& s, Font f, double px, Rgb c,
                 bool shadow) {
    double x = cx - TextWidth(cr, s, f, px) / 2;
    if (shadow)
        ShadowText(cr, x, y, s, f, px, c);
    else
        Text(cr, x, y, s, f, px, c);
}

void SteelPlate(Picture& p, double x0, double y0, double w, double h, Rgb base, uint32_t seed) {
    p.Flush();
    // Clipped to the picture, since Row does not check its argument.
    int xa = std::max(0, int(x0)), ya = std::max(0, int(y0));
    int xb = std::min(p.w(), int(x0 + w)), yb = std::min(p.h(), int(y0 + h));
    for (int y = ya; y < yb; ++y) {
        uint32_t* row = p.Row(y);
        for (int x = xa; x < xb; ++x) {
            // brushed: long horizontal streaks plus a soft mottling
            double streak = Noise(x * 0.02, y * 0.9, seed) * 0.6 + Noise(x * 0.08, y * 1.7, seed + 7) * 0.4;
            double mottle = Fbm(x * 0.015, y * 0.015, seed + 13, 4);
            // Streak and mottle lie between 0 and 1, so this runs from 0.655 to 1.125 before the
            // shading from top to bottom.
            double f = 0.78 + 0.22 * streak + 0.25 * (mottle - 0.5);
            double ty = (y - y0) / std::max(1.0, h);
            // From 1.08 at the top edge down to 0.90 at the bottom, as if lit from above.
            f *= 1.08 - 0.18 * ty;
            row[x] = 0xff000000u | uint32_t(To8(base.r * f)) << 16 | uint32_t(To8(base.g * f)) << 8 |
                     To8(base.b * f);
        }
    }
    p.MarkDirty();
}

void Rivets(cairo_t* cr, double x, double y, double w, double h, double inset, Rgb c) {
    double pts[4][2] = {{x + inset, y + inset},
                        {x + w - inset, y + inset},
                        {x + inset, y + h - inset},
                        {x + w - inset, y + h - inset}};
    for (auto& pt : pts) {
        // The shadow goes first, a little larger and to the lower right; the highlight of the
        // gradient sits to the upper left.
        cairo_arc(cr, pt[0] + 0.6, pt[1] + 0.6, 2.2, 0, 2 * M_PI);
        SetColor(cr, pal::kBlack, 0.6);
        cairo_fill(cr);
        cairo_arc(cr, pt[0], pt[1], 2.0, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(pt[0] - 0.7, pt[1] - 0.7, 0.2, pt[0], pt[1], 2.2);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void Grain(Picture& p, double amount, uint32_t seed) {
    p.Flush();
    for (int y = 0; y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        for (int x = 0; x < p.w(); ++x) {
            uint32_t px = row[x];
            uint32_t a = px >> 24;
            // Other pixels hold colours multiplied by alpha, and grain could push a channel above
            // its alpha.
            if (a != 255) continue;
            // An amount of 0.1 shifts a channel by at most 12.75 either way. All three get the
            // same shift, so the grain brightens or darkens without colouring.
            double n = ((Hash(x, y, seed) & 1023) / 1023.0 - 0.5) * amount * 255;
            auto ch = [&](int sh) { return uint32_t(std::clamp(int(((px >> sh) & 255) + n), 0, 255)) << sh; };
            row[x] = 0xff000000u | ch(16) | ch(8) | ch(0);
        }
    }
    p.MarkDirty();
}

void Vignette(Picture& p, double strength) {
    cairo_t* cr = p.cr();
    double cx = p.w() / 2.0, cy = p.h() / 2.0, r = std::hypot(cx, cy);
    // Clear up to 45 % of the way from the centre to a corner, then darker, with full strength
    // reached in the corners.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.45, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, strength);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void Sky(Picture& p, Rgb top, Rgb horizon, double horizonY, uint32_t seed, bool stars, double clouds) {
    p.Flush();
    for (int y = 0; y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        double t = std::clamp(y / std::max(1.0, horizonY), 0.0, 1.0);
        // Squaring keeps the top colour longer: halfway to the horizon only a quarter of the mix
        // is done.
        Rgb base = Mix(top, horizon, t * t);
        for (int x = 0; x < p.w(); ++x) {
            Rgb c = base;
            if (clouds > 0) {
                double n = Fbm(x * 0.006, y * 0.018, seed, 6);
                // Noise up to 0.52 leaves clear sky; full cover is reached at 0.52 + 1 / 3.2,
                // about 0.83, and then scaled by clouds.
                double cover = std::clamp((n - 0.52) * 3.2, 0.0, 1.0) * clouds;
                Rgb cloud = Mix(Shade(horizon, 1.25), Shade(top, 0.8), 1 - t);
                // The same noise a little to the right and above. Where it is denser than here the
                // cloud is brightened, otherwise darkened, which gives it relief.
                double lit = Fbm(x * 0.006 + 0.05, y * 0.018 - 0.08, seed, 6);
                cloud = Shade(cloud, 0.75 + 0.5 * std::clamp(lit - n + 0.5, 0.0, 1.0));
                c = Mix(c, cloud, cover);
            }
            row[x] = 0xff000000u | uint32_t(To8(c.r)) << 16 | uint32_t(To8(c.g)) << 8 | To8(c.b);
        }
    }
    if (stars) {
        Rng rng(seed);
        // One star per 900 pixels: 640 x 480 gets 341.
        int n = p.w() * p.h() / 900;
        for (int i = 0; i < n; ++i) {
            // 85 % of horizonY must lie inside the picture, because the row is written without a
            // check.
            int x = rng.Int(0, p.w() - 1), y = rng.Int(0, int(horizonY * 0.85));
            uint8_t v = uint8_t(rng.Int(120, 255));
            p.Row(y)[x] = 0xff000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | std::min(255, v + 20);
        }
    }
    p.MarkDirty();
}

void NightSkyline(Picture& p, double baseY, double maxH, uint32_t seed, Rgb body, double windows) {
    cairo_t* cr = p.cr();
    // All choices come from this one sequence, so an added or removed draw changes every building
    // after it.
    Rng rng(seed);
    double x = -10;
    while (x < p.w()) {
        double bw = rng.Range(18, 60);
        double bh = rng.Range(maxH * 0.25, maxH);
        if (rng.Chance(0.08)) bh = maxH * rng.Range(1.1, 1.4);  // a tower
        Rgb c = Shade(body, rng.Range(0.7, 1.15));
        FillRect(cr, x, baseY - bh, bw, bh + 2, c);
        if (rng.Chance(0.3)) FillRect(cr, x + bw * 0.4, baseY - bh - 10, 2, 10, c);  // antenna
        if (rng.Chance(0.15)) {
            cairo_arc(cr, x + bw * 0.4 + 1, baseY - bh - 11, 1.5, 0, 2 * M_PI);
            SetColor(cr, pal::kAlert);
            cairo_fill(cr);
        }
        for (double wy = baseY - bh + 4; wy < baseY - 3; wy += 6)
            for (double wx = x + 3; wx < x + bw - 3; wx += 5)
                if (rng.Chance(windows))
                    FillRect(cr, wx, wy, 2, 3, Mix(Hex(0xffd970), Hex(0xfff4c0), rng.Real()),
                             rng.Range(0.5, 1));
        // Neighbours may overlap by up to 4 or leave a gap of up to 3. A building is at least 18
        // wide, so x always grows and the loop ends.
        x += bw + rng.Range(-4, 3);
    }
}

void Terrain(Picture& p, double topY, Rgb near, Rgb far, uint32_t seed) {
    p.Flush();
    for (int y = int(topY); y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        double t = (y - topY) / std::max(1.0, p.h() - topY);
        Rgb base = Mix(far, near, std::sqrt(t));
        for (int x = 0; x < p.w(); ++x) {
            // Depends on x alone, so it forms an outline up to 40 pixels below topY. Pixels above
            // it keep what was painted before.
            double ridge = Fbm(x * 0.004, 0, seed, 4) * 40;
            if (y < topY + ridge) continue;
            // Dividing by 0.3 + t makes the texture about four times finer at the top than at the
            // bottom, which reads as distance.
            double n = Fbm(x * 0.02 / (0.3 + t), y * 0.05 / (0.3 + t), seed + 3, 5);
            Rgb c = Shade(base, 0.75 + 0.5 * n);
            row[x] = 0xff000000u | uint32_t(To8(c.r)) << 16 | uint32_t(To8(c.g)) << 8 | To8(c.b);
        }
    }
    p.MarkDirty();
}

void Paper(Picture& p, double x, double y, double w, double h, uint32_t seed, double angle) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // The origin moves to the sheet's centre, so it turns about its middle and the shadow, lines
    // and stamp turn with it.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    FillRect(cr, -w / 2 + 4, -h / 2 + 5, w, h, pal::kBlack, 0.45);
    cairo_pattern_t* g = cairo_pattern_create_linear(-w / 2, -h / 2, w / 2, h / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.90, 0.80);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.75, 0.62);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng(seed);
    // typed lines
    for (double ly = -h / 2 + 26; ly < h / 2 - 10; ly += 9) {
        double len = rng.Range(w * 0.4, w * 0.85);
        FillRect(cr, -w / 2 + 10, ly, len, 2, Hex(0x3a3530), 0.55);
    }
    // a stamp
    cairo_set_line_width(cr, 2);
    SetColor(cr, pal::kRed, 0.6);
    cairo_rectangle(cr, -w / 2 + 10, -h / 2 + 6, std::min(60.0, w * 0.5), 14);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// step must be above 0, or the loops would not end. Both borders are included when the size is a
// multiple of it: a width of 100 with step 25 gives 5 lines.
void MapGrid(cairo_t* cr, double x, double y, double w, double h, double step, Rgb c, double a) {
    SetColor(cr, c, a);
    cairo_set_line_width(cr, 1);
    for (double gx = x; gx <= x + w; gx += step) {
        // The half pixel centres a line of width 1 on one pixel column instead of blurring it over
        // two.
        cairo_move_to(cr, gx + 0.5, y);
        cairo_line_to(cr, gx + 0.5, y + h);
    }
    for (double gy = y; gy <= y + h; gy += step) {
        cairo_move_to(cr, x, gy + 0.5);
        cairo_line_to(cr, x + w, gy + 0.5);
    }
    // One stroke for the whole grid, so a see-through colour does not get stronger where lines
    // cross.
    cairo_stroke(cr);
}

std::vector<std::pair<std::string, Job>>& Jobs() {
    // Created on first use, so AddJob also works from the initialisers of globals in other source
    // files, whatever their order.
    static std::vector<std::pair<std::string, Job>> jobs;
    return jobs;
}
void AddJob(const std::string& name, Job job) {
    // Adding is not locked and may move the list's elements, so it should be finished before jobs
    // run on threads.
    Jobs().emplace_back(name, std::move(job));
}

}  // namespace art
