/*
 * Builds JSON as printed text, piece by piece, instead of keeping a tree to walk at the end.
 * Strings go through AppendEscaped, while objects and arrays start as an open bracket, grow
 * through Set and Push, and are closed only as DumpTo prints them. Set keeps keys unique by
 * reading its own text back: the key bits can rule a key out, otherwise Find walks the members
 * with SkipString and SkipValue. That walk depends on the exact form written here, with no spaces
 * around the colons and commas.
 */
#include "engine/json.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace dm {

namespace {

// Nearly every text is plain ASCII that needs no escape: it is copied as it is. Eight bytes are
// looked at a time: a word has a zero byte where (w - 1s) & ~w has its high bit.
bool Plain(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const auto zeroByte = [](std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, text.data() + i, sizeof w);
        if ((w & kHighs) != 0) return false;                        // 0x80 and above
        if (((w - kOnes * 0x20) & ~w & kHighs) != 0) return false;  // below 0x20
        // XOR with a repeated character turns a matching byte into zero: 0x22 ^ 0x22 = 0 for a
        // quote. A borrow can mark a byte falsely only above a real zero byte, so the answer for
        // the whole word still holds.
        if (zeroByte(w ^ (kOnes * '"')) || zeroByte(w ^ (kOnes * '\\')) || zeroByte(w ^ (kOnes * 0x7F)))
            return false;
    }
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
    }
    return true;
}

// The length of the UTF-8 sequence at the start of text, or 0 when it is not one.
std::size_t Utf8Sequence(std::string_view text) {
    // The text must not be empty, since b(0) is read without a check; the loop in ValidUtf8
    // ensures that.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto cont = [&](std::size_t k) { return k < text.size() && (b(k) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F)) return 0;  // overlong, surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F)) return 0;  // overlong, too high
        return 4;
    }
    return 0;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = Utf8Sequence(text);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // One byte is dropped, not the whole broken sequence, so reading resumes at the very
            // next byte: E2 82 41 becomes two U+FFFD and an A.
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

void AppendEscaped(std::string& out, std::string_view text, bool utf8 = false) {
    if (Plain(text)) {
        // Plain text is ASCII, the same bytes in either encoding, so utf8 does not matter here.
        // The string grows once, by the text and its two quotes.
        const std::size_t at = out.size();
        out.resize(at + text.size() + 2);
        char* p = out.data() + at;
        *p = '"';
        std::memcpy(p + 1, text.data(), text.size());
        p[text.size() + 1] = '"';
        return;
    }
    out += '"';
    for (const char ch : utf8 ? std::string(text) : Cp1252ToUtf8(text)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// The hash of a key, whose low two bytes pick its two bits among an object's 256.
std::uint32_t KeyHash(std::string_view key) {
    std::uint32_t h = 2166136261u;
    for (const char ch : key) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    // Set reads the low 16 bits alone, so the high half is folded into them.
    return h ^ (h >> 16);
}

// The end of the quoted string that starts at text[i].
std::size_t SkipString(std::string_view text, std::size_t i) {
    for (++i; i < text.size(); ++i) {
        // The character after a backslash is stepped over, so an escaped quote does not end the
        // string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

// The end of the printed value that starts at text[i]: the next comma outside it, or the end.
std::size_t SkipValue(std::string_view text, std::size_t i) {
    int depth = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '"') {
            i = SkipString(text, i);
            continue;
        }
        if (ch == '{' || ch == '[') ++depth;
        if (ch == '}' || ch == ']') --depth;
        // Commas inside brackets belong to the value: in [1,2],"b":3 the first comma is at depth
        // 1, and the scan stops at index 5.
        if (ch == ',' && depth == 0) break;
        ++i;
    }
    return i;
}

}  // namespace

Json::Json(long long n) : kind_(Kind::Number) {
    // The longest value, the minimum of long long, takes 20 characters, so to_chars cannot run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.assign(digits, end);
}

Json::Json(std::string_view text) : kind_(Kind::String) {
    AppendEscaped(text_, text);
}

Json Json::Object() {
    Json j;
    j.kind_ = Kind::Object;
    j.text_ = "{";
    return j;
}

Json Json::Array() {
    Json j;
    j.kind_ = Kind::Array;
    j.text_ = "[";
    return j;
}

Json Json::Utf8(std::string_view text) {
    Json j;
    j.kind_ = Kind::String;
    // The flag keeps the checked text from being converted a second time as Windows-1252.
    AppendEscaped(j.text_, ValidUtf8(text), true);
    return j;
}

bool Json::Find(std::string_view key, std::size_t& start, std::size_t& end) const {
    std::string quoted;
    AppendEscaped(quoted, key);
    quoted += ':';
    const std::string_view text = text_;
    // The key as printed appears nowhere: most searches end here, without reading the members.
    if (text.find(quoted) == std::string_view::npos) return false;
    // The hit may lie inside a nested value, so the walk compares whole keys at the top level. For
    // b in {"a":1,"b":2 it passes the value at 5 to 6, goes on at 7, and returns 11 and 12.
    quoted.pop_back();
    std::size_t i = 1;  // after the "{"
    while (i < text.size()) {
        const std::size_t keyEnd = SkipString(text, i);
        const bool match = text.substr(i, keyEnd - i) == quoted;
        start = keyEnd + 1;  // after the ":"
        end = SkipValue(text, start);
        if (match) return true;
        i = end + 1;  // after the ","
    }
    return false;
}

Json& Json::Set(std::string_view key, const Json& value) {
    // The value would otherwise be printed into the very string it is read from, with the
    // half-written member in it, so a copy is taken first.
    if (&value == this) return Set(key, Json(value));
    const std::uint32_t h = KeyHash(key);
    const unsigned a = h & 0xFF, b = (h >> 8) & 0xFF;
    const std::uint64_t bitA = std::uint64_t(1) << (a & 63), bitB = std::uint64_t(1) << (b & 63);
    // A clear bit proves the key new; set bits may come from other keys, so Find decides. A hash
    // byte of 130 means word 2, bit 2.
    const bool seen = (keyBits_[a >> 6] & bitA) != 0 && (keyBits_[b >> 6] & bitB) != 0;
    std::size_t start = 0;
    std::size_t end = 0;
    if (seen && Find(key, start, end)) {
        std::string printed;
        value.DumpTo(printed);
        text_.replace(start, end - start, printed);
        return *this;
    }
    keyBits_[a >> 6] |= bitA;
    keyBits_[b >> 6] |= bitB;
    if (size_++ != 0) text_ += ',';
    AppendEscaped(text_, key);
    text_ += ':';
    value.DumpTo(text_);
    return *this;
}

Json& Json::Push(const Json& value) {
    if (&value == this) return Push(Json(value));
    if (size_++ != 0) text_ += ',';
    value.DumpTo(text_);
    return *this;
}

std::string Json::Dump() const {
    std::string out;
    // Four spare bytes cover "null", whose text_ is empty, as well as a closing bracket.
    out.reserve(text_.size() + 4);
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
        case Kind::Number:
        case Kind::String:
            out += text_;
            return;
        case Kind::Array:
            out += text_;
            out += ']';
            return;
        case Kind::Object:
            // The closing bracket goes to out and not to text_, so an object can still take
            // members after it has been printed.
            out += text_;
            out += '}';
            return;
    }
}

}  // namespace dm
