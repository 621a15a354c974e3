#pragma once

#include <cstdint>
#include <functional>

namespace dm {

struct World;

// A place on the battlefield: grid 1 (the agency, left) or 2 (the computer, right), depth 0 (the
// front, nearest the middle) .. 2 (the rear), lane 1..3 from the top. Depth 3 stands for the enemy
// headquarters a unit strikes when it passes the rear of the enemy grid.
struct CellPos {
    int grid = 1;
    int depth = 0;
    int lane = 1;
    bool operator==(const CellPos&) const = default;
};
constexpr int kHqDepth = 3;

// Pauses of the battle's animations, in milliseconds. The rules hand them to the view; the screen
// waits them out while it animates, a headless run does not wait at all.
constexpr int kSlideStepPause = 40;
constexpr int kFightFramePause = 100;
constexpr int kLawyerFramePause = 141;
constexpr int kConversionFramePause = 90;
constexpr int kHqFramePause = 60;
constexpr int kHqAfterPause = 90;
constexpr int kExplosionFrames = 6;

// What the battle shows. Every slide, strike, explosion, conversion and headquarters hit is
// reported here, after the rules have decided it and before they go on; the screen animates each
// one with the pause it is given. All methods do nothing by default.
class BattleView {
public:
    virtual ~BattleView() = default;

    // A unit slides from one cell to another (depth 3: the enemy HQ box and back).
    virtual void UnitSlid(CellPos /*from*/, CellPos /*to*/, int /*stepPauseMs*/) {}
    // Two cells exchange their units.
    virtual void UnitsSwapped(CellPos /*a*/, CellPos /*b*/, int /*stepPauseMs*/) {}
    // The explosion over a struck unit: six frames of explosion row `explosionRow`.
    virtual void Explosion(CellPos /*target*/, int /*explosionRow*/, int /*framePauseMs*/) {}
    // A woman's attempt to win over the unit in `target`.
    virtual void Conversion(CellPos /*woman*/, CellPos /*target*/, int /*framePauseMs*/) {}
    // A headquarters (side 1 or 2) is struck; six frames, then a last pause.
    virtual void HqHit(int /*side*/, int /*explosionRow*/, int /*framePauseMs*/, int /*afterPauseMs*/) {}
    // A side's HQ points changed.
    virtual void HqPointsChanged(int /*side*/) {}
    // A cell's unit changed in place (new strength, new owner, emptied, placed).
    virtual void CellChanged(CellPos /*cell*/) {}
    // A unit of the computer slides off the screen (the enemy retreats).
    virtual void UnitLeftField(CellPos /*cell*/, int /*stepPauseMs*/) {}
    // A strike has been settled, its slides included: the unit that stood in `attacker` took
    // `damage` points off `target` (depth 3: the headquarters), which came out `outcome`
    // (kDestroyed, kBeatenDown or kSurvived of combat/strength.h; an HQ left with no points counts
    // as destroyed).
    virtual void StrikeSettled(CellPos /*attacker*/, CellPos /*target*/, int /*damage*/, int /*outcome*/) {}
    // A woman's attempt on `target` has been settled: won over or not.
    virtual void ConversionSettled(CellPos /*woman*/, CellPos /*target*/, bool /*won*/) {}
    // The game clock moved on (each half-turn).
    virtual void ClockChanged() {}
    // The turn counter changed.
    virtual void TurnChanged(int /*turn*/) {}
};

// The calls a battle makes into rules that belong to other parts of the game. An unset hook is
// skipped, so a battle can be fought in a test without the rest of the game.
struct BattleHooks {
    // The mission check with the unit just destroyed (0 = none) and an event (0 = none).
    std::function<void(World&, int unit, int event)> checkMission;
    // Where an enemy group that leaves the country goes (the group-move choice).
    std::function<int(World&, int group, bool avoidStations)> chooseDestination;
    // Writes the agency HQ's remaining points back into the agent, cargo plane or station.
    std::function<void(World&)> storeHqPoints;
    // The move order and the consequences of a finished battle (result 200, 210 or 220).
    std::function<void(World&, int result)> applyResult;
};

// A draw 0..99 for "a chance of p %" (it succeeds when the draw is at most p).
using PercentDraw = std::function<int()>;

// The battle's surroundings: the view it reports to, the hooks it calls and, when set, the source
// of the strikes' chances (by default the runtime's standard generator of the world's clock).
struct BattleContext {
    BattleView* view = nullptr;
    BattleHooks hooks;
    PercentDraw percentDraw;

    BattleView& View() {
        static BattleView silent;
        return view ? *view : silent;
    }
};

}  // namespace dm
