// The code page conversion at the edges of the game: typed UTF-8 in, one byte per character out.
#include "base/text_codec.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

TEST(TextCodec, Utf8InKeepsWhatTheCodePageHasAndDropsEverythingElse) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp1252;
    } const cases[] = {
        {"plain", "Ana Horvat", "Ana Horvat"},
        {"Latin-1 and the 0x80 row", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xC5\xA0", "\xE9t\xE9 \x80 \x8A"},
        {"outside the code page",
         "a\xE4\xB8\xAD"
         "b\xF0\x9F\x98\x80"
         "c",
         "abc"},
        {"C1 controls are no characters of the page",
         "a\xC2\x85"
         "b",
         "ab"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "ab"},
        {"a cut sequence at the end", "ab\xC3", "ab"},
        {"overlong NUL",
         std::string("a\xC0\x80"
                     "b"),
         "ab"},
        {"overlong slash, three bytes",
         "a\xE0\x80\xAF"
         "b",
         "ab"},
        {"overlong e-acute, four bytes",
         "a\xF0\x80\x83\xA9"
         "b",
         "ab"},
        {"overlong letter, two bytes", "\xC1\x81", ""},
        {"a surrogate",
         "a\xED\xA0\x80"
         "b",
         "ab"},
        {"past U+10FFFF",
         "a\xF4\x90\x80\x80"
         "b",
         "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.what;
    // Every byte of the page comes back as it went out (the five undefined ones as '?').
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, char(b));
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), undefined ? "?" : one) << b;
    }
}

}  // namespace
}  // namespace dm
