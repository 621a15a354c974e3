// The cash animation (CashScreen): a profit shown as rows of banknotes over the market screen,
// without holding it up. A click on it (or on the market) closes it, otherwise it goes after 7 s.
#pragma once

#include <cstdint>

#include "platform/form.h"
#include "platform/picture.h"
#include "travel/travel.h"

namespace dm {

struct World;

// The notes of an amount: `count` notes of `denomination` in the first row, `secondCount` of
// `secondDenomination` in the second; the amount is taken to whole tens first.
struct CashRows {
    std::int32_t denomination = 0;
    int count = 0;
    int pitch = 30;  // pixels between two notes of the first row
    std::int32_t secondDenomination = 0;
    int secondCount = 0;
};
CashRows CashRowsFor(std::int32_t amount);

class CashScreen : public Form {
public:
    explicit CashScreen(World& w);

    // Shows the animation for an amount (above 0) and returns at once.
    void Start(std::int32_t amount);
    void FormPaint();
    // One more note each tick until both rows are out.
    void NoteTimer();

    Timer notesTimer;
    Timer closeTimer;
    int notesShown = 0;
    const CashRows& Rows() const { return rows_; }
    const World& Owner() const { return w_; }

private:
    World& w_;
    std::int32_t amount_ = 0;
    CashRows rows_;
    Picture background_;
};

// The one cash animation of the game: started by a profitable sale, closed by a click on the
// market screen (CloseCashScreen) or by itself.
void ShowCashScreen(World& w, const CashAnimation& cash);
void CloseCashScreen();

}  // namespace dm
