#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dm {

// A length-prefixed text of at most N bytes, stored the way the records store it: one byte of
// length, then N character bytes (Windows-1252, one byte per character). Longer texts are cut on
// assignment, never rejected. The bytes behind the length are kept as they are, like the original
// records kept them; only the first `length` count.
template <std::size_t N>
struct ShortString {
    static_assert(N > 0 && N < 256);
    static constexpr std::size_t kCapacity = N;

    std::uint8_t length = 0;
    std::array<char, N> chars{};

    constexpr ShortString() = default;
    ShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose
    ShortString(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }
    ShortString(const std::string& text) { Assign(text); }

    ShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    ShortString& operator=(const char* text) {
        Assign(text ? std::string_view(text) : std::string_view());
        return *this;
    }
    ShortString& operator=(const std::string& text) {
        Assign(text);
        return *this;
    }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& other) {
        Assign(other.view());
        return *this;
    }

    void Assign(std::string_view text) {
        length = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), length, chars.data());
    }
    void Clear() { length = 0; }

    std::string_view view() const { return std::string_view(chars.data(), length); }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT: reads like the text it holds
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    template <std::size_t M>
    friend bool operator==(const ShortString& a, const ShortString<M>& b) {
        return a.view() == b.view();
    }
};

// Cuts a text to at most n bytes.
inline std::string Cut(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, std::min(text.size(), n)));
}

}  // namespace dm
