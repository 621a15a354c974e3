// The generated game directory: every picture, sheet, sound and help file the game opens exists,
// decodes, and has the size or cell geometry its screen relies on.
#include <cairo.h>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/world.h"

namespace {

namespace fs = std::filesystem;

// The root of all game paths: Resolve starts here, and the last two tests walk the whole tree
// below it.
const fs::path kGame = DM_GAME_DIR;

// Resolves a game path ("\SLI\il\X.BMP") as the game does: '\' separators, each component matched
// without regard to case, empty components skipped.
std::optional<fs::path> Resolve(const std::string& gamePath) {
    fs::path at = kGame;
    std::string part;
    // Moves `at` one component down, or returns false and leaves it where it was. The exact
    // spelling is tried first, so it wins over an entry that differs only in case, and the folder
    // is listed only when that fails.
    auto step = [&](const std::string& name) -> bool {
        // The leading backslash of a game path produces an empty first component, as a doubled
        // separator would further on.
        if (name.empty()) return true;
        std::error_code ec;
        if (fs::exists(at / name, ec)) {
            at /= name;
            return true;
        }
        // With the error code, a folder that can't be listed gives an empty loop instead of an
        // exception, and the component counts as not found.
        for (const auto& e : fs::directory_iterator(at, ec)) {
            std::string n = e.path().filename().string();
            // The sizes are compared first because this form of std::equal reads as many
            // characters from the second string as the first one has.
            if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                    // The cast matters for bytes above 127: std::tolower is undefined for negative
                    // values other than EOF.
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                })) {
                at = e.path();
                return true;
            }
        }
        return false;
    };
    for (char c : gamePath) {
        if (c == '\\' || c == '/') {
            if (!step(part)) return std::nullopt;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last component has no separator after it, so the loop leaves it in `part`.
    if (!step(part)) return std::nullopt;
    return at;
}

// A file that can't be opened gives an empty vector, which the size checks in the BMP and JPEG
// decoders turn into a failed decode.
std::vector<unsigned char> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};
// Lets a failed size comparison print as 89x35 instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Size& s) {
    return o << s.w << "x" << s.h;
}

// Reads a little-endian number of up to four bytes: 0x20 0x03 gives 0x0320, which is 800. There is
// no bounds check, so callers test the length of the data first.
uint32_t Le(const std::vector<unsigned char>& d, size_t off, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(d[off + i]) << (8 * i);
    return v;
}

// A BMP the game's loader reads: uncompressed 24-bit with a consistent header. Pixels as 0xRRGGBB.
struct Bmp {
    Size size;
    std::vector<uint32_t> px;
    // Row 0 is the top of the picture, whatever the order in the file. The coordinates are not
    // checked.
    uint32_t at(int x, int y) const { return px[size_t(y) * size.w + x]; }
};
std::optional<Bmp> DecodeBmp(const fs::path& p) {
    auto d = ReadAll(p);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the header reads below
    // stay within the data.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
    int w = int(Le(d, 18, 4)), h = int(Le(d, 22, 4));
    // A negative height would mean rows stored from the top down. Such a file is refused, and the
    // pixel loop can count on rows stored from the bottom up.
    if (w <= 0 || h <= 0 || Le(d, 28, 2) != 24 || Le(d, 30, 4) != 0) return std::nullopt;
    // Rows are padded to a multiple of four bytes: a width of 89 needs 267 bytes and takes 268.
    size_t stride = (size_t(w) * 3 + 3) & ~size_t(3), off = Le(d, 10, 4);
    // The pixel rows must fit in the file, and the size recorded in the header must be the real
    // file size.
    if (d.size() < off + stride * h || Le(d, 2, 4) != d.size()) return std::nullopt;
    Bmp b{{w, h}, std::vector<uint32_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file's last row is the top of the picture, hence h - 1 - y. Each pixel is stored
            // as blue, green, red.
            const unsigned char* s = d.data() + off + size_t(h - 1 - y) * stride + 3 * x;
            b.px[size_t(y) * w + x] = uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0];
        }
    return b;
}

