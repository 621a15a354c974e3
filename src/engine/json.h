// A small JSON value for the engine's answers: objects keep their keys in insertion order, so the
// same answer always prints the same bytes. A value holds its own text as it will be printed (an
// object or array without its closing bracket), so building an answer writes each member once and
// a member added to another value is copied as bytes, never as a tree of small allocations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_codec.h"

namespace dm {

class Json {
public:
    Json() = default;                                                 // null
    Json(bool b) : kind_(Kind::Bool), text_(b ? "true" : "false") {}  // NOLINT: implicit on purpose
    Json(int n) : Json(static_cast<long long>(n)) {}                  // NOLINT
    Json(unsigned n) : Json(static_cast<long long>(n)) {}             // NOLINT
    Json(long n) : Json(static_cast<long long>(n)) {}                 // NOLINT
    Json(long long n);                                                // NOLINT
    // Text as the game stores it (Windows-1252); it is written out as UTF-8.
    Json(std::string_view text);                                          // NOLINT
    Json(const std::string& text) : Json(std::string_view(text)) {}       // NOLINT
    Json(const char* text) : Json(std::string_view(text ? text : "")) {}  // NOLINT

    static Json Object();
    static Json Array();
    // Text that is UTF-8 already (a file-system path, a message naming a file): written as it
    // is, so that an echoed path names the same file; bytes that are not UTF-8 become U+FFFD.
    static Json Utf8(std::string_view text);

    // Adds a key to an object (or replaces the value of one it has).
    Json& Set(std::string_view key, const Json& value);
    // Appends to an array.
    Json& Push(const Json& value);

    bool IsNull() const { return kind_ == Kind::Null; }
    std::size_t Size() const { return size_; }
    std::string Dump() const;
    // Appends the printed value to out.
    void DumpTo(std::string& out) const;

private:
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
    // Where the value of key starts and ends in text_, or false when the object lacks it.
    bool Find(std::string_view key, std::size_t& start, std::size_t& end) const;

    Kind kind_ = Kind::Null;
    std::uint32_t size_ = 0;  // members of an object or array
    // Two bits a key of an object, from its hash: a new key whose bits are not all set needs no
    // search of the members so far.
    std::uint64_t keyBits_[4] = {};
    std::string text_;  // printed; an object or array without its closing bracket
};

}  // namespace dm
