#include "base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "base/log.h"

namespace dm {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) {
    return std::strerror(error);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool Exists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string Normalise(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// The components of path below root when path starts with it (case-insensitively per component).
std::optional<std::vector<std::string>> Below(const std::string& root, std::string_view path) {
    if (root.empty()) return std::nullopt;
    const auto r = GamePathComponents(root);
    const auto p = GamePathComponents(path);
    if (p.size() < r.size()) return std::nullopt;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (::strcasecmp(r[i].c_str(), p[i].c_str()) != 0) return std::nullopt;
    }
    return std::vector<std::string>(p.begin() + long(r.size()), p.end());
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
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    return parts;
}

namespace {

// The names in the folders that needed a search without regard to case, kept so that the next
// search there reads no directory. A listing counts while the folder's change time stands where
// it stood when the folder was read, and only when that time was more than two seconds old
// then: a change in the same tick of a coarse file-system clock could leave the time as it
// was, and a folder changed that recently is read again.
class FolderListings {
public:
    // The name in folder that matches, exactly or else without regard to case; "" when none does;
    // nullopt when the folder's listing is not kept or no longer counts.
    std::optional<std::string> Match(const std::string& folder, const std::string& name) {
        const std::string dir = folder.empty() ? "." : folder;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (listings_.find(dir) == listings_.end()) return std::nullopt;
        }
        struct stat st {};
        const bool stamped = ::stat(dir.c_str(), &st) == 0;
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = listings_.find(dir);
        if (it == listings_.end()) return std::nullopt;
        const Listing& l = it->second;
        if (!stamped || st.st_dev != l.dev || st.st_ino != l.ino || st.st_mtim.tv_sec != l.mtime.tv_sec ||
            st.st_mtim.tv_nsec != l.mtime.tv_nsec) {
            listings_.erase(it);
            return std::nullopt;
        }
        for (const std::string& n : l.names)
            if (n == name) return n;
        for (const std::string& n : l.names)
            if (::strcasecmp(n.c_str(), name.c_str()) == 0) return n;
        return std::string();
    }