struct JpegError {
    // Must stay the first member: error_exit gets a pointer to mgr and casts it back to the whole
    // JpegError to reach the jump buffer.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Decodes JPEG data (".JPG" and the ".bin" unit pictures) to 0xRRGGBB pixels.
std::optional<Bmp> DecodeJpeg(const fs::path& p) {
    auto d = ReadAll(p);
    if (d.size() < 4) return std::nullopt;
    jpeg_decompress_struct c{};
    JpegError err{};
    c.err = jpeg_std_error(&err.mgr);
    // The default handler of libjpeg ends the process. This one jumps back to the setjmp below, so
    // a damaged picture is reported as a failed decode and the test run goes on. It must not
    // return, since libjpeg does not expect to continue after it.
    err.mgr.error_exit = [](j_common_ptr ci) {
        std::longjmp(reinterpret_cast<JpegError*>(ci->err)->jump, 1);
    };
    err.mgr.output_message = [](j_common_ptr) {};
    // Has to be set before the first libjpeg call that can fail. The direct call returns 0 and
    // carries on, while a jump from error_exit arrives here with 1.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&c);
        return std::nullopt;
    }
    jpeg_create_decompress(&c);
    // The library reads from this buffer without copying it, so `d` has to live until
    // decompression is over.
    jpeg_mem_src(&c, d.data(), d.size());
    jpeg_read_header(&c, TRUE);
    // Belongs between the two calls: jpeg_read_header fills in the default colour space, and
    // jpeg_start_decompress fixes the choice.
    c.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c);
    // The output size is only settled once jpeg_start_decompress has run.
    Bmp b{{int(c.output_width), int(c.output_height)}, {}};
    b.px.resize(size_t(b.size.w) * b.size.h);
    std::vector<unsigned char> row(size_t(b.size.w) * 3);
    while (c.output_scanline < c.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on.
        int y = int(c.output_scanline);
        JSAMPROW rp = row.data();
        jpeg_read_scanlines(&c, &rp, 1);
        for (int x = 0; x < b.size.w; ++x)
            b.px[size_t(y) * b.size.w + x] =
                uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return b;
}

