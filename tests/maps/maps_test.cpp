// The map pictures as the map screen uses them: a 4-connected flood fill from each of a country's
// points must colour that country's region and nothing else, on the world map and on the six
// continent maps. Also the flag sheet's geometry, the panel pictures, and the agreement of the
// map generator's country points with the game's own table.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/geography.h"
#include "data/world.h"

namespace {

// ReadBmp takes the size from the file, so the fill test asserts each map to be 600 by 552 before
// using it. The pixel keys in pointAt are built with this width and match the indices Fill returns
// only because of that.
constexpr int kMapWidth = 600;
constexpr int kMapHeight = 552;

// The channels default to 0, so pixels made by resizing an image are black, which Fill treats as
// border.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
};

// Pixels lie row by row with the top row first, whatever order the file used. A width of 0 means
// that nothing was read. The at accessors check no bounds, so the caller must keep x and y inside
// the image.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> px;
    Colour& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    Colour at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

// Reads a little-endian number by starting at its highest byte: the bytes 36 00 00 00 (hex) give
// 54. There is no bounds check here. ReadBmp first makes sure of 54 bytes, and its furthest read
// ends at byte 33. More than four bytes would not fit the result.
std::uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Uncompressed 24-bit BMP, bottom-up or top-down.
Image ReadBmp(const std::string& path) {
    // A missing file leaves the vector empty, which the size test below turns into an empty image;
    // the callers notice it by the width.
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Image img;
    // 54 bytes are the 14-byte file header and the 40-byte info header, so every header field read
    // below is present.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return img;
    const std::uint32_t offset = Le(b, 10, 4);
    const auto w = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto h = static_cast<std::int32_t>(Le(b, 22, 4));
    // A negative height is legal and marks a file stored top row first, so only zero is refused.
    // Palette and compressed files are refused too, because the copy loop expects three plain
    // bytes a pixel.
    if (Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0 || w <= 0 || h == 0) return img;
    const int height = h < 0 ? -h : h;
    // File rows are padded to a multiple of four bytes. The flag sheet, 147 pixels wide, has 441
    // bytes of colour a row and takes 444; a 200-pixel row needs 600 and gets no padding.
    const size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    // Checked before the image gets its size, so a truncated file still gives an empty image and
    // the copy loop cannot read past the buffer.
    if (offset + row * height > b.size()) return img;
    img.width = w;
    img.height = height;
    img.px.resize(static_cast<size_t>(w) * height);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file the last stored row is the top one: with 552 rows, image row 0 comes
        // from file row 551.
        const size_t src = offset + row * (h < 0 ? y : height - 1 - y);
        // The file holds blue, green, red, hence the reversed offsets.
        for (int x = 0; x < w; ++x) img.at(x, y) = {b[src + x * 3 + 2], b[src + x * 3 + 1], b[src + x * 3]};
    }
    return img;
}

// Writes the form ReadBmp accepts: 24 bits, uncompressed, bottom-up with a positive height. The
// buffer starts zeroed, so the row padding and the header fields not set here, compression among
// them, stay 0.
void WriteBmp(const std::string& path, const Image& img) {
    const size_t row = (static_cast<size_t>(img.width) * 3 + 3) & ~size_t{3};
    std::vector<unsigned char> out(54 + row * img.height, 0);
    // The inverse of Le: the lowest byte goes first.
    auto put = [&out](size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + i] = (v >> (8 * i)) & 0xff;
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, static_cast<std::uint32_t>(out.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, img.width, 4);
    put(22, img.height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Colour c = img.at(x, y);
            const size_t at = 54 + row * (img.height - 1 - y) + x * 3;
            out[at] = c.b;
            out[at + 1] = c.g;
            out[at + 2] = c.r;
        }
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}

std::string GamePath(const std::string& rel) {
    return std::string(DM_GAME_DIR) + "/" + rel;
}

// The pixels a border fill from (x, y) reaches: 4-connected, stopping at black.
std::vector<int> Fill(const Image& img, int x, int y) {
    // A start outside the image or on black gives an empty region, which the fill test reports as
    // a point on a border.
    std::vector<int> region;
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || img.at(x, y).IsBlack()) return region;
    // Pixels are marked when pushed, not when popped, so none enters the stack twice and the
    // region holds no duplicates. The explicit stack also keeps large regions from recursing
    // deeply.
    std::vector<char> seen(img.px.size(), 0);
    std::vector<int> stack{y * img.width + x};
    seen[stack.back()] = 1;
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        region.push_back(p);
        const int px = p % img.width, py = p / img.width;
        const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& n : next) {
            // The test is on coordinates because an index alone would wrap: on a 600-wide map the
            // right neighbour of pixel 599 would be 600, the first pixel of the next row.
            if (n[0] < 0 || n[1] < 0 || n[0] >= img.width || n[1] >= img.height) continue;
            const int q = n[1] * img.width + n[0];
            // Only black stops the fill. Any other colour is taken into the region, which lets the
            // test find a region that is not flat.
            if (!seen[q] && !img.px[q].IsBlack()) {
                seen[q] = 1;
                stack.push_back(q);
            }
        }
    }
    return region;
}

