// The autosave as the player meets it: a game ended from outside (SIGTERM, SIGINT, SIGHUP) while a
// mission runs saves it and ends at once, without a question; with the autosave off nothing is
// written. Each game is a child process under the dummy drivers, in folders of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/window_fixture.h"
#include "actions/wiring.h"
#include "data/world.h"
#include "persistence/saved_game.h"

extern char** environ;

namespace dm::testing {
namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
    std::string home;
};

// Whatever happens to the test, no game is left running.
struct Children {
    std::vector<Child> list;
    ~Children() {
        for (Child& c : list) {
            if (c.pid <= 0) continue;
            ::kill(c.pid, SIGKILL);
            ::waitpid(c.pid, nullptr, 0);
            if (c.out >= 0) ::close(c.out);
        }
    }
};

Child StartGame(const std::string& home) {
    Child c;
    c.home = home;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.rfind("XDG_", 0) != 0 && v.rfind("HOME=", 0) != 0 && v.rfind("SDL_", 0) != 0) env.push_back(v);
    }
    for (const std::string& v : std::vector<std::string>{
             "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_STATE_HOME=" + home + "/state",
             "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"})
        env.push_back(v);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {DM_TEST_CHILD, "--data-dir",   DM_GAME_DIR,
                                     "--user-dir",  home + "/user", "--window"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return c;  // a later game must not hold this one's pipe
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    c.out = pipeFds[0];
    return c;
}

// Waits for a line of the child's output; false after `seconds` or at its end.
bool AwaitLine(const Child& c, const std::string& want, int seconds) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{c.out, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(c.out, buf, sizeof buf);
        if (n <= 0) return false;
        got.append(buf, std::size_t(n));
        if (got.find(want + "\n") != std::string::npos) return true;
    }
    return false;
}

// The child's exit status, or -1 when it did not end within `seconds` (it is killed then).
int AwaitEnd(Child& c, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0, result = -1;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (result == -1) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, &status, 0);
    }
    ::close(c.out);
    c = Child{};
    return result;
}

TEST(Autosave, AGameEndedFromOutsideSavesItsMissionAndEndsWithoutAsking) {
    struct Case {
        const char* what;
        int signal;
        bool autosaveOn;
    } const cases[] = {
        {"SIGTERM", SIGTERM, true},
        {"SIGINT", SIGINT, true},
        {"SIGHUP, a terminal closing", SIGHUP, true},
        {"SIGTERM with the autosave off", SIGTERM, false},
    };
    const std::string root = ScratchFolder("shell", "autosave_signals");
    // The games start side by side: each takes a moment to reach its map.
    Children children;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string home = root + "/" + std::to_string(i);
        fs::create_directories(home + "/config/dravenmark");
        if (!cases[i].autosaveOn) std::ofstream(home + "/config/dravenmark/settings.ini") << "autosave=no\n";
        children.list.push_back(StartGame(home));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        Child& child = children.list[i];
        const std::string home = child.home;
        ASSERT_GT(child.pid, 0);
        const bool ready = AwaitLine(child, "ready", 60);
        EXPECT_TRUE(ready) << "the mission's map did not come up";
        if (ready) ::kill(child.pid, c.signal);
        EXPECT_EQ(AwaitEnd(child, 20), 0) << "the game must end by itself, with status 0";
        const std::string autosave = home + "/user/SAVE/autosave.sav";
        EXPECT_EQ(fs::exists(autosave), c.autosaveOn);
        if (!c.autosaveOn || !fs::exists(autosave)) continue;
        auto w = std::make_unique<World>();
        w->clock = Clock::Deterministic(5000);
        InstallGameRules(*w);
        StartupWorld(*w);
        const FileResult loaded = LoadGame(*w, autosave);
        EXPECT_TRUE(loaded) << loaded.message;
        EXPECT_EQ(w->gs.scenario, 3);
        EXPECT_EQ(w->gs.names[0].str(), "Ana Horvat");
        // Nothing half written beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(home + "/user/SAVE"), {}), 1);
    }
}

}  // namespace
}  // namespace dm::testing
