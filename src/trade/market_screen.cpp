/*
 * Runs the market form, with the country's stock above, the cargo hold below, and buttons that
 * buy, hire and sell. The constructor lays out the controls from the button tables; OpenMarket
 * must then fill them before the form is shown, as ShowMarketScreen does. The grids hold text
 * copied from the world's MarketRows and CargoHold, so a change to those lists needs a refill.
 * Trade clicks go to an act:: call that returns a verdict: a refusal shows its message, and a
 * completed trade leads to AfterTrade. The selected row and lot count from 1, with 0 for none.
 */
#include "trade/market_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actions/actions.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/hiring.h"
#include "trade/market_prices.h"
#include "trade/panel_drawing_ui.h"
#include "trade/price_list_screen.h"
#include "travel/cash_screen.h"

namespace dm {

namespace {

// clang-format off
const ViewButtonSpec kViewButtons[] = {
    // caption             x    y    w    h   hint                                                                                              handler  view
    {"Small Arms",         9,  35,  88,  20, "Displays Small Arms products (items) from country market",                                     nullptr, MarketView::SmallArms},
    {"Army",              99,  35,  60,  20, "Displays Army products (items) from country market",                                           nullptr, MarketView::Army},
    {"Human",            161,  35,  60,  20, "Displays Solders, Lawyers, Bodyguards for hire",                                               nullptr, MarketView::Human},
    {"Air Force",        223,  35,  72,  20, "Displays Airplanes, Helicopters and Cargo planes avaliable for Sale/Hire from country ",        nullptr, MarketView::AirForce},
    {"Mass Destruction", 297,  35, 118,  20, "Displays Chemical/Biological weapons from country market",                                     nullptr, MarketView::MassDestruction},
    {"Docs and Tech",    417,  35, 100,  20, "Displays State documents, technology and secrets from country market",                         nullptr, MarketView::DocsAndTech},
    {"All Items",        519,  35,  72,  20, "Displays all products/items from country market",                                              nullptr, MarketView::AllItems},
};

// The rows stand in the same order as the pointers in ButtonFor. A new row needs its button at the
// same position there.
const MarketButtonSpec kButtons[] = {
    // caption                  x    y    w    h   hint                                                                                     handler
    {"BUY",                    89, 305, 138,  28, "Buy selected product from country market and place it in your cargo plane (for later sale)", &MarketScreen::OnBuyClick},
    {"BUY 5",                 232, 305,  66,  28, "Buy selected product in quantity of 5",                                                   &MarketScreen::OnBuyFiveClick},
    {"Buy for Agency Forces",  89, 337, 209,  28, "Buy/Hire weapon or human as an Agency Unit and transfer it to your cargo plane",          &MarketScreen::OnBuyForAgencyClick},
    {"SELL",                  302, 305, 120,  28, "Sell selected item from your cargo plane to the country",                                 &MarketScreen::OnSellClick},
    {"SELL ALL",              302, 336, 120,  28, "Sell all selected items from your cargo plane to the country",                            &MarketScreen::OnSellAllClick},
    {"_",                     690,   2,  18,  18, "Minimize",                                                                                &MarketScreen::OnMinimizeClick},
    {"CLOSE",                 712,   2,  66,  18, "Return to the map",                                                                       &MarketScreen::OnCloseClick},
    {"?",                     576, 523,  20,  20, "Quick Help",                                                                              &MarketScreen::OnHelpClick},
};

// Both grids share the column numbers below, so in the cargo grid kPriceCol holds the price paid
// and kWeightCol the country's offer.
const char* const kMarketTitles[kMarketColumns] = {"", "TYPE", "Name", "Rank", "PRICE", "Weight", "Qty"};
const char* const kCargoTitles[kMarketColumns] = {"", "TYPE", "Name", "Rank", "PAID", "Offers", "Qty"};
// clang-format on

constexpr int kTypeCol = 1, kNameCol = 2, kRankCol = 3, kPriceCol = 4, kWeightCol = 5, kQtyCol = 6;
// Adds up to 524 and is used for both grids, which keeps their edges in line.
constexpr int kGridWidth = 10 + 111 + 127 + 57 + 85 + 78 + 30 + 26;
constexpr int kCardX = 603, kCardY = 70;
constexpr int kPriceListX = 604, kPriceListY = 180;
constexpr const char* kEmptyCargo = "EMPTY CARGO";
constexpr const char* kStatusCaption = "Country Political Status:";
const dm::Color kDarkBlue = RGB(0, 0, 128);

// The result is appended to AppDir, hence the leading separator. All Items, and any value without
// a case, gets the last picture.
const char* GridBackground(MarketView view) {
    switch (view) {
        case MarketView::SmallArms:
            return "\\SLI\\SCR\\GUNS.BMP";
        case MarketView::Army:
            return "\\SLI\\SCR\\Abrams2.BMP";
        case MarketView::AirForce:
            return "\\SLI\\SCR\\avio1.BMP";
        case MarketView::Human:
            return "\\SLI\\SCR\\avojnik.BMP";
        case MarketView::MassDestruction:
            return "\\SLI\\SCR\\WMD.BMP";
        case MarketView::DocsAndTech:
            return "\\SLI\\SCR\\techsec.BMP";
        case MarketView::AllItems:
            break;
    }
    return "\\SLI\\SCR\\alltank.BMP";
}

using panel::Fill;

// The clear brush lets the background show through behind the letters. Afterwards the brush is set
// to filled, whatever it was before, so a caller that wants it clear must set it again.
void Text(dm::Canvas& c, int x, int y, const std::string& text, const dm::Font& font) {
    c.Font = font;
    c.Brush.Clear = true;
    c.TextOut(x, y, text);
    c.Brush.Clear = false;
}

// The colours of a strength kind: its band and the text on it.
struct KindColours {
    dm::Color band, text;
};

// Serves both the header band of the item card and its five strength rows. kLegal has no case of
// its own and takes the white default.
KindColours StrengthKindColours(int kind) {
    switch (kind) {
        case kArmy:
            return {RGB(0, 128, 0), RGB(255, 255, 0)};
        case kUrban:
            return {RGB(192, 192, 192), clBlack};
        case kAir:
            return {RGB(0, 255, 255), RGB(0, 0, 128)};
        case kConvert:
            return {RGB(255, 0, 255), clBlack};
        default:
            return {clWhite, clBlack};
    }
}

}  // namespace

// ---- The item card ----

void DrawItemCard(dm::Canvas& c, const World& w, int x, int y, const TCatalogueRecord& entry) {
    // The card covers 200 by 100 pixels in two halves, which are filled first because everything
    // else is drawn over them.
    Fill(c, Bounds(x, y, 100, 100), clGray);
    Fill(c, Bounds(x + 100, y, 100, 100), clBlue);

    const KindColours band = StrengthKindColours(ItemCardKind(entry.category, entry.subtype));
    Fill(c, Rect(x + 1, y + 1, x + 199, y + 15), band.band);
    Text(c, x + 4, y + 1, std::string(SubtypeName(w, entry.index)), ScaledFont(w, 8, band.text));
    c.Font = ScaledFont(w, 8, clYellow, true);
    c.Brush.Clear = true;
    ShadowText(c, x + 4, y + 16, entry.name.str(), clYellow);
    c.Brush.Clear = false;

    const Rect frame = Bounds(x + 4, y + 32, 50, 50);
    Fill(c, frame, clBlack);
    const Picture& p = UnitPicture(w, entry.index);
    if (!p.Empty()) {
        // A picture wider than 55 is drawn at half size and then centred. One of 100 by 80 becomes
        // 50 by 40 and starts at the frame's left edge, 5 pixels below its top.
        const int divisor = p.Width() > 55 ? 2 : 1;
        const int pw = p.Width() / divisor, ph = p.Height() / divisor;
        // A picture of 51 to 55 pixels keeps its full width and would spill over the 50 pixel
        // frame without this clip, as would a tall one.
        c.SetClip(frame);
        c.StretchDraw(Bounds(frame.left + (50 - pw) / 2, frame.top + (50 - ph) / 2, pw, ph), p);
        c.ResetClip();
    }
    dm::Font stars = ScaledFont(w, 14, clRed, true);
    stars.Name = "Courier New";
    Text(c, x + 57, y + 30, GradeStars(entry.grade), stars);
    if (IsCargoPlane(entry)) {
        const Font small = ScaledFont(w, 7, clWhite, true);
        Text(c, x + 57, y + 52, "Speed: ", small);
        Text(c, x + 57, y + 63, std::to_string(entry.speed) + "mph", small);
    }
    // For a market row this is the local price, because BuildMarketStock has already replaced the
    // catalogue price in the entry.
    Text(c, x + 4, y + 84, "Price: " + FormatMoney(entry.price), ScaledFont(w, 8, clWhite, true));

    // The five strengths, in the order the card has always listed them.
    const int kinds[] = {kArmy, kUrban, kAir, kLegal, kConvert};
    const char* labels[] = {"Army", "Urban", "A i r", "Legal", "Convert"};
    for (int i = 0; i < 5; ++i) {
        const KindColours kc = StrengthKindColours(kinds[i]);
        // Rows are 15 pixels apart; the last starts at y + 80 and is 12 high, so all five fit on
        // the card.
        const int ry = y + 20 + i * 15;
        const int value = entry.strength[kinds[i]];
        Fill(c, Bounds(x + 103, ry, 40, 12), kc.band);
        Text(c, x + 105, ry - 1, labels[i], ScaledFont(w, 7, kc.text));
        // Three pixels a point, up to 36: a strength of 5 gives 15 pixels, and 12 or more fills
        // the bar. The limit stops the bar short of the number at x + 183.
        Fill(c, Bounds(x + 145, ry + 3, std::min(value * 3, 36), 6), kc.band);
        Text(c, x + 183, ry - 1, std::to_string(value), ScaledFont(w, 8, clWhite, true));
    }
}

// ---- The form ----

std::span<const MarketButtonSpec> MarketScreen::ButtonTable() {
    return kButtons;
}

std::span<const ViewButtonSpec> MarketScreen::ViewButtonTable() {
    return kViewButtons;
}

// The pointers must keep the order of kButtons, since the table row is what picks the control.
SpeedButton& MarketScreen::ButtonFor(const MarketButtonSpec& def) {
    SpeedButton* const buttons[] = {&buyButton,     &buyFiveButton,  &buyForAgencyButton, &sellButton,
                                    &sellAllButton, &minimizeButton, &closeButton,        &helpButton};
    return RowControl(kButtons, buttons, def);
}

// The same pairing for the view buttons, in the order of kViewButtons. OpenMarket and SetView use
// it to reach the button of a view.
SpeedButton& MarketScreen::ViewButtonFor(const ViewButtonSpec& def) {
    SpeedButton* const buttons[] = {&smallArmsButton,       &armyButton,      &humanButton,   &airForceButton,
                                    &massDestructionButton, &documentsButton, &allItemsButton};
    return RowControl(kViewButtons, buttons, def);
}

// Sets up layout and handlers only; what depends on the present country is left to OpenMarket. The
// handlers capture this, so the form must stay in place for as long as they can run.
MarketScreen::MarketScreen(World& w, MarketScreenHooks hooks)
    : hireScreen(w), w_(w), hooks_(std::move(hooks)) {
    Name = "MarketScreen";
    Maximize();
    Color = clSilver;

    titleLabel.SetBounds(9, 5, 0, 0);
    titleLabel.Font = ScaledFont(w_, 12, kDarkBlue, true);
    statusLabel.SetBounds(170, 9, 0, 0);
    statusLabel.Caption = kStatusCaption;
    statusLabel.Font = ScaledFont(w_, 8, clBlack);
    marketLabel.SetBounds(11, 57, 0, 0);
    marketLabel.Caption = "Country Market";
    marketLabel.Font = ScaledFont(w_, 8, kDarkBlue, true);
    cargoLabel.SetBounds(11, 362, 0, 0);
    cargoLabel.Caption = "Your Cargo Load";
    cargoLabel.Font = ScaledFont(w_, 8, kDarkBlue, true);

    BindButtonRows(*this, kViewButtons, &MarketScreen::ViewButtonFor,
                   [this](SpeedButton& b, const ViewButtonSpec& def) {
                       b.Flat = false;
                       b.Font = ScaledFont(w_, 8, clBlack, true);
                       // The handler column is null for these rows, so the click is set here. The
                       // view is captured by value and does not depend on def after the callback
                       // returns.
                       b.OnClick = [this, view = def.view] { SetView(view); };
                   });
    BindButtonRows(*this, kButtons, &MarketScreen::ButtonFor,
                   [this](SpeedButton& b, const MarketButtonSpec&) {
                       b.Flat = false;
                       b.Font = ScaledFont(w_, 9, clBlack, true);
                   });
    // Must follow the binding above, which gives every button in the table the larger font.
    closeButton.Font = ScaledFont(w_, 8, clBlack, true);

    marketGrid.SetBounds(9, 69, kGridWidth, 233);
    SetUpGrid(marketGrid, kMarketTitles);
    // The handler gets grid rows, which equal MarketRows positions because row 0 holds the titles.
    marketGrid.OnSelectCell = [this](int, int row) {
        OnMarketGridSelectCell(row);
        return true;
    };
    marketGrid.OnDrawCell = [this](int col, int row, const Rect& r, bool selected) {
        DrawMarketCell(col, row, r, selected);
    };
    cargoGrid.SetBounds(9, 375, kGridWidth, 170);
    SetUpGrid(cargoGrid, kCargoTitles);
    cargoGrid.Background = SharedPicture(w_.AppDir + "\\SLI\\SCR\\CARGOBUY.BMP");
    cargoGrid.OnSelectCell = [this](int, int row) {
        OnCargoGridSelectCell(row);
        return true;
    };
    // A click anywhere on the screen or on either grid puts the cash animation away.
    marketGrid.OnMouseDown = [](MouseButton, int, int) { CloseCashScreen(); };
    cargoGrid.OnMouseDown = [](MouseButton, int, int) { CloseCashScreen(); };
    OnMouseDown = [](MouseButton, int, int) { CloseCashScreen(); };

    tutorialTimer.Interval = 500;
    // The timer gives the form half a second before the tutorial page appears. It is started by
    // OpenMarket, not here.
    tutorialTimer.OnTimer = [this] { OnTutorialTimer(); };
    OnPaint = [this] { FormPaint(); };
    // Stops a pending tutorial page from opening after the form is gone, and takes the cash
    // animation away with it.
    OnHide = [this] {
        tutorialTimer.SetEnabled(false);
        CloseCashScreen();
    };
    // Both keys go by way of the buttons' own actions, so Escape plays the click sound just as
    // CLOSE does.
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) OnCloseClick();
        if (k == Key::F1) PressControl(helpButton);
    };
    // Appended after the binding, because the hint text itself comes from the table.
    helpButton.Hint += " (F1)";
}

