/*
 * Writes time-stamped lines to one process-wide log file and, when asked, to stderr as well. The
 * public calls lock the shared state before they touch it, and the line writer counts on that lock
 * being held. Opening again closes the current file first.
 */
#include "base/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

namespace dm {
namespace {

// The log is one per process, shared by the platform and the rules; sounds and the engine's
// strand may write from other threads.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool toStderr = false;
    std::set<std::string, std::less<>> once;
};

LogState& State() {
    static LogState state;
    return state;
}

// The caller must hold s.mutex. It is not recursive, so locking it here would hang.
void Write(LogState& s, std::string_view line) {
    if (s.file == nullptr && !s.toStderr) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    if (s.file != nullptr) {
        // The explicit length is needed because a string_view need not end in a NUL.
        std::fprintf(s.file, "%s %.*s\n", stamp, int(line.size()), line.data());
        std::fflush(s.file);
    }
    if (s.toStderr) std::fprintf(stderr, "dravenmark: %.*s\n", int(line.size()), line.data());
}

}  // namespace

bool OpenLog(const std::string& path, bool copyToStderr, std::string* error) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
    s.toStderr = copyToStderr;
    // This must come before the open, because mode "w" would empty the previous run's file.
    std::rename(path.c_str(), (path + ".1").c_str());  // nothing to keep on the first run
    s.file = std::fopen(path.c_str(), "we");
    if (s.file == nullptr && error != nullptr) *error = std::strerror(errno);
    return s.file != nullptr;
}

void CloseLog() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
}

void Log(std::string_view line) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    Write(s, line);
}

void LogOnce(std::string_view line) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A line counts as given even if it went nowhere, so one first logged before OpenLog stays out
    // of the file.
    if (!s.once.emplace(line).second) return;
    Write(s, line);
}

}  // namespace dm
