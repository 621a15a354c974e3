// The engine's input, a line at a time. At most kLineBytes of a line are kept; the rest of a
// longer line is only counted, never stored, so no input can make the engine grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace dm {

constexpr std::size_t kMaxLineLength = 1000;            // characters of a command line
constexpr std::size_t kLineBytes = kMaxLineLength + 1;  // with room for a "\r" before the "\n"

struct InputLine {
    std::string text;          // the line without its end: all of it, or its first kLineBytes
    std::uint64_t length = 0;  // the length of the whole line (a "\r" at its end not counted)
    bool Cut() const { return text.size() < length; }
};

// Reads the next line ("\n" ends it; so does the end of the input). False when nothing is left.
bool ReadLine(std::istream& in, InputLine& line);

}  // namespace dm
