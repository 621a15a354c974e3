#pragma once

// The codes of the result dialog (the first of gs.promptParams) and its answers: the rules that
// ask (trade, combat) and the front ends that answer share them.

namespace dm {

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

}  // namespace dm
