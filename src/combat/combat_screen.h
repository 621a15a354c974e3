// The battlefield (CombatScreen): the two 3 x 3 grids and their headquarters, the strip of the
// agency's deployable units, dragging units onto the blue fields and about them, "FIGHT" once per
// turn, and every move and hit of the battle animated as the rules report it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "combat/battle.h"
#include "combat/battle_view.h"
#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;
class Ui;
struct CombatContext;

class CombatScreen : public Form, public BattleView {
public:
    CombatScreen(World& w, Ui& ui, CombatContext& ctx);

    // Which phase of the screen a control belongs to: shown while deploying, while fighting, or
    // always.
    enum class Shown { Deploying, Fighting, Always };
    struct ButtonSpec : ButtonRow<CombatScreen> {
        Shown shown;
    };
    static std::span<const ButtonSpec> ButtonTable();
    SpeedButton& ButtonFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void FormMouseDown(MouseButton b, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(MouseButton b, int x, int y);
    void FormKeyDown(Key k);
    void OnStartTimer();
    void OnStripLeftClick();
    void OnStripRightClick();
    void OnFinishDeployClick();
    void OnFightClick();
    void OnHelpClick();

    // The encounter dialog over the battlefield, then what its answer means for the screen.
    void ShowDialog();
    void AfterDialog();
    // Shows or hides "<<", ">>", "Finish Deploy" and the instructions; "FIGHT" when they are hidden.
    void ShowDeployControls(bool on);

    const DeployStrip& Strip() const { return strip_; }
    bool DialogShown() const { return dialogShown_; }
    // The unit shown in the information panel (0: none).
    int PanelUnitRow() const { return panel_ ? CellAt(w_, *panel_).unit : 0; }

    // BattleView: the rules report, the screen animates.
    void UnitSlid(CellPos from, CellPos to, int stepPauseMs) override;
    void UnitsSwapped(CellPos a, CellPos b, int stepPauseMs) override;
    void Explosion(CellPos target, int explosionRow, int framePauseMs) override;
    void Conversion(CellPos woman, CellPos target, int framePauseMs) override;
    void HqHit(int side, int explosionRow, int framePauseMs, int afterPauseMs) override;
    void HqPointsChanged(int side) override;
    void CellChanged(CellPos cell) override;
    void UnitLeftField(CellPos cell, int stepPauseMs) override;
    void ClockChanged() override;
    void TurnChanged(int turn) override;

    // "?": the battlefield's quick-help page; the button stays disabled without it.
    std::function<void(World&, int page)> showHelp;
    // The first battle of a mission: the information panel says what the agency's headquarters
    // is whenever no unit's card is shown there.
    bool warnOfAgent = false;

    SpeedButton stripLeftButton{*this}, stripRightButton{*this}, finishDeployButton{*this},
        fightButton{*this};
    SpeedButton helpButton{*this};
    Label turnLabel{*this}, stripTitleLabel{*this};
    Label instruction1Label{*this}, instruction2Label{*this}, clickToFightLabel{*this};
    // Over each headquarters, for its hint (by side; 0 unused).
    Label headquartersLabels[3]{Label{*this}, Label{*this}, Label{*this}};
    Timer startTimer;

private:
    // What an animation frame draws over the field: units on their way, an explosion, the drag.
    struct Floating {
        CellPos cell;  // the unit drawn (its cell is drawn empty meanwhile)
        int x, y;
    };
    struct Overlay {
        std::vector<Floating> floating;
        const Picture* blast = nullptr;
        int blastX = 0, blastY = 0;
        Rect blastClip;  // the picture the blast is drawn on
    };
    void DrawScene();
    void DrawScene(const Overlay& overlay);
    void DrawOverlay(const Overlay& overlay);
    void DrawField(const Overlay& overlay);
    void DrawCell(CellPos p, const Overlay& overlay);
    void DrawHq(int side);
    void DrawBottom();
    void DrawStrip(int shift = 0);
    void DrawPanel();
    void DrawHeader();
    // An animation: the still picture once, then each frame over it and its pause.
    void BeginAnimation(const Overlay& still);
    void Frame(const Overlay& overlay, int pauseMs);
    void Slide(std::vector<Floating> movers, std::vector<std::pair<int, int>> ends, int stepPauseMs);
    void Message(const std::string& text);
    std::optional<int> StripPlaceAt(int x, int y) const;

    World& w_;
    Ui& ui_;
    CombatContext& ctx_;
    DeployStrip strip_;
    bool opened_ = false;
    bool dialogShown_ = false;
    bool dialogAnswered_ = false;  // the field takes deployment, moves and turns only after it
    bool deployControls_ = false;
    std::optional<int> dragPlace_;     // a strip place picked up
    std::optional<CellPos> dragCell_;  // a cell picked up in the arrangement
    std::optional<CellPos> panel_;     // the unit shown in the information panel
    std::optional<Floating> parked_;   // a unit standing at the HQ it strikes
    int dragX_ = -1, dragY_ = -1;      // where the dragged rectangle is
    dm::Canvas base_;                  // the still picture under an animation
};

}  // namespace dm
