// The game's own screens joined as the player meets them: the map's operation buttons open the
// operation dialog and, on "Yes", the encounter and its battlefield.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../shell/shell_fixture.h"
#include "actions/wiring.h"
#include "combat/combat_screen.h"
#include "combat/encounter_screen.h"
#include "data/world.h"
#include "persistence/character_choice.h"
#include "platform/application.h"
#include "shell/game_ui.h"
#include "travel/map_screen.h"

namespace dm {
namespace {

using testing::ClickControl;

// Calls `act` with the top form every few milliseconds until the test ends.
class Watcher {
public:
    explicit Watcher(std::function<void(Form*)> act) : act_(std::move(act)) {
        timer_.Interval = 5;
        timer_.OnTimer = [this] {
            if (++ticks_ > 3000) {
                ADD_FAILURE() << "the screens did not close";
                if (App().ActiveForm() != nullptr) App().ActiveForm()->Close();
                return;
            }
            act_(App().ActiveForm());
        };
        timer_.SetEnabled(true);
    }

private:
    std::function<void(Form*)> act_;
    Timer timer_;
    int ticks_ = 0;
};

class GameEncounterTest : public testing::ShellScreens {
protected:
    void SetUp() override {
        ShellScreens::SetUp();
        App().InstantPause = true;
    }
};

TEST_F(GameEncounterTest, TheMapsTheftButtonAsksFirstThenOpensTheEncounterOverTheBattlefield) {
    ASSERT_TRUE(StartSelectedMission(*world, 2));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Ana Kovac", "Northwind Ltd"));
    std::vector<std::string> seen;
    bool theftEnabled = false, asked = false, declined = false;
    Watcher watcher([&](Form* top) {
        if (top == nullptr) return;
        if (seen.empty() || seen.back() != top->Name) seen.push_back(top->Name);
        if (auto* map = dynamic_cast<WorldMapScreen*>(top)) {
            if (!asked) {
                asked = true;
                theftEnabled = map->theftButton.Enabled;
                ClickControl(*map, map->theftButton);
            } else {
                map->Close();
            }
        } else if (auto* d = dynamic_cast<EncounterScreen*>(top)) {
            if (d->operationYesButton.Visible) {
                App().SaveScreen(testing::OutputPath("game_theft_question.png"));
                ClickControl(*d, d->operationYesButton);
            } else if (d->noButton.Visible && !declined) {
                declined = true;  // the robbery is called off in the encounter's own dialog
                ClickControl(*d, d->noButton);
            } else {
                App().Click(d->Left + 20, d->Top + 170);
            }
        } else if (top->Name != "CombatScreen") {
            top->Close();  // the tutorial or anything else in the way
        }
    });
    screens->PlayMission();
    EXPECT_TRUE(theftEnabled);
    EXPECT_TRUE(declined);
    // The operation's question, then the encounter's own over the battlefield, then the map.
    const std::vector<std::string> path = {"WorldMapScreen", "EncounterScreen", "CombatScreen",
                                           "EncounterScreen", "WorldMapScreen"};
    ASSERT_GE(seen.size(), path.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + path.size()), path);
    EXPECT_EQ(world->Encounter.code, 0);
}

}  // namespace
}  // namespace dm
