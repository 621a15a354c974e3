// The command lines of the game and the engine: every option, the refused lines (exit status 2),
// and the usage text that the manual pages repeat.
#include "data/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace dm {
namespace {

// Checks the two programs' command-line parsers against tables of words in and options or error
// text out. Accepted lines are compared field by field with a default GameOptions changed only
// where the line asks, and refused lines by their exact error string. The last test runs the other
// way, from the usage text to the manual pages on disk, so an option added to the usage has to be
// added to its page as well.
TEST(CommandLine, TheGameTakesItsOptionsAndRefusesEverythingElse) {
    struct Case {
        std::vector<std::string> args;
        GameOptions want;
    };
    // Each expectation starts from a default GameOptions, so a row also demands that the compared
    // options it does not mention keep their defaults.
    auto with = [](auto change) {
        GameOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {{}, {}},
        {{"--help"}, with([](GameOptions& o) { o.help = true; })},
        {{"--version"}, with([](GameOptions& o) { o.version = true; })},
        {{"--window"}, with([](GameOptions& o) { o.fullscreen = false; })},
        {{"--window", "--fullscreen"}, with([](GameOptions& o) { o.fullscreen = true; })},
        {{"--fullscreen", "--window"}, with([](GameOptions& o) { o.fullscreen = false; })},
        {{"--data-dir", "/opt/game", "--user-dir=saves"}, with([](GameOptions& o) {
             o.dataDir = "/opt/game";
             o.userDir = "saves";
         })},
        {{"--data-dir=a=b"}, with([](GameOptions& o) { o.dataDir = "a=b"; })},
        {{"--portable", "--verbose"}, with([](GameOptions& o) {
             o.portable = true;
             o.verbose = true;
         })},
    };
    for (const Case& c : cases) {
        const GameOptions o = ParseGameOptions(c.args);
        // The empty command line has no first word to index, so it gets a name of its own in the
        // trace.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.help, c.want.help);
        EXPECT_EQ(o.version, c.want.version);
        EXPECT_EQ(o.fullscreen, c.want.fullscreen);
        EXPECT_EQ(o.dataDir, c.want.dataDir);
        EXPECT_EQ(o.userDir, c.want.userDir);
        EXPECT_EQ(o.portable, c.want.portable);
        EXPECT_EQ(o.verbose, c.want.verbose);
    }

    struct Refused {
        std::vector<std::string> args;
        const char* error;
    } const refused[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},   {{"-h"}, "unknown option \"-h\""},
        {{"--help=yes"}, "--help takes no value"},     {{"--data-dir"}, "--data-dir needs a DIR"},
        {{"--user-dir="}, "--user-dir needs a DIR"},   {{"save.sav"}, "unexpected argument \"save.sav\""},
        {{"--window", "--"}, "unknown option \"--\""},
    };
    for (const Refused& r : refused) EXPECT_EQ(ParseGameOptions(r.args).error, r.error) << r.args[0];
}

TEST(CommandLine, TheEngineTakesHelpAndVersionOnly) {
    EXPECT_TRUE(ParseEngineOptions({"--help"}).help);
    EXPECT_TRUE(ParseEngineOptions({"--version"}).version);
    EXPECT_EQ(ParseEngineOptions({}).error, "");
    EXPECT_EQ(ParseEngineOptions({"--window"}).error, "unknown option \"--window\"");
    EXPECT_EQ(ParseEngineOptions({"script.txt"}).error, "unexpected argument \"script.txt\"");
    EXPECT_NE(VersionText("dravenmark-engine").find("GPL"), std::string::npos);
}

// The manual pages say what --help says: every option of the usage is in its page.
TEST(CommandLine, TheManualPagesNameEveryOptionOfTheUsage) {
    // Both pairs hold a C string and a std::string, and they live until the loop ends, which the
    // regex iterators into usage rely on.
    for (const auto& [page, usage] :
         {std::pair{"dravenmark.6", GameUsage()}, std::pair{"dravenmark-engine.6", EngineUsage()}}) {
        std::ifstream in(std::string(DM_SOURCE_DIR) + "/docs/man/" + page);
        ASSERT_TRUE(in) << page;
        const std::string man(std::istreambuf_iterator<char>(in), {});
        // Capitals and = end a match, so "--data-dir=DIR" would yield just --data-dir.
        const std::regex option(R"(--[a-z-]+)");
        int options = 0;
        for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it, ++options) {
            // roff writes a dash of an option as \-.
            std::string inRoff;
            // Turns --data-dir into \-\-data\-dir, so a page that writes the option with plain
            // dashes fails.
            for (char ch : it->str()) inRoff += ch == '-' ? std::string("\\-") : std::string(1, ch);
            EXPECT_NE(man.find(inRoff), std::string::npos) << page << ": " << it->str();
        }
        // Without this floor a usage text that names no options would skip the loop and pass.
        EXPECT_GE(options, 2) << page;
    }
}

}  // namespace
}  // namespace dm
