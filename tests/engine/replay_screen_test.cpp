// A mission played through the game's own screens is played again by the engine from the lines the
// screens recorded: the engine's world ends where the screens' world ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../shell/shell_fixture.h"
#include "actions/actions.h"
#include "combat/battle.h"
#include "combat/combat_screen.h"
#include "combat/encounter_screen.h"
#include "combat/prompt_screen.h"
#include "data/action_log.h"
#include "engine/session.h"
#include "engine_fixture.h"
#include "missions/mission_end_screen.h"
#include "trade/market.h"
#include "trade/market_screen.h"
#include "trade/station_buy_screen.h"
#include "travel/confirm_screen.h"
#include "travel/map_screen.h"
#include "travel/travel.h"

namespace dm::testing {
namespace {

const char* const kCompared[] = {"state", "units", "cargo", "stations", "groups", "countries"};

void Press(const Form& f, const Control& c) {
    const Point p = Centre(c);
    App().PostClick(f.Left + p.x, f.Top + p.y);
}

template <class T>
T* Top() {
    return dynamic_cast<T*>(App().ActiveForm());
}

void PressRow(const MarketScreen& market, const Grid& grid, int row) {
    const Rect r = grid.CellRect(2, row);
    App().PostClick(market.Left + grid.Left + r.left + 5, market.Top + grid.Top + r.top + r.Height() / 2);
}

// Plays the steps in order as their screens come up, and answers whatever else comes up (an
// encounter on the way, its battle, a question, a report) as a careful player: pays or runs where
// that is offered, fights where it is not.
class Player {
public:
    struct Step {
        std::string form;
        std::function<bool()> ready;  // null: as soon as the form is on top
        std::function<void()> act;
    };
    // fights: takes every fight, deploys a unit and moves it once before the first turn.
    // atMissionEnd: called while the mission's end is shown, before it is closed.
    Player(std::vector<Step> steps, bool fights, std::function<void()> atMissionEnd)
        : steps_(std::move(steps)), fights_(fights), atMissionEnd_(std::move(atMissionEnd)) {
        timer_.Interval = 25;
        timer_.OnTimer = [this] { Tick(); };
        timer_.SetEnabled(true);
    }
    ~Player() { timer_.SetEnabled(false); }
    bool Done() const { return next_ == steps_.size(); }

private:
    void Tick() {
        Form* top = App().ActiveForm();
        if (++ticks_ > 4000) {  // 100 s: every loop ends rather than the test hanging
            if (top != nullptr) top->Close();
            return;
        }
        if (top == nullptr || top == acted_) {
            acted_ = nullptr;  // one tick for the posted input to be taken
            return;
        }
        if (!Done() && top->Name == steps_[next_].form && (!steps_[next_].ready || steps_[next_].ready())) {
            steps_[next_++].act();
        } else if (!Answer(*top)) {
            return;
        }
        acted_ = top;
    }

    bool Answer(Form& top) {
        if (top.Name == "WorldMapScreen" || top.Name == "FlightScreen") return false;  // its own pace
        if (auto* e = dynamic_cast<EncounterScreen*>(&top)) {
            if (e->IsOperation())
                Press(top, e->operationYesButton);
            else if (!fights_ && e->noButton.Visible && e->noButton.Enabled)
                Press(top, e->noButton);  // pay or run: the mission goes on
            else if (e->yesButton.Visible && e->yesButton.Enabled)
                Press(top, e->yesButton);
            else if (e->okButton.Visible)
                Press(top, e->okButton);
            else
                App().PostClick(top.Left + top.Width / 2, top.Top + 20);  // click to continue
        } else if (auto* c = dynamic_cast<CombatScreen*>(&top)) {
            if (!c->DialogShown()) return false;  // the encounter's question comes first
            if (fights_ && c->finishDeployButton.Visible && !deployed_) {
                deployed_ = true;
                Drag({kStripX + 10, kStripY + 10}, CellCentre({1, 0, 2}));  // the strip's first unit
            } else if (c->finishDeployButton.Visible) {
                Press(top, c->finishDeployButton);
            } else if (fights_ && !moved_) {
                moved_ = true;
                Drag(CellCentre({1, 0, 2}), CellCentre({1, 1, 2}));  // a step back before the first turn
            } else if (c->fightButton.Visible && c->fightButton.Enabled) {
                Press(top, c->fightButton);
            }
        } else if (auto* p = dynamic_cast<PromptScreen*>(&top)) {
            Press(top, p->yesButton.Visible ? p->yesButton : p->okButton);
        } else if (auto* m = dynamic_cast<MissionEndScreen*>(&top)) {
            if (atMissionEnd_) atMissionEnd_();
            Press(top, m->closeButton);
        } else if (top.Name == "MessageBox") {
            App().PostKey(Key::Enter);
        } else {
            App().PostClick(top.Left + top.Width / 2, top.Top + top.Height / 2);  // a report, the cash
        }
        return true;
    }

