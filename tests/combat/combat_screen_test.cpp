/*
 * Drives the combat screens with synthetic mouse and key input through the shared application
 * object, then checks the world's state, the captions and the pixels that were drawn. One fixture
 * opens the game window and builds a world whose user-interface calls land in a recorder; a second
 * one adds a battlefield screen and answers the encounter's question through the dialog object,
 * without a dialog form. The tests of whole encounters run the screens modally, so a timer has to
 * press the buttons from inside the blocking call. Order matters: units are hired and stations
 * placed before the encounter is prepared, and the screen is built after that. Screenshots go to
 * the output path along the way.
 */
#include "combat/combat_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/screen_fixture.h"
#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/combat_picture_screen.h"
#include "combat/computer_side.h"
#include "combat/encounter.h"
#include "combat/encounter_screen.h"
#include "combat/operations.h"
#include "combat/prompt_screen.h"
#include "combat/setup.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/market_prices.h"
#include "travel/map_screen.h"
#include "world/enemy_groups.h"
#include "world/politics.h"

namespace dm {
namespace {

using testing::ClickControl;
using testing::HideAllForms;
using testing::Later;
using testing::MissionWorld;
using testing::OpenGameWindow;
using testing::OutputPath;

// A picture shows something when it is not one colour all over.
bool ShowsSomething(const Picture& p) {
    // An empty picture has no pixel at 0,0 to compare with, so it has to be turned away before the
    // read below.
    if (p.Empty()) return false;
    const Color first = p.Pixel(0, 0);
    // Samples one pixel in three both ways, which is quick but can step over a detail narrower
    // than three pixels. A screen of 800 by 600 costs 267 * 200 = 53,400 reads at most.
    for (int y = 0; y < p.Height(); y += 3)
        for (int x = 0; x < p.Width(); x += 3)
            if (p.Pixel(x, y) != first) return true;
    return false;
}

// Yellow lettering inside a rectangle of the composed screen.
bool YellowIn(const Rect& r) {
    // Reads the composed screen and not a form's canvas, so the rectangle is in screen coordinates
    // and a caller has to add the form's Left and Top. The right and bottom edges are left out.
    const dm::Canvas& s = App().Screen();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.Pixel(x, y) == clYellow) return true;
    return false;
}

// Sends the move in two steps, by way of the halfway point, so the button is seen held down and
// moving before it is released. A drag from 100,500 to 200,300 passes through 150,400. The
// coordinates are those of the screen.
void Drag(int x1, int y1, int x2, int y2) {
    App().MouseDown(x1, y1);
    App().MouseMove((x1 + x2) / 2, (y1 + y2) / 2);
    App().MouseMove(x2, y2);
    App().MouseUp(x2, y2);
}

// The centre of a cell's picture on the screen.
Point CellCentre(CellPos p) {
    // CellScreenX and CellScreenY give the cell's top left corner; 30 pixels in from it is well
    // inside the picture, so small changes of layout do not move the click off the cell.
    return {CellScreenX(p) + 30, CellScreenY(p) + 30};
}
// Places count from 1, so place 1 is 37 pixels in from the strip's left edge and place 3 two
// pitches further. A place is a position on the screen: once the strip is scrolled, the same place
// shows another unit.
Point StripPlaceCentre(int place) {
    return {kStripX + kStripPitch * (place - 1) + 37, 478 + 37};
}

// Stands in for the player's side of the interface and writes down what the game asks of it.
// Unless a test installs a callback, prompts and encounters return at once, so nothing here waits
// for input.
class RecordingUi : public Ui {
public:
    // The scripted answer to yes/no questions. It is read at the moment of asking, so a test can
    // change it between two clicks.
    bool answerYes = true;
    std::vector<std::string> messages;
    std::vector<int> prompts;
    // May stay empty, in which case a prompt is answered with 0. Whole-encounter tests point it at
    // a real prompt form.
    std::function<int(int code, int p1, int p2)> onPrompt;
    std::function<void(World&, CombatContext&)> onEncounter;
    std::vector<std::string> events;  // sounds and quick-help pages, in order

    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    // Questions join the plain messages in one list, so the size of that list tells a test whether
    // a question was put a second time.
    bool AskYesNo(const std::string& text) override {
        messages.push_back(text);
        return answerYes;
    }
    int ShowPrompt(int code, int p1, int p2) override {
        // Recorded before the callback runs, so the prompt is on the list even while a modal form
        // opened by the callback is still up.
        prompts.push_back(code);
        return onPrompt ? onPrompt(code, p1, p2) : 0;
    }
    void RunEncounter(World& w, CombatContext& ctx) override {
        // With no callback the encounter ends here at once and the context is left as it came.
        if (onEncounter) onEncounter(w, ctx);
    }
    void PlayEffect(int code) override { events.push_back("effect " + std::to_string(code)); }
};

// Gives each test a fresh world with known cash, a recorder and an open game window. Tests change
// the world's fields directly to set up the situation they need.
class CombatScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenGameWindow("Dravenmark combat test"));
        App().InstantPause = true;
        w = MissionWorld(2, 7300);
        // The world points at the fixture's own recorder, so calls made through the world and
        // calls made through a ui argument end up in the same lists.
        w->ui = &ui;
        here = w->gs.location;
        // A round, known sum, so that tests can state the balance after a payment as 50000 -
        // demand.
        w->gs.cash = 50000;
    }
    // The application object is shared between tests; a form left showing would still be there to
    // take the next test's clicks.
    void TearDown() override { HideAllForms(); }

    // Units of a kind with the agency, each of the given strength in `kind`.
    void Hire(int n, int category, int subtypeCode, int kind, int strength) {
        // All n units come from one row of the unit table and differ in their slot. A row or slot
        // of 0 counts as failure. A failed ASSERT leaves this helper but not the calling test,
        // which goes on with the units it has.
        const int row = UnitChooser(*w, category, subtypeCode, here);
        ASSERT_GT(row, 0);
        for (int i = 0; i < n; ++i) {
            const int slot = InsertUnit(*w, row, 0, 0);
            ASSERT_GT(slot, 0);
            // Strengths are stored as bytes, so the value given has to lie between 0 and 255. The
            // unit's other strengths stay as InsertUnit set them.
            w->UnitSlots[slot].strength[kind] = static_cast<std::uint8_t>(strength);
        }
        w->gs.freeCargo = 1000000;
    }

    std::unique_ptr<World> w;
    RecordingUi ui;
    // The location the world started with. Tests pass it for both places of PrepareEncounter, and
    // also as the country whose station is placed.
    int here = 0;
};

