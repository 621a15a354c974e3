/*
 * Decodes picture bytes into 32-bit ARGB surfaces, owns those surfaces, and cuts sheets into
 * cells. A load resolves its game path, waits for any background decoding, then takes the finished
 * picture from the preloaded map or reads and decodes the file itself. DecodePicture chooses the
 * decoder by the first bytes. Surfaces made here come from NewSurface and go back through
 * FreeSurface, which share a small store of large pixel blocks guarded by a mutex. The preloaded
 * map has no lock: it relies on the worker being joined, through Settle, before the map is used.
 */
#include "platform/picture.h"

#include <SDL.h>
#include <gif_lib.h>
#include <sys/mman.h>
#include <unistd.h>
// jpeglib.h needs FILE and size_t declared first.
#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <jpeglib.h>

#include "base/file_io.h"
#include "base/log.h"
#include "platform/application.h"

namespace dm {
namespace {

// A large picture's pixels (a canvas, a background) have their pages taken in one call rather than
// a fault each, and are not zeroed before they are drawn: a third of the time a canvas took to
// make. Such a surface holds its own pixels (SDL leaves them alone), marked by its user data.
// The pixels of the last two such pictures freed are kept for the next of the same size (a form
// shown after another took its canvas, the mode screen's canvas the menu's), pages and all.
[[maybe_unused]] constexpr std::size_t kPrefaultFrom = 256 << 10;

// Holds up to two freed pixel blocks for reuse. The mutex is needed because the decoding threads
// of DecodeAll make and free surfaces at the same time. A null pointer marks an empty slot,
// whatever size stands beside it.
struct KeptPixels {
    std::mutex mutex;
    std::array<std::pair<void*, std::size_t>, 2> kept{};  // the newer second

    void* Take(std::size_t bytes) {
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto& [p, n] : kept) {
            // Only an exact size matches, since the block is handed over without its size. The
            // exchange empties the slot, so the caller becomes the owner.
            if (p != nullptr && n == bytes) return std::exchange(p, nullptr);
        }
        return nullptr;
    }
    void Keep(void* pixels, std::size_t bytes) {
        void* dropped = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // The newest block ends in slot 1. With A and B held, keeping C drops A and leaves B
            // and C; with slot 0 empty, the block in slot 1 just moves down and nothing is
            // dropped.
            if (kept[0].first == nullptr) {
                kept[0] = kept[1];
            } else if (kept[1].first != nullptr) {
                dropped = kept[0].first;
                kept[0] = kept[1];
            }
            kept[1] = {pixels, bytes};
        }
        // Freed after the lock is released, so other threads need not wait while a large block is
        // given back. Null is fine here.
        std::free(dropped);
    }
};

// Never destroyed: pictures in static caches are freed after it at exit.
KeptPixels& Kept() {
    static KeptPixels* kept = new KeptPixels;
    return *kept;
}

// Makes an ARGB surface, with its own pixel block when it is large. A reused block still holds the
// previous picture, so the caller must write every pixel: the Picture constructor fills it and
// DecodeJpeg writes every row. Returns null when memory runs out.
SDL_Surface* NewSurface(int w, int h) {
    const std::size_t bytes = std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0) * 4;
#if defined(MADV_POPULATE_WRITE)
    // The size limit is reached by a 256 x 256 picture (262144 bytes). The bound on w keeps the
    // pitch, w * 4, within an int.
    if (bytes >= kPrefaultFrom && w <= SDL_MAX_SINT32 / 4) {
        void* pixels = Kept().Take(bytes);
        if (pixels == nullptr && (pixels = std::malloc(bytes)) != nullptr) {
            const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
            // madvise needs a page-aligned start, so the range is rounded inwards to whole pages
            // within the block. With 4096-byte pages, a block at 0x1010 of 0x40000 bytes gives
            // 0x2000 to 0x41000. The result is not checked: if the call fails, the pages are taken
            // one by one as they are first written.
            const auto start = (reinterpret_cast<std::uintptr_t>(pixels) + page - 1) & ~(page - 1);
            const auto end = (reinterpret_cast<std::uintptr_t>(pixels) + bytes) & ~(page - 1);
            if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
        }
        if (pixels != nullptr) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
            if (s == nullptr) {
                std::free(pixels);
                return nullptr;
            }
            // This mark is how FreeSurface knows that the pixels came from malloc here and are its
            // to keep.
            s->userdata = pixels;
            return s;
        }
    }