// The titles array must hold kMarketColumns entries. Old columns are cleared first, so a second
// call would not double them.
void MarketScreen::SetUpGrid(Grid& g, const char* const* titles) {
    g.RowHeight = 20;
    g.RowSelect = true;
    g.FixedColor = clSilver;
    g.Columns.clear();
    for (int i = 0; i < kMarketColumns; ++i) {
        // Price, weight or offer, and quantity are aligned right; the text columns before them are
        // aligned left.
        const bool number = i >= kPriceCol;
        GridColumn col(titles[i], kMarketColumnWidths[i], ScaledFont(w_, 9, clBlack, true), clWhite,
                       number ? Alignment::Right : Alignment::Left, ScaledFont(w_, 8, clBlack, true));
        // The rank column shows the stars from GradeStars, in the same typeface and size as on the
        // item card.
        if (i == kRankCol) {
            col.Font = ScaledFont(w_, 14, clBlue, true);
            col.Font.Name = "Courier New";
        }
        g.Columns.push_back(col);
    }
}

void MarketScreen::OpenMarket() {
    const int here = w_.gs.location;
    titleLabel.Caption = CountryName(w_, here) + " Market";
    // A long country name pushes the status to the right rather than under the title.
    Canvas.Font = titleLabel.Font;
    // A title 200 pixels wide puts the status at 9 + 200 + 12 = 221; up to 149 pixels it stays at
    // 170. The form's canvas needs the title font first, or the width would be measured in another
    // one.
    statusLabel.Left = std::max(170, 9 + Canvas.TextWidth(titleLabel.Caption) + 12);
    // Offers depend on the country, so they are renewed before FillCargoGrid copies them into the
    // grid.
    RefreshCargoOffers(w_);
    FillCargoGrid();
    selectedLot_ = w_.CargoHold.count() > 0 ? 1 : 0;
    cargoGrid.SelectRow(selectedLot_);
    helpButton.Enabled = bool(hooks_.showHelp);
    for (const ViewButtonSpec& def : kViewButtons) ViewButtonFor(def).Enabled = IsViewEnabled(w_, def.view);
    // The form opens on the Human view each time. If that view has no rows, row 0 is selected and
    // no item card is drawn.
    view_ = MarketView::Human;
    BuildMarketRows(w_, view_);
    marketGrid.Background = SharedPicture(w_.AppDir + GridBackground(view_));
    FillMarketGrid();
    SelectMarketRow(w_.MarketRows.count() > 0 ? 1 : 0);
    for (const ViewButtonSpec& def : kViewButtons) ViewButtonFor(def).Down = def.view == view_;
    // Needs both an active tutorial and a hook to show the page; otherwise the timer is switched
    // off.
    tutorialTimer.SetEnabled(w_.gs.tutorial != 0 && bool(hooks_.showTutorialPage));
}

