// Whole sessions through the engine: trading to a won mission, a customs demand, battles, saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/encounter.h"
#include "engine/session.h"
#include "engine_fixture.h"
#include "trade/market_prices.h"

namespace dm {
namespace {

using testing::Has;
using testing::IsOk;
using testing::Player;

// The market row here that some other country pays most for, with that country and the gain.
struct Trade {
    int marketRow = 0;
    int country = 0;
    std::int64_t gain = 0;
};
Trade BestTrade(World& w) {
    Trade best;
    for (int row = 1; row <= w.MarketStock.count(); ++row) {
        const TCatalogueRecord& r = w.MarketStock[row];
        if (r.quantity == 0 || r.price <= 0 || r.weight <= 0) continue;
        for (int c = 1; c <= kCountryCount; ++c) {
            if (c == w.gs.location) continue;
            const std::int64_t gain = CountryPrice(w, r.index, c) - r.price;
            // Gain per kilogram: the hold is what limits a trip.
            if (gain * 1000 / r.weight > best.gain) best = {row, c, gain * 1000 / r.weight};
        }
    }
    return best;
}

TEST(EngineMissions, AQuickProfitMissionIsWonByTrading) {
    bool won = false;
    for (int seed = 1; seed <= 10 && !won; ++seed) {
        Player p;
        p.Do("seed " + std::to_string(seed));
        ASSERT_TRUE(IsOk(p.Do("start 2 3 Ann|Acme")));
        ASSERT_EQ(p.W().gs.missionType, 1);
        for (int trip = 0; trip < 60 && p.W().gs.missionOutcome == kRunning; ++trip) {
            const Trade t = BestTrade(p.W());
            if (t.marketRow == 0) break;
            // The market lists the stock in order: market row = stock entry.
            while (IsOk(p.Do("buy " + std::to_string(t.marketRow) + " 1"))) {
            }
            p.Do("travel " + std::to_string(t.country));
            p.Decline();
            for (int lot = p.W().CargoHold.count(); lot >= 1 && p.W().gs.missionOutcome == kRunning; --lot)
                p.Do("sell " + std::to_string(lot) + " all");
        }
        won = p.W().gs.missionOutcome == kWon;
        if (won) {
            EXPECT_TRUE(Has(p.last, R"("type":"missionEnd","outcome":"won")")) << p.last;
            EXPECT_GE(p.W().gs.cash, 0);
            EXPECT_EQ(p.Do("buy 1 1"), R"({"ok":false,"error":"the mission is over: start a new one"})");
        }
    }
    EXPECT_TRUE(won);
}

TEST(EngineMissions, ACustomsDemandIsPaid) {
    bool paid = false;
    for (int seed = 1; seed <= 30 && !paid; ++seed) {
        Player p;
        p.Do("seed " + std::to_string(seed));
        ASSERT_TRUE(IsOk(p.Do("start 7 3 Ann|Acme")));
        for (int trip = 0; trip < 30 && !paid && p.W().gs.missionOutcome == kRunning; ++trip) {
            p.Do("buy 1 5");
            p.Do("travel " + std::to_string(1 + (trip * 37 + seed) % kCountryCount));
            if (p.s.Await() == Awaiting::Encounter && p.W().Encounter.code == code::kCustoms &&
                p.s.Dialog()->Bt2().enabled) {
                const std::int32_t cash = p.W().gs.cash;
                const std::int32_t demand = p.W().Encounter.amount;
                ASSERT_GT(demand, 0);
                ASSERT_TRUE(IsOk(p.Do("answer no")));
                EXPECT_TRUE(Has(p.last, "Tax is paid")) << p.last;
                EXPECT_EQ(p.W().gs.cash, cash - demand);
                // Nothing to fight: the dialog closes and the flight is over.
                ASSERT_TRUE(IsOk(p.Do("continue")));
                EXPECT_EQ(p.s.Await(), Awaiting::None);
                EXPECT_TRUE(Has(p.last, R"("arrivalEncounter":21)")) << p.last;
                paid = true;
            }
            p.Decline();
        }
    }
    EXPECT_TRUE(paid);
}

TEST(EngineMissions, BattlesAreFoughtToVictoryAndToDefeat) {
    bool victory = false, defeat = false;
    for (int seed = 1; seed <= 40 && !(victory && defeat); ++seed) {
        Player p;
        p.Do("seed " + std::to_string(seed));
        // A strong escort in one mission, a weak one in the other.
        ASSERT_TRUE(IsOk(p.Do(seed % 2 ? "start 32 4 Ann|Acme" : "start 2 3 Ann|Acme")));
        for (int trip = 0; trip < 40 && p.W().gs.missionOutcome == kRunning; ++trip) {
            p.Do("travel " + std::to_string(1 + (trip * 53 + seed * 7) % kCountryCount));
            if (p.s.Await() == Awaiting::None) continue;
            const int result = p.Fight();
            if (result == kResultVictory) {
                victory = true;
                EXPECT_EQ(p.W().Encounter.code, 0);  // the encounter is over and cleared
            }
            if (result == kResultDefeat) {
                defeat = true;
                // The agency HQ fell: the agent is dead, or a station is lost.
                EXPECT_TRUE(Has(p.last, "You are dead.") || Has(p.last, "is destroyed")) << p.last;
            }
        }
    }
    EXPECT_TRUE(victory);
    EXPECT_TRUE(defeat);
}

TEST(EngineMissions, ASavedMissionLoadsToTheSameState) {
    Player p;
    p.Do("seed 5");
    ASSERT_TRUE(IsOk(p.Do("start 6 2 Ann|Acme")));
    p.Do("buy 1 1");
    p.Do("travel 9");
    p.Decline();
    const std::string path = std::string(DM_TEST_OUTPUT_DIR) + "/engine-mid-mission.sav";
    std::remove(path.c_str());
    ASSERT_TRUE(IsOk(p.Do("save " + path))) << p.last;
    const std::string state = p.Do("state");
    const std::string units = p.Do("units");
    const std::string cargo = p.Do("cargo");

    p.Do("buy 2 1");
    p.Do("travel 29");
    p.Decline();
    ASSERT_NE(p.Do("state"), state);

    ASSERT_TRUE(IsOk(p.Do("load " + path))) << p.last;
    EXPECT_EQ(p.Do("state"), state);
    EXPECT_EQ(p.Do("units"), units);
    EXPECT_EQ(p.Do("cargo"), cargo);

    // A file that is not a saved game leaves the game as it is.
    const std::string bad = std::string(DM_TEST_OUTPUT_DIR) + "/engine-not-a-save.sav";
    if (FILE* f = std::fopen(bad.c_str(), "wb")) {
        std::fputs("not a saved game", f);
        std::fclose(f);
    }
    EXPECT_FALSE(IsOk(p.Do("load " + bad)));
    EXPECT_EQ(p.Do("state"), state);

    // Loaded over the tutorial, the mission is an ordinary one again: a defeat ends it.
    ASSERT_TRUE(IsOk(p.Do("start 1 2 Ann|Acme")));
    p.W().gs.score = 77;
    ASSERT_EQ(p.W().gs.tutorial, 1);
    ASSERT_TRUE(IsOk(p.Do("load " + path))) << p.last;
    EXPECT_EQ(p.W().gs.tutorial, 0);
    EXPECT_EQ(p.W().gs.score, 0);
    EXPECT_EQ(p.Do("units"), units);
}

// A saved game with the cash at the end of its range loads (play could get there), and what would
// carry the cash past it is refused with the reason, leaving the game as it was.
TEST(EngineMissions, ASaveWithTheCashAtItsEndPlaysSafely) {
    Player p;
    p.Do("seed 5");
    ASSERT_TRUE(IsOk(p.Do("start 15 2 Ann|Acme")));
    ASSERT_TRUE(IsOk(p.Do("buy 1 1"))) << p.last;
    const std::string path = std::string(DM_TEST_OUTPUT_DIR) + "/engine-rich.sav";
    ASSERT_TRUE(IsOk(p.Do("save " + path))) << p.last;
    {
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const std::int32_t most = 2147483647;
        std::fseek(f, 4 * 4, SEEK_SET);  // record 0, integer 4: the cash
        std::fwrite(&most, 4, 1, f);
        std::fclose(f);
    }
    ASSERT_TRUE(IsOk(p.Do("load " + path))) << p.last;
    ASSERT_EQ(p.W().gs.cash, 2147483647);
    const std::string state = p.Do("state");

    EXPECT_EQ(p.Do("sell 1 1"), R"({"ok":false,"error":"Your cash cannot grow beyond 2,147,483,647$"})");
    int unit = 0;
    for (int slot = 1; slot <= kMaxUnitSlots && unit == 0; ++slot) {
        const TUnitSlot& u = p.W().UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit != 0 && u.location == 0 && !IsCargoPlane(p.W().Catalogue[u.unit])) unit = slot;
    }
    ASSERT_NE(unit, 0);
    EXPECT_TRUE(Has(p.Do("sellunit " + std::to_string(unit)), "Your cash cannot grow beyond")) << p.last;
    EXPECT_EQ(p.s.Await(), Awaiting::None);
    EXPECT_EQ(p.Do("state"), state);
}

}  // namespace
}  // namespace dm
