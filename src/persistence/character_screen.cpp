/*
 * Runs a modal visit to the character selection: Run rebuilds the strip from the world, fills the
 * name fields from the profile and returns whether the visit ended in a confirmation. The strip's
 * selection drives the rest: a press sets it, a scroll clears it, painting shows its card, and
 * confirming does nothing without it. Confirming hands the row and the names to the game first,
 * then stores the profile, then opens the briefing and closes. A profile error found before the
 * screen is shown is held back until the first activation.
 */
#include "persistence/character_screen.h"

#include <string>

#include "actions/actions.h"
#include "data/world.h"
#include "persistence/profile.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "shell/drawings_ui.h"

namespace dm {

// Entry n is item n + 1 of the drop-down, because the caption takes item 0.
const char* const kCompanyNames[16] = {
    "Black Intelligence",
    "SpyCom",
    "Agency, Inc.",
    "MI-7 Inc.",
    "Spy Solutions",
    "Guardan Co.",
    "Secret Service",
    "Black Hawk Inc.",
    "BND",
    "Red Intelligence",
    "Spy Tech",
    "KGB Co.",
    "ArmCom",
    "NSA Corporation",
    "MOSSAD Co.",
    "",
};

namespace {

// clang-format off
const CharacterScreen::ButtonSpec kButtons[] = {
    // caption    x    y    w   h  hint  handler
    {"<<",       286, 196,  60, 26, "",   &CharacterScreen::OnPreviousClick},
    {">>",       369, 196,  60, 26, "",   &CharacterScreen::OnNextClick},
    {"Confirm",  552, 540, 110, 30, "",   &CharacterScreen::OnConfirmClick},
    {"_",        774,   2,  18, 18, "",   &CharacterScreen::OnMinimizeClick},
};

struct StepSpec {
    int number, x, y;
    const char* title;
};
const StepSpec kSteps[] = {
    {1,  20,  38, " Select Character"},
    {2,  20, 240, " Choose Name and Agency"},
    {3, 360, 545, " Confirm Selection"},
};
// clang-format on

constexpr Color kStripGrey = clGray;

// position counts from the leftmost visible box: 0 starts at x = 77, 4 at 557. Positions -1 and 5
// are valid too and lie just outside the strip, at -43 and 677, ready to slide in.
Rect CharacterBox(int position) {
    return Bounds(kCharacterStripX + 10 + kCharacterPitch * position, kCharacterStripY + 5, kCharacterBox,
                  kCharacterBox);
}

}  // namespace

SpeedButton& CharacterScreen::ButtonFor(const ButtonSpec& row) {
    // The controls stand in the order of the rows of kButtons; a new row needs its control at the
    // same place here.
    SpeedButton* const buttons[] = {&previousButton, &nextButton, &confirmButton, &minimizeButton};
    return RowControl(kButtons, buttons, row);
}

CharacterScreen::CharacterScreen(World& w) : w_(w) {
    Name = "CharacterScreen";
    Maximize();
    Color = clBlack;
    nameLabel.SetBounds(48, 270, 0, 0);
    nameLabel.Caption = "Enter your name";
    companyLabel.SetBounds(47, 342, 0, 0);
    companyLabel.Caption = "Enter agency name";
    for (Label* l : {&nameLabel, &companyLabel}) {
        l->Font = MakeFont(9, clYellow, true);
        l->Shadow = true;
    }
    nameEdit.SetBounds(45, 284, 180, 22);
    companyEdit.SetBounds(45, 356, 180, 22);
    for (Edit* e : {&nameEdit, &companyEdit}) {
        e->Color = clBlack;
        e->Font = MakeFont(10, clYellow, true);
        e->MaxLength = kNameLength;
    }
    companyList.SetBounds(241, 356, 170, 22);
    companyList.Items.emplace_back("Select from list");
    for (const char* name : kCompanyNames) companyList.Items.emplace_back(name);
    companyList.ItemIndex = 0;
    companyList.DropDownCount = 10;
    companyList.OnChange = [this] { OnCompanyListChange(); };
    BindButtonRows(*this, kButtons, &CharacterScreen::ButtonFor, [](SpeedButton& s, const ButtonSpec&) {
        s.Font = MakeFont(12, clYellow, true);
        s.Cursor = Cursor::Hand;
    });
    // Must follow the binding, which gives each button in the table the size 12 font, this one
    // included.
    minimizeButton.Font = MakeFont(9, clYellow, true);
    // The handlers capture this, so the screen must stay at its address for as long as they can
    // fire.
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnMouseDown = [this](MouseButton, int x, int y) { FormMouseDown(x, y); };
    // Esc goes back to the menu (the mission started for this screen is then dropped); Enter
    // confirms, from the name fields too.
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) Close();
        if (k == Key::Enter) OnConfirmClick();
    };
}