// ---- Paint ----

void MarketScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Pen.Color = kDarkBlue;
    c.MoveTo(9, 23);
    c.LineTo(800, 23);
    const int here = w_.gs.location;
    // The location can be outside the country range, so it is checked before it indexes Countries.
    if (here >= 1 && here <= kCountryCount) {
        c.Font = statusLabel.Font;
        // Measured from the label's present place, so the status box moves along when OpenMarket
        // shifts the label for a long title.
        const int x = statusLabel.Left + c.TextWidth(kStatusCaption) + 6;
        DrawStatusLabel(c, std::max(305, x), 8, 170, w_.Countries[here].politicalStatus,
                        StatusLabelText(w_, here), w_.UiScale);
    }
    // The selection is checked against the present row count at each paint, so 0 or a row that no
    // longer exists draws no card.
    if (selectedRow_ >= 1 && selectedRow_ <= w_.MarketRows.count())
        DrawItemCard(c, w_, kCardX, kCardY, w_.MarketRows[selectedRow_]);
    // This is a catalogue index, not a grid row; 0 means there is no price list to draw.
    if (priceListRow_ != 0) DrawStationPrices(c, w_, kPriceListX, kPriceListY, priceListRow_);
    DrawUnitStrip(c, w_, 0, 565, 0);
    DrawAgencyPanel(c, w_, 600, 415);
    if (hooks_.paintTutorial) hooks_.paintTutorial(w_, c);
}

