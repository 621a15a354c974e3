/*
 * Runs the tutorial window: Open shows a page modally, FormClick acts on the step's click record,
 * and the work on other screens' hints waits until ShowModal has returned. Tag is the step on show
 * and pending_ the one the next paint will show; a click sets pending_, and FormPaint copies it to
 * Tag before drawing the page. A closing page leaves its record in closedBy_, from which
 * AfterClose sets the waiting step, starts the map's timer and writes the hints. hints_ keeps that
 * record so that PaintHints can draw them again. Ending the tutorial sets ended_ instead, and Open
 * then closes the other modal screens.
 */
#include "shell/tutorial_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "data/world.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "shell/drawings_ui.h"
#include "trade/station_screen.h"
#include "travel/map_screen.h"

namespace dm {

namespace {

constexpr int kTextLeft = 8;
constexpr int kTitleTop = 20;
constexpr int kLinesTop = 40;
constexpr int kLinePitch = 16;
constexpr int kGuideBox = 60;  // the guide's picture stands in the top right corner
constexpr int kGuideBottom = 56;

// The map's own timer draws the hints of the steps that wait on the map.
void EnableMapTimer() {
    for (Form* f : App().Forms())
        if (auto* map = dynamic_cast<WorldMapScreen*>(f)) map->tutorialTimer.SetEnabled(true);
}

// The transfer page explains the station screen's transfer button: out of transfer mode, the
// button reads "Transfer Units" and the transfer panel is put away.
void ShowStationTransferButton() {
    for (Form* f : App().Forms()) {
        auto* station = dynamic_cast<StationScreen*>(f);
        if (station != nullptr && station->TransferMode()) station->OnTransferClick();
    }
}

// A wide figure under the lines, centred, shrunk to end above "Click to continue".
void DrawFigure(dm::Canvas& c, const Picture& pic, int top, int bottom) {
    const int room = std::max(20, bottom - top);
    if (pic.Height() <= room) {
        c.Draw((c.Width() - pic.Width()) / 2, top, pic);
        return;
    }
    // Multiplying first keeps the ratio in whole numbers: 400 x 200 in a room of 100 gives 400 *
    // 100 / 200 = 200, where 100 / 200 alone would be 0.
    const int width = pic.Width() * room / pic.Height();
    c.StretchDraw(Bounds((c.Width() - width) / 2, top, width, room), pic);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t j = std::min(text.find(' ', i), text.size());
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string line;
    for (std::size_t k = from; k < to; ++k) line += (line.empty() ? "" : " ") + words[k];
    return line;
}

// A line is narrowed by its top alone: in a window 339 wide, a line at 40 gets 339 - 60 - 8 - 4 =
// 267 pixels and one at 56 gets 327. The 4 is the right margin.
int RoomAt(int y, int width) {
    return (y < kGuideBottom ? width - kGuideBox : width) - kTextLeft - 4;
}

}  // namespace

// Only lays out, with a one-pixel canvas to measure on. The font must be the one PaintPage draws
// the lines with, or the breaks would not match the text on the window.
std::vector<TutorialLine> TutorialPageLines(const World& w, int step, int width) {
    dm::Canvas c(1, 1);
    c.Font = ScaledFont(w, 9, clWhite);
    std::vector<TutorialLine> lines;
    int y = kLinesTop;
    const TutorialPage page = TutorialPageText(step);
    for (std::size_t p = 0; p < page.paragraphs.size(); ++p) {
        const std::string& paragraph = page.paragraphs[p];
        if (paragraph.empty()) {
            y += kLinePitch / 2;
            continue;
        }
        const std::vector<std::string> words = Words(paragraph);
        // Greedy, each line as long as its room allows; the breaks are word indices.
        std::vector<std::size_t> starts;
        std::vector<int> tops;
        for (std::size_t k = 0; k < words.size();) {
            const int room = RoomAt(y, width);
            // The first word is taken unmeasured, so a word wider than the room gets a line of its
            // own and the loop still moves on.
            std::size_t end = k + 1;
            while (end < words.size() && c.TextWidth(Joined(words, k, end + 1)) <= room) ++end;
            starts.push_back(k);
            tops.push_back(y);
            y += kLinePitch;
            k = end;
        }
        // One start more than there are lines, so that line l runs from starts[l] up to starts[l +
        // 1], the last line included.
        starts.push_back(words.size());
        // A last word alone takes the previous line's last word with it, where both still fit.
        const std::size_t n = tops.size();
        // The line above must have at least three words so that two remain. With starts 0, 5, 9,
        // 10 the last line holds word 9 alone; if words 8 and 9 fit together, the 9 becomes 8 and
        // the lines hold 5, 3 and 2 words.
        if (n >= 2 && starts[n] - starts[n - 1] == 1 && starts[n - 1] - starts[n - 2] >= 3 &&
            c.TextWidth(Joined(words, starts[n - 1] - 1, starts[n])) <= RoomAt(tops[n - 1], width))
            --starts[n - 1];
        for (std::size_t l = 0; l < n; ++l)
            lines.push_back(
                {Joined(words, starts[l], starts[l + 1]), tops[l], RoomAt(tops[l], width), int(p)});
    }
    return lines;
}

int TutorialContinueTop(const World& w, int height) {
    dm::Canvas c(1, 1);
    c.Font = ScaledFont(w, 8, clYellow);
    return height - 16 - c.TextHeight(kClickToContinue);
}

// Direction 3 at (600, 250) puts the base corners at (550, 238) and (550, 262), so the arrow
// points right. A value outside 1 to 3 is drawn as 4, pointing down.
void DrawTutorialArrow(dm::Canvas& c, int x, int y, int direction) {
    constexpr int kLength = 50, kHalfBase = 12;
    Point base1{}, base2{};
    switch (direction) {
        case 1:
            base1 = {x + kLength, y - kHalfBase}, base2 = {x + kLength, y + kHalfBase};
            break;
        case 2:
            base1 = {x - kHalfBase, y + kLength}, base2 = {x + kHalfBase, y + kLength};
            break;
        case 3:
            base1 = {x - kLength, y - kHalfBase}, base2 = {x - kLength, y + kHalfBase};
            break;
        default:
            base1 = {x - kHalfBase, y - kLength}, base2 = {x + kHalfBase, y - kLength};
            break;
    }
    const Point points[] = {{x, y}, base1, base2};
    // The canvas belongs to the caller and may be another screen's, so its brush and pen are put
    // back below.
    const Brush savedBrush = c.Brush;
    const Pen savedPen = c.Pen;
    c.Brush.Color = clRed;
    c.Brush.Clear = false;
    c.Pen.Color = clYellow;
    c.Pen.Width = 1;
    c.Polygon(points, 3);
    c.Brush = savedBrush;
    c.Pen = savedPen;
}

void DrawTutorialHint(dm::Canvas& c, const World& w, int x, int y, const char* text) {
    c.Font = ScaledFont(w, 12, clYellow, true);
    c.Brush.Clear = true;
    ShadowText(c, x, y, text, clYellow, clRed);
    c.Brush.Clear = false;
}

namespace {

const TutorialPageScreen::ButtonSpec kButtons[] = {
    {"Quit Tutorial", 199, 1, 80, 16, "", &TutorialPageScreen::OnCloseClick},
};

}  // namespace

SpeedButton& TutorialPageScreen::ButtonFor(const ButtonSpec& row) {
    SpeedButton* const buttons[] = {&closeButton};
    return RowControl(kButtons, buttons, row);
}

TutorialPageScreen::TutorialPageScreen(World& w) : w_(w) {
    Name = "TutorialPageScreen";
    SetBounds(0, 0, kTutorialWidth, kTutorialHeight);
    Color = clGray;
    Cursor = dm::Cursor::Hand;
    BindButtonRows(*this, kButtons, &TutorialPageScreen::ButtonFor);
    closeButton.Flat = true;
    closeButton.Font = ScaledFont(w_, 8, clWhite, true);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Enter || k == Key::Space) FormClick();
    };
}

