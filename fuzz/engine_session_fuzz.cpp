// The engine's line protocol never crashes and answers every line with one JSON object on one
// line, whatever the lines are. An input is a list of lines given to a fresh session; its first
// byte, when not 0, first starts a mission (scenario and character chosen by it), so that the
// fuzzer reaches the commands of a running game from the start.
//
// "save" and "load" keep their command but always name one file in a private folder: a fuzzed
// path must not write anywhere else.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/line_reader.h"
#include "engine/session.h"

namespace {

constexpr int kMostLines = 64;
std::string* saveFile = nullptr;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

void CheckAnswer(const std::string& answer) {
    Check(answer.rfind("{\"ok\":", 0) == 0);
    Check(answer.back() == '}');
    Check(answer.find('\n') == std::string::npos);
    Check(ValidUtf8(answer));
}

std::string Confined(std::string line) {
    for (const char* command : {"save", "load"}) {
        const std::string word = std::string(command) + " ";
        if (line.rfind(word, 0) == 0) return word + *saveFile;
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/dm-fuzz-engine-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    saveFile = new std::string(std::string(folder) + "/fuzz.sav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::EngineSession session;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (!rest.empty()) {
        const auto first = static_cast<unsigned char>(rest[0]);
        rest.remove_prefix(1);
        if (first != 0) {
            const std::string start = "start " + std::to_string(1 + first % 34) + " " +
                                      std::to_string(1 + first / 34 % 13) + " Fuzz|Agency";
            CheckAnswer(session.Handle(start));
        }
    }
    for (int n = 0; n < kMostLines && !rest.empty() && !session.QuitRequested(); ++n) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::string answer = line.size() > dm::kLineBytes ? dm::EngineSession::LineTooLong(line.size())
                                                                : session.Handle(Confined(line));
        CheckAnswer(answer);
    }
    return 0;
}