// Adds to the grid's own drawing of the cell and returns at once for other views, other columns
// and the title row.
void MarketScreen::DrawMarketCell(int col, int row, const Rect& r, bool selected) {
    // One piece of small arms is a box of a hundred.
    if (view_ != MarketView::SmallArms || col != kWeightCol || row < 1 || row > w_.MarketRows.count()) return;
    Text(marketGrid.Canvas(), r.left + 1, r.top - 1, "100x box",
         ScaledFont(w_, 7, selected ? clSilver : clGray));
}

void PictureGrid::Paint(dm::Canvas& c) {
    // The base class draws the grid first; the headings and the scroll bar are then painted over
    // it.
    Grid::Paint(c);
    // Limit the drawing to this control again: the grid leaves the clip of its picture behind.
    const Point origin = c.Origin();
    // The clip is set with the origin at 0, 0 so that origin.x and origin.y alone place it.
    // Restoring the origin lets the drawing below use the control's own coordinates.
    c.SetOrigin(0, 0);
    c.SetClip(Bounds(origin.x, origin.y, Width, Height));
    c.SetOrigin(origin.x, origin.y);

    // RowCount includes the title row, so one is taken off to count the goods.
    const int rows = RowCount() - 1, shown = VisibleRows();
    // The bar exists only when rows exceeds shown, which also keeps the division by rows - shown
    // below from dividing by zero.
    const int bar = rows > shown ? 16 : 0;
    Fill(c, Rect(0, 0, Width - bar, RowHeight), FixedColor);
    for (int i = 0; i < static_cast<int>(Columns.size()); ++i) {
        const GridColumn& column = Columns[static_cast<std::size_t>(i)];
        // Headings are cut off at the scroll bar, and a column lying wholly under it is skipped.
        const Rect r = CellRect(i, 0).Intersect(Rect(0, 0, Width - bar, RowHeight));
        if (r.Empty()) continue;
        DrawBevel(c, r, true);
        c.Font = column.TitleFont;
        const int tw = c.TextWidth(column.Title);
        const int x = column.Alignment == Alignment::Right ? r.right - 3 - tw : r.left + 3;
        Text(c, x, r.top + (r.Height() - c.TextHeight()) / 2, column.Title, column.TitleFont);
    }
    if (bar > 0) {
        Fill(c, Rect(Width - bar, 0, Width, Height), clSilver);
        // The thumb's height is the visible share of the rows, but at least 12 pixels. With a
        // height of 233 and 10 of 40 rows shown it is 58; top row 31, the last possible, puts it
        // at 175, so it ends exactly at the bottom.
        const int thumbHeight = std::max(12, Height * shown / std::max(1, rows));
        const int thumbTop = (Height - thumbHeight) * (TopRow() - 1) / (rows - shown);
        const Rect thumb(Width - bar, thumbTop, Width, thumbTop + thumbHeight);
        Fill(c, thumb, clBtnFace);
        DrawBevel(c, thumb, true);
    }
}