    static Point CellCentre(CellPos p) {
        return {CellScreenX(p) + kCellSize / 2, CellScreenY(p) + kCellSize / 2};
    }
    static void Drag(Point from, Point to) {
        App().MouseDown(from.x, from.y);
        App().MouseMove(to.x, to.y);
        App().MouseUp(to.x, to.y);
    }

    std::vector<Step> steps_;
    bool fights_;
    std::function<void()> atMissionEnd_;
    bool deployed_ = false, moved_ = false;
    std::size_t next_ = 0;
    int ticks_ = 0;
    Form* acted_ = nullptr;
    Timer timer_;
};

// What the engine's queries answer for a world.
std::vector<std::string> Answers(const World& w) {
    EngineSession reader;
    Ui* ui = reader.world().ui;
    reader.world() = w;
    reader.world().ui = ui;
    std::vector<std::string> answers;
    for (const char* query : kCompared) answers.push_back(reader.Handle(query));
    return answers;
}

// The game's screens on a world started as the game starts it, recording what they do.
class ReplayedGame : public ::testing::Test {
protected:
    // A start whose first flight is intercepted: the player runs and turns back, or fights.
    virtual std::uint32_t Seed() const { return 3; }
    void SetUp() override {
        world = std::make_unique<World>();
        InstallGameRules(*world);
        StartRecordedWorld(*world, Seed());
        world->AppDir = DM_GAME_DIR;
        App().SetPaths(PathResolver(DM_GAME_DIR, ScratchFolder("replayed_game")));
        ASSERT_TRUE(InitTestWindow("Dravenmark test")) << App().Error();
        HideAllForms();
        shell.modeScreenDone = true;
        screens = std::make_unique<GameScreens>(*world, shell);
        act::SetRecorder(*world, [this](World&, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        screens.reset();
        HideAllForms();
    }

    std::unique_ptr<World> world;
    ShellState shell;
    std::unique_ptr<GameScreens> screens;

    // The nearest country the world map can be clicked on, and the click.
    int NearestCountry() const {
        const int here = world->gs.location;
        int best = 0, bestMiles = 0;
        for (int i = 1; i <= kCountryCount; ++i) {
            if (i == here || world->Countries[i].continent == 0) continue;
            const MapPoint p = world->Countries[i].worldPoint;
            const int miles = CountryDistance(*world, here, i);
            if (CountryAtPoint(*world, kWorldView, p.x, p.y) == i && (best == 0 || miles < bestMiles)) {
                best = i;
                bestMiles = miles;
            }
        }
        return best;
    }

    // The first row of the market's view that BUY and BUY 5 both take.
    int RowToBuy() const {
        for (int r = 1; r <= world->MarketRows.count(); ++r) {
            const MarketButtons b = MarketButtonsFor(*world, r);
            if (b.buy && b.buyFive) return r;
        }
        return 0;
    }

    std::vector<Player::Step> Buying() {
        return {
            {"MarketScreen", nullptr,
             [this] {
                 row = RowToBuy();
                 ASSERT_GT(row, 0);
                 PressRow(*Top<MarketScreen>(), Top<MarketScreen>()->marketGrid, row);
             }},
            {"MarketScreen", [this] { return Top<MarketScreen>()->SelectedRow() == row; },
             [] { Press(*Top<MarketScreen>(), Top<MarketScreen>()->buyFiveButton); }},
            {"MarketScreen", nullptr, [] { Press(*Top<MarketScreen>(), Top<MarketScreen>()->buyButton); }},
            {"MarketScreen", nullptr, [] { Press(*Top<MarketScreen>(), Top<MarketScreen>()->closeButton); }},
        };
    }

    // From the menu's New Game to the map: the third scenario, the second character.
    std::vector<Player::Step> ToTheMap() {
        return {
            {"ScenarioScreen", nullptr, [] { App().PostClick(120, 40 + 20 * 3 + 10); }},
            {"ScenarioScreen", [this] { return screens->scenarioScreen.Highlighted() == 3; },
             [] { App().PostClick(203 + 60, 223 + 15); }},
            {"CharacterScreen", nullptr,
             [] {
                 App().PostClick(kCharacterStripX + 10 + kCharacterPitch + 50, kCharacterStripY + 50);
                 App().PostClick(45 + 20, 284 + 10);
                 App().PostText("Ann Marlow");
                 App().PostClick(45 + 20, 356 + 10);
                 App().PostText("Northwind");
             }},
            {"CharacterScreen", nullptr, [] { App().PostClick(552 + 50, 540 + 15); }},
            {"BriefingScreen", nullptr, [] { App().PostClick(200, 200); }},
        };
    }

    std::vector<Player::Step> TravelToTheNearest() {
        return {
            {"WorldMapScreen", nullptr,
             [this] {
                 destination = NearestCountry();
                 ASSERT_NE(destination, 0);
                 const MapPoint p = world->Countries[destination].worldPoint;
                 App().PostClick(p.x, p.y);
             }},
            {"TravelConfirmScreen", nullptr,
             [] { Press(*Top<TravelConfirmScreen>(), Top<TravelConfirmScreen>()->travelButton); }},
        };
    }

    // The end of what is compared: the lines so far and the world as the engine reads it.
    void Snapshot() {
        if (played > 0) return;
        played = lines.size();
        playedAnswers = Answers(*world);
    }

    bool Recorded(const std::string& line) const {
        return std::find(lines.begin(), lines.begin() + static_cast<long>(played), line) !=
               lines.begin() + static_cast<long>(played);
    }

    // The engine, fed the recorded lines, ends with the world the screens ended with.
    void ExpectTheReplayEndsTheSame() {
        ASSERT_GT(played, 1u);
        EXPECT_EQ(lines[0].rfind("seed ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "start 3 2 Ann Marlow|Northwind");
        EngineSession replay;
        for (std::size_t i = 0; i < played; ++i) {
            // The game's own refusals are refused again ("not interested"); a line the engine
            // does not take as a command, or takes at another step, is a fault of the recording.
            const std::string answer = replay.Handle(lines[i]);
            EXPECT_FALSE(Has(answer, "unknown command") || Has(answer, "usage:") || Has(answer, "awaits"))
                << lines[i] << " -> " << answer;
        }
        const std::vector<std::string> replayed = Answers(replay.world());
        for (std::size_t i = 0; i < std::size(kCompared); ++i)
            EXPECT_EQ(replayed[i], playedAnswers[i]) << kCompared[i];
    }

    std::vector<std::string> lines;
    int row = 0;
    int destination = 0;
    std::size_t played = 0;  // the lines up to the end compared
    std::vector<std::string> playedAnswers;
};

TEST_F(ReplayedGame, ATradeAndAFlightThatTurnsBack) {
    const auto openMarket = [] { App().PostClick(616 + 44, 240 + 17); };
    std::vector<Player::Step> steps = ToTheMap();
    steps.push_back({"WorldMapScreen", nullptr, openMarket});
    for (Player::Step& s : Buying()) steps.push_back(std::move(s));
    for (Player::Step& s : TravelToTheNearest()) steps.push_back(std::move(s));
    const std::vector<Player::Step> selling = {
        {"WorldMapScreen", nullptr, openMarket},
        {"MarketScreen", [this] { return world->CargoHold.count() > 0; },
         [] { PressRow(*Top<MarketScreen>(), Top<MarketScreen>()->cargoGrid, 1); }},
        {"MarketScreen", [] { return Top<MarketScreen>()->SelectedLot() == 1; },
         [] { Press(*Top<MarketScreen>(), Top<MarketScreen>()->sellAllButton); }},
        {"MarketScreen", nullptr, [] { Press(*Top<MarketScreen>(), Top<MarketScreen>()->closeButton); }},
        {"WorldMapScreen", nullptr,
         [this] {
             Snapshot();
             App().PostClick(718 + 14, 390 + 10);  // Exit, and Yes to the question
         }},
    };
    for (const Player::Step& s : selling) steps.push_back(s);

    Player player(std::move(steps), false, nullptr);
    screens->menuScreen.Hide();
    screens->NewGame();
    ASSERT_TRUE(player.Done());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("buy ", 0) == 0; }));
    EXPECT_TRUE(Recorded("travel " + std::to_string(destination)));
    EXPECT_TRUE(Recorded("answer no"));  // the interception, run from
    EXPECT_TRUE(Recorded("sell 1 all"));
    // Yes to "quit the game?" is the screens' own question, not an answer the engine waits for;
    // the world the mission leaves behind is a new one.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(played), lines.end()),
              std::vector<std::string>{"newworld"});
    ExpectTheReplayEndsTheSame();
}

// A start whose long first flight meets nobody.
class ReplayedQuietFlight : public ReplayedGame {
protected:
    std::uint32_t Seed() const override { return 6; }
};

// A flight over midnight (the day's end and its report on the way), then a station bought where
// the plane came down.
TEST_F(ReplayedQuietFlight, ADayEndedOnTheWayAndAStationBought) {
    std::vector<Player::Step> steps = ToTheMap();
    const std::vector<Player::Step> rest = {
        {"WorldMapScreen", nullptr,
         [this] {
             destination = CountryOverMidnight(*world, world->gs.location);
             ASSERT_NE(destination, 0);
             const MapPoint p = world->Countries[destination].worldPoint;
             App().PostClick(p.x, p.y);
         }},
        {"TravelConfirmScreen", nullptr,
         [] { Press(*Top<TravelConfirmScreen>(), Top<TravelConfirmScreen>()->travelButton); }},
        {"WorldMapScreen", nullptr, [] { App().PostClick(616 + 44, 277 + 17); }},  // ESTABLISH
        {"StationBuyScreen", nullptr,
         [] { Press(*Top<StationBuyScreen>(), Top<StationBuyScreen>()->buyButton); }},
        {"WorldMapScreen", nullptr,
         [this] {
             Snapshot();
             App().PostClick(718 + 14, 390 + 10);
         }},
    };
    for (const Player::Step& s : rest) steps.push_back(s);
    Player player(std::move(steps), false, [this] { Snapshot(); });
    screens->menuScreen.Hide();
    screens->NewGame();
    ASSERT_GT(played, 0u);
    EXPECT_FALSE(Has(playedAnswers[0], R"("day":1,)")) << playedAnswers[0];  // past midnight
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("station ", 0) == 0; }));
    ExpectTheReplayEndsTheSame();
}

// The same interception fought: a unit deployed and moved, the turns to the battle's end.
TEST_F(ReplayedGame, ABattleFoughtToItsEnd) {
    std::vector<Player::Step> steps = ToTheMap();
    for (Player::Step& s : TravelToTheNearest()) steps.push_back(std::move(s));
    steps.push_back({"WorldMapScreen", nullptr, [this] {
                         Snapshot();
                         App().PostClick(718 + 14, 390 + 10);
                     }});
    Player player(std::move(steps), true, [this] { Snapshot(); });
    screens->menuScreen.Hide();
    screens->NewGame();
    EXPECT_TRUE(Recorded("answer yes"));
    EXPECT_TRUE(Recorded("finishdeploy"));
    EXPECT_TRUE(Recorded("fight"));
    ExpectTheReplayEndsTheSame();
}

}  // namespace
}  // namespace dm::testing
