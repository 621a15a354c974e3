/*
 * Shows a profit as banknotes that come out one by one on a form that does not block the caller.
 * ShowCashScreen keeps a single form and starts it; CashRowsFor splits the amount into two rows,
 * NoteTimer raises notesShown, and FormPaint draws as many notes as that counter allows. Start
 * sets two timers going, one for the notes and one that closes the form, and hiding the form stops
 * both.
 */
#include "travel/cash_screen.h"

#include <memory>
#include <string>

#include "data/world.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 155;
constexpr int kNoteWidth = 100;
constexpr int kFirstRowY = 3;
constexpr int kSecondRowY = 68;
constexpr std::int32_t kMillion = 1000000;
constexpr int kCloseAfterMs = 7000;

// The largest note not above the amount, by the game's steps.
std::int32_t NoteFor(std::int32_t amount) {
    // The limits are inclusive, so a round amount comes out as ten smaller notes: 100 gives ten of
    // 10, while 110 gives one of 100 and one of 10.
    if (amount <= 100) return 10;
    if (amount <= 1000) return 100;
    if (amount <= 10000) return 1000;
    if (amount <= 100000) return 10000;
    return 100000;
}

const Picture& NotePicture(const World& w, std::int32_t denomination) {
    return SharedPicture(w.AppDir + "\\SLI\\SCR\\LOV\\DOL" + std::to_string(denomination) + ".JPG");
}

// A row of notes fanned out and centred.
void DrawRow(dm::Canvas& c, const World& w, std::int32_t denomination, int count, int pitch, int y,
             int shown) {
    if (count <= 0) return;
    // Centred by the full count, not by the notes shown so far, so notes already out stay put as
    // others join. Ten at pitch 30 take 9 * 30 + 100 = 370 pixels and start at x 40.
    int width = (count - 1) * pitch + kNoteWidth;
    int left = (kWidth - width) / 2;
    for (int i = 0; i < count && i < shown; ++i) c.Draw(left + i * pitch, y, NotePicture(w, denomination));
}

}  // namespace

CashRows CashRowsFor(std::int32_t amount) {
    CashRows r;
    amount = amount / 10 * 10;
    if (amount <= 0) return r;
    if (amount > kMillion) {
        // Ten of the largest notes, closer together, and the excess below.
        r.denomination = 100000;
        r.count = 10;
        r.pitch = 27;
        std::int32_t excess = amount - kMillion;
        r.secondDenomination = NoteFor(excess);
        // Twelve notes are what the form holds: 11 * 30 + 100 = 430 of its 450 pixels.
        r.secondCount = std::min<std::int32_t>(excess / r.secondDenomination, 12);
        return r;
    }
    r.denomination = NoteFor(amount);
    r.count = amount / r.denomination;
    std::int32_t rest = amount - r.count * r.denomination;
    // Looks at most two steps down for the second row. 2,345 is cut to 2,340 and gives two notes
    // of 1,000 and three of 100; the last 40 appears only in the text.
    for (std::int32_t smaller = r.denomination / 10; smaller >= 10 && smaller >= r.denomination / 100;
         smaller /= 10) {
        if (rest / smaller > 0) {
            r.secondDenomination = smaller;
            r.secondCount = rest / smaller;
            break;
        }
    }
    return r;
}

CashScreen::CashScreen(World& w) : w_(w) {
    Name = "CashScreen";
    SetBounds(50, 115, kWidth, kHeight);
    Color = clGreen;
    background_.LoadFromFile(w.AppDir + "\\SLI\\SCR\\LOV\\bigDOL.JPG");
    notesTimer.Interval = 30;
    notesTimer.OnTimer = [this] { NoteTimer(); };
    closeTimer.Interval = kCloseAfterMs;
    closeTimer.OnTimer = [this] {
        closeTimer.SetEnabled(false);
        Close();
    };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { Close(); };
    OnHide = [this] {
        notesTimer.SetEnabled(false);
        closeTimer.SetEnabled(false);
    };
}

void CashScreen::Start(std::int32_t amount) {
    amount_ = amount;
    rows_ = CashRowsFor(amount);
    notesShown = 0;
    Show();
    notesTimer.SetEnabled(true);
    closeTimer.SetEnabled(true);
}

void CashScreen::NoteTimer() {
    if (notesShown >= rows_.count + rows_.secondCount) {
        notesTimer.SetEnabled(false);
        return;
    }
    ++notesShown;
    Repaint();
}

void CashScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    if (!background_.Empty()) c.Draw(0, 0, background_);
    DrawRow(c, w_, rows_.denomination, rows_.count, rows_.pitch, kFirstRowY, notesShown);
    // The difference stays at or below zero until the first row is complete, and DrawRow then
    // draws nothing.
    DrawRow(c, w_, rows_.secondDenomination, rows_.secondCount, 30, kSecondRowY, notesShown - rows_.count);
    std::string text = "Profit: " + FormatMoney(amount_);
    c.Font = ScaledFont(w_, 12, clNavy, true);
    int x = (kWidth - c.TextWidth(text)) / 2, y = 12;
    c.Brush.Clear = true;
    const dm::Color layers[] = {clNavy, clBlack, clLime};
    for (int i = 0; i < 3; ++i) {
        c.Font.Color = layers[i];
        c.TextOut(x - i, y - i, text);
    }
    c.Brush.Clear = false;
    DrawFrameShadow(c, kWidth, kHeight);
}

namespace {
std::unique_ptr<CashScreen>& CashForm() {
    static std::unique_ptr<CashScreen> form;
    return form;
}
}  // namespace

void ShowCashScreen(World& w, const CashAnimation& cash) {
    if (cash.amount <= 0) return;
    auto& form = CashForm();
    // The form holds a reference to its World, so another World needs a new form.
    if (!form || &form->Owner() != &w) form = std::make_unique<CashScreen>(w);
    form->Start(cash.amount);
}

void CloseCashScreen() {
    if (auto& form = CashForm(); form && form->Visible()) form->Close();
}

}  // namespace dm
