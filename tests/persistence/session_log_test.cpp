// The session logs: one a run, named by its start, the seed first, the last ten kept.
#include "persistence/session_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "persistence_fixture.h"

namespace dm::testing {
namespace {

namespace fs = std::filesystem;

std::string FirstLines(const std::string& path, int n) {
    std::ifstream in(path);
    std::string text, line;
    for (int i = 0; i < n && std::getline(in, line); ++i) text += line + "\n";
    return text;
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

TEST(SessionLog, TheSeedComesFirstAndEveryLineIsOnDiskAtOnce) {
    TempFolder dir;
    const std::string folder = dir.path() + "/sessions";
    SessionLog log;
    std::string error;
    ASSERT_TRUE(log.Open(folder, 1'700'000'000, 4'000'000'000u, &error)) << error;
    EXPECT_EQ(fs::path(log.Path()).filename().string(), SessionLogName(1'700'000'000));
    log.Write("start 2 3 Ann|Acme");
    log.Write("travel 12");
    // Still open: a crash now keeps both actions.
    EXPECT_EQ(FirstLines(log.Path(), 5), "seed 4000000000\nstart 2 3 Ann|Acme\ntravel 12\n");
}

TEST(SessionLog, TheLastTenAreKeptAndNothingElseIsTouched) {
    TempFolder dir;
    const std::string folder = dir.path();
    std::ofstream(folder + "/notes.txt") << "mine";
    std::set<std::string> newest;
    for (int run = 0; run < 13; ++run) {
        SessionLog log;
        // Two runs in one second each: the second is numbered, not written over the first.
        const std::time_t start = 1'700'000'000 + 60 * (run / 2);
        ASSERT_TRUE(log.Open(folder, start, static_cast<std::uint32_t>(run), nullptr));
        if (run >= 3) newest.insert(fs::path(log.Path()).filename().string());
        EXPECT_EQ(FirstLines(log.Path(), 1), "seed " + std::to_string(run) + "\n");
    }
    newest.insert("notes.txt");
    EXPECT_EQ(Names(folder), newest);
}

TEST(SessionLog, AFolderThatCannotBeMadeIsReported) {
    TempFolder dir;
    std::ofstream(dir.path() + "/file") << "x";
    SessionLog log;
    std::string error;
    EXPECT_FALSE(log.Open(dir.path() + "/file/sessions", 1'700'000'000, 1, &error));
    EXPECT_NE(error.find("sessions"), std::string::npos) << error;
    log.Write("travel 3");  // a run without a log goes on unrecorded
}

}  // namespace
}  // namespace dm::testing
