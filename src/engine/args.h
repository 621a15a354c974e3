// Reading the numbers of a command line (shared by the engine's command files).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace dm::engine {

// A whole decimal number within [lo, hi], or nothing.
inline bool ParseNumber(std::string_view text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

inline std::string NumberError(std::string_view what, long long lo, long long hi) {
    return std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi);
}

// Parses argument `i` as a number in range; on failure `error` says why.
inline int Number(const std::vector<std::string>& args, std::size_t i, std::string_view what, long long lo,
                  long long hi, std::string& error) {
    long long v = 0;
    if (!ParseNumber(args[i], lo, hi, v)) {
        if (error.empty()) error = NumberError(what, lo, hi);
        return 0;
    }
    return static_cast<int>(v);
}

inline constexpr const char* kActionsLocked = "Leave the country immediately! Only travel is possible here";

}  // namespace dm::engine
