// The score submission ScoreSubmitScreen: the player's nick-name, contact address and comments, which
// tables to send, and the hand-off of the score mail to the desktop's mail client.
#pragma once

#include <functional>
#include <span>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/shell.h"

namespace dm {

struct World;

class ScoreSubmitScreen;

using SubmitControlSpec = ButtonRow<ScoreSubmitScreen>;

inline constexpr const char* kChooseTablesText = "Choose the score tables you want to send";
inline constexpr const char* kChooseOneTableText = "Choose the score table you want to send";

class ScoreSubmitScreen : public Form {
public:
    explicit ScoreSubmitScreen(World& w);

    static std::span<const SubmitControlSpec> ControlTable();
    Control& ControlFor(const SubmitControlSpec& def);

    // How the message leaves the game; the desktop's mail client unless a test says otherwise.
    std::function<SpawnResult(const MailMessage&)> sendMail = SendMail;

    void FormActivate();
    void FormPaint();
    void OnSendClick();
    void OnClearClick();
    void OnBackClick();

    Edit nameEdit{*this}, mailEdit{*this}, comment1Edit{*this}, comment2Edit{*this}, comment3Edit{*this};
    CheckBox allTablesCheck{*this}, oneTableCheck{*this};
    ComboBox tableList{*this};
    Button sendButton{*this}, clearButton{*this}, backButton{*this};

private:
    World& w_;
};

void ShowSubmitScreen(World& w);

}  // namespace dm