std::optional<Size> DecodeGif(const fs::path& p) {
    int error = 0;
    GifFileType* g = DGifOpenFileName(p.string().c_str(), &error);
    if (!g) return std::nullopt;
    // DGifSlurp reads the whole file, so damage in later image data is found too. Beyond that the
    // file needs at least one image and a global colour table.
    bool ok = DGifSlurp(g) == GIF_OK && g->ImageCount >= 1 && g->SColorMap;
    // Copied before DGifCloseFile, which frees `g`.
    Size s{g->SWidth, g->SHeight};
    DGifCloseFile(g, &error);
    if (!ok) return std::nullopt;
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::optional<Size> DecodeAny(const fs::path& p) {
    // The game's file names mix upper and lower case in their extensions. Whatever is neither BMP
    // nor GIF is decoded as JPEG, which covers the .bin pictures.
    std::string ext = Upper(p.extension().string());
    if (ext == ".BMP") {
        auto b = DecodeBmp(p);
        return b ? std::optional<Size>(b->size) : std::nullopt;
    }
    if (ext == ".GIF") return DecodeGif(p);
    auto j = DecodeJpeg(p);
    return j ? std::optional<Size>(j->size) : std::nullopt;
}

// Every picture a screen opens by name, with the size its layout implies (0 × 0: any size).
struct Named {
    // Only a pointer, so the text must outlive the entry. Literals do, and composed names are kept
    // in `built`.
    const char* path;
    Size size;
};
// clang-format off
const Named kPictures[] = {
    {"\\SLI\\SCR\\BT\\NESTABLISH.BMP", {89, 35}},   {"\\SLI\\SCR\\BT\\NVISIT.BMP", {89, 35}},
    {"\\SLI\\POM\\STR.BMP", {}},                     {"\\SLI\\SCR\\BERZA.BMP", {195, 230}},
    {"\\SLI\\il\\0.BMP", {}},                        {"\\SLI\\ROB\\BLANK.bin", {100, 100}},
    {"\\SLI\\SCR\\TRAM.bmp", {}},                    {"\\SLI\\SCR\\LABEL\\RAMme.BMP", {}},
    {"\\SLI\\SCR\\LABEL\\labESC.BMP", {}},           {"\\SLI\\SCR\\LOV\\GREENdolarM.BMP", {}},
    {"\\SLI\\SCR\\LOV\\GREENdolar.BMP", {}},         {"\\SLI\\SCR\\LOV\\REDdolar.BMP", {}},
    {"\\SLI\\SCR\\alltank.BMP", {524, 233}},        {"\\SLI\\SCR\\GUNS.BMP", {524, 233}},
    {"\\SLI\\SCR\\Abrams2.BMP", {524, 233}},        {"\\SLI\\SCR\\avio1.BMP", {524, 233}},
    {"\\SLI\\SCR\\avojnik.BMP", {524, 233}},        {"\\SLI\\SCR\\WMD.BMP", {524, 233}},
    {"\\SLI\\SCR\\techsec.BMP", {524, 233}},        {"\\SLI\\SCR\\CARGOBUY.BMP", {524, 170}},
    {"\\SLI\\SCR\\FULL\\NEBO1.JPG", {400, 300}},    {"\\SLI\\SCR\\FULL\\GRAD2.JPG", {800, 600}},
    {"\\SLI\\SCR\\LABEL\\LUK.BMP", {}},              {"\\SLI\\SCR\\LABEL\\PRbox.BMP", {}},
    {"\\SLI\\SCR\\LABEL\\PRlamD.BMP", {}},           {"\\SLI\\SCR\\LABEL\\PRlamL.BMP", {}},
    {"\\SLI\\SCR\\LABEL\\lamH1.BMP", {}},            {"\\SLI\\SCR\\BAZA1.JPG", {800, 600}},
    {"\\SLI\\SCR\\baz\\BZlabH.BMP", {}},             {"\\SLI\\SCR\\BAZ\\BZrmLEFT.BMP", {}},
    {"\\SLI\\SCR\\BAZ\\BZrmRGT.BMP", {}},            {"\\SLI\\SCR\\BAZ\\bzTRAN.BMP", {120, 265}},
    {"\\SLI\\SCR\\NEBO.jpg", {451, 285}},            {"\\SLI\\SCR\\LOV\\bigDOL.JPG", {450, 155}},
    {"\\SLI\\SCR\\LET\\EN1.BMP", {110, 140}},        {"\\SLI\\SCR\\LET\\EN2.BMP", {110, 140}},
    {"\\SLI\\SCR\\LET\\EN3.BMP", {110, 140}},        {"\\SLI\\SCR\\POR\\porCITY.JPG", {356, 240}},
    {"\\SLI\\SCR\\POR\\porLAND.JPG", {356, 240}},   {"\\SLI\\SCR\\POR\\porCITY2.JPG", {356, 240}},
    {"\\SLI\\SCR\\POR\\porSKY.JPG", {356, 240}},    {"\\SLI\\SCR\\POR\\coup.JPG", {356, 240}},
    {"\\SLI\\SCR\\POR\\steal.JPG", {356, 240}},     {"\\SLI\\SCR\\POR\\murder.JPG", {356, 240}},
    {"\\SLI\\SCR\\full\\city4qvx.JPG", {800, 600}}, {"\\SLI\\SCR\\full\\ZEMazi.JPG", {800, 600}},
    {"\\SLI\\SCR\\full\\grad3.JPG", {800, 600}},    {"\\SLI\\SCR\\full\\skyQVX.JPG", {800, 600}},
    {"\\SLI\\SCR\\POZADINA.JPG", {800, 600}},       {"\\SLI\\SCR\\ramComDep.BMP", {800, 152}},
    {"\\SLI\\SCR\\COMram.JPG", {234, 123}},         {"\\SLI\\SCR\\lov\\dol5000.JPG", {}},
    {"\\SLI\\SCR\\FULL\\grad4.JPG", {800, 600}},    {"\\SLI\\SCR\\lov\\greenDolar.BMP", {}},
    {"\\SLI\\SCR\\FULL\\MISSION.JPG", {800, 600}},  {"\\SLI\\SCR\\LOV\\D100.JPG", {}},
    {"\\SLI\\SCR\\full\\NEBOhel.JPG", {800, 600}},  {"\\SLI\\SCR\\cupa.JPG", {800, 600}},
    {"\\SLI\\SCR\\LABEL\\igrLAM1.BMP", {}},          {"\\SLI\\SCR\\ramIGR2.bmp", {}},
    {"\\SLI\\SCR\\LABEL\\igrLAM2.BMP", {}},          {"\\SLI\\SCR\\LABEL\\RAMigr.BMP", {}},
    {"\\SLI\\SCR\\FULL\\paris.bmp", {800, 600}},    {"\\SLI\\SCR\\LABEL\\LOGO.BMP", {}},
    {"\\HELP\\unitstandard.jpg", {}},
    // the map screen's pictures (tools/mapgen)
    {"\\SLI\\SCR\\K10.BMP", {600, 552}},              {"\\SLI\\SCR\\K1.BMP", {600, 552}},
    {"\\SLI\\SCR\\K2.BMP", {600, 552}},               {"\\SLI\\SCR\\K3.BMP", {600, 552}},
    {"\\SLI\\SCR\\K4.BMP", {600, 552}},               {"\\SLI\\SCR\\K5.BMP", {600, 552}},
    {"\\SLI\\SCR\\K6.BMP", {600, 552}},               {"\\SLI\\SCR\\K00.BMP", {}},
    {"\\SLI\\SCR\\LABEL\\lamV2L.BMP", {}},
    {"\\HELP\\QHELPmap.gif", {700, 525}},           {"\\HELP\\QHELPcom.gif", {700, 525}},
    {"\\HELP\\QHELPbuy.gif", {700, 525}},           {"\\HELP\\QHELPstats.gif", {700, 525}},
    {"\\HELP\\QHELPbase.gif", {700, 525}},
};
// clang-format on

std::vector<Named> AllNamedPictures() {
    std::vector<Named> all(std::begin(kPictures), std::end(kPictures));
    static std::vector<std::string> built;  // keeps the composed names alive
    auto add = [&](std::string p, Size s) { all.push_back({built.emplace_back(std::move(p)).c_str(), s}); };
    // The entries point into these strings, and short ones hold their text inside the string
    // object, so the vector must never reallocate. One call adds 5 + 1 + 5 + 72 = 83 names. Raise
    // the reserve along with the number of composed names.
    built.reserve(200);
    for (int k = 1; k <= 5; ++k) add("\\SLI\\SCR\\BAZ\\B" + std::to_string(k) + ".JPG", {});
    // Added on its own, as it lies outside the run from B1 to B5.
    add("\\SLI\\SCR\\BAZ\\B20.JPG", {});  // the bank a robbery fights against
    for (const char* d : {"DOL10", "DOL100", "DOL1000", "DOL10000", "DOL100000"})
        add(std::string("\\SLI\\SCR\\LOV\\") + d + ".JPG", {});
    // Two prefixes with two digits of 0..5 each make 72 flight pictures, from AV00 to RAV55.
    for (const char* prefix : {"AV", "RAV"})
        for (int c = 0; c <= 5; ++c)
            for (int o = 0; o <= 5; ++o)
                add(std::string("\\SLI\\SCR\\LET\\") + prefix + std::to_string(c) + std::to_string(o) +
                        ".BMP",
                    {110, 140});
    return all;
}

TEST(GameDirectory, EveryNamedPictureExistsDecodesAndHasItsSize) {
    for (const Named& n : AllNamedPictures()) {
        SCOPED_TRACE(n.path);
        auto p = Resolve(n.path);
        // A missing or unreadable picture stops the test at that entry, while a wrong size is
        // noted and the loop goes on.
        ASSERT_TRUE(p) << "missing";
        auto size = DecodeAny(*p);
        ASSERT_TRUE(size) << "does not decode";
        // A width of 0 stands for any size, so such a picture only has to exist and decode.
        if (n.size.w) {
            EXPECT_EQ(*size, n.size);
        }
    }
}

// Picture lists are cut row by row with a 1-pixel gap: the pitch is the cell + 1.
struct SheetCase {
    const char* path;
    // The cell size without the gap, then the number of cells across and down.
    int w, h, cols, rows;
    std::optional<uint32_t> key;  // the transparent colour, when the list has one
    // When false, only the size of the whole sheet is checked, because blank cells are expected.
    bool everyCellUsed = true;
};
// clang-format off
const SheetCase kSheets[] = {
    {"\\SLI\\il\\MR_SYMBOL.BMP",  28, 20, 5, 4, std::nullopt},
    {"\\SLI\\il\\MR_maliSIM.BMP", 17, 11, 4, 1, std::nullopt},
    {"\\SLI\\IL\\MR_BUM.BMP",     42, 42, 6, 4, 0xffffff},
    {"\\SLI\\IL\\MR_CIN.BMP",     15, 31, 6, 2, std::nullopt},
    {"\\SLI\\il\\MR_AROW.BMP",    20, 20, 4, 1, std::nullopt},
    {"\\SLI\\il\\MR_BAZE.BMP",    15, 15, 5, 1, 0xff00ff},
    {"\\SLI\\il\\MR_BAZEml.BMP",  12, 12, 5, 1, 0xff00ff},
    {"\\SLI\\IL\\MR_JED.BMP",     31, 20, 17, 1, std::nullopt},  // the battlefield's unit icons
    {"\\SLI\\IL\\MR_ZAS.BMP",     20, 13, 7, 17, std::nullopt, false},  // flags: 50 of the cells are used
};
// clang-format on

TEST(GameDirectory, SpriteSheetsHaveTheirCellGeometryAndEveryCellIsDrawn) {
    for (const SheetCase& s : kSheets) {
        SCOPED_TRACE(s.path);
        auto p = Resolve(s.path);
        ASSERT_TRUE(p);
        auto b = DecodeBmp(*p);
        ASSERT_TRUE(b);
        // The gap also follows the last column and the last row. Five by four cells of 28 by 20
        // make a sheet of 145 by 84.
        EXPECT_EQ(b->size, (Size{s.cols * (s.w + 1), s.rows * (s.h + 1)}));
        for (int i = 0; s.everyCellUsed && i < s.cols * s.rows; ++i) {
            // Cells are numbered row by row. In a sheet with five columns of 28 by 20 cells, cell
            // 7 is column 2 of row 1 and starts at 58, 21.
            int x0 = (i % s.cols) * (s.w + 1), y0 = (i / s.cols) * (s.h + 1);
            std::vector<uint32_t> colours;
            int opaque = 0;
            // Stops before the gap, so a coloured grid line can't make a blank cell look drawn.
            for (int y = y0; y < y0 + s.h; ++y)
                for (int x = x0; x < x0 + s.w; ++x) {
                    uint32_t c = b->at(x, y);
                    if (s.key && c == *s.key) continue;
                    ++opaque;
                    // Two colours are enough for the check below. The cap of eight keeps the
                    // linear search short in cells with many shades.
                    if (colours.size() < 8 && std::find(colours.begin(), colours.end(), c) == colours.end())
                        colours.push_back(c);
                }
            // Key pixels were skipped above, so a keyed cell needs two colours besides its
            // transparent one.
            EXPECT_GE(colours.size(), 2u) << "cell " << i << " is blank";
            if (s.key) {
                EXPECT_GT(opaque, 0) << "cell " << i << " is all transparent";
                // A cell without any key pixel would be drawn as a solid rectangle.
                EXPECT_LT(opaque, s.w * s.h) << "cell " << i << " has no transparent pixel";
            }
        }
    }
}

TEST(GameDirectory, KeyedPicturesKeepTheirTransparentColourOnlyOutsideTheArt) {
    // The flight pictures are drawn transparently by their corner colour; the aircraft must not
    // contain it, or holes appear in them.
    for (const char* name :
         {"\\SLI\\SCR\\LET\\AV32.BMP", "\\SLI\\SCR\\LET\\RAV55.BMP", "\\SLI\\SCR\\LET\\EN2.BMP"}) {
        SCOPED_TRACE(name);
        auto b = DecodeBmp(*Resolve(name));
        ASSERT_TRUE(b);
        // The bottom-left corner, which is the first pixel stored in the file.
        uint32_t key = b->at(0, b->size.h - 1);
        int keyed = int(std::count(b->px.begin(), b->px.end(), key));
        // The background must cover more than a quarter of the picture, for 110 by 140 more than
        // 3850 of 15400 pixels. An aircraft touching the corner would make one of its own colours
        // the key, and its count would normally fall short of that.
        EXPECT_GT(keyed, b->size.w * b->size.h / 4);
        EXPECT_LT(keyed, b->size.w * b->size.h);
    }
}

TEST(GameDirectory, WhiteSeeThroughDecorationsStartFromTheirKey) {
    // Drawn with white as the see-through colour, or "transparently" by their bottom-left pixel:
    // both must agree, and there must be something left to see.
    for (const char* name :
         {"\\SLI\\SCR\\LABEL\\RAMme.BMP", "\\SLI\\SCR\\LABEL\\labESC.BMP", "\\SLI\\SCR\\LABEL\\LUK.BMP",
          "\\SLI\\SCR\\LABEL\\PRbox.BMP", "\\SLI\\SCR\\LABEL\\PRlamD.BMP", "\\SLI\\SCR\\LABEL\\PRlamL.BMP",
          "\\SLI\\SCR\\LABEL\\lamH1.BMP", "\\SLI\\SCR\\ramComDep.BMP", "\\SLI\\SCR\\baz\\BZlabH.BMP",
          "\\SLI\\SCR\\LABEL\\LOGO.BMP"}) {
        SCOPED_TRACE(name);
        auto b = DecodeBmp(*Resolve(name));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->at(0, b->size.h - 1), 0xffffffu);
        // More than a tenth of the pixels must differ from white. For a picture of 800 by 152 that
        // is more than 12160.
        EXPECT_GT(std::count_if(b->px.begin(), b->px.end(), [](uint32_t c) { return c != 0xffffff; }),
                  b->size.w * b->size.h / 10);
    }
}