// ---- Layout tables ----

TEST_F(CombatScreenTest, EveryButtonTableFitsItsFormWithoutOverlapsAndHasAHandler) {
    struct Row {
        std::string what;
        Rect r;
        int group;  // rows of different groups are never shown together
        bool handler;
    };
    auto check = [](const char* form, const std::vector<Row>& rows, const Rect& bounds) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Clipping a rectangle to the form leaves it unchanged only when it lies wholly
            // inside, so a single pixel over the edge fails.
            EXPECT_EQ(rows[i].r.Intersect(bounds), rows[i].r) << form << ": " << rows[i].what << " outside";
            EXPECT_TRUE(rows[i].handler) << form << ": " << rows[i].what;
            // Starting at i + 1 looks at each pair once and keeps a row from being compared with
            // itself.
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                // Group 0 shares the form with all groups, so its rows are held against every
                // other row. Rows of groups 1 and 2 may cover the same spot, since the one set is
                // hidden while the other shows.
                const bool together =
                    rows[i].group == 0 || rows[j].group == 0 || rows[i].group == rows[j].group;
                if (together) {
                    EXPECT_FALSE(rows[i].r.Intersects(rows[j].r))
                        << form << ": " << rows[i].what << " / " << rows[j].what;
                }
            }
        }
    };
    std::vector<Row> dialog;
    // The group is read off the caption: "Yes" and "No" make group 2, all else group 1. A changed
    // caption in the table can therefore move a button to the other group here.
    for (const auto& s : EncounterScreen::ButtonTable()) {
        // yesButton, noButton, okButton belong to an encounter, the two flat buttons to an operation.
        const int group = std::string(s.caption) == "Yes" || std::string(s.caption) == "No" ? 2 : 1;
        dialog.push_back({s.caption, Bounds(s.x, s.y, s.w, s.h), group, s.handler != nullptr});
    }
    check("EncounterScreen", dialog, Bounds(0, 0, 356, 240));

    std::vector<Row> field;
    for (const auto& s : CombatScreen::ButtonTable()) {
        // Maps the table's own visibility onto the groups of the check: shown all the time is 0,
        // shown while deploying is 1, and what remains is 2.
        const int group = s.shown == CombatScreen::Shown::Always      ? 0
                          : s.shown == CombatScreen::Shown::Deploying ? 1
                                                                      : 2;
        field.push_back({s.caption, Bounds(s.x, s.y, s.w, s.h), group, s.handler != nullptr});
    }
    // The buttons stay clear of the grids, the strip, the clock and the information panel.
    const Rect keepClear[] = {Bounds(kStripX, kStripY, 416, 100), Bounds(483, 535, 82, 36),
                              Bounds(599, 492, 180, 78)};
    // The cells and the fixed pictures join the buttons as rows of group 0 with a handler assumed.
    // The one check then covers buttons against cells, cells against each other, and both against
    // the form's edge.
    for (int i = 0; i < kBattleCells; ++i) {
        const CellPos p = CellPosOf(i);
        field.push_back(
            {"cell", Bounds(CellScreenX(p), CellScreenY(p), kCellSize, kUnitPictureHeight), 0, true});
    }
    for (const Rect& r : keepClear) field.push_back({"fixed picture", r, 0, true});
    check("CombatScreen", field, Bounds(0, 0, 800, 600));
}

// ---- A unit's combat picture ----

TEST_F(CombatScreenTest, CombatPictureColoursFollowTheSideAndTheCombatType) {
    const int row = UnitChooser(*w, kHardMercenaries, subtype::kSoldier, here);
    ASSERT_GT(row, 0);
    struct Case {
        int combatType, side;
        Color frame, bar;
    };
    // Sides alternate while the combat type climbs from 2 to 5, so both sides are seen with two
    // types each. Frame and bar have to follow the side, blue or red, while the box follows the
    // type.
    const Case cases[] = {
        {2, 0, clBlue, clNavy}, {3, 1, clRed, clRed}, {4, 0, clBlue, clNavy}, {5, 1, clRed, clRed}};
    for (const Case& k : cases) {
        w->Encounter.combatType = static_cast<std::uint8_t>(k.combatType);
        // A new canvas for each case, filled with a colour that none of the expected parts use, so
        // a pixel still fuchsia was not painted.
        dm::Canvas c(kCombatPictureWidth, kCombatPictureHeight, clFuchsia);
        CombatPicture(c, 0, 0, *w, row, 7, kComputerSlotBase + 1, 0, k.side);
        EXPECT_EQ(c.Pixel(0, 30), k.frame) << k.combatType;
        EXPECT_EQ(c.Pixel(30, 57), k.bar) << k.combatType;
        EXPECT_EQ(c.Pixel(44, 70), CombatTypeColours(k.combatType).box) << k.combatType;
        EXPECT_EQ(c.Pixel(72, 60), clFuchsia) << "the background is left as it was";
    }
    w->Encounter.combatType = 0;  // the market's picture: the strengths of the row, no battle box
    dm::Canvas c(kCombatPictureWidth, kCombatPictureHeight, clFuchsia);
    CombatPicture(c, 0, 0, *w, row, 7, 0, 1, 0);
    EXPECT_NE(c.Pixel(44, 70), CombatTypeColours(2).box);
    EXPECT_EQ(c.Pixel(30, 90), clFuchsia) << "mode 1 has no name lines";
}

// ---- The encounter dialog ----

