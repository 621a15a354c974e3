// The character selection's own checks (a missing picture, a damaged profile, Esc) and the
// game's message boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../shell/shell_fixture.h"
#include "persistence/profile.h"

namespace dm::testing {
namespace {

TEST_F(ShellScreens, MissingCharacterPictureIsReportedAndEscLeaves) {
    ASSERT_TRUE(StartSelectedMission(*world, 4));
    world->Catalogue[2].pictureName = "NOSUCH";
    bool shown = false;
    // The step is set up before Run(), since the screen has to be up when Escape is posted and
    // Run() returns only after it has closed.
    Script script({{"CharacterScreen", [&] {
                        shown = true;
                        App().PostKey(Key::Escape);
                    }}});
    EXPECT_FALSE(screens->characterScreen.Run());
    EXPECT_TRUE(shown);
    ASSERT_EQ(script.Unexpected().size(), 1u);  // the "No pic for" message, before the screen
    // Leaving with Escape picks nobody, so the first slot still has unit 0.
    EXPECT_EQ(world->UnitSlots[0].unit, 0);
}

TEST_F(ShellScreens, DamagedProfileIsReportedAndTheNamesStay) {
    {
        // Five bytes are too few for a profile, so loading it has to fail with a message.
        std::ofstream damaged(ProfileFile(App().Paths()), std::ios::binary);
        damaged << "short";
    }
    ASSERT_TRUE(StartSelectedMission(*world, 4));
    screens->characterScreen.nameEdit.Text = "Earlier Name";
    std::string shownName;
    Script script({{"CharacterScreen", [&] {
                        // The name is copied while the screen is up, which shows what the player
                        // would see after the failed load.
                        shownName = screens->characterScreen.nameEdit.Text;
                        App().PostKey(Key::Escape);
                    }}});
    EXPECT_FALSE(screens->characterScreen.Run());
    EXPECT_EQ(script.Unexpected().size(), 1u);  // the profile's message
    EXPECT_EQ(shownName, "Earlier Name");
}

TEST_F(ShellScreens, QuestionsAndMessagesGoThroughTheMessageBox) {
    struct Case {
        Key key;
        bool answer;
    };
    for (const Case c : {Case{Key::Enter, true}, Case{Key::Escape, false}}) {
        Script script({{"MessageBox", [&] { App().PostKey(c.key); }}});
        EXPECT_EQ(world->ui->AskYesNo("Really?"), c.answer);
        // Done() proves that the box really opened; the Escape case expects false, which a
        // question never shown could also return.
        EXPECT_TRUE(script.Done());
    }
    // ShowMessage gives no answer to compare, so the completed script is the whole check.
    Script script({{"MessageBox", [&] { App().PostKey(Key::Enter); }}});
    world->ui->ShowMessage("Not enough money", MessageIcon::Warning);
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace dm::testing
