// What the actions announce is the engine's protocol: a game played through the actions, as the
// screens play it, and its record replayed by the engine end in the same saved game.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "actions/wiring.h"
#include "data/world.h"
#include "engine/session.h"
#include "persistence/saved_game.h"
#include "trade/market.h"
#include "trade/station_transfer.h"

namespace dm {
namespace {

constexpr std::uint32_t kSeed = 77;

// A world made as the engine makes its own, then seeded as "seed 77" does.
std::unique_ptr<World> EngineLikeWorld() {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(0);
    InstallGameRules(*w);
    StartupWorld(*w);
    w->clock = Clock::Deterministic(kSeed);
    return w;
}

TEST(RecordedActions, TheEngineReplaysAGamePlayedThroughTheActions) {
    auto w = EngineLikeWorld();
    std::vector<std::string> lines;
    act::SetRecorder(*w, [&lines](World&, std::string_view line) { lines.emplace_back(line); });

    ASSERT_TRUE(act::Start(*w, 3, 2, "Rec", "Bots"));
    BuildMarketRows(*w, MarketView::AllItems);
    int bought = 0;
    for (int row = 1; row <= w->MarketRows.count() && bought < 3; ++row) {
        const int n = row % 2 == 0 ? 5 : 1;
        if (act::Buy(*w, row, n)) ++bought;
    }
    ASSERT_GT(bought, 0);
    // The screens' rows are those of the view shown; the record names the same goods.
    BuildMarketRows(*w, MarketView::Human);
    int hired = 0;
    for (int row = w->MarketRows.count(); row >= 1 && hired == 0; --row) hired = act::Hire(*w, row).slot;
    EXPECT_GT(hired, 0);
    BuildMarketRows(*w, MarketView::AllItems);
    EXPECT_TRUE(act::Sell(*w, 1, 1, MarketView::AllItems).verdict);
    act::BuyStation(*w, 1);  // recorded only when the cash allows it
    StationTransfer lists = OpenStation(*w);
    if (lists.kind != 0 && !lists.escort.empty()) act::PostToStation(*w, lists, 0);

    EngineSession engine;
    ASSERT_EQ(engine.Handle("seed " + std::to_string(kSeed)).find(R"("ok":true)"), 1u);
    for (const std::string& line : lines) {
        const std::string answer = engine.Handle(line);
        EXPECT_NE(answer.find(R"("ok":true)"), std::string::npos) << line << " -> " << answer;
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(EncodeSavedGame(engine.world()), EncodeSavedGame(*w));
}

// Every command of the recorded bot session that the engine carried out, and nothing else, comes
// back from the recorder as it was written: the engine acts only through the actions.
TEST(RecordedActions, TheEngineActsOnlyThroughTheActions) {
    std::ifstream in(std::string(DM_SOURCE_DIR) + "/tests/engine/recorded/bot_session.commands");
    ASSERT_TRUE(in);
    const std::set<std::string> acting = {"start",     "buy",      "sell",         "hire",     "station",
                                          "tostation", "toescort", "repair",       "sellunit", "travel",
                                          "op",        "save",     "load",         "newworld", "answer",
                                          "continue",  "place",    "finishdeploy", "swap",     "fight"};
    EngineSession engine;
    std::vector<std::string> recorded;
    act::SetRecorder(engine.world(),
                     [&recorded](World&, std::string_view line) { recorded.emplace_back(line); });
    std::vector<std::string> carriedOut;
    std::string line;
    std::size_t commands = 0;
    while (std::getline(in, line)) {
        ++commands;
        const std::string answer = engine.Handle(line);
        const std::string word = line.substr(0, line.find(' '));
        if (acting.contains(word) && answer.rfind(R"({"ok":true)", 0) == 0) carriedOut.push_back(line);
    }
    ASSERT_GT(commands, 1000u);
    ASSERT_GT(carriedOut.size(), 500u);
    EXPECT_EQ(recorded, carriedOut);
}

}  // namespace
}  // namespace dm
