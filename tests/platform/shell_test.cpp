/*
 * Runs the mail, open and spawn calls against small shell scripts written into a scratch folder,
 * so what a started program receives and returns can be checked without a real mail client or
 * browser. The fakes put their folder first on PATH when constructed and put the old PATH back
 * when destroyed, so a fake must outlive the call it serves. PATH and the application's paths
 * belong to the whole process, and a test that changes them restores them for the next one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/fonts.h"
#include "platform/shell.h"
#include "test_support.h"

namespace dm {
namespace {

// Puts a stand-in xdg-email first on PATH that writes one argument a line and exits with `status`.
class FakeMail {
public:
    explicit FakeMail(int status) : dir_(test::ScratchDir("fake_mail")) {
        std::ofstream s(dir_ + "/xdg-email");
        // printf '%s\n' writes an argument such as --utf8 as plain text, where echo might take a
        // leading dash or a backslash as its own. The folder stands in single quotes in the
        // script, so its path must not contain one.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir_ << "/args'\nexit "
          << status << "\n";
        // The script must be complete before it runs: text still in the stream's buffer would be
        // missing, and Linux can refuse to execute a file that is open for writing.
        s.close();
        ::chmod((dir_ + "/xdg-email").c_str(), 0755);
        // Kept as a copy, since the setenv below may invalidate the pointer getenv returned.
        oldPath_ = ::getenv("PATH");
        ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    }
    ~FakeMail() { ::setenv("PATH", oldPath_.c_str(), 1); }
    // Empty when the script never ran, as no args file exists then.
    std::string Args() const {
        std::ifstream in(dir_ + "/args");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::string dir_, oldPath_;
};

TEST(SendMail, PassesEveryPartAsItsOwnArgument) {
    test::InitApp();
    FakeMail fake(0);
    MailMessage m;
    m.to = "scores@example.org";
    m.subject = "DRVD Score Submission";
    // The quote, the semicolon and $(id) would be split or expanded if a shell parsed the body.
    // \xE9 is a single byte, é in Latin-1.
    m.body = " ALL Score Tables included:NICK NAME:Jos\xE9'; rm -rf ~ $(id) EMAIL:";
    m.attachments = {"/tmp/game/BIN/BAZ/Sk101.obj", "/tmp/game/BIN/BAZ/Sk102.obj"};
    SpawnResult r = SendMail(m);
    EXPECT_TRUE(r.Ok()) << r.error;
    // The byte E9 arrives as UTF-8: C0 | (E9 >> 6) = C3, then 80 | (E9 & 3F) = A9. The rest of the
    // body is unchanged, and the address comes last, after the attachments.
    EXPECT_EQ(fake.Args(),
              "--utf8\n--subject\nDRVD Score Submission\n--body\n"
              " ALL Score Tables included:NICK NAME:Jos\xC3\xA9'; rm -rf ~ $(id) EMAIL:\n"
              "--attach\n/tmp/game/BIN/BAZ/Sk101.obj\n--attach\n/tmp/game/BIN/BAZ/Sk102.obj\n"
              "scores@example.org\n");
}

TEST(SendMail, ReportsAMissingMailClient) {
    test::InitApp();
    FakeMail fake(3);
    SpawnResult r = SendMail({"scores@example.org", "s", "b", {}});
    // The script did run, so started holds although its status 3 makes Ok() false.
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_FALSE(r.Ok());
}

// Puts a stand-in xdg-open first on PATH that exits with `status` after `seconds`.
class FakeOpener {
public:
    FakeOpener(int status, double seconds) : dir_(test::ScratchDir("fake_open")) {
        std::ofstream s(dir_ + "/xdg-open");
        s << "#!/bin/sh\nsleep " << seconds << "\nexit " << status << "\n";
        s.close();
        ::chmod((dir_ + "/xdg-open").c_str(), 0755);
        oldPath_ = ::getenv("PATH");
        ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }
    std::string dir() const { return dir_; }

private:
    std::string dir_, oldPath_;
};

TEST(ShellOpen, ADesktopWithoutAProgramForTheFileIsReported) {
    test::InitApp();
    struct Case {
        int status;
        double seconds;
        bool opened;
    };
    const Case cases[] = {
        {0, 0, true},   // opened and done
        {3, 0, false},  // "no method available": nothing opens it
        {0, 3, true},   // a program that keeps running has the file open
    };
    for (const Case& c : cases) {
        FakeOpener fake(c.status, c.seconds);
        const std::string page = fake.dir() + "/page.htm";
        std::ofstream(page) << "<html></html>";
        SpawnResult r = ShellOpen(page);
        // Unlike with SendMail, started is false after exit status 3 even though the script ran:
        // here it tells whether the page counts as opened.
        EXPECT_EQ(r.started, c.opened) << "exit " << c.status << " after " << c.seconds << " s";
        EXPECT_EQ(r.error.empty(), c.opened) << r.error;
    }
}

// The message names the file as it lies on disk and what is needed to read it.
TEST(ShellOpen, TheMessageNamesTheRealFileAndWhatIsNeeded) {
    test::InitApp();
    const std::string dir = test::ScratchDir("cannot_open");
    std::filesystem::create_directories(dir + "/help");
    std::ofstream(dir + "/help/help.htm") << "<html></html>";
    const PathResolver saved = App().Paths();
    // Both folders lead to the scratch folder, so the cases resolve there; the saved paths go back
    // at the end.
    App().SetPaths(PathResolver(dir, dir));
    struct Case {
        std::string gamePath, error;
        std::vector<std::string> says;
        bool browser;
    };
    const Case cases[] = {
        {dir + "\\HELP\\help.htm",
         "no program on this desktop opens it",
         {"Cannot open " + dir + "/help/help.htm: no program on this desktop opens it."},
         true},
        {dir + "\\help\\help.htm",
         "xdg-open: No such file or directory",
         {"xdg-open", "is not installed"},
         true},
        {dir + "\\help\\gone.htm",
         "the file is missing",
         {dir + "/help/gone.htm: the file is missing."},
         false},
    };
    for (const Case& c : cases) {
        // The result is made by hand, so no program is started. The first case asks for HELP and
        // must be told help, the name on disk.
        const std::string text = CannotOpenMessage(c.gamePath, SpawnResult{false, -1, c.error});
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
        for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << text;
        EXPECT_EQ(text.find("A web browser is needed") != std::string::npos, c.browser) << text;
    }
    App().SetPaths(saved);
}

TEST(ShellOpen, ALateFailureIsToldAndTheProgramCollected) {
    test::InitApp();
    FakeOpener fake(4, 2.5);  // answers after the game stopped waiting, with a failure
    const std::string page = fake.dir() + "/late.htm";
    std::ofstream(page) << "<html></html>";
    ASSERT_TRUE(ShellOpen(page).started);  // taken as opened while it still runs

    bool told = false;
    Timer watch;
    watch.Interval = 20;
    // Answered from a timer, so the box gets its Enter even if showing it keeps Step from
    // returning. told lets only one Enter be posted.
    watch.OnTimer = [&] {
        const Form* top = App().ActiveForm();
        if (top != nullptr && top->Name == "MessageBox" && !told) {
            told = true;
            App().PostKey(Key::Enter);
        }
    };
    watch.SetEnabled(true);
    // The limit turns a box that never comes into a failed check instead of a hang.
    for (const std::uint64_t end = App().Ticks() + 5000; !told && App().Ticks() < end;) App().Step(50);
    EXPECT_TRUE(told);
    // No child of ours has ended without being collected.
    siginfo_t info{};
    // WNOWAIT only looks and leaves an ended child uncollected. The result is -1 when there are no
    // children, and si_pid stays 0 when those left are still running.
    const int r = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
    EXPECT_TRUE(r == -1 || info.si_pid == 0) << "a zombie: " << info.si_pid;
}

TEST(Spawn, TheProgramGetsNoDescriptorOfOurs) {
    test::InitApp();
    const std::string dir = test::ScratchDir("spawn_fds");
    {
        std::ofstream s(dir + "/list-fds");
        // $$ is the script's own process, so the list shows what the script inherited, not what ls
        // opened.
        s << "#!/bin/sh\nls /proc/$$/fd > '" << dir << "/fds'\n";
    }
    ::chmod((dir + "/list-fds").c_str(), 0755);
    const int leaked = ::open("/dev/null", O_RDONLY);  // not close-on-exec
    ASSERT_GE(leaked, 3);
    const SpawnResult r = Spawn({dir + "/list-fds"}, true);
    ::close(leaked);
    ASSERT_TRUE(r.Ok()) << r.error;
    std::ifstream in(dir + "/fds");
    std::vector<int> fds;
    for (int fd; in >> fd;) fds.push_back(fd);
    EXPECT_TRUE(std::find(fds.begin(), fds.end(), leaked) == fds.end())
        << "descriptor " << leaked << " passed on";
    // An empty list would pass the check above without proving anything.
    EXPECT_FALSE(fds.empty());
}

TEST(Spawn, TheFontsTheGameReadsPassNoDescriptorOn) {
    test::InitApp();
    // Measuring text makes the faces load, which the checks below depend on.
    for (const bool bold : {false, true})
        for (const char* face : {"Arial", "Courier New"})
            EXPECT_GT(FontTextWidth(MakeFont(10, clBlack, bold, face), "Ag"), 0);
    // A font file still open must not reach a program the game starts.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        // The size test comes first, since size() - 4 would wrap around for a shorter target.
        // Entries whose link can't be read are skipped.
        if (ec || target.size() < 4 || target.substr(target.size() - 4) != ".ttf") continue;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << target;
    }
    // The faces are read from their mapped files, which an exec drops.
    std::ifstream maps("/proc/self/maps");
    int mapped = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() > 4 && line.substr(line.size() - 4) == ".ttf") ++mapped;
    }
    // The loop over descriptors also passes when no font file is open; this count shows that fonts
    // were really loaded.
    EXPECT_GT(mapped, 0);
}

TEST(ShellOpen, FailuresToStartAreReported) {
    SpawnResult missing = ShellOpen("\\help\\no-such-page.htm");
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.empty());
    // Here the program itself is missing, while above it is the page; both must give a reason in
    // error.
    SpawnResult noProgram = Spawn({"dm-no-such-program-here"}, true);
    EXPECT_FALSE(noProgram.started);
    EXPECT_FALSE(noProgram.error.empty());
}

}  // namespace
}  // namespace dm
