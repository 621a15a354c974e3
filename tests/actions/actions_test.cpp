// The player's actions: each applies its consequences itself, refuses with the game's text, and
// announces itself as the engine's command line before it acts.
#include "actions/actions.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/mission_fixture.h"
#include "actions/wiring.h"
#include "combat/encounter.h"
#include "data/world.h"
#include "trade/stations.h"

namespace dm {
namespace {

// A silent Ui that counts the encounters and lets a test decide how they end.
class FightUi : public Ui {
public:
    void RunEncounter(World& w, CombatContext&) override {
        ++encounters;
        w.gs.moveOrder = static_cast<std::uint8_t>(orderAfterFight);
    }
    int encounters = 0;
    int orderAfterFight = kStay;
};

struct Recorded {
    std::vector<std::string> lines;
    void Attach(World& w) {
        act::SetRecorder(w, [this](World&, std::string_view line) { lines.emplace_back(line); });
    }
};

// Every slot of the game's hook sets is filled. The bindings name each slot: a slot added to a
// hook set stops this from compiling until it is wired and listed here.
TEST(GameWiring, EverySlotTheRulesCallBackIsFilled) {
    const auto [standings, setStandings, conditions, market, groups, chooser] = GameMissionHooks();
    EXPECT_TRUE(standings && setStandings && conditions && market && groups && chooser);
    const auto [tradeCheck] = GameTradeHooks();
    EXPECT_TRUE(tradeCheck);
    const auto [battleCheck, destination, hqPoints, result] = GameBattleHooks();
    EXPECT_TRUE(battleCheck && destination && hqPoints && result);
    const auto [drift, dayCheck, attack, prepare, run, profit] = GameDayHooks();
    EXPECT_TRUE(drift && dayCheck && attack && prepare && run && profit);
    // The night without the enemy's strikes lacks exactly those.
    const EndOfDayHooks quiet = GameEndOfDayHooks();
    EXPECT_TRUE(quiet.rerollPriceDrift && quiet.checkMission && quiet.stationProfit);
    EXPECT_FALSE(quiet.checkStationAttack || quiet.prepareEncounter || quiet.runEncounter);

    World w;
    InstallGameRules(w);
    // The shell's flags are the launcher's; the seed and action observers are optional.
    const auto& [shellFlags, worldDrift, scenarios, seeded, record] = w.hooks;
    EXPECT_TRUE(worldDrift && scenarios);
    EXPECT_FALSE(shellFlags || seeded || record);
}

// The screens start a mission in two steps, with the briefing between; the record holds one start.
TEST(StartActions, TheSelectionAndTheCharacterAreRecordedAsOneStart) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(5000);
    InstallGameRules(*w);
    StartupWorld(*w);
    Recorded recorded;
    recorded.Attach(*w);
    ASSERT_TRUE(act::SelectMission(*w, 2));
    EXPECT_TRUE(recorded.lines.empty());
    EXPECT_FALSE(act::ChooseCharacter(*w, 0, "Ana", "Northwind"));  // no character chosen
    ASSERT_TRUE(act::ChooseCharacter(*w, 3, "Ana", "Northwind"));
    EXPECT_EQ(recorded.lines, std::vector<std::string>{"start 2 3 Ana|Northwind"});
    EXPECT_FALSE(act::Start(*w, 99, 3, "Ana", "Northwind"));
    EXPECT_EQ(recorded.lines.size(), 1u);
}

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = testing::MissionWorld(2);
        w->ui = &ui;
        w->gs.cash = 5'000'000;
        recorded.Attach(*w);
    }
    std::unique_ptr<World> w;
    FightUi ui;
    Recorded recorded;
};

TEST_F(ActionsTest, ACoupWhereTheAgencyHasItsBaseIsRefusedWithoutAFightOrARecord) {
    const int here = w->gs.location;
    ASSERT_NE(PlaceStation(*w, here, 5, true), 0);
    const Verdict v = act::Operation(*w, ui, code::kCoup);
    EXPECT_FALSE(v);
    EXPECT_EQ(v.message,
              "You can`t have coup in " + CountryName(*w, here) + ". Agency already has Base here.");
    EXPECT_EQ(ui.encounters, 0);
    EXPECT_TRUE(recorded.lines.empty());
}