// Fills only the tables the picture and sound tests need, without starting a mission.
std::unique_ptr<dm::World> Catalogue() {
    auto w = std::make_unique<dm::World>();
    dm::BuildCategoryTable(*w);
    dm::BuildCatalogue(*w);
    dm::FinishCatalogue(*w);
    return w;
}

TEST(GameDirectory, EveryCatalogueRowHasAHundredPixelPictureAndTheContactSheetIsWritten) {
    auto w = Catalogue();
    std::vector<Bmp> pictures;
    for (int i = 1; i <= dm::CatalogueCount(*w); ++i) {
        const auto& r = w->Catalogue[i];
        // Rows with index 0 are passed over and need no picture.
        if (r.index == 0) continue;
        std::string path = "\\SLI\\ROB\\" + r.pictureFolder.str() + "\\" + r.pictureName.str() + ".bin";
        SCOPED_TRACE(std::to_string(i) + " " + r.name.str() + " " + path);
        ASSERT_FALSE(r.pictureName.str().empty());
        auto p = Resolve(path);
        ASSERT_TRUE(p) << "missing";
        // The .bin extension hides ordinary JPEG data, so the decoder is called directly.
        auto b = DecodeJpeg(*p);
        ASSERT_TRUE(b) << "does not decode";
        EXPECT_EQ(b->size, (Size{100, 100}));
        pictures.push_back(std::move(*b));
    }
    // Rows of one subtype must be told apart: no two pictures are the same.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            ASSERT_NE(pictures[a].px, pictures[b].px) << a << " " << b;

    // Rounded up, so that a last row that is only partly filled still gets its space: 251 pictures
    // need 11 rows.
    const int cols = 25, rows = int((pictures.size() + cols - 1) / cols);
    // RGB24 keeps each pixel in a native 32-bit word with the top byte unused. That matches the
    // 0xRRGGBB values in Bmp, so whole rows can be copied, 100 pixels being 400 bytes.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * 100, rows * 100);
    unsigned char* data = cairo_image_surface_get_data(sheet);
    // Cairo chooses the row length itself, so it is asked for rather than worked out from the
    // width.
    int stride = cairo_image_surface_get_stride(sheet);
    // Picture k goes to column k % 25 and row k / 25. Picture 30 lands in column 5 of row 1, which
    // is 100 rows down and 2000 bytes in.
    for (size_t k = 0; k < pictures.size(); ++k)
        for (int y = 0; y < 100; ++y)
            std::memcpy(data + size_t((k / cols) * 100 + y) * stride + (k % cols) * 400,
                        &pictures[k].px[size_t(y) * 100], 400);
    // Cairo has to be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(sheet);
    fs::create_directories(DM_TEST_OUTPUT_DIR);
    std::string out = std::string(DM_TEST_OUTPUT_DIR) + "/unit_pictures.png";
    EXPECT_EQ(cairo_surface_write_to_png(sheet, out.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(sheet);
}

TEST(GameDirectory, EverySoundEffectIsShortNormalisedPcm) {
    auto w = Catalogue();
    std::vector<std::string> files = {"1CLICK.wav"};
    for (const char* f :
         {"1_rafal.WAV", "1_art20.WAV", "1_art26.WAV", "1_art25.WAV", "1_art30.WAV", "1_jet.WAV",
          "1_MGun4.WAV", "1_jetF.WAV", "1_jetB.WAV", "1_kiss.WAV", "1_LAW.WAV", "1_crimi.WAV", "1_Mgun3.WAV",
          "1_Mgun1.WAV", "1_Mgun2.WAV", "1_agent.WAV", "1_art05.WAV"})
        files.push_back(f);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        auto p = Resolve("\\EFF\\" + f);
        ASSERT_TRUE(p);
        auto d = ReadAll(*p);
        // 44 bytes are the plain WAV header: 12 for RIFF and WAVE, 24 for the format chunk and 8
        // for the head of the data chunk. The fixed offsets below rely on this layout.
        ASSERT_GE(d.size(), 44u);
        ASSERT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(d.begin() + 8, d.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le(d, 20, 2), 1u);  // PCM
        uint32_t channels = Le(d, 22, 2), rate = Le(d, 24, 4), bits = Le(d, 34, 2);
        EXPECT_TRUE(bits == 8 || bits == 16);
        // Holds only if the format chunk has its basic 16 bytes and no other chunk comes before
        // the samples.
        ASSERT_EQ(std::string(d.begin() + 36, d.begin() + 40), "data");
        uint32_t bytes = Le(d, 40, 4);
        // The samples must run exactly to the end of the file, with no chunk after them.
        ASSERT_EQ(d.size(), 44u + bytes);
        // Bytes divided by bytes per second. At 22050 Hz, mono and 16 bits, a second takes 44100
        // bytes, so the limit of four seconds is 176400.
        double seconds = double(bytes) / (rate * channels * bits / 8);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 4.0);
        int peak = 0;
        for (size_t i = 44; i + 1 < d.size(); i += 2)
            peak = std::max(peak, std::abs(int(int16_t(Le(d, i, 2)))));
        // The highest possible 16-bit peak is about 32768, so the loudest sample must reach
        // roughly three fifths of full scale.
        EXPECT_GT(peak, 20000) << "too quiet";
    }
}

