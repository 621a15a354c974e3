#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/world.h"

namespace dm::testing {

// A small world: the real category table, station kinds and countries, a catalogue that holds only
// the rows a test writes, and an agency standing in Portugal (wealth level 3) with money and room.
class TradeTest : public ::testing::Test {
protected:
    static constexpr int kHere = 12;     // Portugal, level 3
    static constexpr int kAbroad = 14;   // Greece, level 4
    static constexpr int kRich = 5;      // France, level 5
    static constexpr int kPoor = 16;     // Bulgaria, level 2
    static constexpr int kPoorest = 33;  // Belize, level 1

    std::unique_ptr<World> owned = std::make_unique<World>();
    World& w = *owned;

    void SetUp() override {
        w.clock = Clock::Deterministic(1000);
        BuildCategoryTable(w);
        BuildCountries(w);
        BuildRegionSets(w);
        w.Catalogue[0].index = 0;
        w.gs.location = kHere;
        w.gs.cash = 50'000'000;
        w.gs.maxCargo = 100'000;
        w.gs.freeCargo = 100'000;
        w.gs.speed = 3000;
    }

    // Writes catalogue row `index` as a finished row (absolute strengths, price and weight set).
    TCatalogueRecord& AddRow(int index, int category, int subtype, int grade, std::int32_t price,
                             std::int32_t weight = 100, int home = 0) {
        TCatalogueRecord& row = w.Catalogue[index];
        row = TCatalogueRecord{};
        row.index = static_cast<std::uint16_t>(index);
        row.category = static_cast<std::uint8_t>(category);
        row.subtype = static_cast<std::uint8_t>(subtype);
        row.name = "Row " + std::to_string(index);
        row.grade = static_cast<std::uint8_t>(grade);
        row.price = price;
        row.weight = weight;
        row.homeCountry = static_cast<std::uint8_t>(home);
        if (w.Catalogue[0].index < index) w.Catalogue[0].index = static_cast<std::uint16_t>(index);
        return row;
    }

    TCatalogueRecord& AddCargoPlane(int index, int tonnes, int speed, std::int32_t price = 1'000'000) {
        TCatalogueRecord& row = AddRow(index, kAirForce, subtype::kCargoPlane, 1, price, 20'000);
        row.cargoTonnes = static_cast<std::uint8_t>(tonnes);
        row.speed = static_cast<std::uint16_t>(speed);
        row.strength[kAir] = 2;
        return row;
    }

    // The market row showing catalogue row `index`, or 0.
    int RowOf(int index) const {
        for (int i = 1; i <= w.MarketRows.count(); ++i) {
            if (w.MarketRows[i].index == index) return i;
        }
        return 0;
    }

    void SetCountry(int country, int status, int drift) {
        w.Countries[country].politicalStatus = static_cast<std::uint8_t>(status);
        w.Countries[country].priceDrift = static_cast<std::int8_t>(drift);
    }
};

}  // namespace dm::testing