    // Reads the folder, keeps its listing when the folder has been still long enough, and returns
    // the name that matches name without regard to case (nullopt when none or unreadable).
    std::optional<std::string> Read(const std::string& folder, const std::string& name) {
        const std::string dir = folder.empty() ? "." : folder;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        struct stat st {};
        const bool stamped = ::stat(dir.c_str(), &st) == 0;
        DIR* d = ::opendir(dir.c_str());
        if (d == nullptr) return std::nullopt;
        Listing l;
        std::optional<std::string> found;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view n(e->d_name);
            if (n == "." || n == "..") continue;
            l.names.emplace_back(n);
            if (!found && ::strcasecmp(e->d_name, name.c_str()) == 0) found = l.names.back();
        }
        ::closedir(d);
        if (stamped && now.tv_sec - st.st_mtim.tv_sec >= kStillSeconds) {
            l.dev = st.st_dev;
            l.ino = st.st_ino;
            l.mtime = st.st_mtim;
            std::lock_guard<std::mutex> lock(mutex_);
            if (listings_.size() >= kMostFolders) listings_.clear();
            listings_[dir] = std::move(l);
        }
        return found;
    }

private:
    static constexpr long kStillSeconds = 3;  // beyond the two seconds of the coarsest clocks
    static constexpr std::size_t kMostFolders = 64;
    struct Listing {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{};
        std::vector<std::string> names;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

// Where game paths were found in a read-only root.
class FoundPaths {
public:
    std::optional<std::string> Get(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = paths_.find(key);
        if (it == paths_.end()) return std::nullopt;
        return it->second;
    }
    void Put(const std::string& key, const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (paths_.size() >= kMostPaths) paths_.clear();
        paths_[key] = path;
    }

private:
    static constexpr std::size_t kMostPaths = 4096;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> paths_;
};

FoundPaths& ReadOnlyFinds() {
    static FoundPaths paths;
    return paths;
}

}  // namespace

std::optional<std::string> MatchComponent(const std::string& folder, const std::string& name) {
    if (const auto kept = Listings().Match(folder, name)) {
        if (kept->empty()) return std::nullopt;
        const std::string path = Join(folder, *kept);
        if (Exists(path)) return path;
    }
    const std::string exact = Join(folder, name);
    if (Exists(exact)) return exact;
    if (const auto found = Listings().Read(folder, name)) return Join(folder, *found);
    return std::nullopt;
}

std::optional<std::string> ResolveBelow(const std::string& base, const std::vector<std::string>& parts) {
    std::string cur = base;
    for (const auto& part : parts) {
        if (part == "..") return std::nullopt;  // game paths never climb out of their root
        auto next = MatchComponent(cur, part);
        if (!next) return std::nullopt;
        cur = *next;
    }
    return cur;
}

PathResolver::PathResolver(std::string readOnlyRoot, std::string writableRoot, std::string settingsFile)
    : readOnly_(Normalise(readOnlyRoot)),
      writable_(Normalise(writableRoot)),
      settings_(std::move(settingsFile)) {}

std::string PathResolver::SettingsFile() const {
    if (!settings_.empty()) return settings_;
    return ForWriting("\\BIN\\BAZ\\SETTINGS.INI");
}

std::optional<std::vector<std::string>> PathResolver::Relative(std::string_view gamePath) const {
    // "\SLI\SCR\X.BMP" is below the game directory; "/..." is a real path, perhaps under a root.
    if (!gamePath.empty() && gamePath[0] == '\\') return GamePathComponents(gamePath);
    const std::string path = Normalise(gamePath);
    if (!path.empty() && path[0] != '/') return GamePathComponents(path);
    if (auto r = Below(writable_, path)) return r;
    if (auto r = Below(readOnly_, path)) return r;
    return std::nullopt;
}

std::optional<std::string> PathResolver::Find(std::string_view gamePath) const {
    const auto rel = Relative(gamePath);
    if (!rel) return ResolveBelow("/", GamePathComponents(Normalise(gamePath)));
    if (!writable_.empty()) {
        if (auto p = ResolveBelow(writable_, *rel)) return p;
    }
    if (!readOnly_.empty() && readOnly_ != writable_) {
        // The read-only root does not change while the game runs: a file found there is looked
        // for where it was found first (one that is gone since is looked up afresh).
        std::string key = readOnly_;
        for (const std::string& part : *rel) key.append(1, '\0').append(part);
        if (auto kept = ReadOnlyFinds().Get(key); kept && Exists(*kept)) return kept;
        if (auto p = ResolveBelow(readOnly_, *rel)) {
            ReadOnlyFinds().Put(key, *p);
            return p;
        }
    }
    return std::nullopt;
}

std::string PathResolver::ForWriting(std::string_view gamePath) const {
    const auto rel = Relative(gamePath);
    std::string cur = rel ? writable_ : "/";
    const std::vector<std::string> parts = rel ? *rel : GamePathComponents(Normalise(gamePath));
    if (parts.empty() || cur.empty()) return {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "..") return {};
        const bool last = i + 1 == parts.size();
        if (auto next = MatchComponent(cur, parts[i])) {
            cur = *next;
            continue;
        }
        cur = Join(cur, parts[i]);
        if (!last) {
            std::error_code ec;
            fs::create_directories(cur, ec);
            if (ec) {
                Log("cannot create the folder " + cur + ": " + ec.message());
                return {};
            }
        }
    }
    return cur;
}

std::string PathResolver::Folder(std::string_view gamePath) const {
    if (auto p = Find(gamePath)) return *p;
    std::string dir = ForWriting(std::string(gamePath) + "/x");
    if (dir.empty()) return {};
    dir.resize(dir.size() - 2);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log("cannot create the folder " + dir + ": " + ec.message());
        return {};
    }
    return dir;
}

