#include "persistence/session_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace dm {
namespace {

namespace fs = std::filesystem;

bool IsSessionLogName(const std::string& name) {
    // yyyy-mm-dd-hhmmss.txt, or yyyy-mm-dd-hhmmss-N.txt for a second run in the same second
    if (name.size() < 21 || name.compare(name.size() - 4, 4, ".txt") != 0) return false;
    for (std::size_t i = 0; i + 4 < name.size(); ++i) {
        const char c = name[i];
        const bool dash = i == 4 || i == 7 || i == 10 || (i == 17 && name.size() > 21);
        if (dash ? c != '-' : !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// The oldest logs beyond `keep`, the newest (the one just made) counted among those kept.
void DropOldLogs(const fs::path& folder, int keep) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && IsSessionLogName(name)) names.push_back(name);
    }
    // Same-second runs sort after their first ("...-2.txt" > "....txt" is not true byte-wise).
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ka = a.substr(0, 17), kb = b.substr(0, 17);
        return ka != kb ? ka < kb : a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < names.size(); ++i)
        fs::remove(folder / names[i], ec);
}

}  // namespace

std::string SessionLogName(std::time_t start) {
    std::tm local{};
    localtime_r(&start, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S.txt", &local);
    return text;
}

SessionLog::~SessionLog() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SessionLog::Open(const std::string& folder, std::time_t start, std::uint32_t seed, std::string* error,
                      int keep) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string name = SessionLogName(start);
    fs::path path = fs::path(folder) / name;
    // A second run in the same second gets a number rather than overwriting the first.
    for (int n = 2; fs::exists(path, ec) && n < 100; ++n)
        path = fs::path(folder) / (name.substr(0, 17) + "-" + std::to_string(n) + ".txt");
    file_ = std::fopen(path.c_str(), "wxe");
    if (file_ == nullptr) {
        if (error != nullptr) *error = path.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = path.string();
    Write("seed " + std::to_string(seed));
    DropOldLogs(folder, keep);
    return true;
}

void SessionLog::Write(const std::string& line) {
    if (file_ == nullptr) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace dm