bool CharacterScreen::Run() {
    // Cleared on each visit, so leaving a second visit with Esc does not report the first one's
    // confirmation.
    confirmed_ = false;
    strip_ = BuildCharacterStrip(w_);
    Profile profile{nameEdit.Text, companyEdit.Text};
    const FileResult loaded = LoadProfile(App().Paths(), profile);
    // When loading fails the fields keep the text they had, and the reason waits in
    // profileMessage_ for FormActivate.
    if (loaded) {
        nameEdit.Text = profile.playerName.substr(0, kNameLength);
        companyEdit.Text = profile.companyName.substr(0, kNameLength);
    }
    profileMessage_ = loaded ? std::string() : loaded.message;
    firstActivation_ = true;
    companyList.ItemIndex = 0;
    ShowModal();
    return confirmed_;
}

void CharacterScreen::FormActivate() {
    App().Present();  // a modal shown from a click would otherwise wait for input to appear
    // Only the first activation of a visit checks: the screen is activated again whenever a
    // message box above it closes.
    if (!firstActivation_) return;
    // Cleared before the message boxes below: closing one activates the screen again, which would
    // otherwise start these checks anew.
    firstActivation_ = false;
    if (!profileMessage_.empty()) MessageBox(profileMessage_, "Profile", MsgButtons::Ok, MsgIcon::Warning);
    for (int row : strip_.characters) {
        const std::string path = UnitPicturePath(w_, row);
        if (!App().Paths().Find(path)) MessageBox("No pic for " + path);
    }
}

void CharacterScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    const std::string scr = w_.AppDir + "\\SLI\\SCR\\";
    const Picture& back = SharedPicture(scr + "cupa.JPG");
    if (!back.Empty()) c.Draw(0, 0, back);
    const Picture& lamp1 = SharedPicture(scr + "LABEL\\igrLAM1.BMP");
    if (!lamp1.Empty()) c.Draw(665, 198, lamp1);
    const Picture& frame = SharedPicture(scr + "ramIGR2.bmp");
    // Centres the frame on the strip, so a larger picture stands out equally on both sides: one
    // 620 wide would start at 67 - 10 = 57.
    if (!frame.Empty())
        c.Draw(kCharacterStripX - (frame.Width() - kCharacterStripWidth) / 2,
               kCharacterStripY - (frame.Height() - kCharacterStripHeight) / 2, frame);
    const Picture& lamp2 = SharedPicture(scr + "LABEL\\igrLAM2.BMP");
    if (!lamp2.Empty()) c.Draw(0, 397, lamp2);
    const Picture& ram = SharedPicture(scr + "LABEL\\RAMigr.BMP");
    if (!ram.Empty()) c.Draw(441, 397, ram);

    c.Brush.Clear = true;
    for (const StepSpec& s : kSteps) {
        // The black square, one pixel right and down, is the shadow of the silver one: for step 1
        // they start at (21, 39) and (20, 38).
        c.Brush.Color = clBlack;
        c.FillRect(Bounds(s.x + 1, s.y + 1, 18, 18));
        c.Brush.Color = clSilver;
        c.FillRect(Bounds(s.x, s.y, 18, 18));
        c.Brush.Clear = true;
        c.Font = ScaledFont(w_, 10, clBlack, true);
        c.TextOut(s.x + 5, s.y + 1, std::to_string(s.number));
        c.Font = ScaledFont(w_, 10, clYellow, true);
        ShadowText(c, s.x + 20, s.y + 1, s.title, clYellow);
    }
    c.Font = ScaledFont(w_, 9, clYellow, true);
    ShadowText(c, 220, 15, "First choose character you wish to play with.", clYellow);
    ShadowText(c, 220, 35, "Each character has unique combat strength points (important in combat", clYellow);
    ShadowText(c, 300, 570, "After character, name and company name, press CONFIRM", clYellow);

    // The strip goes over the frame picture, and the highlight comes last because PaintStrip fills
    // the whole strip with grey.
    PaintStrip(0);
    PaintHighlight();
    DrawImageCredit(c, w_, 4, 5, 587, clNavy);
}