TEST_F(CombatScreenTest, CustomsDialogPaysOnceAndClosesDeclined) {
    PrepareEncounter(*w, code::kCustoms, here, here);
    w->Encounter.playerUnitCount = 2;
    // Taken before the answer, so that the cash can be compared with it afterwards.
    const std::int32_t demand = w->Encounter.amount;
    // The form is given a pointer to this dialog, so the dialog has to outlive it. Declared first,
    // it is destroyed last.
    EncounterDialog d;
    d.Open(*w);
    EncounterScreen form(*w, ui, &d);
    form.Show();
    EXPECT_EQ(form.line3Label.Caption, "You must pay customs tax: " + FormatMoney(demand) + " in cash.");
    EXPECT_EQ(form.yesButton.Caption, "Fight");
    EXPECT_EQ(form.noButton.Caption, "Pay Tax");
    EXPECT_TRUE(form.yesButton.Visible && form.noButton.Visible);
    EXPECT_FALSE(form.okButton.Visible || form.operationYesButton.Visible);
    EXPECT_TRUE(ShowsSomething(form.Snapshot()));
    form.SaveToFile(OutputPath("dialog_customs_question.png"));

    ClickControl(form, form.noButton);
    // Repainting twice shows that the payment hangs on the click and not on the drawing: a further
    // charge would take the cash below 50000 - demand.
    form.Repaint();
    form.Repaint();
    EXPECT_EQ(w->gs.cash, 50000 - demand);
    EXPECT_EQ(form.line1Label.Caption, "Tax is paid");
    EXPECT_EQ(form.line2Label.Caption, "Enemy retreated");
    EXPECT_EQ(form.line4Label.Caption, "Click to continue");
    EXPECT_FALSE(form.yesButton.Visible || form.noButton.Visible);
    form.SaveToFile(OutputPath("dialog_customs_paid.png"));

    App().Click(form.Left + 20, form.Top + 170);  // the form, not a label
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(d.Tag(), kDialogTagDeclined);
    EXPECT_EQ(w->gs.moveOrder, kStay);
}

TEST_F(CombatScreenTest, AcceptingWithoutUnitsAsksAndNoKeepsTheQuestion) {
    PrepareEncounter(*w, code::kArmy, here, here);
    w->Encounter.playerUnitCount = 0;
    EncounterDialog d;
    d.Open(*w);
    EncounterScreen form(*w, ui, &d);
    form.Show();
    // With "No" to the warning the accept is called off: the text is recorded and the question
    // stays open with its buttons.
    ui.answerYes = false;
    ClickControl(form, form.yesButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], NoUnitsWarning(*w));
    EXPECT_TRUE(form.yesButton.Visible);
    App().Click(form.Left + 20, form.Top + 170);  // a click does not close a question
    EXPECT_TRUE(form.Visible());

    // The flag now says yes, yet SkipDeployment is still false below. No second warning is put, so
    // there is no question for this answer to go to.
    ui.answerYes = true;
    ClickControl(form, form.yesButton);  // asked only once: straight on
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(form.line2Label.Caption, "You must defend  for 10 turns");
    EXPECT_EQ(form.line4Label.Caption, "(Click to continue)");
    EXPECT_FALSE(d.SkipDeployment());  // "No" was the answer to the only warning
    form.SaveToFile(OutputPath("dialog_army_accepted.png"));
    App().Click(form.Left + 20, form.Top + 170);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(d.Tag(), kDialogTagEncounter);
}

TEST_F(CombatScreenTest, StationArmyOffersOnlyOkAndTellsThereAreNoUnits) {
    ASSERT_GT(PlaceStation(*w, here, 2, true), 0);
    PrepareEncounter(*w, code::kStationArmy, here, here);
    w->Encounter.playerUnitCount = 0;
    EncounterDialog d;
    d.Open(*w);
    EncounterScreen form(*w, ui, &d);
    form.Show();
    EXPECT_FALSE(form.yesButton.Visible || form.noButton.Visible);
    EXPECT_TRUE(form.okButton.Visible);
    EXPECT_EQ(form.line3Label.Caption, "Army of " + CountryName(*w, here) + " want to ");
    EXPECT_EQ(form.line3Label.Font.Color, clYellow);  // the army's picture
    form.SaveToFile(OutputPath("dialog_station_army.png"));
    // OK closes the dialog in one step, unlike an accepted question, which first shows its outcome
    // and waits for a click on the form.
    ClickControl(form, form.okButton);
    // Comparing the whole list also proves that nothing else was said, neither a second notice nor
    // a yes/no question.
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNoUnitsForCombat});
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(d.SkipDeployment());
    EXPECT_EQ(d.Tag(), kDialogTagEncounter);
}

TEST_F(CombatScreenTest, OperationDialogAnswersYesOrNo) {
    struct Case {
        int operation;
        bool yes;
        int tag;
    };
    for (const Case& c :
         {Case{47, false, kOperationNo}, Case{48, true, kOperationYes}, Case{37, true, kOperationYes}}) {
        // Built without a dialog object. The form's Tag carries the operation in, which is why it
        // is set before Show, and carries the answer out once a button is pressed.
        EncounterScreen form(*w, ui);
        form.Tag = OperationDialogTag(c.operation, 12);
        form.Show();
        EXPECT_TRUE(form.operationYesButton.Visible && form.operationNoButton.Visible) << c.operation;
        EXPECT_FALSE(form.yesButton.Visible || form.noButton.Visible || form.okButton.Visible) << c.operation;
        // The yellow heading is painted on the picture, on a calm dark band: the band's rows just
        // above the heading and the body read against yellow all along.
        EXPECT_TRUE(YellowIn(Bounds(form.Left + 7, form.Top + 12, 200, 14))) << c.operation;
        // Fetched while the Tag still names the operation; the click further down replaces it with
        // the answer.
        const OperationDialogText texts = OperationDialogTexts(*w, form.Tag);
        int bodyLine = 3;
        while (texts.lines[static_cast<std::size_t>(bodyLine - 1)].empty()) ++bodyLine;
        for (int y : {13 - 2, texts.bodyTop + 15 * bodyLine - 12 - 2})
            for (int x = 5; x < 150; ++x)
                EXPECT_GE(ContrastRatio(form.Canvas.Pixel(x, y), clYellow), kReadableContrast)
                    << c.operation << " at " << x << "," << y;
        // The answers are raised buttons with a face of their own.
        EXPECT_FALSE(form.operationYesButton.Flat || form.operationYesButton.Transparent ||
                     form.operationNoButton.Flat);
        EXPECT_GE(ContrastRatio(form.operationYesButton.Color, form.operationYesButton.Font.Color),
                  kReadableContrast);
        form.SaveToFile(OutputPath("operation_" + std::to_string(c.operation) + ".png"));
        // The cast to the common base lets the conditional yield either button as a Control.
        ClickControl(form, c.yes ? static_cast<Control&>(form.operationYesButton) : form.operationNoButton);
        EXPECT_EQ(form.Tag, c.tag) << c.operation;
        EXPECT_FALSE(form.Visible());
    }
}

// ---- The battlefield ----

