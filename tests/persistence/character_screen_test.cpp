// The character selection's own checks: a missing picture is reported, Esc leaves it.
#include <gtest/gtest.h>

#include "../shell/shell_fixture.h"

namespace dm::testing {
namespace {

TEST_F(ShellScreens, MissingCharacterPictureIsReportedAndEscLeaves) {
    ASSERT_TRUE(StartSelectedMission(*world, 4));
    world->Catalogue[2].pictureName = "NOSUCH";
    bool shown = false;
    Script script({{"TF_igrac", [&] {
                        shown = true;
                        App().PostKey(Key::Escape);
                    }}});
    EXPECT_FALSE(screens->F_igrac.Run());
    EXPECT_TRUE(shown);
    ASSERT_EQ(script.Unexpected().size(), 1u);  // the "No pic for" message, before the screen
    EXPECT_EQ(world->UnitSlots[0].unit, 0);
}

}  // namespace
}  // namespace dm::testing
