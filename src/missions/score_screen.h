// The score table screen ScoreScreen: the ten best scores of one scenario. Tag 101 browses the tables
// from the main menu (any table can be chosen from the list); tag 1 shows the running scenario's
// table after a won mission and enters its score.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "persistence/score_table.h"
#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

constexpr int kBrowseScores = 101;
constexpr int kEnterScore = 1;

class ScoreScreen;
using ScoreButtonSpec = ButtonRow<ScoreScreen>;

// The scenarios the list offers, in catalogue order: item k of the list is scenario [k - 1].
std::vector<int> ListedScenarios(const World& w);

class ScoreScreen : public Form {
public:
    explicit ScoreScreen(World& w);

    static std::span<const ScoreButtonSpec> ButtonTable();
    Control& ControlFor(const ScoreButtonSpec& def);

    void FormActivate();
    void FormPaint();
    void OnTableListChange();
    void OnSubmitClick();
    void OnCloseClick();
    void OnMinimizeClick();

    const TScoreTable& Entries() const { return entries_; }

    Label titleShadowLabel{*this}, titleLabel{*this}, scenarioNameLabel{*this};
    SpeedButton submitButton{*this};
    ComboBox tableList{*this};
    Button closeButton{*this}, minimizeButton{*this};

private:
    void ShowTable(int scenario);
    World& w_;
    TScoreTable entries_{};
    bool activated_ = false;  // once per showing: coming back from the submission must not enter again
};

// Shows the screen modally in a mode (kBrowseScores or kEnterScore).
void ShowScoreTables(World& w, int tag);

}  // namespace dm