// One country may have several points on a view, so the fill test compares country numbers, not
// points.
struct FillPoint {
    int country;
    int x, y;
};

// Extra fill points of the countries made of several regions.
const std::map<int, std::vector<FillPoint>> kExtraPoints = {
    {10, {{89, 548, 337}}},
    {1, {{13, 353, 523}, {13, 278, 483}, {5, 280, 446}, {9, 65, 202}}},
    {5, {{89, 387, 395}, {90, 360, 430}}},
};

// The map generator's copy of the country table, one object per line.
struct GeneratorCountry {
    int index = 0;
    std::string name;
    int continent = 0, flagIndex = 0;
    std::array<int, 2> worldPoint{}, mapPoint{}, labelPoint{};
};

// Lines that do not match the pattern are skipped without complaint, and a missing file gives an
// empty list. The comparison of the list's size with kCountryCount is what catches both.
std::vector<GeneratorCountry> ReadGeneratorCountries() {
    std::ifstream f(std::string(DM_SOURCE_DIR) + "/tools/mapgen/countries.json");
    std::vector<GeneratorCountry> out;
    // The two literals join into one pattern, so the keys must stand in this order, on one line,
    // without spaces, and with unsigned numbers. The delimiter "re" is needed because the pattern
    // itself contains a parenthesis followed by a quote.
    const std::regex fields(
        R"re("index":(\d+),"name":"([^"]*)","continent":(\d+),"flagIndex":(\d+),)re"
        R"re("worldPoint":\[(\d+),(\d+)\],"mapPoint":\[(\d+),(\d+)\],"labelPoint":\[(\d+),(\d+)\])re");
    for (std::string line; std::getline(f, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, fields)) continue;
        GeneratorCountry c;
        c.index = std::stoi(m[1]);
        c.name = m[2];
        c.continent = std::stoi(m[3]);
        c.flagIndex = std::stoi(m[4]);
        c.worldPoint = {std::stoi(m[5]), std::stoi(m[6])};
        c.mapPoint = {std::stoi(m[7]), std::stoi(m[8])};
        c.labelPoint = {std::stoi(m[9]), std::stoi(m[10])};
        out.push_back(c);
    }
    return out;
}

class MapPictures : public ::testing::Test {
protected:
    void SetUp() override { dm::BuildCountries(world); }

    // Every point the map screen fills from on one view.
    std::vector<FillPoint> PointsOf(int view) const {
        // View 10 takes one world point from every country. Views 1 to 6 take the map points of
        // the countries whose continent has that number, with their label points as further places
        // to fill.
        std::vector<FillPoint> pts;
        for (int i = 1; i <= dm::kCountryCount; ++i) {
            const dm::TCountryRecord& c = world.Countries[i];
            if (view == 10) {
                pts.push_back({i, c.worldPoint.x, c.worldPoint.y});
            } else if (c.continent == view) {
                pts.push_back({i, c.mapPoint.x, c.mapPoint.y});
                // A label point of (0, 0) stands for none; one nonzero coordinate is enough to
                // make it count.
                if (const dm::MapPoint l = dm::LabelPoint(i); l.x || l.y) pts.push_back({i, l.x, l.y});
            }
        }
        if (auto it = kExtraPoints.find(view); it != kExtraPoints.end())
            pts.insert(pts.end(), it->second.begin(), it->second.end());
        return pts;
    }

    dm::World world;
};

// The order also places the maps on the contact sheet, three to a row: view 10 comes first at the
// top left, and view 6 stands alone at the left of the third row.
constexpr int kViews[] = {10, 1, 2, 3, 4, 5, 6};

