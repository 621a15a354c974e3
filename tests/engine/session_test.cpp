#include "engine/session.h"
#include "persistence/saved_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/version.h"
#include "engine/bot.h"
#include "engine_fixture.h"

namespace dm {
namespace {

using testing::BrokenInvariant;
using testing::Has;
using testing::IsOk;

TEST(EngineProtocol, BadInputIsRefusedAndChangesNothing) {
    EngineSession s;
    ASSERT_TRUE(IsOk(s.Handle("start 2 3 Ann|Acme")));
    const std::string before = s.Handle("state");
    const std::string binary("buy \x01\x02\xff 1", 10);
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"fly 5", "unknown command: fly"},
        {"", "empty command"},
        {"buy 1", "wrong number of arguments; usage: buy ROW N"},
        {"buy 1 1 1", "wrong number of arguments; usage: buy ROW N"},
        {"buy 1 2", "N must be 1 or 5"},
        {"buy 0 1", "ROW must be a whole number from 1 to 250"},
        {"travel 118", "COUNTRY must be a whole number from 1 to 117"},
        {"travel 99999999999999999999", "COUNTRY must be a whole number from 1 to 117"},
        {"travel -1", "COUNTRY must be a whole number from 1 to 117"},
        {"travel 5x", "COUNTRY must be a whole number from 1 to 117"},
        {"station 6", "KIND must be a whole number from 1 to 5"},
        {"sell 1 1", "the cargo hold is empty"},
        {"op steal", "unknown operation: steal (bank, theft, murder, coup)"},
        {"fight", R"(nothing awaits \"fight\" now)"},
        {"catalogue 0", "ROW must be a whole number from 1 to 597"},
        {std::string(10000, 'x'), "the line is too long (10000 characters; at most 1000)"},
        {binary, "the line holds control characters"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.Handle(c.line), R"({"ok":false,"error":")" + c.error + R"("})") << c.line.substr(0, 30);
    }
    const int here = s.world().gs.location;
    EXPECT_EQ(s.Handle("travel " + std::to_string(here)),
              R"({"ok":false,"error":"the agency is already in )" + CountryName(s.world(), here) + R"("})");
    EXPECT_EQ(s.Handle("state"), before);
}

// How a line is cut into words, as the protocol document says: a final carriage return is
// dropped, a tab separates like a space, a blank line is an empty command.
TEST(EngineProtocol, LinesAreReadAsTheDocumentSays) {
    EngineSession s;
    ASSERT_TRUE(IsOk(s.Handle("start 2 3 Ann|Acme")));
    EXPECT_EQ(s.Handle("state\r"), s.Handle("state"));
    EXPECT_TRUE(IsOk(s.Handle("buy\t1  \t1\r")));
    for (const char* blank : {"", " ", "\t", " \t \r"})
        EXPECT_EQ(s.Handle(blank), R"({"ok":false,"error":"empty command"})") << blank;
    EXPECT_EQ(s.Handle("state\r\r"), R"({"ok":false,"error":"the line holds control characters"})");
    // help and version answer at any time.
    const std::string help = s.Handle("help");
    for (const char* usage : {"\"seed N\"", "\"help\"", "\"version\"", "\"buy ROW N\"", "\"fight\""})
        EXPECT_TRUE(Has(help, usage)) << usage;
    EXPECT_EQ(s.Handle("version"), std::string(R"({"ok":true,"version":")") + kGameVersion + "\"}");
    EXPECT_EQ(s.Handle("version 2"), R"({"ok":false,"error":"wrong number of arguments; usage: version"})");
}

TEST(EngineProtocol, TextIsWrittenAsUtf8) {
    EngineSession s;
    ASSERT_TRUE(IsOk(s.Handle("start 2 3 Zoë|Café \"Noir\"")));
    EXPECT_TRUE(Has(s.Handle("state"), R"("names":["Zoë","Café \"Noir\""])"));
    // Stored one byte a character, as the saved games keep them.
    EXPECT_EQ(s.world().gs.names[0].str(), "Zo\xEB");
}

// Paths and the messages that name a file are written as the bytes the file system has, once;
// an echoed path loads again. Words quoted back are the game's text, written as UTF-8 too.
TEST(EngineProtocol, PathsAndMessagesAreUtf8Once) {
    EngineSession s;
    ASSERT_TRUE(IsOk(s.Handle("start 2 3 Ann|Acme")));
    const std::string path = std::string(DM_TEST_OUTPUT_DIR) + "/\u00fcn\u00ef.sav";
    std::remove(path.c_str());
    const std::string saved = s.Handle("save " + path);
    EXPECT_EQ(saved, R"({"ok":true,"path":")" + path + R"("})");
    const std::string echoed = saved.substr(saved.find(":\"") + 2, path.size());
    EXPECT_TRUE(IsOk(s.Handle("load " + echoed))) << echoed;

    const std::string missing = s.Handle("load " + std::string(DM_TEST_OUTPUT_DIR) + "/n\u00f6.sav");
    EXPECT_TRUE(Has(missing, "The saved game n\u00f6.sav could not be read")) << missing;
    EXPECT_EQ(s.Handle("f\u00fc"), "{\"ok\":false,\"error\":\"unknown command: f\u00fc\"}");
    // A path that is not UTF-8 still gives a well-formed answer.
    EXPECT_TRUE(Has(s.Handle("load \xff.sav"), "\xEF\xBF\xBD.sav could not be read"));
}

