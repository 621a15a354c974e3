/*
 * Checks which missions an autosave accepts and what ends up in its file. AtRest takes the state
 * from the world, Write later puts that held state on disk, and LoadGame reads it back for
 * comparison. Forget drops the held state, after which Write must fail.
 */
#include "persistence/autosave.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/mission_fixture.h"
#include "persistence/saved_game.h"
#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::TempFolder;

TEST(Autosave, KeepsOnlyARunningMissionThatIsNotTheTutorial) {
    auto w = testing::MissionWorld(3);
    struct Case {
        const char* what;
        int scenario, tutorial, outcome;
        bool kept;
    } const cases[] = {
        {"a running mission", 3, 0, kRunning, true},
        {"no mission", 0, 0, kRunning, false},
        {"the tutorial", 3, 1, kRunning, false},
        {"won", 3, 0, kWon, false},
        {"lost", 3, 0, kLost, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->gs.scenario = static_cast<std::uint8_t>(c.scenario);
        w->gs.tutorial = static_cast<std::uint8_t>(c.tutorial);
        w->gs.missionOutcome = static_cast<std::uint8_t>(c.outcome);
        EXPECT_EQ(MayAutosave(*w), c.kept);
        // A new Autosave for each row, so that a state held from the first, accepted row cannot
        // make Holds() true for the refused ones.
        Autosave a;
        a.AtRest(*w);
        EXPECT_EQ(a.Holds(), c.kept);
    }
}

TEST(Autosave, WritesTheGameAsItWasAtRestWholeOrNotAtAll) {
    auto w = testing::MissionWorld(3);
    TempFolder folder;
    const std::string path = folder / "SAVE/autosave.sav";
    std::filesystem::create_directories(folder / "SAVE");
    w->gs.cash = 123456;
    w->gs.day = 4;
    Autosave a;
    a.AtRest(*w);
    // Halfway through something: the autosave keeps the state of the last rest.
    w->gs.cash = 1;
    w->gs.day = 5;
    ASSERT_TRUE(a.Write(path));
    // Loading into a second world means the values checked come from the file, not from the world
    // that was changed after AtRest.
    auto loaded = testing::MissionWorld(3);
    ASSERT_TRUE(LoadGame(*loaded, path));
    EXPECT_EQ(loaded->gs.cash, 123456);
    EXPECT_EQ(loaded->gs.day, 4);

    // A folder that is not there: a reason, and the old autosave untouched.
    const FileResult failed = a.Write(folder / "missing/autosave.sav");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message.find("could not be written"), std::string::npos);
    a.Forget();
    EXPECT_FALSE(a.Holds());
    EXPECT_FALSE(a.Write(path));
    // The file of the first Write must still load after one failed write elsewhere and one refused
    // here.
    ASSERT_TRUE(LoadGame(*loaded, path));
    EXPECT_EQ(loaded->gs.cash, 123456);
}

}  // namespace
}  // namespace dm
