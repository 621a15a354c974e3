// The country market (MarketScreen): the stock of the country where the agency stands in the upper grid,
// the agency's cargo in the lower one, the item card and the station price list of the selected
// row on the right. Buying, selling and hiring are the rules' (trade/market.h, trade/hiring.h);
// the screen asks them what its buttons may do and shows their refusals.
#pragma once

#include <functional>
#include <span>

#include "platform/button_row.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "trade/hire_screen.h"
#include "trade/market.h"

namespace dm {

struct World;

// What the market opens that lives elsewhere; an unset hook is skipped.
struct MarketScreenHooks {
    std::function<void(World&, int page)> showHelp;  // "?": quick-help page 3
    // The tutorial's market page (30), asked for once on the first timer tick while the tutorial
    // runs; the tutorial leaves it when its window is already up.
    std::function<void(World&, int page)> showTutorialPage;
    // The tutorial's hints and pointers, drawn over the screen on every paint.
    std::function<void(World&, dm::Canvas&)> paintTutorial;
};

constexpr int kMarketHelpPage = 3;
constexpr int kMarketTutorialPage = 30;

// A grid with a picture behind its rows. The grid leaves its titles and scroll bar out when it
// has a picture, so they are drawn again over it.
class PictureGrid : public Grid {
public:
    using Grid::Grid;
    void Paint(dm::Canvas& c) override;
};

class MarketScreen;

using MarketButtonSpec = ButtonRow<MarketScreen>;

// A view button shows its view; it has no handler of its own.
struct ViewButtonSpec : ButtonRow<MarketScreen> {
    MarketView view;
};

// The market and cargo grids' columns: a narrow first one, then the six titled ones.
constexpr int kMarketColumns = 7;
constexpr int kMarketColumnWidths[kMarketColumns] = {10, 111, 127, 57, 85, 78, 30};

class MarketScreen : public Form {
public:
    explicit MarketScreen(World& w, MarketScreenHooks hooks = {});

    static std::span<const MarketButtonSpec> ButtonTable();
    static std::span<const ViewButtonSpec> ViewButtonTable();
    SpeedButton& ButtonFor(const MarketButtonSpec& def);
    SpeedButton& ViewButtonFor(const ViewButtonSpec& def);

    // Before showing: both grids set up, the cargo filled with fresh offers, the Human view.
    void OpenMarket();
    void FormPaint();
    void OnTutorialTimer();
    void SetView(MarketView view);
    void OnMarketGridSelectCell(int row);
    void OnCargoGridSelectCell(int row);
    void OnBuyClick();
    void OnBuyFiveClick();
    void OnBuyForAgencyClick();
    void OnSellClick();
    void OnSellAllClick();
    void OnCloseClick();
    void OnMinimizeClick();
    void OnHelpClick();

    MarketView View() const { return view_; }
    int SelectedRow() const { return selectedRow_; }  // MarketRows index, 0 when none
    int SelectedLot() const { return selectedLot_; }  // CargoHold index, 0 when none
    // The row whose station prices are shown, 0 while the list is cleared.
    int PriceListRow() const { return priceListRow_; }

    Label titleLabel{*this}, statusLabel{*this}, marketLabel{*this}, cargoLabel{*this};
    SpeedButton smallArmsButton{*this}, armyButton{*this}, humanButton{*this}, airForceButton{*this};
    SpeedButton massDestructionButton{*this}, documentsButton{*this}, allItemsButton{*this};
    PictureGrid marketGrid{*this}, cargoGrid{*this};
    SpeedButton buyButton{*this}, buyFiveButton{*this}, buyForAgencyButton{*this}, sellButton{*this},
        sellAllButton{*this};
    SpeedButton closeButton{*this}, minimizeButton{*this}, helpButton{*this};
    // The tutorial's one-off timer.
    Timer tutorialTimer;
    HireScreen hireScreen;

private:
    void SetUpGrid(Grid& g, const char* const* titles);
    void FillMarketGrid();
    void FillCargoGrid();
    void SelectMarketRow(int row);
    void RefreshButtons();
    void AfterTrade();
    void Buy(int n);
    void SellLot(bool all);
    void ShowRefusal(const Verdict& v);
    void DrawMarketCell(int col, int row, const Rect& r, bool selected);

    World& w_;
    MarketScreenHooks hooks_;
    MarketView view_ = MarketView::Human;
    int selectedRow_ = 0;
    int selectedLot_ = 0;
    int priceListRow_ = 0;
};

// Opens the market modally over the map; the map repaints when it returns.
void ShowMarketScreen(World& w, const MarketScreenHooks& hooks = {});

// The item card of a stock entry (200 x 100, its top-left at (x, y)).
void DrawItemCard(dm::Canvas& c, const World& w, int x, int y, const TCatalogueRecord& entry);

}  // namespace dm