#endif
    (void)bytes;
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Gives back a surface of either kind; null is ignored. All surfaces a Picture owns must end here,
// because SDL_FreeSurface alone would leave a preallocated block behind.
void FreeSurface(SDL_Surface* s) {
    if (s == nullptr) return;
    // All three conditions matter: the flag says SDL will not free the pixels, the user data says
    // they are ours, and the count says nobody else still holds the surface.
    void* own =
        (s->flags & SDL_PREALLOC) != 0 && s->userdata == s->pixels && s->refcount <= 1 ? s->pixels : nullptr;
    // Worked out before the surface is gone. The pitch is w * 4 for our own blocks, so this equals
    // the size NewSurface asked for and a later Take can match it.
    const std::size_t bytes = std::size_t(s->pitch) * std::size_t(s->h);
    SDL_FreeSurface(s);
    if (own != nullptr) Kept().Keep(own, bytes);
}

// The largest picture file the game reads (its own are far below).
constexpr std::size_t kMaxPictureFile = 64 << 20;

// A picture file of this size or more is mapped rather than read into fresh memory (the menu's
// background alone is 1.4 MB).
constexpr std::size_t kMapPicturesFrom = 256 << 10;

// mgr must stay the first member: libjpeg hands back a pointer to it, which JpegFail casts to the
// whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in
// DecodeJpeg.
void JpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}
void JpegQuiet(j_common_ptr) {}

struct GifReader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

// Feeds giflib from memory. At the end of the bytes it returns fewer than asked, or 0, which
// giflib takes as a read error; pos never passes the size, so the subtraction cannot wrap.
int GifRead(GifFileType* gif, GifByteType* buf, int n) {
    auto* r = static_cast<GifReader*>(gif->UserData);
    std::size_t left = r->bytes.size() - r->pos;
    std::size_t take = std::min<std::size_t>(left, std::size_t(n));
    std::memcpy(buf, r->bytes.data() + r->pos, take);
    r->pos += take;
    return int(take);
}

// Reads a little-endian number of up to four bytes: 36 10 (hex) gives 0x1036. There is no bounds
// check, so the caller must have tested the length first.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

// Every BMP of the game is an uncompressed 24-bit one: read straight into the canvas's layout,
// which SDL's loader and a conversion take several times as long for (the menu's background
// alone was 8 ms). Anything else is left to SDL.
std::optional<Picture> DecodeBmp24(std::span<const std::uint8_t> b) {
    constexpr std::size_t kHeaders = 14 + 40;
    if (b.size() < kHeaders || Le(b, 14, 4) < 40 || Le(b, 26, 2) != 1 || Le(b, 28, 2) != 24 ||
        Le(b, 30, 4) != 0)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    constexpr std::int32_t kLargest = 16384;
    // The limit on both signs also makes the negation of the height below free of overflow.
    if (width <= 0 || width > kLargest || height == 0 || height < -kLargest || height > kLargest)
        return std::nullopt;
    const int rows = height < 0 ? -height : height;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes and is stored in
    // 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t offset = Le(b, 10, 4);
    // Counts the whole rows left after the offset: at a stride of 16, 100 bytes hold 6. A file
    // with too few is left to SDL.
    if (offset < kHeaders || offset > b.size() || (b.size() - offset) / stride < std::size_t(rows))
        return std::nullopt;
    Picture p(width, rows);
    if (p.Empty()) return std::nullopt;
    for (int y = 0; y < rows; ++y) {
        // Bottom row first, unless the height is negative.
        const std::uint8_t* in = b.data() + offset + stride * std::size_t(height < 0 ? y : rows - 1 - y);
        std::uint32_t* out = p.Row(y);
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = 0xFF000000u | (std::uint32_t(in[2]) << 16) | (std::uint32_t(in[1]) << 8) | in[0];
    }
    return p;
}