void TutorialPageScreen::Open(int step) {
    if (w_.gs.tutorial == 0 || Visible() || !TutorialOpens(Tag, step)) return;
    // The map's own pages wait until the map is on top (the last one ends the mission and closes
    // its screens, so never over a battle still going on); the map's timer tries again meanwhile.
    const bool mapPage = step == kTutorialMapStep || step == kTutorialEndStep;
    // Returns before SetStep, so Tag is unchanged and a later try meets the same tests.
    if (mapPage && dynamic_cast<WorldMapScreen*>(App().ActiveForm()) == nullptr) {
        EnableMapTimer();
        return;
    }
    SetStep(step);  // the first paint comes before the activation
    // Cleared before ShowModal, since FormClick and EndTutorial set these from inside it and the
    // code below reads them to learn how the window closed.
    closedBy_ = nullptr;
    hints_ = nullptr;
    ended_ = false;
    ShowModal();
    if (ended_) {
        // The tutorial mission is over: every screen of it closes, and the shell's way back to
        // the menu runs, without a mission end or a score table.
        act::NewGame(w_);
        // A copy, so that closing forms cannot change the list under the loop. It is walked from
        // the back, and forms that are not modal stay open.
        const std::vector<Form*> open = App().Forms();
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (*it != this && (*it)->Modal()) (*it)->Close();
        App().ProcessMessages();
        return;
    }
    if (closedBy_ != nullptr) AfterClose(*closedBy_);
}

