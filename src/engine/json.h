// A small JSON value for the engine's answers: objects keep their keys in insertion order, so the
// same answer always prints the same bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_codec.h"

namespace dm {

class Json {
public:
    Json() = default;                                        // null
    Json(bool b) : kind_(Kind::Bool), number_(b ? 1 : 0) {}  // NOLINT: implicit on purpose
    Json(int n) : kind_(Kind::Number), number_(n) {}         // NOLINT
    Json(unsigned n) : kind_(Kind::Number), number_(n) {}    // NOLINT
    Json(long n) : kind_(Kind::Number), number_(n) {}        // NOLINT
    Json(long long n) : kind_(Kind::Number), number_(n) {}   // NOLINT
    // Text as the game stores it (Windows-1252); it is written out as UTF-8.
    Json(std::string text) : kind_(Kind::String), text_(std::move(text)) {}   // NOLINT
    Json(std::string_view text) : kind_(Kind::String), text_(text) {}         // NOLINT
    Json(const char* text) : kind_(Kind::String), text_(text ? text : "") {}  // NOLINT

    static Json Object();
    static Json Array();
    // Text that is UTF-8 already (a file-system path, a message naming a file): written as it
    // is, so that an echoed path names the same file; bytes that are not UTF-8 become U+FFFD.
    static Json Utf8(std::string text);

    // Adds a key to an object (or replaces the value of one it has).
    Json& Set(std::string_view key, Json value);
    // Appends to an array.
    Json& Push(Json value);

    bool IsNull() const { return kind_ == Kind::Null; }
    std::size_t Size() const { return items_.size(); }
    std::string Dump() const;

private:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    void DumpTo(std::string& out) const;

    Kind kind_ = Kind::Null;
    bool utf8_ = false;  // a string already in UTF-8
    std::int64_t number_ = 0;
    std::string text_;
    std::vector<std::pair<std::string, Json>> items_;  // keys are empty in an array
};

}  // namespace dm