// The page's build has no threads: there the work is done in turn.
#if defined(__EMSCRIPTEN__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Pictures decoded ahead, by the file they came from, and the decoding still under way.
struct Ahead {
    // Keyed by the resolved file path, so two game paths that lead to one file share an entry.
    std::map<std::string, Picture> pictures;
    std::thread pending;
    std::map<std::string, Picture> arriving;  // the pending decoding's, until it is joined
    // Destroying a std::thread that is still joinable would end the program.
    ~Ahead() {
        if (pending.joinable()) pending.join();
    }
};

Ahead& Preloaded() {
    static Ahead ahead;
    return ahead;
}

// Waits for a decoding under way and takes its pictures.
void Settle() {
    Ahead& a = Preloaded();
    if (!a.pending.joinable()) return;
    a.pending.join();
    // merge leaves behind entries whose key is already present, so the older picture stays and the
    // clear drops the duplicate.
    a.pictures.merge(a.arriving);
    a.arriving.clear();
}

// Resolves the paths, then decodes the files not in have, each once, on several threads. Files
// that are missing, unreadable or not decodable are absent from the result.
std::map<std::string, Picture> DecodeAll(const std::vector<std::string>& gamePaths,
                                         const std::map<std::string, Picture>& have) {
    std::vector<std::string> files;
    for (const std::string& g : gamePaths) {
        auto path = App().Paths().Find(g);
        if (path && have.count(*path) == 0 && std::find(files.begin(), files.end(), *path) == files.end())
            files.push_back(*path);
    }
    // One slot per file, sized before any thread starts. Each index is handed out once by the
    // atomic counter, so the slots need no lock.
    std::vector<std::optional<Picture>> decoded(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();) {
            FileBytes file;
            if (file.Open(files[i], kMaxPictureFile, kMapPicturesFrom))
                decoded[i] = DecodePicture(file.Bytes());
        }
    };
    // One thread for every four files, up to the number of cores and at most 8, counting the
    // calling one. With 16 cores, 40 files give 8, so seven helpers; 3 files give 0, so no helper
    // starts. hardware_concurrency may return 0, hence the max with 1.
    const std::size_t threads =
        kThreads
            ? std::min<std::size_t>({files.size() / 4, std::max(1u, std::thread::hardware_concurrency()), 8})
            : 1;
    std::vector<std::thread> helpers;
    try {
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one do it all.
    }
    work();
    for (std::thread& t : helpers) t.join();
    std::map<std::string, Picture> out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (decoded[i]) out.emplace(files[i], std::move(*decoded[i]));
    }
    return out;
}

}  // namespace

// A size of zero or less, or a failed allocation, leaves the picture empty, so callers can test
// Empty().
Picture::Picture(int width, int height, Color fill) {
    if (width <= 0 || height <= 0) return;
    surface_ = NewSurface(width, height);
    if (surface_ != nullptr) SDL_FillRect(surface_, nullptr, fill.Argb());
}

Picture::~Picture() {
    FreeSurface(surface_);
}

Picture::Picture(const Picture& other)
    : Transparent(other.Transparent), TransparentColor(other.TransparentColor) {
    if (other.surface_ != nullptr) surface_ = SDL_DuplicateSurface(other.surface_);
}

// Copies into a temporary and moves that in, so the old surface is freed by the move assignment.
Picture& Picture::operator=(const Picture& other) {
    if (this != &other) *this = Picture(other);
    return *this;
}

Picture::Picture(Picture&& other) noexcept
    : Transparent(other.Transparent), TransparentColor(other.TransparentColor), surface_(other.surface_) {
    other.surface_ = nullptr;
}

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        FreeSurface(surface_);
        surface_ = other.surface_;
        other.surface_ = nullptr;
        Transparent = other.Transparent;
        TransparentColor = other.TransparentColor;
    }
    return *this;
}

// The given surface is used up on every path, even when the conversion fails and the result is
// empty.
Picture Picture::FromSurface(SDL_Surface* s) {
    Picture p;
    if (s == nullptr) return p;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        p.surface_ = s;
    } else {
        p.surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        FreeSurface(s);
    }
    // With no blending, a blit from this surface copies the pixels, alpha included, as they are.
    if (p.surface_ != nullptr) SDL_SetSurfaceBlendMode(p.surface_, SDL_BLENDMODE_NONE);
    return p;
}

