// The scenario selection ScenarioScreen: the grid of the catalogue's scenarios and the details panel of
// the highlighted one. "Select" starts the mission; the caller then opens the character selection.
#pragma once

#include "platform/button_row.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

namespace dm {

struct World;

// The details panel's unit cards: five to a row, 84 pixels apart, from (1, 135) of the panel.
constexpr int kSelectionCardPitch = 84;
constexpr int kSelectionCardsX = 1, kSelectionCardsY = 135;

class ScenarioScreen : public Form {
public:
    explicit ScenarioScreen(World& w);

    // Shows the screen modally; true when a mission was started.
    bool Run();

    using ButtonSpec = ButtonRow<ScenarioScreen>;
    Control& ControlFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void OnScenarioGridSelectCell(int row);
    void OnSelectClick();
    void OnMinimizeClick();

    int Highlighted() const { return highlighted_; }
    // Draws the details of scenario s into the panel bitmap.
    void DrawDetails(int s);
    const dm::Canvas& Panel() const { return panel_; }

    Label selectLabel{*this};
    Grid scenarioGrid{*this};
    Button selectButton{*this};
    SpeedButton minimizeButton{*this};

private:
    void FillGrid();
    World& w_;
    dm::Canvas panel_;
    int highlighted_ = 1;
    bool started_ = false;
};

}  // namespace dm