// ---- The grids ----

void MarketScreen::FillMarketGrid() {
    // List entries and grid rows share their numbers, as row 0 holds the titles.
    const int count = w_.MarketRows.count();
    for (int i = 1; i <= count; ++i) {
        const TStockEntry& e = w_.MarketRows[i];
        marketGrid.Cells(0, i) = "";
        marketGrid.Cells(kTypeCol, i) = std::string(SubtypeName(w_, e.index));
        marketGrid.Cells(kNameCol, i) = e.name.str();
        marketGrid.Cells(kRankCol, i) = GradeStars(e.grade);
        marketGrid.Cells(kPriceCol, i) = FormatMoney(e.price);
        marketGrid.Cells(kWeightCol, i) = MarketWeightText(e);
        marketGrid.Cells(kQtyCol, i) = std::to_string(e.quantity);
    }
    // Counts the title row too, and drops rows left over from a longer list.
    marketGrid.SetRowCount(count + 1);
}

void MarketScreen::FillCargoGrid() {
    const int count = w_.CargoHold.count();
    // Cutting back to the title row first makes the notice row 1. That row stands for no lot,
    // which is why OnCargoGridSelectCell checks the hold's count.
    if (count == 0) {
        cargoGrid.SetRowCount(1);
        cargoGrid.AddRow({"", "", kEmptyCargo, "", "", "", ""});
        return;
    }
    for (int i = 1; i <= count; ++i) {
        const TCargoLot& lot = w_.CargoHold[i];
        cargoGrid.Cells(0, i) = "";
        cargoGrid.Cells(kTypeCol, i) = std::string(SubtypeName(w_, lot.index));
        cargoGrid.Cells(kNameCol, i) = lot.name.str();
        cargoGrid.Cells(kRankCol, i) = GradeStars(lot.grade);
        cargoGrid.Cells(kPriceCol, i) = FormatMoney(lot.price);
        cargoGrid.Cells(kWeightCol, i) = FormatMoney(lot.offer);
        cargoGrid.Cells(kQtyCol, i) = std::to_string(lot.quantity);
    }
    cargoGrid.SetRowCount(count + 1);
}

