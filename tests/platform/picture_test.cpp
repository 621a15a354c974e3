/*
 * Checks loading, saving, preloading and cutting up pictures, from single files to the game's
 * sheets. The helpers write JPEG and BMP data without using the picture code, so a decoding
 * mistake cannot be hidden by a matching one in the encoder. The tests then load the data and
 * compare sizes and pixels, drawing on a coloured canvas where transparency matters. Tests that go
 * through the game's own paths swap the application's resolver for the length of one test. Files
 * that are cut short, missing or not pictures must give a plain failure.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <jpeglib.h>

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/game_pictures.h"
#include "platform/picture.h"
#include "test_support.h"

namespace dm {
namespace {

// A w x h JPEG of one colour, written with libjpeg.
void WriteJpeg(const std::string& path, int w, int h, Color c) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // libjpeg needs the error manager before the compressor is created, since creating it can
    // already report an error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal assertion only leaves this helper, so the calling test goes on and fails at its own
    // load.
    ASSERT_NE(f, nullptr);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    // The colour space must be set before the defaults, which are derived from it.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // The picture has one colour, so a single row is filled once and written for each line.
    std::vector<JSAMPLE> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x)
        row[std::size_t(x) * 3] = c.r, row[std::size_t(x) * 3 + 1] = c.g, row[std::size_t(x) * 3 + 2] = c.b;
    // The library advances next_scanline itself with each row written, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // Finishing writes out the last buffered data and the end marker, so it has to come before the
    // file is closed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

bool Near(Color a, Color b) {
    // JPEG loses a little colour even at high quality. A difference of 7 in a channel passes and 8
    // does not.
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

TEST(PictureLoad, JpegIsDecodedByContentWhateverTheExtension) {
    std::string dir = test::ScratchDir("jpeg");
    // Neither 74 nor 50 is a multiple of eight, the side of a JPEG block, so the size checks also
    // show that the padding is cut off.
    WriteJpeg(dir + "/F16.bin", 74, 50, RGB(200, 40, 30));
    Picture p;
    ASSERT_TRUE(p.LoadFromFile(dir + "/F16.bin"));
    EXPECT_EQ(p.Width(), 74);
    EXPECT_EQ(p.Height(), 50);
    EXPECT_TRUE(Near(p.Pixel(30, 20), RGB(200, 40, 30)));
}

TEST(PictureLoad, ABrokenOrMissingFileIsReportedNotFatal) {
    std::string dir = test::ScratchDir("broken");
    WriteJpeg(dir + "/whole.jpg", 64, 64, clBlue);
    std::ifstream in(dir + "/whole.jpg", std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir + "/cut.jpg", std::ios::binary).write(bytes.data(), 40);  // a header, no image
    std::ofstream(dir + "/junk.bmp", std::ios::binary) << "not a picture";
    for (const char* name : {"/cut.jpg", "/junk.bmp", "/missing.jpg"}) {
        // The picture starts with a size of its own, so being empty afterwards shows that a failed
        // load clears what was there.
        Picture p(5, 5);
        EXPECT_FALSE(p.LoadFromFile(dir + name)) << name;
        EXPECT_TRUE(p.Empty()) << name;
    }
}

TEST(PictureLoad, BmpRoundTripsThroughSave) {
    std::string dir = test::ScratchDir("bmp");
    Picture p(7, 3, clNavy);
    // The marked pixel is in the corner opposite (0, 0), so rows or columns stored the wrong way
    // round would show.
    p.SetPixel(6, 2, clYellow);
    ASSERT_TRUE(p.SaveToFile(dir + "/X.BMP"));
    Picture q;
    ASSERT_TRUE(q.LoadFromFile(dir + "/x.bmp"));  // found without regard to case
    EXPECT_EQ(q.Width(), 7);
    EXPECT_EQ(q.Pixel(0, 0), clNavy);
    EXPECT_EQ(q.Pixel(6, 2), clYellow);
}

// The game's own BMPs: 24 bits, rows padded to four bytes, bottom row first (or top row first
// with a negative height). A file cut short is refused.
std::vector<std::uint8_t> Bmp24(int w, int h, bool topDown, const std::function<Color(int, int)>& at) {
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes and get 16, while 4 pixels
    // take 12 and stay at 12.
    const int stride = (w * 3 + 3) & ~3;
    // The pixels start after a 14-byte file header and a 40-byte info header. The zero fill
    // supplies the padding and the fields not set below, among them the compression, where 0 means
    // none.
    std::vector<std::uint8_t> b(54 + std::size_t(stride) * std::size_t(h), 0);
    auto put = [&](std::size_t at32, std::uint32_t v, int bytes) {
        // BMP numbers are stored low byte first, so 54 in four bytes becomes 54, 0, 0, 0.
        for (int i = 0; i < bytes; ++i) b[at32 + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, std::uint32_t(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(w), 4);
    // The negative height wraps to its 32-bit two's complement, which is how the format marks a
    // picture stored top row first.
    put(22, std::uint32_t(topDown ? -h : h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < h; ++y) {
        // With three rows stored bottom first, y = 0 goes to the third stored row. For a stride of
        // 16 that is byte 54 + 32 = 86.
        const std::size_t row = 54 + std::size_t(stride) * std::size_t(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const Color c = at(x, y);
            // The format keeps each pixel as blue, green, red.
            b[row + std::size_t(x) * 3] = c.b, b[row + std::size_t(x) * 3 + 1] = c.g,
                                     b[row + std::size_t(x) * 3 + 2] = c.r;
        }
    }
    return b;
}

TEST(PictureLoad, TwentyFourBitBmpsEitherWayUpAndCutShort) {
    // Each pixel gets a colour of its own, so a flipped row or a swapped channel cannot pass. The
    // largest values are 160 and 180, within a byte.
    auto colour = [](int x, int y) { return RGB(40 * x, 90 * y, 17); };
    for (bool topDown : {false, true}) {
        const auto p = DecodePicture(Bmp24(5, 3, topDown, colour));  // 15 bytes a row, padded to 16
        ASSERT_TRUE(p.has_value()) << topDown;
        ASSERT_EQ(p->Width(), 5);
        ASSERT_EQ(p->Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(p->Pixel(x, y), colour(x, y)) << x << "," << y << " " << topDown;
        EXPECT_EQ(p->Row(1)[2] >> 24, 0xFFu);  // opaque
    }
    std::vector<std::uint8_t> cut = Bmp24(5, 3, false, colour);
    // The file is 54 + 3 * 16 = 102 bytes, so 92 are left and the last stored row, which starts at
    // 86, is incomplete.
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(DecodePicture(cut).has_value());
}

// A large picture takes the memory of one freed before it (and a large file is mapped, not read):
// what it shows is its own, never what the memory held.
TEST(PictureLoad, ALargePictureMadeAfterAnotherShowsOnlyItsOwn) {
    auto colour = [](int x, int y) { return RGB(x & 255, y & 255, (x + y) & 255); };
    const auto bmp = Bmp24(640, 480, false, colour);
    const std::string path = test::ScratchDir("large") + "/BIG.BMP";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), long(bmp.size()));
    for (int round = 0; round < 3; ++round) {
        { Picture before(640, 480, clRed); }
        // The red picture is destroyed at its closing brace just before this, so red here would be
        // left over from its memory.
        const Picture filled(640, 480, clBlue);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) ASSERT_EQ(filled.Pixel(x, y), clBlue) << x << "," << y;
        Picture loaded;
        { Picture before(640, 480, clRed); }
        // The second red picture was freed just before this load, after the empty target was made,
        // so its memory is free for the loaded pixels to take.
        ASSERT_TRUE(loaded.LoadFromFile(path));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) ASSERT_EQ(loaded.Pixel(x, y), colour(x, y)) << x << "," << y;
    }
}

// Pictures decoded ahead are the ones a later load would have read.
TEST(PictureLoad, APreloadedPictureIsTheFilesPicture) {
    std::string dir = test::ScratchDir("preload");
    WriteJpeg(dir + "/A.bin", 30, 20, RGB(10, 200, 30));
    const auto bmp = Bmp24(4, 4, false, [](int x, int y) { return RGB(60 * x, 60 * y, 5); });
    std::ofstream(dir + "/B.BMP", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), long(bmp.size()));
    Picture direct;
    ASSERT_TRUE(direct.LoadFromFile(dir + "/A.bin"));
    // A missing file in the list must neither stop the preloading nor spoil the picture beside it.
    PreloadPicturesMeanwhile({dir + "/A.bin", dir + "/missing.bin"});
    // The name is in lower case here and in upper case at the load below, so both must lead to the
    // same preloaded picture.
    PreloadPictures({dir + "/b.bmp"});
    // The file changes after it was decoded: the load is the picture as it was decoded.
    std::filesystem::remove(dir + "/B.BMP");
    // The new content is no picture at all, so the load below can only succeed with what was
    // decoded earlier.
    std::ofstream(dir + "/B.BMP", std::ios::binary) << "changed";
    Picture a, b;
    ASSERT_TRUE(a.LoadFromFile(dir + "/A.bin"));
    ASSERT_TRUE(b.LoadFromFile(dir + "/B.BMP"));
    EXPECT_EQ(a.Pixel(15, 10), direct.Pixel(15, 10));
    // 60 * 3 and 60 * 2 give the 180 and 120 of the pixel at (3, 2).
    EXPECT_EQ(b.Pixel(3, 2), RGB(180, 120, 5));
    // Taken once: the next load reads the file again.
    EXPECT_FALSE(b.LoadFromFile(dir + "/B.BMP"));
}

TEST(PictureLoad, GifTransparentIndexBecomesTransparent) {
    std::string path = test::ScratchDir("gif") + "/page.gif";
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    ASSERT_NE(gif, nullptr);
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // giflib accepts only a power of two as the number of colours, here four.
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EGifPutScreenDesc(gif, 4, 2, 2, 0, map);
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = 2;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The control extension applies to the image that follows it, so it is written before the
    // image description.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, 0, 0, 4, 2, false, nullptr);
    GifPixelType rows[2][4] = {{1, 2, 3, 1}, {2, 2, 1, 3}};
    EGifPutLine(gif, rows[0], 4);
    EGifPutLine(gif, rows[1], 4);
    // Closing writes the end of the file, so it must come before the picture is loaded.
    EGifCloseFile(gif, &err);
    // The screen description made its own copy of the colour map, so this one is still ours to
    // free.
    GifFreeMapObject(map);

    Picture p;
    ASSERT_TRUE(p.LoadFromFile(path));
    ASSERT_EQ(p.Width(), 4);
    // Yellow is not in the palette. An opaque index 2 would show as green, a transparent one
    // leaves the yellow.
    Canvas c(4, 2, clYellow);
    c.Draw(0, 0, p);
    EXPECT_EQ(c.Pixel(0, 0), clRed);
    EXPECT_EQ(c.Pixel(1, 0), clYellow);  // index 2 is transparent: the canvas shows through
    EXPECT_EQ(c.Pixel(2, 0), clBlue);
    EXPECT_EQ(c.Pixel(0, 1), clYellow);
}

TEST(PictureList, SheetIsCutIntoCellsAcrossTheOnePixelGap) {
    // 2 rows x 3 columns of 4 x 3 cells; the gaps are black, each cell has its own colour.
    const Color colors[6] = {clRed, clGreen, clBlue, clYellow, clAqua, clFuchsia};
    // Cells are 4 x 3 with a gap of one between them and none after the last, so the sheet is 14 x
    // 7.
    Picture sheet(3 * 5 - 1, 2 * 4 - 1, clBlack);
    for (int i = 0; i < 6; ++i) {
        for (int y = 0; y < 3; ++y) {
            // Cell 4 is in column 1 of row 1 and starts at (5, 4).
            for (int x = 0; x < 4; ++x) sheet.SetPixel((i % 3) * 5 + x, (i / 3) * 4 + y, colors[i]);
        }
    }
    PictureList list;
    ASSERT_TRUE(list.CutFrom(sheet, 4, 3, 2, 3, clFuchsia));
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const Picture& cell = list[i];
        ASSERT_EQ(cell.Width(), 4);
        ASSERT_EQ(cell.Height(), 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) ASSERT_EQ(cell.Pixel(x, y), colors[i]) << "cell " << i;
        }
        EXPECT_TRUE(cell.Transparent);
        // The last cell is itself fuchsia, yet its pixels read back unchanged above: the
        // transparent colour is kept as a mark beside them.
        EXPECT_EQ(cell.TransparentColor, clFuchsia);
    }
    // An index past the end gives an empty picture.
    EXPECT_TRUE(list[6].Empty());
    // A sheet too small for the cells asked for gives an empty list.
    EXPECT_FALSE(list.CutFrom(sheet, 4, 3, 2, 4));
    // Four columns would need 19 pixels and the sheet has 14. The failed cut also drops the six
    // cells from before.
    EXPECT_EQ(list.Count(), 0);
}

// Points the game's resolver at a scratch game directory for one test.
class GameDir {
public:
    explicit GameDir(const std::string& name) : root(test::ScratchDir(name)), saved_(App().Paths()) {
        App().SetPaths(PathResolver(root, root));
    }
    // The old resolver comes back even when a fatal assertion ends the test early, so later tests
    // do not look in this scratch folder.
    ~GameDir() { App().SetPaths(saved_); }
    const std::string root;

private:
    PathResolver saved_;
};

TEST(GamePictures, AMissingUnitPictureFallsBackToTheBlankOne) {
    GameDir game("unit_pictures");
    std::filesystem::create_directories(game.root + "/SLI/ROB/ARMY");
    // The blank picture lies one folder above the unit folders. Its width of 10 against 74 tells
    // which of the two was loaded.
    WriteJpeg(game.root + "/SLI/ROB/BLANK.bin", 10, 10, clWhite);
    WriteJpeg(game.root + "/SLI/ROB/ARMY/T72.bin", 74, 40, clGreen);
    EXPECT_EQ(LoadUnitPicture("army", "t72").Width(), 74);
    EXPECT_EQ(LoadUnitPicture("ARMY", "NOSUCH").Width(), 10);
}

TEST(GamePictures, SheetsAreCutAndMissingOnesReported) {
    GameDir game("sheets");
    std::filesystem::create_directories(game.root + "/SLI/IL");
    // The explosions: 4 rows x 6 of 42 x 42 with white transparent.
    Picture sheet(6 * 43 - 1, 4 * 43 - 1, clWhite);
    // Cells start 43 pixels apart, 42 for the cell and one for the gap, so this is (20, 20) within
    // cell 1.
    sheet.SetPixel(43 + 20, 20, clRed);  // the middle of cell 1
    ASSERT_TRUE(sheet.SaveToFile(game.root + "/SLI/IL/MR_BUM.BMP"));
    GamePictureLists lists;
    std::vector<std::string> missing = LoadGamePictureLists(lists);
    EXPECT_EQ(missing.size(), 8u);  // every sheet but the explosions
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "\\SLI\\IL\\MR_BUM.BMP"), missing.end());
    ASSERT_EQ(lists.explosions.Count(), 24);
    Canvas c(42, 42, clNavy);
    c.Draw(0, 0, lists.explosions[1]);
    EXPECT_EQ(c.Pixel(20, 20), clRed);
    EXPECT_EQ(c.Pixel(5, 5), clNavy);  // white is see-through
    // A sheet that is missing leaves its list empty, and the others are still loaded.
    EXPECT_EQ(lists.flags.Count(), 0);
}

TEST(PictureSave, PngComesBackPixelForPixelAndIsCompressed) {
    // A picture with a gradient, flat areas and odd colours: what screenshots hold.
    Picture p(320, 200);
    // The left half changes from pixel to pixel and is hard to compress, while the right half is
    // two flat areas.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            p.SetPixel(x, y, x < 160 ? RGB(x, y, (x * y) & 0xFF) : y < 100 ? clNavy : RGB(1, 254, 7));
    const std::string dir = test::ScratchDir("png");
    const std::string path = dir + "/p.png";
    ASSERT_TRUE(p.SaveToFile(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bound is 96000 bytes, half of what the pixels take at three bytes each.
    EXPECT_LT(b.size(), std::size_t(p.Width() * p.Height() * 3 / 2));
    auto back = DecodePicture(b);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Width(), p.Width());
    ASSERT_EQ(back->Height(), p.Height());
    int differing = 0;
    // Differences are counted so that a bad file gives one failure and not up to 64000.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) differing += back->Pixel(x, y) != p.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Nothing half written stays behind, and a folder that cannot take the file fails.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_FALSE(p.SaveToFile(dir + "/missing/p.png"));
    EXPECT_FALSE(DecodePicture(std::vector<std::uint8_t>(b.begin(), b.begin() + long(b.size() / 2))));
}

}  // namespace
}  // namespace dm
