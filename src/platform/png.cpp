// PNG through libpng: 8-bit RGB, written to a temporary file beside the target and renamed, so a
// screenshot or a test picture is whole or absent; read back to ARGB pictures.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace dm {
namespace {

// libpng reports errors by longjmp; the handlers only keep the message quiet.
void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->size - r->pos < n) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

// Fast compression: the tests write hundreds of screens, and level 1 takes a third of the
// default's time for files at most a fifth larger (a map screen: 190 kB against 157 kB).
constexpr int kCompressionLevel = 1;

bool WriteRows(png_structp png, png_infop info, std::FILE* f, const Picture& p, std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, f);
    png_set_compression_level(png, kCompressionLevel);
    png_set_IHDR(png, info, png_uint_32(p.Width()), png_uint_32(p.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < p.Height(); ++y) {
        const std::uint32_t* src = p.Row(y);
        for (int x = 0; x < p.Width(); ++x) {
            row[std::size_t(x) * 3] = png_byte(src[x] >> 16);
            row[std::size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
            row[std::size_t(x) * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

bool WriteRows(std::FILE* f, const Picture& p) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(std::size_t(p.Width()) * 3);
    const bool ok = info != nullptr && WriteRows(png, info, f, p, row);
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

bool WritePng(const Picture& p, const std::string& path) {
    if (p.Empty()) return false;
    const std::string temporary = path + ".tmp-png";
    std::FILE* f = std::fopen(temporary.c_str(), "wbe");
    if (f == nullptr) return false;
    bool ok = WriteRows(f, p);
    ok = std::fflush(f) == 0 && ok;
    ok = std::ferror(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

namespace {

struct DecodedPng {
    int width = 0, height = 0;
    std::vector<png_byte> rgba;
    std::vector<png_bytep> rows;
};

// The setjmp lives here, with nothing of its own to lose: what a jump leaves half done is in `out`,
// whose destructor runs in the caller.
bool ReadPng(png_structp png, png_infop info, MemoryReader& reader, DecodedPng& out) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    // Every kind of PNG to 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    if (out.width <= 0 || out.height <= 0 || out.width > 16384 || out.height > 16384) return false;
    const std::size_t stride = std::size_t(out.width) * 4;
    out.rgba.resize(stride * std::size_t(out.height));
    out.rows.resize(std::size_t(out.height));
    for (std::size_t y = 0; y < out.rows.size(); ++y) out.rows[y] = out.rgba.data() + y * stride;
    png_read_image(png, out.rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes.data(), bytes.size()};
    DecodedPng decoded;
    const bool ok = info != nullptr && ReadPng(png, info, reader, decoded);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return std::nullopt;
    Picture picture(decoded.width, decoded.height);
    for (int y = 0; y < decoded.height; ++y) {
        std::uint32_t* dst = picture.Row(y);
        const png_byte* src = decoded.rows[std::size_t(y)];
        for (int x = 0; x < decoded.width; ++x, src += 4)
            dst[x] = std::uint32_t(src[3]) << 24 | std::uint32_t(src[0]) << 16 | std::uint32_t(src[1]) << 8 |
                     src[2];
    }
    return picture;
}

}  // namespace dm
