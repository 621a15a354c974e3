#pragma once

#include <array>
#include <string>

#include "data/world.h"

namespace dm {

// Prompt codes of the result dialog (the first of gs.promptParams).
constexpr int kPromptSell = 10;
constexpr int kPromptNoCargoSpace = 15;
constexpr int kPromptOnlyCargoPlane = 16;
constexpr int kPromptRepair = 20;
constexpr int kPromptAbout = 100;
constexpr int kPromptEnemyRetreated = 105;
constexpr int kPromptEnemyLeft = 110;
constexpr int kPromptLastTurn = 115;
constexpr int kPromptDead = 201;
constexpr int kPromptStationDestroyed = 202;

// The dialog's answers (its Tag).
constexpr int kPromptOk = 0;   // the single OK button
constexpr int kPromptYes = 1;  // yesButton
constexpr int kPromptNo = 2;   // noButton

// The About box's texts: settings of the program, not rules.
struct AboutTexts {
    std::string title;
    std::string edition;
    std::string version;  // shown after "Version: "
    std::string build;
    std::string notice1;
    std::string notice2;
};
AboutTexts DefaultAboutTexts();

// What the dialog shows for a prompt: labels line1Label..line6Label, the buttons, the credits memo.
struct PromptContent {
    std::array<std::string, 6> lines;
    bool okOnly = false;    // okButton "OK" instead of yesButton "YES" / noButton "NO"
    bool showMemo = false;  // the picture credits (About only)
};

// The dialog's content for a code and its parameters p1, p2. Unknown codes leave the labels
// empty with YES / NO.
PromptContent PromptTexts(const World& w, int code, int p1, int p2,
                          const AboutTexts& about = DefaultAboutTexts());

}  // namespace dm
