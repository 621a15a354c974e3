#pragma once

#include <array>
#include <string>

#include "data/prompt_codes.h"
#include "data/world.h"

namespace dm {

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