void Picture::SetPixel(int x, int y, Color c) {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    Row(y)[x] = c.Argb();
}

Picture Picture::Cut(const Rect& r) const {
    // Row() checks no bounds, so the clipping keeps the copy inside the picture. A cut of columns
    // 8 to 12 from a picture 10 wide comes out 2 wide.
    Rect c = r.Intersect(Rect(0, 0, Width(), Height()));
    if (c.Empty()) return Picture();
    Picture out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y) {
        std::memcpy(out.Row(y), Row(c.top + y) + c.left, std::size_t(c.Width()) * 4);
    }
    out.Transparent = Transparent;
    out.TransparentColor = TransparentColor;
    return out;
}

std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.output_message = JpegQuiet;
    // Volatile: it must survive the longjmp back from a failing decode.
    SDL_Surface* volatile surface = nullptr;
    // Set before the first library call that can fail. Any later error comes back here, where the
    // decoder and the surface, null if not yet made, are released.
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        FreeSurface(surface);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;  // byte order of ARGB8888 on little-endian machines
    jpeg_start_decompress(&cinfo);
    surface = NewSurface(int(cinfo.output_width), int(cinfo.output_height));
    if (surface == nullptr) std::longjmp(err.jump, 1);
    // The library advances output_scanline itself. Each row is decoded straight into the surface,
    // stepping by the pitch.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = static_cast<std::uint8_t*>(surface->pixels) + cinfo.output_scanline * surface->pitch;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return Picture::FromSurface(surface);
}

// Decodes the first image only, at its place on the GIF's logical screen. Pixels it does not cover
// keep alpha 0.
std::optional<Picture> DecodeGif(std::span<const std::uint8_t> bytes) {
    GifReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, GifRead, &error);
    if (gif == nullptr) return std::nullopt;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || gif->SWidth <= 0 || gif->SHeight <= 0) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    const SavedImage& image = gif->SavedImages[0];
    // The image's own palette goes before the shared one; either may be missing.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock gcb;
    int transparent = NO_TRANSPARENT_COLOR;
    if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
    Picture pic(gif->SWidth, gif->SHeight, clBlack);
    // Transparent pixels get alpha 0 rather than the background colour, so Draw() leaves them out.
    for (int y = 0; y < pic.Height(); ++y) std::memset(pic.Row(y), 0, std::size_t(pic.Width()) * 4);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
        // An image at Left 3, Top 2 puts its first pixel at (3, 2). Parts that hang over the
        // screen's edge are skipped.
        int py = d.Top + y;
        if (py < 0 || py >= pic.Height()) continue;
        for (int x = 0; x < d.Width; ++x) {
            int px = d.Left + x;
            if (px < 0 || px >= pic.Width()) continue;
            int index = image.RasterBits[y * d.Width + x];
            if (index == transparent || map == nullptr || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            pic.Row(py)[px] = RGB(c.Red, c.Green, c.Blue).Argb();
        }
    }
    // Closed only now, because image and map point into memory that giflib owns.
    DGifCloseFile(gif, &error);
    return pic;
}

// Goes by the leading bytes, testing the length before each comparison. Empty or unknown content
// gives nullopt.
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return DecodeJpeg(bytes);
    if (bytes.size() >= 6 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return DecodeGif(bytes);
    if (bytes.size() >= 8 && bytes[0] == 0x89 && std::memcmp(bytes.data() + 1, "PNG", 3) == 0)
        return DecodePng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        if (auto p = DecodeBmp24(bytes)) return p;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The 1 makes SDL close rw, whether the load succeeds or not.
        SDL_Surface* s = SDL_LoadBMP_RW(rw, 1);
        if (s == nullptr) return std::nullopt;
        Picture p = Picture::FromSurface(s);
        if (p.Empty()) return std::nullopt;
        // BMPs carry no alpha the game means: make every pixel opaque.
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = 0; x < p.Width(); ++x) p.Row(y)[x] |= 0xFF000000u;
        }
        return p;
    }
    return std::nullopt;
}

