#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "test_support.h"

namespace dm {
namespace {

std::vector<std::uint8_t> PixelsOf(const SDL_Surface* s) {
    std::vector<std::uint8_t> out;
    if (s == nullptr) return out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        out.insert(out.end(), row, row + std::size_t(s->w) * 4);
    }
    return out;
}

// Texts rendered ahead on their own thread come out as the drawing would render them itself, and
// the calls made meanwhile (for those fonts or others) wait their turn rather than race it.
TEST(PreparedTexts, AreTheTextsTheDrawingWouldRender) {
    test::InitApp();
    // Sizes no other test opens, so that the preparing thread opens these fonts itself.
    const std::vector<std::pair<Font, std::string>> texts = {
        {MakeFont(23, clYellow, true), "New Game"},
        {MakeFont(23, clRed, true), "Score Tables"},
        {MakeFont(19, clWhite, true, "Courier New"), "CHANGING SCREEN RESOLUTION"},
        {MakeFont(21, RGB(255, 204, 0)), "Dravenmark"},
    };
    PrepareTextsMeanwhile(texts);
    EXPECT_GT(FontTextWidth(MakeFont(23, clBlack, true), "Exit"), 0);
    EXPECT_GT(FontHeight(MakeFont(17)), 0);
    std::vector<std::vector<std::uint8_t>> prepared;
    for (const auto& [font, text] : texts) {
        prepared.push_back(PixelsOf(RenderText(font, text)));
        EXPECT_FALSE(prepared.back().empty()) << text;
    }
    ClearTextCache();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(PixelsOf(RenderText(texts[i].first, texts[i].second)), prepared[i]) << texts[i].second;
}

}  // namespace
}  // namespace dm
