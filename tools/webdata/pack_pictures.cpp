// Shrinks the game directory packed for the browser without losing a pixel: every uncompressed
// 24-bit BMP of at most 256 colours is rewritten, under its own name, as a GIF of those colours
// (the game reads pictures by their content, not their name). Each GIF is read back and compared
// with the BMP before it replaces it; a picture that would not shrink is left alone.
//
//   pack_pictures FOLDER      prints how many pictures were rewritten and the bytes saved
#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r, g, b;
    // Compares the three bytes in order r, g, b, which gives std::map the strict ordering it needs
    // for a key. A struct of three single bytes has no padding, so memcmp sees nothing but colour.
    bool operator<(const Rgb& o) const { return std::memcmp(this, &o, sizeof *this) < 0; }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // top row first
};

// Reads n bytes, lowest first, by walking down from the highest: 20 03 00 00 in hex gives 0x320,
// or 800. There is no bounds check, so the caller must know that at + n lies within b.
std::uint32_t Le(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
    return v;
}

// An uncompressed 24-bit BMP; anything else is not ours to rewrite.
std::optional<Image> ReadBmp(const Bytes& b) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the fixed-offset reads
    // below stay inside the buffer.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t offset = Le(b, 10, 4), header = Le(b, 14, 4);
    const auto width = std::int32_t(Le(b, 18, 4)), height = std::int32_t(Le(b, 22, 4));
    if (header < 40 || Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0 || width <= 0 || height == 0)
        return std::nullopt;
    const int rows = height < 0 ? -height : height;
    // BMP rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes, and (15 + 3) &
    // ~3 gives 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    if (offset + stride * std::size_t(rows) > b.size()) return std::nullopt;
    Image img{width, rows, std::vector<Rgb>(std::size_t(width) * std::size_t(rows))};
    for (int y = 0; y < rows; ++y) {
        // A positive height means the rows are stored bottom first, a negative one top first;
        // either way y = 0 becomes the top row.
        const std::size_t row = offset + stride * std::size_t(height < 0 ? y : rows - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &b[row + std::size_t(x) * 3];
            // The file holds blue, green, red.
            img.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = {p[2], p[1], p[0]};
        }
    }
    return img;
}

// giflib hands over its output here piece by piece; UserData is the pointer given to EGifOpen.
// Returning less than n would signal a write error.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

std::optional<Bytes> EncodeGif(const Image& img) {
    std::map<Rgb, int> index;
    for (const Rgb& p : img.pixels) {
        // The size is taken before the insertion, so colours are numbered 0, 1, 2 in order of
        // first appearance. A repeated colour keeps its number, and the 257th distinct one ends
        // the attempt.
        if (index.emplace(p, int(index.size())).second && index.size() > 256) return std::nullopt;
    }
    // A GIF colour table has a power of two entries: 5 colours need 3 bits and a table of 8, while
    // a single colour still gets 1 bit.
    int bits = 1;
    while ((1 << bits) < int(index.size())) ++bits;
    ColorMapObject* colours = GifMakeMapObject(1 << bits, nullptr);
    for (const auto& [rgb, i] : index) colours->Colors[i] = {rgb.r, rgb.g, rgb.b};
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
    bool ok = gif != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, img.width, img.height, bits, 0, colours) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, img.width, img.height, false, nullptr) == GIF_OK;
        std::vector<GifPixelType> line(std::size_t(img.width));
        for (int y = 0; ok && y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x)
                line[std::size_t(x)] = GifPixelType(index[img.pixels[std::size_t(y * img.width + x)]]);
            ok = EGifPutLine(gif, line.data(), img.width) == GIF_OK;
        }
        // The close comes before `&& ok` so that it also runs after a failed line, since it
        // releases the encoder.
        ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    }
    // giflib keeps its own copy of the table, so this one is still ours to free.
    GifFreeMapObject(colours);
    return ok ? std::optional<Bytes>(std::move(out)) : std::nullopt;
}

struct Reader {
    const Bytes* bytes;
    std::size_t at = 0;
};

int ReadFromBytes(GifFileType* gif, GifByteType* data, int n) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // `at` never passes the end, so the subtraction cannot wrap; at the end of the data a short
    // count tells giflib there is no more.
    const std::size_t take = std::min(std::size_t(n), r->bytes->size() - r->at);
    std::memcpy(data, r->bytes->data() + r->at, take);
    r->at += take;
    return int(take);
}

// The GIF read back gives the very pixels of the BMP.
bool SamePixels(const Bytes& gifBytes, const Image& img) {
    Reader reader{&gifBytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromBytes, &error);
    if (gif == nullptr) return false;
    bool same = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SWidth == img.width &&
                gif->SHeight == img.height && gif->SColorMap != nullptr;
    for (std::size_t i = 0; same && i < img.pixels.size(); ++i) {
        // Colours are compared rather than indices, which checks the table as well as the raster.
        const GifColorType& c = gif->SColorMap->Colors[gif->SavedImages[0].RasterBits[i]];
        same = img.pixels[i] == Rgb{c.Red, c.Green, c.Blue};
    }
    DGifCloseFile(gif, &error);
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: pack_pictures FOLDER\n");
        return 2;
    }
    int rewritten = 0;
    std::uintmax_t saved = 0;
    for (const auto& entry : fs::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A picture already rewritten starts with "GIF" rather than "BM", so a second run skips
        // it.
        const auto img = ReadBmp(bmp);
        if (!img) continue;
        const auto gif = EncodeGif(*img);
        if (!gif || gif->size() >= bmp.size()) continue;
        // A mismatch stops the whole run with this BMP untouched; pictures replaced earlier stay
        // GIFs.
        if (!SamePixels(*gif, *img)) {
            std::fprintf(stderr, "pack_pictures: %s does not read back the same\n", entry.path().c_str());
            return 1;
        }
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(gif->data()), std::streamsize(gif->size()));
        ++rewritten;
        // Cannot wrap, as the GIF was found to be smaller above.
        saved += bmp.size() - gif->size();
    }
    std::printf("pack_pictures: %d pictures rewritten as GIF, %ju bytes saved\n", rewritten, saved);
    return 0;
}
