/*
 * Collects a player's name, address and comments and sends score tables by e-mail. On sending, the
 * settings are read for the target address, ComposeScoreMail builds a message from the fields, and
 * ChooseAttachments narrows its attachments to what the player ticked before sendMail runs. The
 * list of tables comes from ListedScenarios, shared with the score screen, so item k stands for
 * the same scenario on both. Sending leaves the form open; BACK or Escape closes it.
 */
#include "missions/submit_screen.h"

#include <string>

#include "data/world.h"
#include "missions/score_screen.h"
#include "persistence/score_mail.h"
#include "persistence/score_table.h"
#include "persistence/settings.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

// clang-format off
const SubmitControlSpec kControls[] = {
    // caption                     x    y    w    h   hint                                              handler
    {"",                           8,  40, 240,  21, "This name will appear on DRVK web score page",   nullptr},
    {"",                           8,  97, 240,  21, "If you want to contact with other players",      nullptr},
    {"ALL MISSION SCORE TABLES",   8, 166, 220,  18, "",                                               nullptr},
    {"ONE MISSION SCORE TABLE",    8, 188, 220,  18, "",                                               nullptr},
    {"",                         240, 186, 260,  21, "Choose the score table you want to send",        nullptr},
    {"",                           8, 284, 420,  21, "Comment regarding the score or the game",        nullptr},
    {"",                           8, 309, 420,  21, "Comment regarding the score or the game",        nullptr},
    {"",                           8, 333, 420,  21, "Comment regarding the score or the game",        nullptr},
    {"SEND (VIA E-MAIL)",          8, 400, 200,  30, "",                                               &ScoreSubmitScreen::OnSendClick},
    {"CLEAR",                    608, 515,  80,  25, "",                                               &ScoreSubmitScreen::OnClearClick},
    {"BACK",                     696, 515,  80,  25, "",                                               &ScoreSubmitScreen::OnBackClick},
};
// clang-format on

// Which of the composed attachments go: all of them, or the one chosen table.
bool ChooseAttachments(const World& w, const ScoreSubmitScreen& f, ScoreMail& mail) {
    // This tick is tested first and wins: with both boxes ticked, the attachments stay as composed
    // and the table list is not looked at.
    if (f.allTablesCheck.Checked) return true;
    if (!f.oneTableCheck.Checked) {
        MessageBox(kChooseTablesText, "Score Submission", MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const std::vector<int> listed = ListedScenarios(w);
    const int item = f.tableList.ItemIndex;
    // Item 0 is the prompt and counts as no choice. Valid items run from 1 to the size of the
    // vector, so item 3 means listed[2].
    if (item < 1 || item > static_cast<int>(listed.size())) {
        MessageBox(kChooseOneTableText, "Score Submission", MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const int table =
        w.Scenarios[static_cast<std::size_t>(listed[static_cast<std::size_t>(item - 1)])].scoreTable;
    // The record's scoreTable, not the scenario number, names the file.
    const std::string chosen = ScoreTableFile(App().Paths(), table);
    // Attachments are compared as whole path strings. The path built here must therefore be
    // spelled exactly as ComposeScoreMail spells it, or the chosen table would be removed along
    // with the others.
    std::erase_if(mail.attachments, [&](const std::string& path) { return path != chosen; });
    return true;
}

}  // namespace

// Positions, captions, hints and handlers come from kControls; only what the table has no column
// for is set here, such as text limits, fonts and the initial tick. Rows with a null handler are
// inputs that are read when the player sends.
ScoreSubmitScreen::ScoreSubmitScreen(World& w) : w_(w) {
    Name = "ScoreSubmitScreen";
    Maximize();
    Color = clBlack;
    BindButtonRows(*this, kControls, &ScoreSubmitScreen::ControlFor);
    for (Edit* e : {&nameEdit, &mailEdit}) e->MaxLength = 40;
    for (Edit* e : {&comment1Edit, &comment2Edit, &comment3Edit}) e->MaxLength = 80;
    for (CheckBox* b : {&allTablesCheck, &oneTableCheck}) b->Font = MakeFont(9, clYellow, true);
    allTablesCheck.Checked = true;
    sendButton.Font = MakeFont(10, clBlack, true);
    tableList.DropDownCount = 14;
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) OnBackClick();
    };
}

std::span<const SubmitControlSpec> ScoreSubmitScreen::ControlTable() {
    return kControls;
}

Control& ScoreSubmitScreen::ControlFor(const SubmitControlSpec& def) {
    // Same order as the rows of kControls, eleven of each. A control inserted in only one of the
    // two would pair the rows after it with the wrong controls.
    Control* const controls[] = {&nameEdit,   &mailEdit,     &allTablesCheck, &oneTableCheck,
                                 &tableList,  &comment1Edit, &comment2Edit,   &comment3Edit,
                                 &sendButton, &clearButton,  &backButton};
    return RowControl(kControls, controls, def);
}

// No flag limits this to the first activation: each one rebuilds the list and puts it back on the
// prompt. The text fields and ticks are not touched, so what the player typed stays.
void ScoreSubmitScreen::FormActivate() {
    tableList.Items = {"Select score table"};
    for (int s : ListedScenarios(w_))
        tableList.Items.push_back(std::string(w_.Scenarios[static_cast<std::size_t>(s)].name.view()));
    tableList.ItemIndex = 0;
    nameEdit.SetFocus();
    App().Present();
}

void ScoreSubmitScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    const Picture& back = SharedPicture(w_.AppDir + "\\SLI\\SCR\\cupa.JPG");
    if (!back.Empty()) c.Draw(0, 0, back);
    c.Brush.Clear = true;
    c.Font = ScaledFont(w_, 22, clYellow, true);
    // Right-aligned: the measured width is taken off 790, so the font must be set before TextWidth
    // is called. The line below does the same with its smaller font.
    ShadowText(c, 790 - c.TextWidth("SCORE SUBMISSION"), 8, "SCORE SUBMISSION", clYellow);
    c.Font = ScaledFont(w_, 14, clYellow, true);
    ShadowText(c, 790 - c.TextWidth("to the"), 46, "to the", clYellow);
    // The game's logo finishes the title: the scores go to the game's own score pages.
    Picture logo = SharedPicture(w_.AppDir + "\\SLI\\SCR\\LABEL\\LOGO.BMP");
    if (!logo.Empty()) {
        // A logo without transparency of its own takes the colour of its bottom left pixel as the
        // transparent one. The picture is held by value here, unlike the background, because this
        // call changes it.
        if (!logo.Transparent) logo.SetTransparentColor(logo.Pixel(0, logo.Height() - 1));
        c.Draw(790 - logo.Width(), 72, logo);
    }

    // Both helpers set the font on every call, so labels and notes can be mixed in any order. The
    // font of the last call stays on the canvas, which is why the yellow lines further down set
    // their own.
    auto label = [&](int x, int y, const char* text) {
        c.Font = ScaledFont(w_, 10, clWhite, true);
        ShadowText(c, x, y, text, clWhite);
    };
    auto note = [&](int x, int y, const char* text) {
        c.Font = ScaledFont(w_, 8, clSilver);
        ShadowText(c, x, y, text, clSilver);
    };
    label(8, 22, "Enter your nick-name");
    note(8, 63, "This name will appear on DRVK web score page");
    label(8, 79, "Enter your contact e-mail (optional)");
    note(8, 120, "If you want to contact with other players");
    label(8, 146, "Submit:");
    note(240, 209, "Choose the score table you want to send");
    label(8, 266, "Add comment:");
    note(8, 356, "Comment regarding the score or the game");
    c.Font = ScaledFont(w_, 10, clYellow, true);
    ShadowText(c, 8, 448, "DRVK team will check your score and", clYellow);
    ShadowText(c, 8, 466, "publish your results on DRVK web pages", clYellow);
    note(8, 494, " Problems with sending mail? Check if your e-mail program client has turned on option");
    note(8, 508, " (Tools/Options/) Make OE my default single mapi client ");
}

