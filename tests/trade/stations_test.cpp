/*
 * Exercises the station rules on the small world of TradeTest: price and profit, buying and
 * upgrading, and the transfer of units between the escort and a station. The first tests change
 * the agency's cash and location-bound station through BuyStation or PlaceStation and read the
 * result back from Countries, Stations and gs. The transfer tests insert units first and then open
 * a station, because the lists that OpenStation returns describe the slots as they stand at that
 * call. Later moves must update both those lists and the location in UnitSlots, and a refused move
 * or purchase must leave the world as it was.
 */
#include "trade/stations.h"

#include "trade/market.h"
#include "trade/station_transfer.h"
#include "trade_fixture.h"

namespace dm::testing {
namespace {

using StationsTest = TradeTest;

// Kind 3 has no constant and stands as a plain 3 in the tables; the refusal texts call it
// Building. Kinds rise with price, so a higher number is always an improvement.
constexpr int kCell = 1, kHouse = 2, kComplex = 4, kBase = 5;

// The expected prices grow in step with the wealth level: a base at level 5 costs 6,000,000, which
// is 1,200,000 per level. The profit share depends on the kind instead, from 10% for kind 1 to 14%
// for kind 5; kind 3 at level 3 earns 108,000 on 900,000, or 12%.
TEST_F(StationsTest, PricesAndProfitsFollowTheWealthLevel) {
    struct Case {
        int country, kind;
        std::int32_t price, profit;
    };
    // clang-format off
    const Case cases[] = {
        {kPoorest, kCell,    100'000,   10'000},
        {kRich,    kBase,  6'000'000,  840'000},
        {kHere,    3,        900'000,  108'000},
        {kAbroad,  kComplex, 2'400'000, 312'000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " in " << c.country);
        EXPECT_EQ(StationPrice(w, c.country, c.kind), c.price);
        EXPECT_EQ(StationProfit(w, c.country, c.kind), c.profit);
    }
}

TEST_F(StationsTest, AnUpgradeCostsTheDifferenceAndNeedsOnlyThatMuch) {
    ASSERT_GT(PlaceStation(w, kHere, kHouse, true), 0);
    // At level 3 a complex costs 1,800,000 and a house 600,000, so the upgrade costs the remaining
    // 1,200,000.
    EXPECT_EQ(UpgradeCost(w, kHere, kComplex), 1'200'000);
    // One short of the cost. The refusal has to come before anything is changed, so the country
    // still holds a house afterwards.
    w.gs.cash = 1'199'999;
    Verdict short_ = BuyStation(w, kComplex);
    EXPECT_FALSE(short_);
    EXPECT_EQ(short_.message, kNotEnoughMoney);
    EXPECT_EQ(w.Countries[kHere].stationKind, kHouse);

    // The record number is kept to show that an upgrade reuses the station's record instead of
    // taking a second one. The defence is knocked down first because the upgrade must restore it
    // to the full values of the new kind.
    int record = w.Countries[kHere].stationIndex;
    w.Stations[record].defence[kArmy] = 0;  // damaged in an attack
    w.gs.cash = 1'200'000;
    EXPECT_TRUE(BuyStation(w, kComplex));
    EXPECT_EQ(w.gs.cash, 0);
    EXPECT_EQ(w.Countries[kHere].stationKind, kComplex);
    EXPECT_EQ(w.Countries[kHere].stationIndex, record);
    EXPECT_EQ(w.Stations[record].defence, w.StationKinds[kComplex].defence);
}

// The kind preselected on the screen is the next one up, so owning kind 1 gives 2. With kind 5
// there is no next one and the choice stays at 5, though it can no longer be bought.
TEST_F(StationsTest, TheScreenOffersOnlyHigherKinds) {
    EXPECT_EQ(InitialStationKind(w), kCell);
    EXPECT_EQ(StationScreenTitle(w), "Establish Agency Station");
    EXPECT_EQ(StationBuyCaption(w), "BUY");
    ASSERT_TRUE(BuyStation(w, kCell));
    EXPECT_EQ(InitialStationKind(w), kHouse);
    EXPECT_EQ(StationScreenTitle(w), "Improve Agency Station");
    EXPECT_FALSE(CanSelectStationKind(w, kCell));
    EXPECT_FALSE(BuyStation(w, kCell));

    // An upgrade may skip kinds: this goes from 1 straight to 5.
    ASSERT_TRUE(BuyStation(w, kBase));
    EXPECT_EQ(InitialStationKind(w), kBase);
    for (int kind = 1; kind <= 5; ++kind) EXPECT_FALSE(CanSelectStationKind(w, kind));
}

TEST_F(StationsTest, AThirtyFirstStationIsRefused) {
    // Countries from 41 upwards keep clear of kHere, which must stay without a station so that the
    // purchase fails for want of a record and not because of an existing station.
    for (int c = 1; c <= kMaxStations; ++c) ASSERT_GT(PlaceStation(w, c + 40, kCell, true), 0);
    std::int32_t cash = w.gs.cash;
    Verdict verdict = BuyStation(w, kCell);
    EXPECT_FALSE(verdict);
    EXPECT_EQ(verdict.message, kNoFreeStationRecord);
    EXPECT_EQ(w.gs.cash, cash);
    EXPECT_EQ(w.Countries[kHere].stationKind, 0);
}

class TransferTest : public TradeTest {
protected:
    static constexpr int kTank = 256, kHelicopter = 163, kFighter = 93, kBodyguard = 268, kPlane = 172;

    // The base SetUp must run first: it resets Catalogue[0].index to 0, and AddRow then raises
    // that to the highest row written.
    void SetUp() override {
        TradeTest::SetUp();
        AddRow(kTank, kArmyCategory, 6, 2, 2'300'000, 30'000);
        AddRow(kHelicopter, kAirForce, subtype::kAttackHelicopter, 1, 3'000'000, 5'000);
        AddRow(kFighter, kAirForce, subtype::kFighter, 1, 4'500'000, 7'000);
        AddRow(kBodyguard, kHardMercenaries, subtype::kBodyguard, 1, 30'000, 90);
        AddCargoPlane(kPlane, 2, 530);
    }

    // Posts the escort at a new station of `kind` here and returns the transfer lists.
    StationTransfer Open(int kind) {
        // EXPECT is used because gtest's fatal ASSERT macros cannot stand in a function that
        // returns a value.
        EXPECT_GT(PlaceStation(w, kHere, kind, true), 0);
        return OpenStation(w);
    }
    // Gives the first escort place that holds the slot, or -1. Slots are numbered from 1 and 0
    // marks an empty place, so a search for 0 would find a gap and not a unit.
    int EscortPlaceOf(const StationTransfer& lists, int slot) {
        for (int i = 0; i < kStationEscortPlaces; ++i) {
            if (lists.escort[i] == slot) return i;
        }
        return -1;
    }
};

TEST_F(TransferTest, EachKindAdmitsItsUnits) {
    int tank = InsertUnit(w, kTank, 0, 0);
    int helicopter = InsertUnit(w, kHelicopter, 0, 0);
    int fighter = InsertUnit(w, kFighter, 0, 0);
    int bodyguard = InsertUnit(w, kBodyguard, 0, 0);
    struct Case {
        int kind, slot;
        const char* refusal;  // empty when admitted
    };
    // clang-format off
    const Case cases[] = {
        {kCell, tank, "You can`t have Army unit in Cell"},
        {kCell, helicopter, "You can`t have Air unit in Cell"},
        {kCell, bodyguard, ""},
        {kHouse, tank, ""},
        {kHouse, fighter, "You can`t have Air unit in House"},
        {3, helicopter, "You can`t have Air unit in Building"},
        {kComplex, fighter, ""},
        {kBase, helicopter, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", slot " << c.slot);
        Verdict verdict = StationAdmits(w, c.kind, c.slot);
        // The verdict must be positive exactly when the expected refusal is empty, and an admitted
        // unit must also carry no message.
        EXPECT_EQ(verdict.ok, c.refusal[0] == '\0');
        EXPECT_EQ(verdict.message, c.refusal);
    }
}

TEST_F(TransferTest, MovesChangeTheLocationAndTheCargoSpace) {
    int tank = InsertUnit(w, kTank, 0, 0);
    int fighter = InsertUnit(w, kFighter, 0, 0);
    InsertUnit(w, kPlane, 0, 0);
    StationTransfer lists = Open(kComplex);
    EXPECT_EQ(EscortPlaceOf(lists, 3), -1);  // cargo planes are never posted

    // Taken after the inserts, so the checks below measure only what the moves change. The tank
    // gives back its 30,000; the fighter weighs 7,000 but takes no cargo space and gives back
    // nothing.
    std::int32_t free = w.gs.freeCargo;
    ASSERT_TRUE(MoveToStation(w, lists, EscortPlaceOf(lists, tank), {}));
    EXPECT_EQ(w.UnitSlots[tank].location, kHere);
    EXPECT_EQ(w.gs.freeCargo, free + 30'000);
    EXPECT_EQ(lists.station[0], tank);
    EXPECT_EQ(EscortPlaceOf(lists, tank), -1);
    ASSERT_TRUE(MoveToStation(w, lists, EscortPlaceOf(lists, fighter), {}));
    EXPECT_EQ(w.gs.freeCargo, free + 30'000);

    // Back into the escort: the tank needs its room, the fighter none.
    w.gs.freeCargo = 29'999;
    Verdict refused = MoveToEscort(w, lists, 0, {});
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, kNoFreeCargoSpace);
    EXPECT_EQ(w.UnitSlots[tank].location, kHere);
    // The refused move left the tank at station place 0, so the fighter is still at place 1.
    ASSERT_TRUE(MoveToEscort(w, lists, 1, {}));
    EXPECT_EQ(w.UnitSlots[fighter].location, 0);
    EXPECT_EQ(w.gs.freeCargo, 29'999);
    // Exactly the tank's weight is enough and leaves 0.
    w.gs.freeCargo = 30'000;
    ASSERT_TRUE(MoveToEscort(w, lists, 0, {}));
    EXPECT_EQ(w.gs.freeCargo, 0);

    // A reopened screen finds the units where they are.
    StationTransfer reopened = OpenStation(w);
    EXPECT_EQ(reopened.station[0], 0);
    EXPECT_GE(EscortPlaceOf(reopened, tank), 0);
}

TEST_F(TransferTest, AFullHouseNamesItsCapacity) {
    for (int i = 0; i < 5; ++i) InsertUnit(w, kBodyguard, 0, 0);
    StationTransfer lists = Open(kHouse);
    // Places do not close up when a unit leaves, so place i still holds the guard from slot i + 1.
    // The fifth guard, slot 5 at place 4, is the one refused.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(MoveToStation(w, lists, i, {}));
    Verdict full = MoveToStation(w, lists, 4, {});
    EXPECT_FALSE(full);
    EXPECT_EQ(full.message, "Maximum capacity for Houseis 4");
    EXPECT_EQ(w.UnitSlots[5].location, 0);
}

TEST_F(TransferTest, AFullEscortTakesNoUnitBack) {
    for (int i = 0; i < kStationEscortPlaces; ++i) InsertUnit(w, kBodyguard, 0, 0);
    // The extra guard starts out with kHere as its location, so OpenStation lists it at the
    // station while the others fill the escort.
    int posted = InsertUnit(w, kBodyguard, 0, kHere);
    StationTransfer lists = Open(kBase);
    ASSERT_EQ(lists.station[0], posted);
    Verdict verdict = MoveToEscort(w, lists, 0, {});
    EXPECT_FALSE(verdict);
    EXPECT_EQ(verdict.message, kNoRoomInEscort);
    EXPECT_EQ(w.UnitSlots[posted].location, kHere);
}

TEST_F(TransferTest, TheOverviewListsStationsInRecordOrder) {
    ASSERT_EQ(PlaceStation(w, kRich, kBase, true), 1);
    ASSERT_EQ(PlaceStation(w, kPoorest, kCell, true), 2);
    RemoveStation(w, 1);
    ASSERT_EQ(PlaceStation(w, kAbroad, kHouse, true), 1);  // the later station takes the free record
    std::vector<StationOverviewRow> rows = StationsOverview(w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].country, kAbroad);
    EXPECT_EQ(rows[1].country, kPoorest);
    // A house in Greece at level 4 costs 800,000 and earns 11% of it.
    EXPECT_EQ(rows[0].profitText, " 88,000$");
    // Rows shrink from 26 to 22 pixels between 18 and 19 stations.
    EXPECT_EQ(StationsOverviewRowHeight(19), 22);
    EXPECT_EQ(StationsOverviewRowHeight(18), 26);
}

}  // namespace
}  // namespace dm::testing
