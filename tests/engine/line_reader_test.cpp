/*
 * Checks that ReadLine keeps only a bounded part of a long line while still counting its length.
 * One test runs a table of short inputs through a string stream; the other feeds 300,000,000
 * characters that a stream buffer generates on demand, so memory use can be checked too. Both read
 * on after a cut line to see that the stream stands at the next one.
 */
#include "engine/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace dm {
namespace {

// A stream of one very long line of 'x' and then "\nstate\n", made up as it is read: nothing of it
// is ever in memory but what the reader keeps.
class LongLine : public std::streambuf {
public:
    explicit LongLine(std::uint64_t length) : left_(length) {}

protected:
    // Runs whenever the last chunk is used up: 300,000,000 characters take 4,577 full chunks and
    // one of 41,728, then the tail.
    int_type underflow() override {
        if (left_ > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, sizeof chunk_));
            std::fill_n(chunk_, n, 'x');
            left_ -= n;
            setg(chunk_, chunk_, chunk_ + n);
            return traits_type::to_int_type(chunk_[0]);
        }
        if (tail_ == nullptr) return traits_type::eof();
        // The 7 is the tail's length, both newlines included; clearing tail_ makes the next call
        // report the end.
        setg(const_cast<char*>(tail_), const_cast<char*>(tail_), const_cast<char*>(tail_) + 7);
        tail_ = nullptr;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::uint64_t left_;
    const char* tail_ = "\nstate\n";
    char chunk_[65536];
};

TEST(EngineInput, LinesAreKeptUpToTheirLimitAndLongerOnesOnlyCounted) {
    const std::string limit(kMaxLineLength, 'a');
    // A cut line keeps one character past the limit, the b below. A closing \r counts when the
    // line fits, but not when it is cut.
    struct Case {
        std::string input;
        std::string text;
        std::uint64_t length;
        bool cut;
    } const cases[] = {
        {"state\n", "state", 5, false},
        {"\n", "", 0, false},
        {"last line without an end", "last line without an end", 24, false},
        {"crlf\r\n", "crlf\r", 5, false},
        {limit + "\n", limit, kMaxLineLength, false},
        {limit + "\r\n", limit + "\r", kMaxLineLength + 1, false},
        {limit + "bc\n", limit + "b", kMaxLineLength + 2, true},
        {limit + "bc\r\n", limit + "b", kMaxLineLength + 2, true},
        {std::string(10000, 'x') + "\n", std::string(kLineBytes, 'x'), 10000, true},
    };
    for (const Case& c : cases) {
        // The line after it is read whole: nothing of the long one is left over.
        const bool ended = c.input.back() == '\n';
        // Without a newline, "next" would join the line under test.
        std::istringstream in(ended ? c.input + "next\n" : c.input);
        InputLine line;
        ASSERT_TRUE(ReadLine(in, line)) << c.input.substr(0, 20);
        EXPECT_EQ(line.text, c.text) << c.input.substr(0, 20);
        EXPECT_EQ(line.length, c.length) << c.input.substr(0, 20);
        EXPECT_EQ(line.Cut(), c.cut) << c.input.substr(0, 20);
        if (ended) {
            ASSERT_TRUE(ReadLine(in, line));
            EXPECT_EQ(line.text, "next");
        }
        // The final newline does not yield an extra empty line.
        EXPECT_FALSE(ReadLine(in, line));
    }
}

TEST(EngineInput, AHugeLineIsSkippedWithoutBeingStored) {
    constexpr std::uint64_t kHuge = 300'000'000;
    LongLine source(kHuge);
    std::istream in(&source);
    InputLine line;
    ASSERT_TRUE(ReadLine(in, line));
    EXPECT_EQ(line.length, kHuge);
    EXPECT_TRUE(line.Cut());
    EXPECT_EQ(line.text.size(), kLineBytes);
    EXPECT_LT(line.text.capacity(), 4 * kLineBytes);  // it never held more
    ASSERT_TRUE(ReadLine(in, line));
    EXPECT_EQ(line.text, "state");
    EXPECT_FALSE(ReadLine(in, line));
}

}  // namespace
}  // namespace dm