// The steps depend on each other: settings give the address, the address and fields give the
// message, and the tick boxes then cut down its attachments.
void ScoreSubmitScreen::OnSendClick() {
    PlayEffect(w_, kClickEffect);
    // Read again on every send, so that an address the player just wrote in is taken.
    const SettingsRead settings = ReadSettings(App().Paths().SettingsFile());
    // Only a problem with the score address is shown, since other settings have no bearing on the
    // mail. The warning does not stop the sending, which goes on with the address ReadSettings
    // returned.
    for (const SettingsProblem& p : settings.problems) {
        if (p.key == "score_address")
            MessageBox(p.text + ".", "Score Submission", MsgButtons::Ok, MsgIcon::Warning);
    }
    const ScoreMailFields fields{nameEdit.Text, mailEdit.Text, comment1Edit.Text, comment2Edit.Text,
                                 comment3Edit.Text};
    ScoreMailResult composed = ComposeScoreMail(w_, App().Paths(), settings.settings.scoreAddress, fields);
    // When nothing usable is chosen, the player has already seen a message, and the handler ends
    // before any mail program is started.
    if (!ChooseAttachments(w_, *this, composed.mail)) return;
    const MailMessage message{composed.mail.to, composed.mail.subject, composed.mail.body,
                              composed.mail.attachments};
    // Two failures are told apart from the rest: the program did not start, or it ended with
    // status 3. Any other exit status passes without a message, and success is not announced
    // either.
    const SpawnResult sent = sendMail(message);
    // Status 3: the desktop has no mail client, as good as a refused logon.
    if (!sent.started || sent.exitStatus == 3)
        MessageBox(std::string(kMailErrorText), "Error", MsgButtons::Ok, MsgIcon::Error);
}

void ScoreSubmitScreen::OnClearClick() {
    PlayEffect(w_, kClickEffect);
    // Only the typed text is emptied; the selection in the table list stays where it was.
    for (Edit* e : {&nameEdit, &mailEdit, &comment1Edit, &comment2Edit, &comment3Edit}) e->Text.clear();
    allTablesCheck.Checked = true;
    oneTableCheck.Checked = true;
}

void ScoreSubmitScreen::OnBackClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

// The form lives only for this call, so each opening starts with blank fields and all tables
// ticked. The call returns once the form is closed.
void ShowSubmitScreen(World& w) {
    ScoreSubmitScreen form(w);
    form.ShowModal();
}

}  // namespace dm