namespace {

// Opens path as ReadFile does: -1 with r saying why (missing, or the reason).
int OpenToRead(const std::string& path, ReadResult& r) {
    const int fd = OpenForReading(path, r.error);
    if (fd < 0) {
        r.missing = r.error.empty();
        if (r.missing) r.error = ErrorText(ENOENT);
    }
    return fd;
}

// Reads what the open fd holds, and closes it.
ReadResult ReadOpened(int fd, std::size_t maxBytes, bool startOnly) {
    ReadResult r;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = ErrorText(errno);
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

ReadResult ReadFile(const std::string& path, std::size_t maxBytes, bool startOnly) {
    ReadResult r;
    const int fd = OpenToRead(path, r);
    return fd < 0 ? r : ReadOpened(fd, maxBytes, startOnly);
}

// A missing file is an answer, not an error: the callers create what is missing.
ReadResult Logged(const std::string& path, ReadResult r) {
    if (!r.ok && !r.missing) Log("cannot read " + path + ": " + r.error);
    return r;
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    return Logged(path, ReadFile(path, maxBytes, false));
}

ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes) {
    return Logged(path, ReadFile(path, maxBytes, true));
}

FileBytes::~FileBytes() {
    if (map_ != nullptr) ::munmap(map_, size_);
}

bool FileBytes::Open(const std::string& path, std::size_t maxBytes, std::size_t mapFrom) {
    ReadResult r;
    const int fd = OpenToRead(path, r);
    if (fd >= 0) {
        struct stat st {};
        const bool mappable = ::fstat(fd, &st) == 0 && st.st_size > 0 &&
                              std::uint64_t(st.st_size) >= mapFrom && std::uint64_t(st.st_size) <= maxBytes;
        void* p =
            mappable ? ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        if (p != MAP_FAILED) {
            ::close(fd);
            map_ = p;
            size_ = std::size_t(st.st_size);
            return true;
        }
        r = ReadOpened(fd, maxBytes, false);
    }
    r = Logged(path, std::move(r));
    error_ = r.error;
    read_ = std::move(r.bytes);
    return r.ok;
}

std::span<const std::uint8_t> FileBytes::Bytes() const {
    if (map_ != nullptr) return {static_cast<const std::uint8_t*>(map_), size_};
    return read_;
}

int OpenForReading(const std::string& path, std::string& error) {
    error.clear();
    // Without blocking: opening a FIFO (or a device) must not wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) error = ErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        error = ErrorText(errno);
    else if (!S_ISREG(st.st_mode))
        error = "not a regular file";
    if (!error.empty()) {
        ::close(fd);
        return -1;
    }
    // A regular file reads the same either way; the reads that follow may wait for the disk.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool IsTemporaryLeftover(std::string_view name) {
    const auto randomPart = [](std::string_view tail) {
        return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](char c) {
                   return std::isalnum(static_cast<unsigned char>(c)) != 0;
               });
    };
    const std::string_view ours = kTemporaryPrefix;
    if (name.size() == ours.size() + 6 && name.substr(0, ours.size()) == ours)
        return randomPart(name.substr(ours.size()));
    // Older builds wrote "<file>.tmp-XXXXXX" beside the file.
    const std::size_t at = name.rfind(".tmp-");
    return at != std::string_view::npos && at > 0 && randomPart(name.substr(at + 5));
}

int RemoveTemporaryLeftovers(const std::string& folder, int minimumAgeSeconds) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        if (!IsTemporaryLeftover(e->d_name)) continue;
        const std::string path = Join(folder, e->d_name);
        struct stat st {};
        // Only our own kind of file, and only one old enough that no save of a running copy of
        // the game can be writing it still.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < minimumAgeSeconds) continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            Log("removed " + path + ", left by a save that was cut short");
        }
    }
    ::closedir(dir);
    return removed;
}

void RemoveTemporaryLeftovers(const PathResolver& paths) {
    // A save takes a moment; a minute-old temporary file is no running copy's.
    constexpr int kLeftoverAgeSeconds = 60;
    const std::string& root = paths.WritableRoot();
    if (root.empty()) return;
    std::vector<std::string> folders = {root};
    for (const char* below : {"\\SAVE", "\\BIN\\BAZ"}) {
        if (auto f = ResolveBelow(root, GamePathComponents(below))) folders.push_back(*f);
    }
    const std::string settings = fs::path(paths.SettingsFile()).parent_path().string();
    if (!settings.empty() && std::find(folders.begin(), folders.end(), settings) == folders.end())
        folders.push_back(settings);
    for (const std::string& folder : folders) RemoveTemporaryLeftovers(folder, kLeftoverAgeSeconds);
}

std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return "no file name";
    // A short name of its own, so that any name the folder takes can be written this way.
    const std::string folder = fs::path(path).parent_path().string();
    std::string temp =
        (folder.empty() ? std::string(".") : folder) + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Log("cannot write " + path + ": " + ErrorText(error));
        return ErrorText(error);
    }
    int error = 0;
    (void)::fchmod(fd, 0644);  // mkstemp makes it private; a mode we cannot set is no reason to fail
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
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
        Log("cannot write " + path + ": " + ErrorText(error));
        return ErrorText(error);
    }
    // Make the rename itself durable.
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

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace dm
