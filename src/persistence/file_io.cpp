/*
 * Resolves game paths to real ones below a root folder, and reads and replaces files through POSIX
 * descriptors. PathBelow splits a path with GamePathComponents and walks it folder by folder,
 * finding each name with MatchEntry. Both public readers share one loop and differ only in how
 * they treat a file over the limit. ReplaceFile writes a temporary file, flushes it and renames
 * it, and reports the first error it meets.
 */
#include "persistence/file_io.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dm {
namespace {

namespace fs = std::filesystem;

// An existing entry of folder named like name (exactly first, then without regard to case).
std::string MatchEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    // A folder that cannot be listed sets ec and ends the search with an empty name, which
    // PathBelow treats as no match.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (::strcasecmp(entry.c_str(), name.c_str()) == 0) return entry;
    }
    return {};
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t done = 0;
    // A single write may take only part of the bytes, so the loop goes on from done; a call
    // interrupted by a signal is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            // A write of nothing sets no errno, so an I/O error is reported instead of looping
            // forever.
            error = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::vector<std::string> GamePathComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!cur.empty() && cur != ".") parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last component has no separator behind it: "\BIN\.\X" pushes BIN in the loop and X here.
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    return parts;
}

std::string PathBelow(const std::string& root, std::string_view gamePath) {
    const std::vector<std::string> parts = GamePathComponents(gamePath);
    if (parts.empty()) return {};
    // All components are checked before the walk below, which creates folders as it goes.
    for (const auto& part : parts) {
        if (part == "..") return {};  // game paths never climb out of their root
    }
    fs::path cur = root.empty() ? fs::path(".") : fs::path(root);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = MatchEntry(cur, parts[i]);
        const bool last = i + 1 == parts.size();
        if (name.empty()) {
            name = parts[i];
            // Only folders are created; a missing last component keeps the spelling given and is
            // left to the caller.
            if (!last) {
                std::error_code ec;
                fs::create_directory(cur / name, ec);
                if (ec) return {};
            }
        }
        cur /= name;
    }
    return cur.string();
}

namespace {

ReadResult ReadFile(const std::string& path, std::size_t maxBytes, bool startOnly) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Kept apart from other failures, because a caller may create a missing file but must not
        // replace an unreadable one.
        r.missing = errno == ENOENT;
        r.error = ErrorText(errno);
        return r;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the size and type belong to the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = "not a file";
        ::close(fd);
        return r;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        r.tooLong = true;
        if (!startOnly) {
            r.error = "the file is too long";
            ::close(fd);
            return r;
        }
    }
    // With a limit of 39, a file of 100 bytes gets a 39-byte buffer when only its start is wanted.
    r.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, maxBytes)));
    std::size_t done = 0;
    while (done < r.bytes.size()) {
        const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = ErrorText(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;  // shrank while reading
        done += static_cast<std::size_t>(n);
    }
    r.bytes.resize(done);
    ::close(fd);
    r.ok = true;
    return r;
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    return ReadFile(path, maxBytes, false);
}

ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes) {
    return ReadFile(path, maxBytes, true);
}

std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return "no file name";
    // The same folder keeps both names on one file system, which rename needs; mkstemp replaces
    // the six X with a unique ending.
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return ErrorText(errno);
    int error = 0;
    (void)::fchmod(fd, 0644);  // mkstemp makes it private; a mode we cannot set is no reason to fail
    bool ok = WriteAll(fd, bytes, error);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // Closed in every case, but its error counts only if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return ErrorText(error);
    }
    // Make the rename itself durable.
    const std::string folder = fs::path(path).parent_path().string();
    // The new file is already in place, so a failure from here on is not reported.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The result points into path and lives no longer than its text; a path ending in a separator
// gives an empty name.
std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace dm