// Draws the boxes moved sideways by shift pixels without touching scrollOffset, so Slide can show
// positions between two offsets.
void CharacterScreen::PaintStrip(int shift) {
    dm::Canvas& c = Canvas;
    const Rect strip =
        Bounds(kCharacterStripX, kCharacterStripY, kCharacterStripWidth, kCharacterStripHeight);
    c.Brush.Color = kStripGrey;
    c.FillRect(strip);
    c.SetClip(strip);
    // One position more on either side, so a slide shows the character coming in.
    for (int i = -1; i <= kVisibleCharacters; ++i) {
        const int position = strip_.scrollOffset + i;
        if (position < 0 || position >= strip_.Count()) continue;
        const Rect box = CharacterBox(i).Offset(shift, 0);
        c.Brush.Color = clBlack;
        c.FillRect(box);
        const Picture& p = UnitPicture(w_, strip_.characters[static_cast<std::size_t>(position)]);
        // A picture larger than its box is centred with a negative offset and would spill over its
        // neighbours, so it is clipped to the part of the box inside the strip. The strip's own
        // clip is then put back for the next box.
        const Rect inner = box.Intersect(strip);
        c.SetClip(inner);
        c.Draw(box.left + (kCharacterBox - p.Width()) / 2, box.top + (kCharacterBox - p.Height()) / 2, p);
        c.SetClip(strip);
    }
    c.ResetClip();
}

void CharacterScreen::PaintHighlight() {
    if (strip_.selected == 0) return;
    dm::Canvas& c = Canvas;
    // Turns the 1-based list position into a visible one: selected 4 at offset 2 gives box 1, at x
    // = 197. The box is in view because scrolling clears the selection.
    const Rect box = CharacterBox(strip_.selected - 1 - strip_.scrollOffset);
    c.Brush.Color = clRed;
    // Each frame lies one pixel further out, so the border grows around the box and leaves the
    // picture uncovered.
    for (int k = 1; k <= 3; ++k) c.FrameRect(Rect(box.left - k, box.top - k, box.right + k, box.bottom + k));
    const int row = strip_.SelectedRow();
    DrawUnitCard(c, w_, 521, 445, row, kNoSlot, UnitCardRows::AllFour);
    // The strengths sit beside the card rather than over its right edge, so both stay readable.
    DrawAgentCard(c, w_, 626, 445, row);
}

void CharacterScreen::FormMouseDown(int x, int y) {
    if (!Bounds(kCharacterStripX, kCharacterStripY, kCharacterStripWidth, kCharacterStripHeight)
             .Contains(x, y))
        return;
    // Any press inside the strip clicks, even one that selects nothing; only a new hit repaints.
    PlayEffect(w_, kClickEffect);
    if (strip_.SelectAt(x, y)) Repaint();
}

// Paints the strip straight to the canvas at shifts of 40, 80 and 120 pixels, signed by direction.
// The last step is one full pitch, so it already looks like the strip at the next offset and the
// caller's repaint after scrolling causes no jump.
void CharacterScreen::Slide(int direction) {
    for (int step = 1; step <= 3; ++step) {
        PaintStrip(direction * step * kCharacterPitch / 3);
        App().Present();
        App().Pause(50);  // the strip's slide: no time of the game's clock
    }
}

void CharacterScreen::OnPreviousClick() {
    if (!strip_.CanScrollLeft()) return;
    PlayEffect(w_, kClickEffect);
    // The selection goes before the slide, and the repaint removes its card and highlight, since
    // Slide redraws nothing but the strip. The offset must change only after the slide, which
    // starts from the old one.
    strip_.selected = 0;
    Repaint();
    Slide(+1);
    strip_.ScrollLeft();
    Repaint();
}

void CharacterScreen::OnNextClick() {
    if (!strip_.CanScrollRight()) return;
    PlayEffect(w_, kClickEffect);
    strip_.selected = 0;
    Repaint();
    // A negative direction moves the boxes left: the hidden one at x = 677 ends at 557, the place
    // of the last visible box.
    Slide(-1);
    strip_.ScrollRight();
    Repaint();
}

void CharacterScreen::OnCompanyListChange() {
    // Item 0 is the caption and must not end up as the agency name.
    if (companyList.ItemIndex > 0) companyEdit.Text = companyList.Text();
}

void CharacterScreen::OnConfirmClick() {
    // Enter reaches this method as well as the button, so a missing selection is an ordinary case
    // here.
    if (strip_.selected == 0) return;
    PlayEffect(w_, kClickEffect);
    // The profile is saved only after the character was accepted. A failed save just warns,
    // because the game has already taken the character and the names.
    if (!act::ChooseCharacter(w_, strip_.SelectedRow(), nameEdit.Text, companyEdit.Text)) return;
    const FileResult saved = SaveProfile(App().Paths(), Profile{nameEdit.Text, companyEdit.Text});
    if (!saved) MessageBox(saved.message, "Profile", MsgButtons::Ok, MsgIcon::Warning);
    confirmed_ = true;
    if (OnBriefing) OnBriefing();
    ModalResult = mrOk;
    Close();
}

void CharacterScreen::OnMinimizeClick() {
    App().Minimize();
}

}  // namespace dm
