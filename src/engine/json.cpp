#include "engine/json.h"

#include <charconv>
#include <cstdio>

namespace dm {

namespace {

// Nearly every text is plain ASCII that needs no escape: it is copied as it is.
bool Plain(std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
    }
    return true;
}

// The length of the UTF-8 sequence at the start of text, or 0 when it is not one.
std::size_t Utf8Sequence(std::string_view text) {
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
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

void AppendEscaped(std::string& out, std::string_view text, bool utf8 = false) {
    out += '"';
    if (Plain(text)) {
        out += text;
        out += '"';
        return;
    }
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

// Room for the few members most objects and arrays of an answer have, so that they are not moved
// again and again while they are built.
constexpr std::size_t kUsualMembers = 4;

}  // namespace

Json Json::Object() {
    Json j;
    j.kind_ = Kind::Object;
    j.items_.reserve(kUsualMembers);
    return j;
}

Json Json::Array() {
    Json j;
    j.kind_ = Kind::Array;
    j.items_.reserve(kUsualMembers);
    return j;
}

Json Json::Utf8(std::string text) {
    Json j(ValidUtf8(text));
    j.utf8_ = true;
    return j;
}

Json& Json::Set(std::string_view key, Json value) {
    for (auto& [k, v] : items_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    items_.emplace_back(std::string(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    items_.emplace_back(std::string(), std::move(value));
    return *this;
}

std::string Json::Dump() const {
    std::string out;
    out.reserve(256);
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += number_ != 0 ? "true" : "false";
            return;
        case Kind::Number: {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, number_).ptr;
            out.append(digits, end);
            return;
        }
        case Kind::String:
            AppendEscaped(out, text_, utf8_);
            return;
        case Kind::Array:
        case Kind::Object: {
            const bool object = kind_ == Kind::Object;
            out += object ? '{' : '[';
            bool first = true;
            for (const auto& [k, v] : items_) {
                if (!first) out += ',';
                first = false;
                if (object) {
                    AppendEscaped(out, k);
                    out += ':';
                }
                v.DumpTo(out);
            }
            out += object ? '}' : ']';
            return;
        }
    }
}

}  // namespace dm