TEST(GameDirectory, HelpPagesLinkOnlyToFilesThatExist) {
    for (const char* page : {"\\help\\help.htm", "\\help\\games\\game_demos.htm"}) {
        SCOPED_TRACE(page);
        auto p = Resolve(page);
        ASSERT_TRUE(p);
        auto d = ReadAll(*p);
        std::string html(d.begin(), d.end());
        // The closing tag shows that the page was not cut short.
        EXPECT_NE(html.find("</html>"), std::string::npos);
        for (size_t at = 0; (at = html.find("src=\"", at)) != std::string::npos;) {
            // Steps over the five characters of the match, which leaves `at` on the first letter
            // of the name and lets the next search move forward.
            at += 5;
            // Without a closing quote the length becomes huge and substr takes the rest of the
            // page, a name that then fails the check below.
            std::string ref = html.substr(at, html.find('"', at) - at);
            // Names are relative to the page's own folder. They are looked up as spelled, without
            // the case folding Resolve does.
            EXPECT_TRUE(fs::exists(p->parent_path() / ref)) << ref;
        }
    }
}

TEST(GameDirectory, EveryPictureFileDecodes) {
    int pictures = 0;
    for (const auto& e : fs::recursive_directory_iterator(kGame)) {
        if (!e.is_regular_file()) continue;
        std::string ext = Upper(e.path().extension().string());
        // Goes by extension, so it also reaches pictures that no list in these tests names.
        if (ext != ".BMP" && ext != ".JPG" && ext != ".BIN" && ext != ".GIF") continue;
        ++pictures;
        EXPECT_TRUE(DecodeAny(e.path())) << e.path();
    }
    // An empty directory would otherwise pass without a single check.
    EXPECT_GT(pictures, 0);
}

// An installed copy is read by every user and written by none: no file lacks the other-read bit,
// no folder the other-search bit, and no folder for the player's own files ships with it.
TEST(GameDirectory, EveryFileIsReadableByAllAndNoWritableFolderShips) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(kGame)) {
        const fs::perms p = fs::status(e.path()).permissions();
        EXPECT_NE(p & fs::perms::others_read, fs::perms::none) << e.path();
        // On a folder the execute bit is the right to search it. Without it the files inside can't
        // be opened, even if they are readable themselves.
        if (e.is_directory()) EXPECT_NE(p & fs::perms::others_exec, fs::perms::none) << e.path();
        files += e.is_regular_file();
    }
    // Keeps the test from passing on an empty or half-built directory.
    EXPECT_GT(files, 700);
    // Resolve ignores case, so a folder spelled "save" or "Save" would be found as well.
    EXPECT_FALSE(Resolve("\\SAVE"));
    EXPECT_FALSE(Resolve("\\BIN"));
    // The window's icon, with its see-through corners.
    EXPECT_TRUE(Resolve("\\SLI\\ICON.GIF"));
}

}  // namespace
