#include "data/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace dm {
namespace {

TEST(WorldTest, FreshWorldIsBlank) {
    auto w = std::make_unique<World>();
    EXPECT_EQ(w->gs.day, 1);
    EXPECT_EQ(w->gs.mapMode, 1);
    EXPECT_EQ(w->gs.actionsAllowed, 1);
    EXPECT_EQ(w->Catalogue[5].grade, 1);
    EXPECT_EQ(w->Encounter.turn, 1);
    EXPECT_EQ(w->CargoHold.count(), 0);
}

}  // namespace
}  // namespace dm