TEST_F(ActionsTest, AnOperationThatEndsInAnOrderToLeaveLocksTheCountryOutsideTheTutorial) {
    struct Case {
        int tutorial;
        int order;
        int actionsAllowed;
    };
    for (const Case c : {Case{0, kLeaveCountry, 0}, Case{1, kLeaveCountry, 1}, Case{0, kStay, 1}}) {
        w->gs.tutorial = static_cast<std::uint8_t>(c.tutorial);
        w->gs.actionsAllowed = 1;
        ui.orderAfterFight = c.order;
        recorded.lines.clear();
        EXPECT_TRUE(act::Operation(*w, ui, code::kBankRobbery));
        EXPECT_EQ(w->gs.actionsAllowed, c.actionsAllowed)
            << "tutorial " << c.tutorial << ", order " << c.order;
        EXPECT_EQ(recorded.lines, std::vector<std::string>{"op bank"});
    }
    // A question answered "No" is no operation.
    ui.encounters = 0;
    EXPECT_FALSE(
        act::Operation(*w, ui, code::kTheft, [](World& world, int) { return act::Answer(world, false); }));
    EXPECT_EQ(ui.encounters, 0);
    EXPECT_EQ(recorded.lines.back(), "answer no");
}

TEST_F(ActionsTest, AStationBoughtForAnEstablishBaseMissionWinsIt) {
    w->gs.missionType = 3;  // establish one station of kind 2
    w->gs.objectiveTarget = 2;
    w->gs.objectiveAmount = 1;
    ASSERT_TRUE(CanBuyStation(*w, 2));
    const std::int32_t cash = w->gs.cash;
    ASSERT_TRUE(act::BuyStation(*w, 2));
    EXPECT_LT(w->gs.cash, cash);
    EXPECT_EQ(w->gs.missionOutcome, kWon);
    EXPECT_EQ(recorded.lines, std::vector<std::string>{"station 2"});
}

TEST_F(ActionsTest, TradesAreRecordedAsTheEngineWritesThemAndRefusalsAreNot) {
    BuildMarketRows(*w, MarketView::AllItems);
    ASSERT_GT(w->MarketRows.count(), 0);
    int row = 0;
    for (int r = 1; r <= w->MarketRows.count() && row == 0; ++r)
        if (CanBuyAsCargo(*w, r, 1)) row = r;
    ASSERT_NE(row, 0);
    ASSERT_TRUE(act::Buy(*w, row, 1));
    ASSERT_EQ(w->CargoHold.count(), 1);
    const SaleResult sold = act::SellAll(*w, 1, MarketView::AllItems);
    EXPECT_TRUE(sold.verdict);
    EXPECT_EQ(w->CargoHold.count(), 0);
    // Nothing left to sell, and no money for anything: refused, not recorded.
    EXPECT_FALSE(act::Sell(*w, 1, 1, MarketView::AllItems).verdict);
    w->gs.cash = 0;
    EXPECT_FALSE(act::Buy(*w, row, 1));
    EXPECT_FALSE(act::BuyStation(*w, 1));
    EXPECT_EQ(recorded.lines, (std::vector<std::string>{"buy " + std::to_string(row) + " 1", "sell 1 all"}));
}

TEST_F(ActionsTest, ALoadedGameResumesWithItsMarketAndABadFileLeavesTheGameAsItWas) {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("dm_actions_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/game.sav";
    ASSERT_TRUE(act::Save(*w, path));
    const std::int32_t savedCash = w->gs.cash;
    const int savedLocation = w->gs.location;

    act::NewGame(*w);
    EXPECT_EQ(w->gs.scenario, 0);
    ASSERT_TRUE(act::Load(*w, path));
    EXPECT_EQ(w->gs.cash, savedCash);
    EXPECT_EQ(w->gs.location, savedLocation);
    EXPECT_EQ(w->gs.loadedGame, 1);
    EXPECT_GT(w->MarketStock.count(), 0);
    EXPECT_EQ(w->ui, &ui);  // still the same game's world

    w->gs.cash = 1234;
    EXPECT_FALSE(act::Load(*w, folder + "/missing.sav"));
    EXPECT_EQ(w->gs.cash, 1234);
    EXPECT_EQ(recorded.lines, (std::vector<std::string>{"save " + path, "newworld", "load " + path}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dm