// The seven maps filled as the screen fills them, with their points marked, for a person to
// look at; also the panel and the flag sheet.
void WriteContactSheet(const std::vector<Image>& filled) {
    Image sheet;
    sheet.width = 3 * kMapWidth;
    sheet.height = 3 * kMapHeight;
    sheet.px.assign(static_cast<size_t>(sheet.width) * sheet.height, Colour{40, 40, 40});
    // Whatever passes the right or bottom edge of the sheet is cut off; the offsets must not be
    // negative.
    auto blit = [&sheet](const Image& img, int ox, int oy, bool whiteIsClear = false) {
        for (int y = 0; y < img.height && oy + y < sheet.height; ++y) {
            for (int x = 0; x < img.width && ox + x < sheet.width; ++x) {
                if (!whiteIsClear || !(img.at(x, y) == Colour{255, 255, 255}))
                    sheet.at(ox + x, oy + y) = img.at(x, y);
            }
        }
    };
    for (size_t i = 0; i < filled.size(); ++i) blit(filled[i], (i % 3) * kMapWidth, (i / 3) * kMapHeight);
    // The panel goes right of the seventh map and the title plate over it, so the panel must be
    // drawn first. At 600 pixels high it loses its last 48 rows at the sheet's edge.
    blit(ReadBmp(GamePath("SLI/SCR/K00.BMP")), kMapWidth + 20, 2 * kMapHeight);
    blit(ReadBmp(GamePath("SLI/SCR/LABEL/lamV2L.BMP")), kMapWidth + 20, 2 * kMapHeight, true);
    blit(ReadBmp(GamePath("SLI/IL/MR_ZAS.BMP")), kMapWidth + 260, 2 * kMapHeight + 20);
    WriteBmp(std::string(DM_TEST_OUTPUT_DIR) + "/maps_contact_sheet.bmp", sheet);
}

