#include "engine/line_reader.h"

namespace dm {

bool ReadLine(std::istream& in, InputLine& line) {
    line.text.clear();
    line.length = 0;
    std::streambuf* buf = in.rdbuf();
    if (buf == nullptr) return false;
    bool any = false;
    bool lastWasReturn = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        ++line.length;
        lastWasReturn = c == '\r';
        if (line.text.size() < kLineBytes) line.text.push_back(static_cast<char>(c));
    }
    // Counted as a kept line is: without the "\r" of a "\r\n" ending.
    if (lastWasReturn && line.Cut()) --line.length;
    return any;
}

}  // namespace dm