// At 0 each listed step counts as ahead again, so 5 can open. The world's tutorial flag is not
// touched, and Open still needs it to be non-zero.
void TutorialPageScreen::Restart() {
    Tag = 0;
    pending_ = 0;
    hints_ = nullptr;
}

void TutorialPageScreen::PaintHints(TutorialScreen screen, dm::Canvas& c) const {
    if (hints_ == nullptr || hints_->hintsOn != screen || w_.gs.tutorial == 0) return;
    for (const TutorialArrow& a : hints_->arrows) DrawTutorialArrow(c, a.x, a.y, a.direction);
    for (const TutorialHint& h : hints_->hints) DrawTutorialHint(c, w_, h.x, h.y, h.text);
}

// Runs after the first paint, so it settles the button and the place and then paints again.
// Setting pending_ from Tag keeps that second paint on the same page.
void TutorialPageScreen::FormActivate() {
    closeButton.Visible = QuitTutorialOffered(Tag);
    pending_ = Tag;
    switch (TutorialPlacementAt(Tag)) {
        case TutorialPlacement::Centre:
            CenterOnScreen();
            break;
        case TutorialPlacement::RightOfBattlefield:
            SetBounds(TutorialBattlefieldLeft(Width), 100, Width, Height);
            break;
        case TutorialPlacement::Stay:
            break;
    }
    Repaint();
}

void TutorialPageScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Brush.Color = clBlack;
    c.FillRect(Rect(0, 0, Width, Height));
    c.Brush.Color = clGray;
    c.FillRect(Rect(0, 0, Width - 1, Height - 1));
    c.Font = ScaledFont(w_, 8, clYellow, true);
    const std::string tag = " TUTORIAL ";
    c.Brush.Color = clRed;
    c.FillRect(Bounds(2, 2, c.TextWidth(tag), c.TextHeight(tag)));
    c.Brush.Clear = true;
    c.TextOut(2, 2, tag);
    c.Brush.Clear = false;
    // The page changes here: until this line Tag is the old step. It has to come before PaintPage
    // and the guide's row, which both read Tag.
    Tag = pending_;
    PaintPage();
    const int row = TutorialGuideRow(Tag);
    if (row != 0) {
        const Picture& guide = UnitPicture(w_, row);
        // Halving keeps a picture up to 120 pixels wide inside the 60 pixel box: 100 x 80 is drawn
        // as 50 x 40.
        if (guide.Width() > 55)
            c.StretchDraw(Bounds(Width - kGuideBox, 3, guide.Width() / 2, guide.Height() / 2), guide);
        else
            c.Draw(Width - kGuideBox, 3, guide);
    }
    c.Font = ScaledFont(w_, 8, clYellow);
    c.Brush.Clear = true;
    const int tw = c.TextWidth(kClickToContinue);
    ShadowText(c, (Width - tw) / 2, TutorialContinueTop(w_, Height), kClickToContinue, clYellow);
    c.Brush.Clear = false;
}