void PreloadPictures(const std::vector<std::string>& gamePaths) {
    // Joins the worker first, so its pictures count as already present and are not decoded again.
    Settle();
    Preloaded().pictures.merge(DecodeAll(gamePaths, Preloaded().pictures));
}

void PreloadPicturesMeanwhile(std::vector<std::string> gamePaths) {
    Settle();
    Ahead& a = Preloaded();
    if (!kThreads) {
        a.pictures.merge(DecodeAll(gamePaths, a.pictures));
        return;
    }
    try {
        // The worker gets a copy of the list, as gamePaths is still needed below if no thread can
        // start. It writes only to arriving and is given an empty map, so it never touches
        // pictures while the caller may be using it.
        a.pending = std::thread([&a, list = gamePaths] { a.arriving = DecodeAll(list, {}); });
    } catch (const std::system_error&) {
        a.pictures.merge(DecodeAll(gamePaths, a.pictures));  // no thread to be had: at once
    }
}

bool Picture::LoadFromFile(std::string_view gamePath) {
    *this = Picture();
    auto path = App().Paths().Find(gamePath);
    if (!path) {
        LogOnce("missing picture " + std::string(gamePath));
        return false;
    }
    Settle();
    std::optional<Picture> p;
    auto& ahead = Preloaded().pictures;
    if (auto it = ahead.find(*path); it != ahead.end()) {
        // A preloaded picture serves one load; the next load of the same file reads it from disk
        // again.
        p = std::move(it->second);
        ahead.erase(it);
    } else {
        FileBytes file;
        if (!file.Open(*path, kMaxPictureFile, kMapPicturesFrom)) {
            LogOnce("cannot read picture " + *path);
            return false;
        }
        p = DecodePicture(file.Bytes());
    }
    if (!p) {
        LogOnce("cannot decode picture " + *path);
        return false;
    }
    bool t = Transparent;
    Color tc = TransparentColor;
    *this = std::move(*p);
    Transparent = t;
    TransparentColor = tc;
    return true;
}

bool Picture::SaveToFile(const std::string& path) const {
    if (surface_ == nullptr) return false;
    // Ignores case, so "shot.PNG" is written as PNG too.
    auto ends = [&](const char* ext) {
        std::size_t n = std::strlen(ext);
        return path.size() >= n && SDL_strcasecmp(path.c_str() + path.size() - n, ext) == 0;
    };
    if (ends(".png")) return WritePng(*this, path);
    return SDL_SaveBMP(surface_, path.c_str()) == 0;
}

// Replaces the list's cells; the cell at row r and column c gets index r * columns + c. Four
// columns of width 32 need a sheet at least 4 * 33 - 1 = 131 wide.
bool PictureList::CutFrom(const Picture& sheet, int width, int height, int rows, int columns,
                          std::optional<Color> transparent) {
    cells_.clear();
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0 || rows <= 0 || columns <= 0) return false;
    // The last cell needs no gap after it.
    if (sheet.Width() < columns * (width + 1) - 1 || sheet.Height() < rows * (height + 1) - 1) return false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The step is one more than the cell size: with 32 x 32 cells, row 1 and column 2
            // starts at (66, 33).
            Picture cell = sheet.Cut(Bounds(c * (width + 1), r * (height + 1), width, height));
            // Overrides the setting that Cut copied from the sheet: without a colour given, the
            // cells are not transparent.
            cell.Transparent = transparent.has_value();
            if (transparent) cell.TransparentColor = *transparent;
            cells_.push_back(std::move(cell));
        }
    }
    return true;
}

bool PictureList::LoadFromFile(std::string_view gamePath, int width, int height, int rows, int columns,
                               std::optional<Color> transparent) {
    Picture sheet;
    if (!sheet.LoadFromFile(gamePath)) {
        // A failed load drops the old cells, while Width() and Height() keep their earlier values.
        cells_.clear();
        return false;
    }
    return CutFrom(sheet, width, height, rows, columns, transparent);
}

// The reference stays good only until the list is cut or loaded again; for an index out of range
// it is one shared empty picture.
const Picture& PictureList::operator[](int index) const {
    static const Picture kNone;
    if (index < 0 || index >= Count()) return kNone;
    return cells_[std::size_t(index)];
}

}  // namespace dm