void MarketScreen::SelectMarketRow(int row) {
    // Set before RefreshButtons, which reads it. Row 0 means no selection; the buy flag below also
    // decides whether MarketRows is indexed at all.
    selectedRow_ = row;
    marketGrid.SelectRow(row);
    RefreshButtons();
    // The station prices only for what can be bought as cargo.
    priceListRow_ = MarketButtonsFor(w_, row).buy ? w_.MarketRows[row].index : 0;
}

void MarketScreen::RefreshButtons() {
    const MarketButtons b = MarketButtonsFor(w_, selectedRow_);
    buyButton.Enabled = b.buy;
    buyFiveButton.Enabled = b.buyFive;
    buyForAgencyButton.Enabled = b.hire;
}

// Refills both grids from the world without rebuilding MarketRows, so the trade itself must have
// kept the rows up to date for the current view.
void MarketScreen::AfterTrade() {
    FillMarketGrid();
    FillCargoGrid();
    const int lots = w_.CargoHold.count();
    // Selling the last piece of a lot can shorten the list: with lot 5 of 5 gone, the selection
    // moves to lot 4. With an empty hold it becomes 0.
    selectedLot_ = lots == 0 ? 0 : std::clamp(selectedLot_, 1, lots);
    cargoGrid.SelectRow(selectedLot_);
    RefreshButtons();
    Repaint();
}