void TutorialPageScreen::PaintPage() {
    dm::Canvas& c = Canvas;
    const TutorialPage page = TutorialPageText(Tag);
    c.Brush.Clear = true;
    c.Font = ScaledFont(w_, 9, clYellow, true);
    ShadowText(c, kTextLeft, kTitleTop, page.title, clYellow);
    c.Font = ScaledFont(w_, 9, clWhite);
    int y = kLinesTop;
    for (const TutorialLine& line : TutorialPageLines(w_, Tag, Width)) {
        ShadowText(c, kTextLeft, line.y, line.text, clWhite);
        y = line.y + kLinePitch;
    }
    c.Brush.Clear = false;
    if (page.picture.empty()) return;
    const Picture& pic = SharedPicture(w_.AppDir + page.picture, clWhite);
    if (pic.Empty()) return;
    // Beside the lines when it is small (the dollar), under them when it is a wide figure.
    if (pic.Width() <= 80)
        c.Draw(Width - kGuideBox, kGuideBottom + 10, pic);
    else
        DrawFigure(c, pic, y + 4, Height - 34);
}

void TutorialPageScreen::FormClick() {
    const TutorialClick* click = TutorialClickAt(Tag);
    if (click == nullptr) return;
    if (click->pauseMs > 0) App().Pause(click->pauseMs);
    if (click->end) {
        EndTutorial();
        return;
    }
    if (click->close) {
        // Only noted here; Open calls AfterClose once the modal run is over, so that the hints
        // land on the screen beneath.
        closedBy_ = click;
        Close();
        return;
    }
    if (click->next == 0) return;
    pending_ = click->next;
    const int width = click->width > 0 ? click->width : Width;
    const int height = click->height > 0 ? click->height : Height;
    // Only moveX is tested, so a record that sets it must set moveY too, or its -1 would be
    // limited to 0. From 31 to 32 the window becomes 319 x 160, and (410, 400) is kept since the
    // limits are 481 and 440.
    const TutorialPlace place = click->moveX >= 0
                                    ? TutorialPlaceOnScreen(click->moveX, click->moveY, width, height)
                                    : TutorialPlace{Left, Top};
    SetBounds(place.x, place.y, width, height);
    closeButton.Visible = QuitTutorialOffered(click->next);
    if (click->showTransfer) ShowStationTransferButton();
    Repaint();
}

void TutorialPageScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    if (MessageBox(kQuitTutorialQuestion, "", MsgButtons::YesNo, MsgIcon::Warning) != mrYes) return;
    EndTutorial();
}

// Tag is set before the timer is enabled, so the map finds the new waiting step. A tagAfter of 0
// keeps the step: 21 stays 21 until a later page opens. pending_ is left behind, and SetStep
// brings it level at the next Open.
void TutorialPageScreen::AfterClose(const TutorialClick& click) {
    if (click.tagAfter != 0) Tag = click.tagAfter;
    if (click.enableMapTimer) EnableMapTimer();
    if (click.hintsOn == TutorialScreen::None) return;
    hints_ = &click;
    // The screen beneath was drawn again as the window closed; the hints go on top of it.
    if (Form* beneath = App().ActiveForm()) PaintHints(click.hintsOn, beneath->Canvas);
}

void TutorialPageScreen::EndTutorial() {
    Canvas.Brush.Color = clGray;
    Canvas.FillRect(Rect(0, 0, Width, Height));
    Canvas.Font = ScaledFont(w_, 10, clYellow, true);
    Canvas.Brush.Clear = true;
    ShadowText(Canvas, 10, 10, kClosingTutorialText, clYellow);
    Canvas.Brush.Clear = false;
    App().Present();
    // With the flag at 0, Open and PaintHints return at once. ended_ must be set before Close,
    // because Open tests it as soon as ShowModal returns.
    w_.gs.tutorial = 0;
    ended_ = true;
    Tag = 0;
    pending_ = 0;
    hints_ = nullptr;
    Close();
}

}  // namespace dm
