// The run's log: what a player or a bug report needs to know about this run (the version, the
// drivers, the folders, every missing picture or sound, every file error). One file per run,
// the previous run's kept beside it; --verbose copies every line to stderr. Until a file is
// opened (and in the engine and the tests, which open none) lines go nowhere but to stderr when
// asked for.
#pragma once

#include <string>
#include <string_view>

namespace dm {

// Starts the log at path: the file of the previous run becomes path + ".1" (the one before it is
// dropped). False with the reason in `error` when the file cannot be written; the log then goes
// to stderr only if copyToStderr.
bool OpenLog(const std::string& path, bool copyToStderr, std::string* error = nullptr);
void CloseLog();

// One line, stamped with the time.
void Log(std::string_view line);
// A line written only the first time it is given in this run (a picture missing on every paint).
void LogOnce(std::string_view line);

}  // namespace dm
