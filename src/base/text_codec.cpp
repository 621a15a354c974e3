/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points. Both directions
 * share one table for the bytes 0x80..0x9F; every other byte equals its code point.
 */
#include "base/text_codec.h"

#include <cstdint>

namespace dm {
namespace {

// Code points of 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The lead byte's top bits tell the length and each later byte carries six bits: 0x20AC becomes E2
// 82 AC. c must not exceed 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Gives -1 when the code page has no byte for c. 0x20AC is entry 0 and gives 0x80, while U+0081 is
// not in the table and gives -1.
int ToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
    }
    return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char b : text) {
        if (b >= 0x80 && b < 0xA0) {
            char32_t c = kHigh[b - 0x80];
            AppendUtf8(out, c != 0 ? c : U'?');
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = text[i];
        // The shifts test for the lead bits 110, 1110 and 11110. A continuation byte (10xxxxxx)
        // cannot start a character and gets length 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            ++i;  // a stray byte: skip it
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cb = text[i + k];
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // After a broken sequence only the lead byte is skipped, so in "C3 41" the letter A
        // survives.
        i += ok ? len : 1;
        if (!ok) continue;
        // An overlong form ("C0 80" for NUL) would smuggle a control byte past checks made on the
        // UTF-8 text; surrogates and values past U+10FFFF are no characters either.
        constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kShortest[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) continue;
        int code = ToCp1252(c);
        if (code >= 0) out += char(code);
    }
    return out;
}

}  // namespace dm
