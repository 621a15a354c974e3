#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "actions/wiring.h"
#include "base/file_io.h"
#include "data/world.h"

namespace dm::testing {

// A world after the program's start-up with the game's rules, on a deterministic clock.
inline std::unique_ptr<World> StartedWorld(std::uint32_t ticks = 5000) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(ticks);
    InstallGameRules(*w);
    StartupWorld(*w);
    return w;
}

// A fresh, empty folder removed again at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dm-persist-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    // The folder as both roots of the game's resolver.
    PathResolver paths() const { return PathResolver(path_, path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// While alive, no file may grow beyond `limit` bytes: a write past it fails as on a full disk
// (this holds even for root, unlike file permissions).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

// Makes a file unreadable for the code that AsAnotherUser runs while it lives, in a folder that
// code may still write to (so a replacement would succeed): owned by us with mode 600 when we are
// root and AsAnotherUser switches users, mode 000 otherwise.
class Unreadable {
public:
    Unreadable(const std::string& folder, std::string file) : folder_(folder), file_(std::move(file)) {
        ::chmod(folder_.c_str(), 0777);
        ::chmod(file_.c_str(), ::getuid() == 0 ? 0600 : 0000);
    }
    ~Unreadable() {
        ::chmod(file_.c_str(), 0644);
        ::chmod(folder_.c_str(), 0700);
    }

private:
    std::string folder_, file_;
};

// Runs body as a user who is not the file's owner: as root in a child process that has become
// "nobody", otherwise here. body returns what went wrong, empty when nothing did.
inline std::string AsAnotherUser(const std::function<std::string()>& body) {
    if (::getuid() != 0) return body();
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(out[0]);
        std::string failure;
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            failure = "cannot become another user";
        else
            failure = body();
        (void)!::write(out[1], failure.data(), failure.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string failure;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        failure.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (the child failed)";
    return failure;
}

}  // namespace dm::testing