TEST(EngineProtocol, ActionsNeedARunningMission) {
    EngineSession s;
    EXPECT_EQ(s.Handle("travel 5"), R"({"ok":false,"error":"no mission is running: start one first"})");
    EXPECT_EQ(s.Handle("start 99 1 A|B"), R"({"ok":false,"error":"S must be a whole number from 1 to 40"})");
    EXPECT_EQ(s.Handle("start 2 14 A|B"),
              R"({"ok":false,"error":"ROW must be a whole number from 1 to 13"})");
    EXPECT_EQ(s.Handle("start 2 1 nobar"), R"({"ok":false,"error":"the names are written PLAYER|COMPANY"})");
    EXPECT_EQ(s.world().gs.scenario, 0);
}

// The character screen takes empty names, so the engine does: a game played there replays.
TEST(EngineProtocol, AStartTakesEmptyNames) {
    EngineSession s;
    EXPECT_TRUE(IsOk(s.Handle("start 2 1 |Acme")));
    EXPECT_EQ(s.world().gs.names[0].str(), "");
    EXPECT_EQ(s.world().gs.names[1].str(), "Acme");
    EXPECT_TRUE(IsOk(s.Handle("start 2 1 Ann|")));
    EXPECT_EQ(s.world().gs.names[0].str(), "Ann");
    EXPECT_EQ(s.world().gs.names[1].str(), "");
}

// Plays the bot's commands, checking the world after each; returns the transcript.
std::string PlayBot(EngineSession& s, std::uint32_t seed, int commands) {
    RandomBot bot(s, seed);
    std::string transcript;
    for (int i = 0; i < commands; ++i) {
        std::string cmd = bot.Next();
        if (cmd.empty()) break;
        transcript += cmd + "\n" + s.Handle(cmd) + "\n";
        const std::string broken = BrokenInvariant(s.world());
        if (!broken.empty()) {
            ADD_FAILURE() << "after " << cmd << ": " << broken;
            break;
        }
    }
    return transcript;
}

TEST(EngineProtocol, OneSeedGivesOneTranscript) {
    auto run = [] {
        EngineSession s;
        std::string t = s.Handle("seed 42") + s.Handle("start 6 2 A|B");
        return t + PlayBot(s, 7, 400);
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    EXPECT_TRUE(Has(first, "travel"));
}

TEST(EngineProtocol, RandomCommandsKeepTheWorldSound) {
    // Mostly legal moves, with garbage mixed in; a new mission whenever one ends.
    EngineSession s;
    const std::vector<std::string> garbage = {
        "buy 999 5",    "sell 1 0", "place 1 9 9",  "answer maybe",
        "swap 0 0 0 0", "hire -3",  "toescort 239", "load /nonexistent/x.sav"};
    RandomBot bot(s, 2026);
    int missions = 0;
    std::string recent;  // the last commands, shown when something breaks
    std::set<int> shared;
    for (int i = 0; i < 10000; ++i) {
        std::string cmd = bot.Next();
        if (cmd.empty()) {
            cmd = "start " + std::to_string(1 + missions % 34) + " " + std::to_string(1 + missions % 13) +
                  " P|C";
            ++missions;
        } else if (i % 17 == 0) {
            cmd = garbage[static_cast<std::size_t>(i / 17) % garbage.size()];
        }
        const std::string answer = s.Handle(cmd);
        recent = recent.substr(recent.size() > 2000 ? recent.size() - 2000 : 0) + cmd + " -> " +
                 answer.substr(0, 300) + "\n";
        ASSERT_EQ(answer.find('\n'), std::string::npos);
        ASSERT_EQ(answer.rfind(R"({"ok":)", 0), 0u) << cmd;
        if (cmd.rfind("start", 0) == 0) shared = testing::SharedIndividuals(s.world());
        const std::string broken = BrokenInvariant(s.world(), shared);
        ASSERT_EQ(broken, "") << "after " << cmd << " (command " << i << ")\n" << recent;
        // Whatever play reaches, a saved game of it loads again.
        if (i % 25 == 0 && s.Await() == Awaiting::None && s.world().gs.scenario != 0) {
            auto copy = std::make_unique<World>(s.world());
            const FileResult r = LoadGameFromBytes(*copy, EncodeSavedGame(s.world()));
            ASSERT_TRUE(r.ok) << r.message << " after " << cmd << " (command " << i << ")\n" << recent;
        }
    }
    EXPECT_GT(missions, 1);
}

TEST(EngineProtocol, AModalStepTakesOnlyItsOwnCommandsAndMayBeLeftOpen) {
    auto s = std::make_unique<EngineSession>();
    s->Handle("seed 3");
    ASSERT_TRUE(IsOk(s->Handle("start 2 3 A|B")));
    for (int c = 1; c <= kCountryCount && s->Await() == Awaiting::None; ++c)
        s->Handle("travel " + std::to_string(c));
    ASSERT_NE(s->Await(), Awaiting::None);
    const std::string state = s->Handle("state");
    EXPECT_TRUE(Has(state, R"("awaiting":")")) << state;
    for (const char* cmd : {"buy 1 1", "travel 5", "newworld", "start 2 3 A|B", "load x.sav", "seed 4"}) {
        EXPECT_TRUE(Has(s->Handle(cmd), "a modal step is open")) << cmd;
    }
    EXPECT_EQ(s->Handle("state"), state);
    // Ending the session in the middle of the step unwinds the rules without harm.
    s.reset();
}

}  // namespace
}  // namespace dm