TEST_F(MapPictures, FillFromEachPointColoursOnlyItsCountry) {
    // The six political status colours, dealt out by country number.
    const Colour status[] = {{0, 128, 0},    {201, 209, 46},  {192, 192, 192},
                             {214, 113, 12}, {253, 131, 113}, {255, 0, 0}};
    std::set<int> seenCountries;
    std::optional<Colour> landColour;
    std::vector<Image> filled;
    for (int view : kViews) {
        const Image map = ReadBmp(GamePath("SLI/SCR/K" + std::to_string(view) + ".BMP"));
        // Colouring goes to a copy. The fills are measured on the untouched map, so no result
        // depends on the order of the points.
        Image painted = map;
        ASSERT_EQ(map.width, kMapWidth) << "K" << view << ".BMP missing or not a 24-bit BMP";
        ASSERT_EQ(map.height, kMapHeight);
        const std::vector<FillPoint> pts = PointsOf(view);
        std::map<int, int> pointAt;  // pixel -> country
        // If two countries shared a pixel, the later would stay here and the fill of the earlier
        // would report it as foreign.
        for (const FillPoint& p : pts) pointAt[p.y * kMapWidth + p.x] = p.country;

        for (const FillPoint& p : pts) {
            SCOPED_TRACE("view " + std::to_string(view) + ", country " + std::to_string(p.country) + " at (" +
                         std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
            const std::vector<int> region = Fill(map, p.x, p.y);
            ASSERT_FALSE(region.empty()) << "the point is on a border";
            // One flat colour: the fill stops at the black border, and a fill that matches the seed
            // colour covers the very same pixels. Every region of every map has the same land
            // colour, which the shaded sea and the hatched land no fill may reach never are.
            const Colour seed = map.at(p.x, p.y);
            // Set once, by the first point of the first view, and then kept across all seven maps.
            if (!landColour) landColour = seed;
            EXPECT_EQ(seed, *landColour) << "the point is not on a country's land";
            // 0 can mean "none" because countries are numbered from 1. Another point of the same
            // country in the region is accepted.
            int foreign = 0;
            for (int q : region) {
                ASSERT_EQ(map.px[q], seed) << "the region holds another colour at (" << q % kMapWidth << ", "
                                           << q / kMapWidth << ")";
                if (auto it = pointAt.find(q); it != pointAt.end() && it->second != p.country)
                    foreign = it->second;
            }
            EXPECT_EQ(foreign, 0) << "the fill reaches the point of country " << foreign;
            EXPECT_GE(region.size(), 12u) << "the region is too small to see";
            seenCountries.insert(p.country);
            // The colours repeat every six numbers: countries 1, 7 and 13 all get the second one.
            // They serve the contact sheet only; no check reads them.
            for (int q : region) painted.px[q] = status[p.country % 6];
        }
        // The white crosses wait until every region is coloured, or a later fill would paint over
        // them.
        for (const FillPoint& p : pts) {
            for (int d = -2; d <= 2; ++d) {
                if (p.x + d >= 0 && p.x + d < kMapWidth) painted.at(p.x + d, p.y) = {255, 255, 255};
                if (p.y + d >= 0 && p.y + d < kMapHeight) painted.at(p.x, p.y + d) = {255, 255, 255};
            }
        }
        filled.push_back(painted);
    }
    EXPECT_EQ(seenCountries.size(), static_cast<size_t>(dm::kCountryCount));
    // A failed ASSERT above leaves the test early, and then no sheet is written.
    WriteContactSheet(filled);
}

TEST_F(MapPictures, GeneratorTableMatchesTheGame) {
    const std::vector<GeneratorCountry> gen = ReadGeneratorCountries();
    ASSERT_EQ(gen.size(), static_cast<size_t>(dm::kCountryCount));
    int labelled = 0;
    for (const GeneratorCountry& g : gen) {
        SCOPED_TRACE(g.name);
        // The range must be settled before the number is used as an index into Countries.
        ASSERT_GE(g.index, 1);
        ASSERT_LE(g.index, dm::kCountryCount);
        const dm::TCountryRecord& c = world.Countries[g.index];
        EXPECT_EQ(std::string(c.name.view()), g.name);
        EXPECT_EQ(c.continent, g.continent);
        EXPECT_EQ(c.flagIndex, g.flagIndex);
        EXPECT_EQ(c.worldPoint, (dm::MapPoint{g.worldPoint[0], g.worldPoint[1]}));
        EXPECT_EQ(c.mapPoint, (dm::MapPoint{g.mapPoint[0], g.mapPoint[1]}));
        EXPECT_EQ(dm::LabelPoint(g.index), (dm::MapPoint{g.labelPoint[0], g.labelPoint[1]}));
        labelled += g.labelPoint[0] || g.labelPoint[1];
    }
    EXPECT_EQ(labelled, 17);
}

TEST(FlagSheet, SeventeenRowsOfSevenFlagsWithOnePixelGaps) {
    // Each flag is followed by a gap on its right and below, the last column and row included. The
    // pitch is therefore 21 by 14 and the sheet 147 by 238.
    constexpr int kCellW = 20, kCellH = 13, kCols = 7, kRows = 17;
    const Image sheet = ReadBmp(GamePath("SLI/IL/MR_ZAS.BMP"));
    ASSERT_EQ(sheet.width, kCols * (kCellW + 1));
    ASSERT_EQ(sheet.height, kRows * (kCellH + 1));
    // Gap lines are one colour, so cutting at the pitch never takes a line of the neighbour.
    const Colour gap = sheet.at(kCellW, 0);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            if (x % (kCellW + 1) == kCellW || y % (kCellH + 1) == kCellH) {
                ASSERT_EQ(sheet.at(x, y), gap) << "at (" << x << ", " << y << ")";
            }
        }
    }
    dm::World world;
    dm::BuildCountries(world);
    std::map<std::vector<std::uint8_t>, int> cells;
    for (int i = 1; i <= dm::kCountryCount; ++i) {
        // flagIndex counts from 1, row by row. Flag 9 is slot 8, which is column 1 of row 1, with
        // its corner at pixel (21, 14).
        const int slot = world.Countries[i].flagIndex - 1;
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, kCols * kRows);
        std::vector<std::uint8_t> cell;
        for (int y = 0; y < kCellH; ++y) {
            for (int x = 0; x < kCellW; ++x) {
                const Colour c =
                    sheet.at((slot % kCols) * (kCellW + 1) + x, (slot / kCols) * (kCellH + 1) + y);
                // The cell is flattened to bytes because a map key needs an ordering, which Colour
                // lacks and a vector of numbers has.
                cell.insert(cell.end(), {c.r, c.g, c.b});
            }
        }
        // Pictures are compared, not slots, so the same drawing in two different slots fails as
        // well. emplace keeps the first country found, which the message then names.
        auto [it, fresh] = cells.emplace(cell, i);
        EXPECT_TRUE(fresh) << "countries " << it->second << " and " << i << " show the same flag";
    }
}

TEST(MapScreenPanel, PanelAndTitlePlateFitTheRightColumn) {
    const Image panel = ReadBmp(GamePath("SLI/SCR/K00.BMP"));
    EXPECT_EQ(panel.width, 200);
    EXPECT_EQ(panel.height, 600);
    const Image title = ReadBmp(GamePath("SLI/SCR/LABEL/lamV2L.BMP"));
    // This must be fatal: an unread picture has height 0 and would pass the height check below.
    ASSERT_EQ(title.width, 200);
    // The plate stays above the "World" button at y 95 and shows the panel through white.
    EXPECT_LE(title.height, 95);
    size_t white = 0;
    for (const Colour& c : title.px) white += c == Colour{255, 255, 255};
    // More than a quarter white lets the panel show through; the next check makes sure the plate
    // is not blank.
    EXPECT_GT(white, title.px.size() / 4);
    EXPECT_LT(white, title.px.size());
}

}  // namespace
