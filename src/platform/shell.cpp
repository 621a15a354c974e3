#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/text.h"

extern char** environ;

namespace dm {
namespace {

// Children still running that the game stopped waiting for: collected as soon as they end, so
// they leave no zombies, and one that failed is told to the player then (`failure` says what
// could not be done).
struct Pending {
    pid_t pid;
    std::string program;
    std::string failure;
};

std::vector<Pending>& PendingChildren() {
    static std::vector<Pending> children;
    return children;
}

void Reap();

// Looks for ended children while any is pending; made once and kept to the end of the program.
Timer& ReapTimer() {
    static Timer* timer = [] {
        auto* t = new Timer;
        t->Interval = 250;
        t->OnTimer = Reap;
        return t;
    }();
    return *timer;
}

void Reap() {
    std::vector<std::string> late;
    auto& children = PendingChildren();
    for (auto it = children.begin(); it != children.end();) {
        int st = 0;
        const pid_t done = ::waitpid(it->pid, &st, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        if (done == it->pid && !it->failure.empty()) {
            if (WIFEXITED(st) && WEXITSTATUS(st) != 0)
                late.push_back(it->failure + ": " + it->program + " failed (exit status " +
                               std::to_string(WEXITSTATUS(st)) + ").");
            else if (WIFSIGNALED(st))
                late.push_back(it->failure + ": " + it->program + " was stopped by a signal.");
        }
        it = children.erase(it);
    }
    if (App().Initialized()) ReapTimer().SetEnabled(!children.empty());
    for (const std::string& text : late) MessageBox(text, "", MsgButtons::Ok, MsgIcon::Warning);
}

void KeepForReaping(pid_t pid, std::string program, std::string failure) {
    PendingChildren().push_back({pid, std::move(program), std::move(failure)});
    if (App().Initialized()) ReapTimer().SetEnabled(true);
}

bool LooksLikeUrl(std::string_view s) {
    return s.find("://") != std::string_view::npos || s.rfind("mailto:", 0) == 0;
}

}  // namespace

SpawnResult Spawn(const std::vector<std::string>& argv, bool wait, int timeoutMs,
                  const std::string& failure) {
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
    // The child gets the standard streams only, whatever descriptor the game has open.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    int err = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        r.error = argv[0] + ": " + std::strerror(err);
        return r;
    }
    r.started = true;
    if (!wait) {
        KeepForReaping(pid, argv[0], failure);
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
            KeepForReaping(pid, argv[0], failure);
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
    // Should it fail after that, the player is told as CannotOpenMessage tells a failure now.
    SpawnResult r = Spawn({"xdg-open", t}, true, kShellOpenAnswerMs, "Cannot open " + t);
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
    return Spawn(argv, true, 120000, "The score mail could not be handed to the mail program");
}

}  // namespace dm
