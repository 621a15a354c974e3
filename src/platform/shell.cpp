#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/application.h"
#include "platform/text.h"

extern char** environ;

namespace dm {
namespace {

// Children started without waiting, collected later so they leave no zombies.
std::vector<pid_t>& Pending() {
    static std::vector<pid_t> pids;
    return pids;
}

void Reap() {
    auto& pids = Pending();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t p) {
                                  int st;
                                  return ::waitpid(p, &st, WNOHANG) != 0;
                              }),
               pids.end());
}

bool LooksLikeUrl(std::string_view s) {
    return s.find("://") != std::string_view::npos || s.rfind("mailto:", 0) == 0;
}

}  // namespace

SpawnResult Spawn(const std::vector<std::string>& argv, bool wait, int timeoutMs) {
    SpawnResult r;
    Reap();
    if (argv.empty()) {
        r.error = "nothing to start";
        return r;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        r.error = argv[0] + ": " + std::strerror(err);
        return r;
    }
    r.started = true;
    if (!wait) {
        Pending().push_back(pid);
        return r;
    }
    std::uint64_t start = App().Ticks();
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) {
                r.exitStatus = WEXITSTATUS(status);
            } else {
                r.error = argv[0] + " was stopped by a signal";
            }
            if (r.exitStatus != 0 && r.error.empty())
                r.error = argv[0] + " failed (exit status " + std::to_string(r.exitStatus) + ")";
            return r;
        }
        if (done < 0 && errno != EINTR) {
            r.error = std::strerror(errno);
            return r;
        }
        if (App().Ticks() - start > std::uint64_t(timeoutMs)) {
            Pending().push_back(pid);
            r.error = argv[0] + " is still running";
            return r;
        }
        if (App().Initialized() && !App().InstantPause) {
            App().Pause(50);
        } else {
            ::usleep(10000);
        }
    }
}

SpawnResult ShellOpen(std::string_view target) {
    std::string t(target);
    if (!LooksLikeUrl(t)) {
        auto found = App().Paths().Find(t);
        if (!found) {
            SpawnResult r;
            r.error = t + ": file not found";
            return r;
        }
        t = *found;
    }
    if (!t.empty() && t[0] == '-') t = "./" + t;  // never taken for an option
    // xdg-open gives up at once when the desktop has no program for the file; wait that long for
    // its answer, so the caller can say so instead of the button seeming dead. A program that
    // opens the file and keeps running counts as opened.
    SpawnResult r = Spawn({"xdg-open", t}, true, kShellOpenAnswerMs);
    if (!r.started || r.exitStatus == 0) return r;
    if (r.exitStatus == -1 && r.error == "xdg-open is still running") return SpawnResult{true, -1, {}};
    r.started = false;
    if (r.exitStatus == 3) r.error = "no program on this desktop opens it";
    return r;
}

std::string CannotOpenMessage(std::string_view gamePath, const SpawnResult& r) {
    std::string path(gamePath);
    const auto found = App().Paths().Find(path);
    if (found) path = *found;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string reason = r.error.empty() ? "it could not be opened" : r.error;
    if (reason.rfind("xdg-open:", 0) == 0)
        reason = "xdg-open (the desktop's way of opening files) is not installed";
    std::string text = "Cannot open " + path + ": " + reason + ".";
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (found && (lower.ends_with(".htm") || lower.ends_with(".html")))
        text += " A web browser is needed to read it.";
    return text;
}

SpawnResult SendMail(const MailMessage& m) {
    std::vector<std::string> argv = {
        "xdg-email", "--utf8", "--subject", Cp1252ToUtf8(m.subject), "--body", Cp1252ToUtf8(m.body)};
    for (const auto& a : m.attachments) {
        argv.push_back("--attach");
        argv.push_back(a);
    }
    if (m.to.empty() || m.to[0] == '-') {
        SpawnResult r;
        r.error = "no valid address";
        return r;
    }
    argv.push_back(m.to);
    return Spawn(argv, true);
}

}  // namespace dm