class BattlefieldTest : public CombatScreenTest {
protected:
    // The combat screen opened for a prepared encounter, its dialog answered "fight".
    void Open(int code) {
        PrepareEncounter(*w, code, here, here);
        // The hooks have to be in the context before the screen is built on it and the battle
        // starts.
        ctx.battle.hooks = EncounterBattleHooks();
        screen = std::make_unique<CombatScreen>(*w, ui, ctx);
        // Help pages are noted in the same list as the sounds, which lets a test check the order
        // of the two.
        screen->showHelp = [this](World&, int page) { ui.events.push_back("help " + std::to_string(page)); };
        screen->Show();
        screen->startTimer.SetEnabled(false);  // the dialog is answered here instead
        // Goes through the dialog as a player would: the question opens, is accepted, and a click
        // dismisses the outcome. AfterDialog then tells the screen to carry on; before that point
        // it lets no unit be deployed.
        ctx.dialog.Open(*w);
        ctx.dialog.Accept(*w, ui);
        ctx.dialog.Click();
        screen->AfterDialog();
    }
    void TearDown() override {
        // The screen works on the world, the recorder and the context, so it goes first, before
        // the base fixture hides what is left.
        screen.reset();
        CombatScreenTest::TearDown();
    }
    CombatContext ctx;
    std::unique_ptr<CombatScreen> screen;
};

TEST_F(BattlefieldTest, UnitsAreDraggedFromTheStripOntoBlueFieldsOnly) {
    Hire(5, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    Open(code::kBankRobbery);
    ASSERT_EQ(w->gs.combatPhase, kPhaseDeployment);
    ASSERT_GE(screen->Strip().Length(), 5);  // the escort the mission starts with and the five hired
    EXPECT_EQ(screen->stripTitleLabel.Caption, "Your Escort Units");
    EXPECT_TRUE(screen->finishDeployButton.Visible && screen->stripRightButton.Visible);
    EXPECT_FALSE(screen->fightButton.Visible);
    EXPECT_TRUE(YellowIn(Bounds(7, 1, 200, 12)));  // the combat title
    screen->SaveToFile(OutputPath("battlefield_opened.png"));

    const int first = screen->Strip().SlotAtPlace(1);
    const Point from = StripPlaceCentre(1);
    // The first number of a cell position picks the grid: 1 is the player's blue one, 2 the
    // enemy's. The unit must stay in the strip when it is dropped on the enemy's.
    const Point red = CellCentre({2, 0, 1});
    Drag(from.x, from.y, red.x, red.y);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kOnlyBlueFields});
    EXPECT_EQ(screen->Strip().SlotAtPlace(1), first);

    const Point blue = CellCentre({1, 0, 1});
    Drag(from.x, from.y, blue.x, blue.y);
    EXPECT_EQ(CellAt(*w, {1, 0, 1}).slot, first);
    EXPECT_EQ(CellAt(*w, {1, 0, 1}).owner, kPlayerSide);
    // A deployed unit leaves a gap of 0 in the strip and the others do not close up, so the second
    // unit is still found at place 2 below.
    EXPECT_EQ(screen->Strip().SlotAtPlace(1), 0);

    // The next unit onto the same field is refused.
    const Point second = StripPlaceCentre(2);
    Drag(second.x, second.y, blue.x, blue.y);
    EXPECT_EQ(ui.messages.back(), kAlreadyDeployed);

    // ">>" moves on one place at a time until the last four are visible, then does nothing.
    const int end = screen->Strip().Length() - kStripPlaces;
    for (int i = 0; i <= end; ++i) ClickControl(*screen, screen->stripRightButton);
    EXPECT_EQ(screen->Strip().scroll, end);
    ClickControl(*screen, screen->stripLeftButton);
    EXPECT_EQ(screen->Strip().scroll, end - 1);
    // After the step back to the left, the fourth place shows the last unit but one, so this drag
    // picks up from a scrolled strip.
    const Point last = StripPlaceCentre(4);
    const Point middle = CellCentre({1, 0, 2});
    Drag(last.x, last.y, middle.x, middle.y);
    EXPECT_NE(CellAt(*w, {1, 0, 2}).unit, 0);
    screen->SaveToFile(OutputPath("battlefield_deploying.png"));
}

TEST_F(BattlefieldTest, AtAStationTheStripHoldsTheUnitsPostedThere) {
    ASSERT_GT(PlaceStation(*w, here, 2, true), 0);
    const int row = UnitChooser(*w, kHardMercenaries, subtype::kPolice, here);
    ASSERT_GT(row, 0);
    std::vector<int> posted;
    // Hire passes 0 as the last argument for units that travel with the agency; passing the
    // country posts these to the station there.
    for (int i = 0; i < 2; ++i) posted.push_back(InsertUnit(*w, row, 0, here));
    Open(code::kStationPolice);
    EXPECT_EQ(screen->stripTitleLabel.Caption, "Units from your Agency " +
                                                   std::string(w->StationKinds[2].name.str()) + "  in " +
                                                   CountryName(*w, here));
    // Compares slots and order, so a unit of the travelling escort in this strip would fail as
    // well.
    EXPECT_EQ(screen->Strip().slots, posted);
    screen->SaveToFile(OutputPath("battlefield_station.png"));
}

