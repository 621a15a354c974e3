/*
 * Turns a prompt code and two numbers into the wording and buttons of the prompt dialog, without
 * changing the world. PromptTexts fills the lines in one switch and marks the plain notices in a
 * second one. What p1 and p2 mean depends on the code: a catalogue row and a price for selling and
 * repair, a country and a station kind for a destroyed station.
 */
#include "combat/prompts.h"

#include "data/version.h"

namespace dm {

namespace {

// Rows count from 1. A row out of range gives an empty name, so the prompt still appears, with a
// gap in its text.
std::string UnitName(const World& w, int row) {
    if (row < 1 || row > kCatalogueCapacity) return {};
    return w.Catalogue[static_cast<std::size_t>(row)].name.str();
}

std::string KindName(const World& w, int kind) {
    if (kind < 1 || kind > 5) return {};
    return w.StationKinds[static_cast<std::size_t>(kind)].name.str();
}

}  // namespace

// The build text begins with a space because PromptTexts joins it directly to the version.
AboutTexts DefaultAboutTexts() {
    return AboutTexts{kGameTitle,
                      "Single Player Edition",
                      kGameVersion,
                      " (build 1)",
                      "Made with free tools and our own art.",
                      "Thank you for playing."};
}

// Lines not set here stay empty; the form copies all six, which clears the text of the prompt
// before.
PromptContent PromptTexts(const World& w, int code, int p1, int p2, const AboutTexts& about) {
    PromptContent p;
    auto& l = p.lines;
    switch (code) {
        case kPromptSell:
            l[1] = "Do you want to sell";
            l[2] = UnitName(w, p1);
            l[3] = "for  " + FormatMoney(p2);
            break;
        case kPromptNoCargoSpace:
            l[0] = "At this moment you can not sell";
            l[1] = UnitName(w, p1) + " because";
            l[2] = "there isn`t enough free cargo space";
            l[3] = "in other planes.";
            l[4] = "Try to increase free cargo space.";
            break;
        case kPromptOnlyCargoPlane:
            l[0] = "At this moment you CAN`T sell";
            l[1] = UnitName(w, p1) + " because";
            l[2] = "this is your ONLY cargo aircraft.";
            l[3] = "Try to buy additional plane";
            l[4] = "and then sell this one.";
            break;
        case kPromptRepair:
            l[0] = "Do you want to repair";
            // SubtypeName gets its own range check, as the one inside UnitName protects just the
            // name.
            l[1] =
                std::string(p1 >= 1 && p1 <= kCatalogueCapacity ? SubtypeName(w, p1) : std::string_view()) +
                " " + UnitName(w, p1);
            l[3] = "for " + FormatMoney(p2);
            break;
        case kPromptAbout:
            // The sixth line stays empty on purpose: the form moves the fifth there when the
            // credits box is shown.
            l[0] = about.title;
            l[1] = about.edition;
            l[2] = "Version: " + about.version + about.build;
            l[3] = about.notice1;
            l[4] = about.notice2;
            p.showMemo = true;
            break;
        case kPromptEnemyRetreated:
            l[2] = "Enemy retreated.";
            break;
        case kPromptEnemyLeft:
            l[2] = "Enemy has left the country.";
            break;
        case kPromptLastTurn:
            l[1] = "End of last turn.";
            l[2] = "Fight has finished.";
            break;
        case kPromptDead:
            l[0] = "You are dead.";
            l[1] = "End of Mission.";
            break;
        case kPromptStationDestroyed:
            l[0] = "Your " + CountryName(w, p1) + " " + KindName(w, p2) + " is destroyed";
            break;
    }
    // A new notice must be listed here as well as above, or it appears with YES and NO. Selling
    // and repair are absent because they are questions.
    switch (code) {
        case kPromptNoCargoSpace:
        case kPromptOnlyCargoPlane:
        case kPromptAbout:
        case kPromptEnemyRetreated:
        case kPromptEnemyLeft:
        case kPromptLastTurn:
        case kPromptDead:
        case kPromptStationDestroyed:
            p.okOnly = true;
            break;
    }
    return p;
}

}  // namespace dm
