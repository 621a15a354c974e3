// The session logs: each run of the game writes the actions it performs, as the engine's command
// lines, to sessions/<date-time>.txt beside the log file, so that `dravenmark-engine < file`
// plays the run again. The last ten are kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace dm {

inline constexpr int kKeptSessionLogs = 10;

// "2026-12-21-074512.txt": the local time of the run's start; names sort by age.
std::string SessionLogName(std::time_t start);

class SessionLog {
public:
    SessionLog() = default;
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Starts a new log in `folder` (made when missing) whose first line is the run's seed, and
    // drops the oldest logs beyond `keep`. False with the reason in `error` when the file cannot
    // be written; the run then goes unrecorded.
    bool Open(const std::string& folder, std::time_t start, std::uint32_t seed, std::string* error,
              int keep = kKeptSessionLogs);
    // One line, written out at once, so that a crash keeps the actions up to it.
    void Write(const std::string& line);
    const std::string& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace dm