TEST_F(BattlefieldTest, AUnitStrikingAnHqStandsThereThroughTheBlastAndComesBack) {
    Hire(1, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    Open(code::kBankRobbery);
    const Point from = StripPlaceCentre(1), to = CellCentre({1, 0, 1});
    Drag(from.x, from.y, to.x, to.y);
    ClickControl(*screen, screen->finishDeployButton);
    // Looks at the left edge of a unit's picture, 30 pixels down, where its frame runs. Blue there
    // means that a unit of the player is drawn at that spot.
    auto frameAt = [this](int x, int y) { return screen->Canvas.Pixel(x, y + 30); };
    const int cellX = CellScreenX({1, 0, 1}), cellY = CellScreenY({1, 0, 1});
    ASSERT_EQ(frameAt(cellX, cellY), clBlue);

    // Calls the screen's animation steps directly, in the order of a strike: slide to the
    // headquarters, blast, slide back. The grid itself is not touched, so what is checked is
    // purely the drawing.
    screen->UnitSlid({1, 0, 1}, {2, kHqDepth, 1}, kSlideStepPause);
    screen->HqHit(kComputerSide, 0, kHqFramePause, kHqAfterPause);
    EXPECT_EQ(frameAt(kHqStrikeX[kComputerSide], kHqBoxY), clBlue) << "the unit at the HQ";
    // The unit must not be seen in two places while it is away.
    EXPECT_NE(frameAt(cellX, cellY), clBlue) << "its cell meanwhile";
    screen->SaveToFile(OutputPath("battlefield_hq_strike.png"));
    screen->UnitSlid({2, kHqDepth, 1}, {1, 0, 1}, kSlideStepPause);
    EXPECT_EQ(frameAt(cellX, cellY), clBlue);
    EXPECT_NE(frameAt(kHqStrikeX[kComputerSide], kHqBoxY), clBlue);
}

TEST_F(BattlefieldTest, TheQuestionMarkClicksThenOpensTheBattlefieldsQuickHelpInEitherPhase) {
    Hire(1, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    Open(code::kBankRobbery);
    const std::vector<std::string> clickAndHelp{"effect " + std::to_string(kClickEffect), "help 2"};
    ASSERT_TRUE(screen->helpButton.Visible && screen->helpButton.Enabled);
    // Drops what opening the screen may have recorded, so the comparison below sees the button's
    // own effects and nothing else.
    ui.events.clear();
    ClickControl(*screen, screen->helpButton);
    EXPECT_EQ(ui.events, clickAndHelp);

    const Point from = StripPlaceCentre(1), to = CellCentre({1, 0, 1});
    Drag(from.x, from.y, to.x, to.y);
    ClickControl(*screen, screen->finishDeployButton);
    ASSERT_TRUE(screen->fightButton.Visible);
    ui.events.clear();
    ClickControl(*screen, screen->helpButton);
    EXPECT_EQ(ui.events, clickAndHelp);
    screen->SaveToFile(OutputPath("battlefield_help_button.png"));
}

// A click or a key that comes before the encounter's question is answered does not deploy or fight
// ahead of the answer.
TEST_F(BattlefieldTest, NothingIsDeployedOrFoughtBeforeTheQuestionIsAnswered) {
    Hire(1, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    PrepareEncounter(*w, code::kBankRobbery, here, here);
    ctx.battle.hooks = EncounterBattleHooks();
    screen = std::make_unique<CombatScreen>(*w, ui, ctx);
    screen->Show();
    screen->startTimer.SetEnabled(false);  // the question is still to come
    // Remembered instead of named, because the point is that the phase does not change, whichever
    // one the screen opens in.
    const int phase = w->gs.combatPhase;
    // Tries the three ways to get ahead of the answer: the button that ends deployment, the key
    // that fights, and a unit dragged onto a blue field.
    ClickControl(*screen, screen->finishDeployButton);
    App().PressKey(Key::Space);
    const Point from = StripPlaceCentre(1), to = CellCentre({1, 0, 2});
    Drag(from.x, from.y, to.x, to.y);
    EXPECT_EQ(w->gs.combatPhase, phase);
    EXPECT_EQ(w->Encounter.turn, 1);
    EXPECT_FALSE(IsOccupied(CellAt(*w, {1, 0, 2})));
}

TEST_F(BattlefieldTest, SpaceOrEnterFightsTheArrowsScrollTheStripAndF1IsTheQuickHelp) {
    // Six units are more than the strip has places, so there is something to scroll to.
    Hire(6, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    Open(code::kBankRobbery);
    // Deploying: the arrows scroll, FIGHT is not there yet.
    App().PressKey(Key::Right);
    EXPECT_EQ(screen->Strip().scroll, 1);
    App().PressKey(Key::Left);
    EXPECT_EQ(screen->Strip().scroll, 0);
    App().PressKey(Key::Space);
    // Still turn 1: Space fights, but not until deployment is finished. The same key moves the
    // turn to 2 further down.
    EXPECT_EQ(w->Encounter.turn, 1);
    ui.events.clear();
    App().PressKey(Key::F1);
    EXPECT_EQ(ui.events.back(), "help 2");

    const Point from = StripPlaceCentre(1), to = CellCentre({1, 0, 2});
    Drag(from.x, from.y, to.x, to.y);
    ClickControl(*screen, screen->finishDeployButton);
    App().PressKey(Key::Space);
    EXPECT_EQ(w->Encounter.turn, 2);
    App().PressKey(Key::Enter);
    EXPECT_EQ(w->Encounter.turn, 3);
}

TEST_F(BattlefieldTest, TheHeadquartersSayWhatTheyStandForAndTheFirstBattleWarnsOfTheAgent) {
    struct Case {
        const char* what;
        int code;
        bool station;
        std::string hint, warning;
    } const cases[] = {
        {"a robbery", code::kBankRobbery, false, "Your agent \x97 if this falls, the mission is lost",
         "Your agent on the left is your headquarters."},
        {"an air force", code::kAirForce, false,
         "Your cargo plane, carrying your agent \x97 if this falls, the mission is lost",
         "Your cargo plane on the left carries your agent"},
        {"an army at a station", code::kStationArmy, true,
         "Your station \x97 if this falls, the station is destroyed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Placed for its own case alone. As that case is the last in the table, the first two run
        // without a station.
        if (c.station) ASSERT_GT(PlaceStation(*w, here, 2, true), 0);
        Open(c.code);
        EXPECT_EQ(screen->headquartersLabels[kPlayerSide].Hint, c.hint);
        EXPECT_EQ(screen->headquartersLabels[kComputerSide].Hint,
                  "The enemy's headquarters: bring its points down to 0 to win");
        EXPECT_EQ(AgentWarning(*w).substr(0, c.warning.size()), c.warning);
        // The comparison above looks at the beginning of the warning, and an empty text is the
        // beginning of any other. This line is what proves that the station case gives no warning.
        EXPECT_EQ(AgentWarning(*w).empty(), c.warning.empty());
        // The next Open would build its screen before the assignment lets go of the old one, so
        // the old one is dropped here first.
        screen.reset();
    }
    // Resting the mouse on the agent's box shows its hint; the panel carries the warning.
    Open(code::kBankRobbery);
    screen->warnOfAgent = true;
    screen->Repaint();
    const Rect panel = Bounds(600, 493, 178, 76);
    const dm::Canvas& shown = App().Screen();
    // A comparison adds 1 or 0, so this counts yellow pixels. More than 100 of the panel's 178 *
    // 76 = 13,528 means lettering and not a stray dot.
    int yellow = 0;
    for (int y = panel.top; y < panel.bottom; ++y)
        for (int x = panel.left; x < panel.right; ++x) yellow += shown.Pixel(x, y) == clYellow;
    EXPECT_GT(yellow, 100);
    screen->SaveToFile(OutputPath("battlefield_agent_warning.png"));
    // The pause belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const int pause = App().HintPause;
    // With no delay, a single step after the mouse move is enough to bring up the hint.
    App().HintPause = 0;
    App().MouseMove(kHqBoxX[kPlayerSide] + 20, kHqBoxY + 20);
    App().Step(0);
    EXPECT_EQ(App().HoveredControl(), &screen->headquartersLabels[kPlayerSide]);
    const dm::Canvas& hinted = App().Screen();
    int tooltip = 0;  // below the pointer
    // Covers 16 rows of 180 pixels, 2,880 in all, starting 20 pixels below the pointer. More than
    // 1,000 in the hint's background colour can only be an open hint box.
    for (int y = kHqBoxY + 40; y < kHqBoxY + 56; ++y)
        for (int x = kHqBoxX[kPlayerSide] + 20; x < kHqBoxX[kPlayerSide] + 200; ++x)
            tooltip += hinted.Pixel(x, y) == clInfoBk;
    EXPECT_GT(tooltip, 1000);
    App().SaveScreen(OutputPath("battlefield_hq_hint.png"));
    App().HintPause = pause;
    App().MouseMove(400, 300);
}

// Every computer unit leaves the field, as on a retreat, on each of the four backgrounds: the
// cells they leave show that background, and the four screens go to a contact sheet.
TEST_F(BattlefieldTest, CellsAUnitLeavesShowTheBattlefieldsOwnBackground) {
    dm::Canvas sheet(800, 600, clBlack);
    const int types[] = {2, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        const int type = types[i];
        Open(code::kBankRobbery);
        // The same robbery is opened four times and its combat type overwritten. The repaint has
        // to follow, as the screen was first drawn for the type the encounter was prepared with.
        w->Encounter.combatType = static_cast<std::uint8_t>(type);
        screen->Repaint();
        const Picture& back =
            SharedPicture(w->AppDir + "\\SLI\\SCR\\FULL\\" + BattleBackgroundName(type) + ".JPG");
        ASSERT_FALSE(back.Empty()) << type;
        std::vector<CellPos> left;
        for (int c = 0; c < kBattleCells; ++c) {
            TBattleCell& cell = w->BattleGrid[static_cast<std::size_t>(c)];
            if (cell.owner != kComputerSide) continue;
            // The screen is told while the cell still holds the unit. The grid is cleared next,
            // and CellChanged then draws the cell as it has become.
            screen->UnitLeftField(CellPosOf(c), 0);
            cell.unit = 0;
            cell.owner = 100;
            screen->CellChanged(CellPosOf(c));
            left.push_back(CellPosOf(c));
        }
        // Without this a field with no computer units would pass, as the loop below would have
        // nothing to compare.
        ASSERT_FALSE(left.empty()) << type;
        for (const CellPos& p : left) {
            const int x = CellScreenX(p), y = CellScreenY(p);
            int differing = 0;
            // The screen and the background are compared at the same coordinates, leaving out a
            // border of three pixels around the picture. One differing pixel inside is enough to
            // fail.
            for (int py = y + 3; py < y + kUnitPictureHeight - 3; ++py)
                for (int px = x + 3; px < x + kCellSize - 3; ++px)
                    differing += screen->Canvas.Pixel(px, py) != back.Pixel(px, py);
            EXPECT_EQ(differing, 0) << "combat type " << type << ", cell " << x << "," << y;
        }
        // Each screen at half size, every four pixels averaged so that the frames stay visible.
        const Picture& shot = screen->Canvas.Bitmap();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                int r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    // As k runs from 0 to 3, this visits the two by two block at 2x,2y: left and
                    // right of the upper row, then of the lower one.
                    const Color c = shot.Pixel(2 * x + k % 2, 2 * y + k / 2);
                    r += c.r, g += c.g, b += c.b;
                }
                // Places the four screens in two rows of two. The second one, i = 1, starts at
                // 400,0 and the fourth at 400,300.
                sheet.SetPixel(400 * (i % 2) + x, 300 * (i / 2) + y, RGB(r / 4, g / 4, b / 4));
            }
        screen.reset();
        // The next background starts with a new battle and an unanswered dialog. The screen had to
        // go first, since it works on this context.
        ctx = CombatContext{};
    }
    sheet.Bitmap().SaveToFile(OutputPath("battlefield_backgrounds_contact_sheet.png"));
}

// The computer deploys before the strip is drawn; the encounter dialog opens over the whole
// screen, strip included.
TEST_F(CombatScreenTest, TheEncounterDialogOpensOverTheFinishedBattlefield) {
    Hire(2, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    PrepareEncounter(*w, code::kBankRobbery, here, here);
    CombatContext ctx;
    ctx.battle.hooks = EncounterBattleHooks();
    bool checked = false;
    // ShowCombatScreen does not return until the battlefield is closed, so the checks have to run
    // from a timer inside it.
    Timer poll;
    poll.Interval = 5;
    poll.OnTimer = [&] {
        Form* top = App().ActiveForm();
        // The first part to be written but the second to happen: once the dialog has been looked
        // at, the following ticks close the form left on top, which lets the call below return.
        if (checked) {
            top->Close();  // the battlefield, once its dialog is answered
            return;
        }
        if (dynamic_cast<EncounterScreen*>(top) == nullptr) return;
        // The strip's grey ground between the units, not the black of a strip never drawn.
        const dm::Canvas& s = App().Screen();
        int grey = 0, black = 0;
        for (int x = kStripX + 2; x < kStripX + 410; ++x) {
            // One row of 408 pixels near the bottom edge of the strip. Small counts are allowed
            // for, hence the limits instead of an exact number.
            const Color c = s.Pixel(x, kStripY + 96);
            grey += c == clGray;
            black += c == clBlack;
        }
        EXPECT_GT(grey, 100);
        EXPECT_LT(black, 20);
        App().SaveScreen(OutputPath("battlefield_dialog_over_strip.png"));
        checked = true;
        top->Close();
    };
    poll.SetEnabled(true);
    ShowCombatScreen(*w, ui, ctx);
    // The checks sit in the timer and run only if the dialog appeared; this makes sure that it
    // did.
    EXPECT_TRUE(checked);
}

TEST_F(BattlefieldTest, AfterDeploymentUnitsMoveSwapAndFightTurnByTurn) {
    Hire(2, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    Open(code::kBankRobbery);
    const Point a = StripPlaceCentre(1), b = StripPlaceCentre(2);
    const Point front = CellCentre({1, 0, 1}), rear = CellCentre({1, 2, 3});
    const int slotA = screen->Strip().SlotAtPlace(1), slotB = screen->Strip().SlotAtPlace(2);
    Drag(a.x, a.y, front.x, front.y);
    Drag(b.x, b.y, rear.x, rear.y);
    ClickControl(*screen, screen->finishDeployButton);
    EXPECT_EQ(w->gs.combatPhase, kPhaseArrangement);
    EXPECT_TRUE(screen->fightButton.Visible);
    EXPECT_FALSE(screen->finishDeployButton.Visible || screen->stripLeftButton.Visible);

    // Dropped where it was picked up, a swap, a move onto an empty blue field, and an enemy unit
    // that stays where it is.
    Drag(front.x, front.y, front.x + 5, front.y + 5);
    // Five pixels away is still the same cell, so the drop counts as putting the unit back.
    EXPECT_EQ(CellAt(*w, {1, 0, 1}).slot, slotA);
    Drag(front.x, front.y, rear.x, rear.y);
    EXPECT_EQ(CellAt(*w, {1, 0, 1}).slot, slotB);
    EXPECT_EQ(CellAt(*w, {1, 2, 3}).slot, slotA);
    const Point empty = CellCentre({1, 1, 2});
    Drag(rear.x, rear.y, empty.x, empty.y);
    EXPECT_EQ(CellAt(*w, {1, 1, 2}).slot, slotA);
    EXPECT_EQ(CellAt(*w, {1, 2, 3}).unit, 0);
    ui.messages.clear();
    std::optional<CellPos> enemy;
    // The first nine cells are the player's grid, so the search starts behind them. It does not
    // stop at a hit and ends with the last occupied cell.
    for (int i = 9; i < kBattleCells; ++i)
        if (IsOccupied(w->BattleGrid[i])) enemy = CellPosOf(i);
    ASSERT_TRUE(enemy.has_value());
    const Point e = CellCentre(*enemy);
    Drag(e.x, e.y, empty.x, empty.y);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kCantMoveEnemy});
    Drag(front.x, front.y, e.x, e.y);
    EXPECT_EQ(ui.messages.back(), kOnlyMoveOnBlue);

    // Hovering a unit shows it in the information panel.
    App().MouseMove(CellCentre({1, 0, 1}).x, CellCentre({1, 0, 1}).y);
    // After the swap it is the second unit that stands in front, so the panel must follow the grid
    // and not the order of deployment.
    EXPECT_EQ(screen->PanelUnitRow(), w->UnitSlots[slotB].unit);
    screen->SaveToFile(OutputPath("battlefield_arranged.png"));

    const int minutes = w->gs.hour * 60 + w->gs.minute;
    // No side can reach the other's HQ in one turn: the screen stays for the next.
    ClickControl(*screen, screen->fightButton);
    ASSERT_TRUE(screen->Visible());
    EXPECT_EQ(screen->turnLabel.Caption, "Turn 2");
    // Adding a day before the remainder is taken keeps the difference right across midnight: from
    // 23:55 to 00:05 it is 5 - 1435 + 1440 = 10.
    EXPECT_EQ((w->gs.hour * 60 + w->gs.minute - minutes + 1440) % 1440, 10);
    screen->SaveToFile(OutputPath("battlefield_turn2.png"));
}

// ---- A whole encounter, through the screens as the game shows them ----

// Answers whatever screen is on top, a step every few milliseconds, and keeps a picture of each.
class Player {
public:
    // The timer runs from here on, so a Player is made just before the call that blocks. Its
    // callback holds a pointer to this object, which therefore has to stay where it is until that
    // call has returned.
    Player(World& w, std::string prefix) : w_(w), prefix_(std::move(prefix)) {
        timer_.Interval = 5;
        timer_.OnTimer = [this] { Step(); };
        timer_.SetEnabled(true);
    }
    std::vector<std::string> steps;
    int fights = 0;
    // Set to false to press "No" when the form asks whether to start an operation.
    bool answerOperation = true;

private:
    void Shot(const std::string& name) {
        // The number in the file name is how many steps came before, so the pictures sort in
        // order: the first of an interception is interception_0_question.png.
        const std::string file =
            OutputPath(prefix_ + "_" + std::to_string(steps.size()) + "_" + name + ".png");
        App().SaveScreen(file);
        EXPECT_TRUE(ShowsSomething(App().Screen().Bitmap())) << name;
        steps.push_back(name);
    }
    void Step() {
        // At one tick every 5 milliseconds, 2,000 ticks are about ten seconds. From then on each
        // tick reports a failure and closes the form on top, until the blocking call can return.
        if (++ticks_ > 2000) {  // a screen that never closes would hang the test
            ADD_FAILURE() << "the encounter did not end; last step " << (steps.empty() ? "" : steps.back());
            if (App().ActiveForm() != nullptr) App().ActiveForm()->Close();
            return;
        }
        Form* top = App().ActiveForm();
        if (auto* d = dynamic_cast<EncounterScreen*>(top)) {
            // One form serves three situations, told apart by the button that is showing: an
            // operation to confirm, an encounter's question, or an outcome that waits for a click.
            if (d->operationYesButton.Visible) {
                Shot("operation");
                ClickControl(*d, answerOperation ? static_cast<Control&>(d->operationYesButton)
                                                 : d->operationNoButton);
            } else if (d->yesButton.Visible) {
                Shot("question");
                ClickControl(*d, d->yesButton);
            } else {
                Shot("accepted");
                App().Click(d->Left + 20, d->Top + 170);
            }
        } else if (auto* p = dynamic_cast<PromptScreen*>(top)) {
            Shot("result_" + std::to_string(w_.gs.promptParams[0]));
            // A result with nothing to choose shows OK; where there is a choice, the answer is
            // yes.
            ClickControl(*p, p->okButton.Visible ? static_cast<Control&>(p->okButton) : p->yesButton);
        } else if (auto* c = dynamic_cast<CombatScreen*>(top)) {
            // The battlefield can be on top before its question has come up. Input at that moment
            // would be ignored, so this tick is left to pass.
            if (!c->DialogShown()) return;
            if (c->finishDeployButton.Visible) {
                // Sends the units at the first three places of the strip to the front row, place 1
                // to lane 1 and so on.
                for (int place = 1; place <= kStripPlaces && place <= 3; ++place) {
                    const Point from = StripPlaceCentre(place), to = CellCentre({1, 0, place});
                    Drag(from.x, from.y, to.x, to.y);
                }
                Shot("deployed");
                ClickControl(*c, c->finishDeployButton);
            } else if (c->fightButton.Visible) {
                // Counted and pictured before the click, because the click may finish the battle
                // and close the screen.
                ++fights;
                Shot("turn_" + std::to_string(w_.Encounter.turn));
                ClickControl(*c, c->fightButton);
            }
        }
    }
    World& w_;
    std::string prefix_;
    Timer timer_;
    int ticks_ = 0;
};

TEST_F(CombatScreenTest, AnInterceptionFoughtFromTheDialogToTheResult) {
    Hire(4, kAirForce, subtype::kFighter, kAir, 30);
    PromptScreen result(*w);
    // Prompts go to a real result form here, so the Player has something to press and its picture
    // is taken.
    ui.onPrompt = [&result](int code, int p1, int p2) { return result.Ask(code, p1, p2); };
    ui.onEncounter = [this](World& world, CombatContext& ctx) { ShowCombatScreen(world, ui, ctx); };
    w->Countries[here].standing = -60;
    PrepareEncounter(*w, code::kAirForce, here, here);
    ASSERT_EQ(w->Encounter.combatType, 5);
    // Has to exist before RunCombat, which returns when the encounter is over.
    Player player(*w, "interception");
    RunCombat(*w, ui);

    // An ASSERT and not an EXPECT, since the lines below index the first four steps.
    ASSERT_GE(player.steps.size(), 4u);
    EXPECT_EQ(player.steps[0], "question");
    EXPECT_EQ(player.steps[1], "accepted");
    EXPECT_EQ(player.steps[2], "deployed");
    EXPECT_EQ(player.steps[3], "turn_1");
    EXPECT_GE(player.fights, 1);
    EXPECT_LE(player.fights, kMaxTurns);
    // The battle ended with its result dialog, or was drawn after ten turns.
    EXPECT_TRUE(!ui.prompts.empty() || player.fights == kMaxTurns);
    EXPECT_EQ(w->Encounter.code, 0);  // reset once the screen closed
    EXPECT_EQ(App().ActiveForm(), nullptr);
}

TEST_F(CombatScreenTest, TheMapsOperationButtonsAskFirstAndFightOnYes) {
    Hire(6, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 30);
    w->UnitSlots[0].strength[kUrban] = 90;  // the agent holds out at the HQ
    PromptScreen result(*w);
    ui.onPrompt = [&result](int code, int p1, int p2) { return result.Ask(code, p1, p2); };
    ui.onEncounter = [this](World& world, CombatContext& ctx) { ShowCombatScreen(world, ui, ctx); };
    MapScreenHooks hooks;
    hooks.runOperation = [this](World& world, int code) {
        // Passes ConfirmOperation along, so the operation asks its question on a form before
        // anything is prepared for battle.
        RunAgencyOperation(world, ui, code, ConfirmOperation);
    };
    WorldMapScreen map(*w, hooks);
    map.Show();
    ASSERT_TRUE(map.theftButton.Enabled && map.murderButton.Enabled && map.coupButton.Enabled &&
                map.bankButton.Enabled);

    {
        // The braces end this Player before the next one is made; two at a time would both be
        // answering the same forms.
        Player player(*w, "theft_declined");
        player.answerOperation = false;
        ClickControl(map, map.theftButton);
        // One step and no more: after "No" there was no encounter form, no battlefield and no
        // result.
        EXPECT_EQ(player.steps, std::vector<std::string>{"operation"});
        EXPECT_EQ(App().ActiveForm(), &map);
    }
    Player player(*w, "theft");
    // Counting the day as well means a battle that passes midnight needs no correction. Three
    // turns have to give a difference of 30.
    const int minutes = w->gs.day * 1440 + w->gs.hour * 60 + w->gs.minute;
    ClickControl(map, map.theftButton);
    ASSERT_GE(player.steps.size(), 5u);
    EXPECT_EQ(player.steps[0], "operation");
    EXPECT_EQ(player.steps[1], "question");
    EXPECT_EQ(player.steps[2], "accepted");
    EXPECT_EQ(player.steps[3], "deployed");
    EXPECT_GE(player.fights, 1);
    // Every turn played cost the clock ten minutes.
    EXPECT_EQ(w->gs.day * 1440 + w->gs.hour * 60 + w->gs.minute - minutes, 10 * player.fights);
    EXPECT_EQ(w->Encounter.code, 0);
    EXPECT_EQ(App().ActiveForm(), &map)
        << "outcome " << int(w->gs.missionOutcome) << " last step " << player.steps.back();
}

TEST_F(CombatScreenTest, ADeclinedEncounterClosesTheScreenBeforeDeployment) {
    Hire(2, kHardMercenaries, subtype::kSpecialSoldier, kUrban, 12);
    ui.onEncounter = [this](World& world, CombatContext& ctx) { ShowCombatScreen(world, ui, ctx); };
    PrepareEncounter(*w, code::kCriminals, here, here);
    const std::int32_t demand = w->Encounter.amount;
    Timer decline;
    decline.Interval = 20;
    // Takes two ticks to get through the dialog: the first presses the button that declines, which
    // then disappears, and the second clicks the form to close the outcome.
    decline.OnTimer = [&] {
        if (auto* d = dynamic_cast<EncounterScreen*>(App().ActiveForm())) {
            if (d->noButton.Visible)
                ClickControl(*d, d->noButton);
            else
                App().Click(d->Left + 20, d->Top + 170);
        }
    };
    decline.SetEnabled(true);
    RunCombat(*w, ui);
    decline.SetEnabled(false);
    EXPECT_EQ(w->gs.cash, 50000 - demand);
    EXPECT_EQ(w->gs.moveOrder, kStay);
    EXPECT_EQ(App().ActiveForm(), nullptr);
    // Looks at the whole grid, since a unit of the player in any cell would mean that deployment
    // had begun.
    for (const TBattleCell& c : w->BattleGrid) EXPECT_NE(c.owner, kPlayerSide);
}

}  // namespace
}  // namespace dm