// ---- Handlers ----

void MarketScreen::OnTutorialTimer() {
    // Switched off before the page is shown, so the timer fires once even if the page stays open
    // longer than the interval.
    tutorialTimer.SetEnabled(false);
    if (hooks_.showTutorialPage) hooks_.showTutorialPage(w_, kMarketTutorialPage);
}

void MarketScreen::SetView(MarketView view) {
    PlayEffect(w_, kClickEffect);
    view_ = view;
    // The rows are rebuilt before the grid is filled, and filled before a row is selected, since
    // each step reads the result of the one before.
    BuildMarketRows(w_, view);
    for (const ViewButtonSpec& def : kViewButtons) ViewButtonFor(def).Down = def.view == view;
    marketGrid.Background = SharedPicture(w_.AppDir + GridBackground(view));
    FillMarketGrid();
    // Returns to the top, as the scroll position of the previous view means nothing in the new
    // list.
    marketGrid.SetTopRow(1);
    SelectMarketRow(w_.MarketRows.count() > 0 ? 1 : 0);
    Repaint();
}

void MarketScreen::OnMarketGridSelectCell(int row) {
    SelectMarketRow(row);
    Repaint();
}

void MarketScreen::OnCargoGridSelectCell(int row) {
    // With an empty hold the only row is the notice, so a click on it must not count as lot 1.
    selectedLot_ = w_.CargoHold.count() > 0 ? row : 0;
}

// A refusal without a message passes silently, and a verdict of success shows nothing.
void MarketScreen::ShowRefusal(const Verdict& v) {
    if (!v && !v.message.empty()) UiOf(w_).ShowMessage(v.message);
}

void MarketScreen::Buy(int n) {
    PlayEffect(w_, kClickEffect);
    const Verdict v = act::Buy(w_, selectedRow_, n);
    ShowRefusal(v);
    // After a refusal the grids are left as they are.
    if (v) AfterTrade();
}

void MarketScreen::OnBuyClick() {
    Buy(1);
}

void MarketScreen::OnBuyFiveClick() {
    Buy(5);
}

void MarketScreen::OnBuyForAgencyClick() {
    PlayEffect(w_, kClickEffect);
    // The hire screen is handed over as a callback, so act::Hire decides when to ask the player
    // and uses the answer.
    const HireResult r = act::Hire(w_, selectedRow_, [this](World&, int row) { return hireScreen.Ask(row); });
    ShowRefusal(r.verdict);
    // The slot number, not the verdict, decides whether the grids are refilled.
    if (r.slot > 0) AfterTrade();
}

void MarketScreen::SellLot(bool all) {
    PlayEffect(w_, kClickEffect);
    // The current view goes along so that goods new to the stock can also join the rows on
    // display.
    const SaleResult r = all ? act::SellAll(w_, selectedLot_, view_) : act::Sell(w_, selectedLot_, 1, view_);
    ShowRefusal(r.verdict);
    if (!r.verdict) return;
    // The grids show the result of the sale before the cash animation starts. Closing on a won
    // mission comes last, and OnHide then puts the animation away.
    AfterTrade();
    if (r.profitGain > 0) ShowCashScreen(w_, CashAnimation{r.profitGain});
    if (r.missionWon) Close();
}

void MarketScreen::OnSellClick() {
    SellLot(false);
}

void MarketScreen::OnSellAllClick() {
    SellLot(true);
}

void MarketScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void MarketScreen::OnMinimizeClick() {
    // Minimizes the whole application, not just this form.
    App().Minimize();
}

void MarketScreen::OnHelpClick() {
    PlayEffect(w_, kClickEffect);
    // The hook may be empty, in which case OpenMarket has also disabled the button.
    if (hooks_.showHelp) hooks_.showHelp(w_, kMarketHelpPage);
}

void ShowMarketScreen(World& w, const MarketScreenHooks& hooks) {
    // The form is built anew for each visit, so no view or selection carries over. It is a local
    // object that lives until ShowModal returns, which covers the handlers that captured it.
    MarketScreen market(w, hooks);
    market.OpenMarket();
    market.ShowModal();
}

}  // namespace dm
