#pragma once

// The agency's own operations started from the map: bank robbery, theft, elimination, coup.

#include <array>
#include <functional>
#include <string>

namespace dm {

struct World;
class Ui;

// The operation dialog's request: operation x 1000 + country. Its answers: 2 "Yes", 1 "No".
constexpr int kOperationYes = 2;
constexpr int kOperationNo = 1;
constexpr int OperationDialogTag(int operation, int country) {
    return operation * 1000 + country;
}

// The coup, theft and elimination ask first; the bank robbery goes straight to its encounter.
bool OperationAsksFirst(int operation);

// The seven texts of the operation dialog for a tag: heading lines 1, 2 and body lines 3..7.
struct OperationDialogText {
    std::array<std::string, 7> lines;
    std::string picture;  // "coup", "steal", "murder" (+ ".JPG" in \SLI\SCR\POR\)
    int bodyTop = 100;    // d: body line b is drawn at d + 15 b - 12 (black)
};
OperationDialogText OperationDialogTexts(const World& w, int tag);

// Why the map refuses an operation here, or an empty text (a coup where the agency already has
// a Base).
std::string OperationRefusal(const World& w, int operation);

// The operation dialog: shown with its tag, true for "Yes".
using OperationConfirm = std::function<bool(World&, int tag)>;

// An operation button: the refusal, or the operation dialog where the operation asks first (no
// dialog given: straight on), then the encounter in the present country and the combat screen.
// A leave-the-country order then locks the country's actions (not in the tutorial). Returns
// false when nothing happened (refused or answered "No").
bool RunAgencyOperation(World& w, Ui& ui, int operation, const OperationConfirm& confirm = {});

// After an operation's fight: an order to leave the country locks the country's actions (not in
// the tutorial); only a flight lifts the lock.
void ApplyLeaveOrder(World& w);

}  // namespace dm
