#include "trade/market_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/drawings_ui.h"
#include "data/world.h"
#include "missions/mission_check.h"
#include "platform/application.h"
#include "trade/hiring.h"
#include "trade/market_prices.h"
#include "trade/panel_drawing_ui.h"
#include "trade/price_list_screen.h"
#include "travel/cash_screen.h"

namespace dm {

namespace {

// clang-format off
const ViewButtonSpec kViewButtons[] = {
    // caption             x    y    w    h   hint                                                                                              view
    {"Small Arms",         9,  35,  88,  20, "Displays Small Arms products (items) from country market",                                     MarketView::SmallArms},
    {"Army",              99,  35,  60,  20, "Displays Army products (items) from country market",                                           MarketView::Army},
    {"Human",            161,  35,  60,  20, "Displays Solders, Lawyers, Bodyguards for hire",                                               MarketView::Human},
    {"Air Force",        223,  35,  72,  20, "Displays Airplanes, Helicopters and Cargo planes avaliable for Sale/Hire from country ",        MarketView::AirForce},
    {"Mass Destruction", 297,  35, 118,  20, "Displays Chemical/Biological weapons from country market",                                     MarketView::MassDestruction},
    {"Docs and Tech",    417,  35, 100,  20, "Displays State documents, technology and secrets from country market",                         MarketView::DocsAndTech},
    {"All Items",        519,  35,  72,  20, "Displays all products/items from country market",                                              MarketView::AllItems},
};

const MarketButtonSpec kButtons[] = {
    // caption                  x    y    w    h   hint                                                                                     handler
    {"BUY",                    89, 305, 138,  28, "Buy selected product from country market and place it in your cargo plane (for later sale)", &TF_BUY::sbtBUYClick},
    {"BUY 5",                 232, 305,  66,  28, "Buy selected product in quantity of 5",                                                   &TF_BUY::sbtBUY5Click},
    {"Buy for Agency Forces",  89, 337, 209,  28, "Buy/Hire weapon or human as an Agency Unit and transfer it to your cargo plane",          &TF_BUY::sbtBuyForAgencyClick},
    {"SELL",                  302, 305, 120,  28, "Sell selected item from your cargo plane to the country",                                 &TF_BUY::sbtSELLClick},
    {"SELL ALL",              302, 336, 120,  28, "Sell all selected items from your cargo plane to the country",                            &TF_BUY::sbtSELLALLClick},
    {"_",                     690,   2,  18,  18, "Minimize",                                                                                &TF_BUY::sbtMinimizeClick},
    {"CLOSE",                 712,   2,  66,  18, "Return to the map",                                                                       &TF_BUY::sbtCLOSEClick},
    {"?",                     576, 523,  20,  20, "Quick Help",                                                                              &TF_BUY::sbtHelpClick},
};

const char* const kMarketTitles[kMarketColumns] = {"", "TYPE", "Name", "Rank", "PRICE", "Weight", "Qty"};
const char* const kCargoTitles[kMarketColumns] = {"", "TYPE", "Name", "Rank", "PAID", "Offers", "Qty"};
// clang-format on

constexpr int kTypeCol = 1, kNameCol = 2, kRankCol = 3, kPriceCol = 4, kWeightCol = 5, kQtyCol = 6;
constexpr int kGridWidth = 10 + 111 + 127 + 57 + 85 + 78 + 30 + 26;
constexpr int kCardX = 603, kCardY = 70;
constexpr int kPriceListX = 604, kPriceListY = 180;
constexpr const char* kEmptyCargo = "EMPTY CARGO";
constexpr const char* kStatusCaption = "Country Political Status:";
const dm::Color kDarkBlue = RGB(0, 0, 128);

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
        const int divisor = p.Width() > 55 ? 2 : 1;
        const int pw = p.Width() / divisor, ph = p.Height() / divisor;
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
    Text(c, x + 4, y + 84, "Price: " + FormatMoney(entry.price), ScaledFont(w, 8, clWhite, true));

    // The five strengths, in the order the card has always listed them.
    const int kinds[] = {kArmy, kUrban, kAir, kLegal, kConvert};
    const char* labels[] = {"Army", "Urban", "A i r", "Legal", "Convert"};
    for (int i = 0; i < 5; ++i) {
        const KindColours kc = StrengthKindColours(kinds[i]);
        const int ry = y + 20 + i * 15;
        const int value = entry.strength[kinds[i]];
        Fill(c, Bounds(x + 103, ry, 40, 12), kc.band);
        Text(c, x + 105, ry - 1, labels[i], ScaledFont(w, 7, kc.text));
        Fill(c, Bounds(x + 145, ry + 3, std::min(value * 3, 36), 6), kc.band);
        Text(c, x + 183, ry - 1, std::to_string(value), ScaledFont(w, 8, clWhite, true));
    }
}

// ---- The form ----

std::span<const MarketButtonSpec> TF_BUY::ButtonTable() {
    return kButtons;
}

std::span<const ViewButtonSpec> TF_BUY::ViewButtonTable() {
    return kViewButtons;
}

SpeedButton& TF_BUY::ButtonFor(const MarketButtonSpec& def) {
    SpeedButton* buttons[] = {&sbtBUY,     &sbtBUY5,     &sbtBuyForAgency, &sbtSELL,
                              &sbtSELLALL, &sbtMinimize, &sbtCLOSE,        &sbtHelp};
    return *buttons[&def - kButtons];
}

SpeedButton& TF_BUY::ViewButtonFor(const ViewButtonSpec& def) {
    SpeedButton* buttons[] = {&sbtSmallArms,       &sbtArmy, &sbtHuman,   &sbtAirForce,
                              &sbtMassDestruction, &sbtDocs, &sbtAllItems};
    return *buttons[&def - kViewButtons];
}

TF_BUY::TF_BUY(World& w, MarketScreenHooks hooks) : F_kupisebi(w), w_(w), hooks_(std::move(hooks)) {
    Name = "TF_BUY";
    Maximize();
    Color = clSilver;

    lbTitle.SetBounds(9, 5, 0, 0);
    lbTitle.Font = ScaledFont(w_, 12, kDarkBlue, true);
    lbStatus.SetBounds(170, 9, 0, 0);
    lbStatus.Caption = kStatusCaption;
    lbStatus.Font = ScaledFont(w_, 8, clBlack);
    lbMarket.SetBounds(11, 57, 0, 0);
    lbMarket.Caption = "Country Market";
    lbMarket.Font = ScaledFont(w_, 8, kDarkBlue, true);
    lbCargo.SetBounds(11, 362, 0, 0);
    lbCargo.Caption = "Your Cargo Load";
    lbCargo.Font = ScaledFont(w_, 8, kDarkBlue, true);

    for (const ViewButtonSpec& def : kViewButtons) {
        SpeedButton& b = ViewButtonFor(def);
        b.SetBounds(def.x, def.y, def.w, def.h);
        b.Caption = def.caption;
        b.Hint = def.hint;
        b.Flat = false;
        b.Font = ScaledFont(w_, 8, clBlack, true);
        const MarketView view = def.view;
        b.OnClick = [this, view] { SetView(view); };
    }
    for (const MarketButtonSpec& def : kButtons) {
        SpeedButton& b = ButtonFor(def);
        b.SetBounds(def.x, def.y, def.w, def.h);
        b.Caption = def.caption;
        b.Hint = def.hint;
        b.Flat = false;
        b.Font = ScaledFont(w_, 9, clBlack, true);
        const MarketHandler handler = def.handler;
        b.OnClick = [this, handler] { (this->*handler)(); };
    }
    sbtCLOSE.Font = ScaledFont(w_, 8, clBlack, true);

    DGbuy.SetBounds(9, 69, kGridWidth, 233);
    SetUpGrid(DGbuy, kMarketTitles);
    DGbuy.OnSelectCell = [this](int, int row) {
        DGbuySelectCell(row);
        return true;
    };
    DGbuy.OnDrawCell = [this](int col, int row, const Rect& r, bool selected) {
        DrawMarketCell(col, row, r, selected);
    };
    DGcargo.SetBounds(9, 375, kGridWidth, 170);
    SetUpGrid(DGcargo, kCargoTitles);
    DGcargo.Background = SharedPicture(w_.AppDir + "\\SLI\\SCR\\CARGOBUY.BMP");
    DGcargo.OnSelectCell = [this](int, int row) {
        DGcargoSelectCell(row);
        return true;
    };
    // A click anywhere on the screen or on either grid puts the cash animation away.
    DGbuy.OnMouseDown = [](MouseButton, int, int) { CloseCashScreen(); };
    DGcargo.OnMouseDown = [](MouseButton, int, int) { CloseCashScreen(); };
    OnMouseDown = [](MouseButton, int, int) { CloseCashScreen(); };

    Timer1.Interval = 500;
    Timer1.OnTimer = [this] { Timer1Timer(); };
    OnPaint = [this] { FormPaint(); };
    OnHide = [this] {
        Timer1.SetEnabled(false);
        CloseCashScreen();
    };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) sbtCLOSEClick();
        if (k == Key::F1) PressControl(sbtHelp);
    };
    sbtHelp.Hint += " (F1)";
}

void TF_BUY::SetUpGrid(Grid& g, const char* const* titles) {
    g.RowHeight = 20;
    g.RowSelect = true;
    g.FixedColor = clSilver;
    g.Columns.clear();
    for (int i = 0; i < kMarketColumns; ++i) {
        const bool number = i >= kPriceCol;
        GridColumn col(titles[i], kMarketColumnWidths[i], ScaledFont(w_, 9, clBlack, true), clWhite,
                       number ? Alignment::Right : Alignment::Left, ScaledFont(w_, 8, clBlack, true));
        if (i == kRankCol) {
            col.Font = ScaledFont(w_, 14, clBlue, true);
            col.Font.Name = "Courier New";
        }
        g.Columns.push_back(col);
    }
}

void TF_BUY::OpenMarket() {
    const int here = w_.gs.location;
    lbTitle.Caption = CountryName(w_, here) + " Market";
    // A long country name pushes the status to the right rather than under the title.
    Canvas.Font = lbTitle.Font;
    lbStatus.Left = std::max(170, 9 + Canvas.TextWidth(lbTitle.Caption) + 12);
    RefreshCargoOffers(w_);
    FillCargoGrid();
    selectedLot_ = w_.CargoHold.count() > 0 ? 1 : 0;
    DGcargo.SelectRow(selectedLot_);
    sbtHelp.Enabled = bool(hooks_.showHelp);
    for (const ViewButtonSpec& def : kViewButtons) ViewButtonFor(def).Enabled = IsViewEnabled(w_, def.view);
    view_ = MarketView::Human;
    BuildMarketRows(w_, view_);
    DGbuy.Background = SharedPicture(w_.AppDir + GridBackground(view_));
    FillMarketGrid();
    SelectMarketRow(w_.MarketRows.count() > 0 ? 1 : 0);
    for (const ViewButtonSpec& def : kViewButtons) ViewButtonFor(def).Down = def.view == view_;
    Timer1.SetEnabled(w_.gs.tutorial != 0 && bool(hooks_.showTutorialPage));
}

// ---- Paint ----

void TF_BUY::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Pen.Color = kDarkBlue;
    c.MoveTo(9, 23);
    c.LineTo(800, 23);
    const int here = w_.gs.location;
    if (here >= 1 && here <= kCountryCount) {
        c.Font = lbStatus.Font;
        const int x = lbStatus.Left + c.TextWidth(kStatusCaption) + 6;
        DrawStatusLabel(c, std::max(305, x), 8, 170, w_.Countries[here].politicalStatus,
                        StatusLabelText(w_, here), w_.UiScale);
    }
    if (selectedRow_ >= 1 && selectedRow_ <= w_.MarketRows.count())
        DrawItemCard(c, w_, kCardX, kCardY, w_.MarketRows[selectedRow_]);
    if (priceListRow_ != 0) DrawStationPrices(c, w_, kPriceListX, kPriceListY, priceListRow_);
    DrawUnitStrip(c, w_, 0, 565, 0);
    DrawAgencyPanel(c, w_, 600, 415);
    if (hooks_.paintTutorial) hooks_.paintTutorial(w_, c);
}

void TF_BUY::DrawMarketCell(int col, int row, const Rect& r, bool selected) {
    // One piece of small arms is a box of a hundred.
    if (view_ != MarketView::SmallArms || col != kWeightCol || row < 1 || row > w_.MarketRows.count()) return;
    Text(DGbuy.Canvas(), r.left + 1, r.top - 1, "100x box", ScaledFont(w_, 7, selected ? clSilver : clGray));
}

void PictureGrid::Paint(dm::Canvas& c) {
    Grid::Paint(c);
    // Limit the drawing to this control again: the grid leaves the clip of its picture behind.
    const Point origin = c.Origin();
    c.SetOrigin(0, 0);
    c.SetClip(Bounds(origin.x, origin.y, Width, Height));
    c.SetOrigin(origin.x, origin.y);

    const int rows = RowCount() - 1, shown = VisibleRows();
    const int bar = rows > shown ? 16 : 0;
    Fill(c, Rect(0, 0, Width - bar, RowHeight), FixedColor);
    for (int i = 0; i < static_cast<int>(Columns.size()); ++i) {
        const GridColumn& column = Columns[static_cast<std::size_t>(i)];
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
        const int thumbHeight = std::max(12, Height * shown / std::max(1, rows));
        const int thumbTop = (Height - thumbHeight) * (TopRow() - 1) / (rows - shown);
        const Rect thumb(Width - bar, thumbTop, Width, thumbTop + thumbHeight);
        Fill(c, thumb, clBtnFace);
        DrawBevel(c, thumb, true);
    }
}

// ---- The grids ----

void TF_BUY::FillMarketGrid() {
    const int count = w_.MarketRows.count();
    for (int i = 1; i <= count; ++i) {
        const TStockEntry& e = w_.MarketRows[i];
        DGbuy.Cells(0, i) = "";
        DGbuy.Cells(kTypeCol, i) = std::string(SubtypeName(w_, e.index));
        DGbuy.Cells(kNameCol, i) = e.name.str();
        DGbuy.Cells(kRankCol, i) = GradeStars(e.grade);
        DGbuy.Cells(kPriceCol, i) = FormatMoney(e.price);
        DGbuy.Cells(kWeightCol, i) = MarketWeightText(e);
        DGbuy.Cells(kQtyCol, i) = std::to_string(e.quantity);
    }
    DGbuy.SetRowCount(count + 1);
}

void TF_BUY::FillCargoGrid() {
    const int count = w_.CargoHold.count();
    if (count == 0) {
        DGcargo.SetRowCount(1);
        DGcargo.AddRow({"", "", kEmptyCargo, "", "", "", ""});
        return;
    }
    for (int i = 1; i <= count; ++i) {
        const TCargoLot& lot = w_.CargoHold[i];
        DGcargo.Cells(0, i) = "";
        DGcargo.Cells(kTypeCol, i) = std::string(SubtypeName(w_, lot.index));
        DGcargo.Cells(kNameCol, i) = lot.name.str();
        DGcargo.Cells(kRankCol, i) = GradeStars(lot.grade);
        DGcargo.Cells(kPriceCol, i) = FormatMoney(lot.price);
        DGcargo.Cells(kWeightCol, i) = FormatMoney(lot.offer);
        DGcargo.Cells(kQtyCol, i) = std::to_string(lot.quantity);
    }
    DGcargo.SetRowCount(count + 1);
}

void TF_BUY::SelectMarketRow(int row) {
    selectedRow_ = row;
    DGbuy.SelectRow(row);
    RefreshButtons();
    // The station prices only for what can be bought as cargo.
    priceListRow_ = MarketButtonsFor(w_, row).buy ? w_.MarketRows[row].index : 0;
}

void TF_BUY::RefreshButtons() {
    const MarketButtons b = MarketButtonsFor(w_, selectedRow_);
    sbtBUY.Enabled = b.buy;
    sbtBUY5.Enabled = b.buyFive;
    sbtBuyForAgency.Enabled = b.hire;
}

void TF_BUY::AfterTrade() {
    FillMarketGrid();
    FillCargoGrid();
    const int lots = w_.CargoHold.count();
    selectedLot_ = lots == 0 ? 0 : std::clamp(selectedLot_, 1, lots);
    DGcargo.SelectRow(selectedLot_);
    RefreshButtons();
    Repaint();
}

// ---- Handlers ----

void TF_BUY::Timer1Timer() {
    Timer1.SetEnabled(false);
    if (hooks_.showTutorialPage) hooks_.showTutorialPage(w_, kMarketTutorialPage);
}

void TF_BUY::SetView(MarketView view) {
    PlayEffect(w_, kClickEffect);
    view_ = view;
    BuildMarketRows(w_, view);
    for (const ViewButtonSpec& def : kViewButtons) ViewButtonFor(def).Down = def.view == view;
    DGbuy.Background = SharedPicture(w_.AppDir + GridBackground(view));
    FillMarketGrid();
    DGbuy.SetTopRow(1);
    SelectMarketRow(w_.MarketRows.count() > 0 ? 1 : 0);
    Repaint();
}

void TF_BUY::DGbuySelectCell(int row) {
    SelectMarketRow(row);
    Repaint();
}

void TF_BUY::DGcargoSelectCell(int row) {
    selectedLot_ = w_.CargoHold.count() > 0 ? row : 0;
}

void TF_BUY::ShowRefusal(const Verdict& v) {
    if (!v && !v.message.empty()) UiOf(w_).ShowMessage(v.message);
}

void TF_BUY::Buy(int n) {
    PlayEffect(w_, kClickEffect);
    const Verdict v = BuyAsCargo(w_, selectedRow_, n);
    ShowRefusal(v);
    if (v) AfterTrade();
}

void TF_BUY::sbtBUYClick() {
    Buy(1);
}

void TF_BUY::sbtBUY5Click() {
    Buy(5);
}

void TF_BUY::sbtBuyForAgencyClick() {
    PlayEffect(w_, kClickEffect);
    const HireResult r =
        HireSelectedRow(w_, selectedRow_, [this](World&, int row) { return F_kupisebi.Ask(row); });
    ShowRefusal(r.verdict);
    if (r.slot > 0) AfterTrade();
}

void TF_BUY::SellLot(bool all) {
    PlayEffect(w_, kClickEffect);
    TradeHooks hooks;
    hooks.checkMission = [](World& w, int unit, int event) { CheckMission(w, unit, event); };
    const SaleResult r =
        all ? SellAll(w_, selectedLot_, view_, hooks) : Sell(w_, selectedLot_, 1, view_, hooks);
    ShowRefusal(r.verdict);
    if (!r.verdict) return;
    AfterTrade();
    if (r.profitGain > 0) ShowCashScreen(w_, CashAnimation{r.profitGain});
    if (r.missionWon) Close();
}

void TF_BUY::sbtSELLClick() {
    SellLot(false);
}

void TF_BUY::sbtSELLALLClick() {
    SellLot(true);
}

void TF_BUY::sbtCLOSEClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void TF_BUY::sbtMinimizeClick() {
    App().Minimize();
}

void TF_BUY::sbtHelpClick() {
    PlayEffect(w_, kClickEffect);
    if (hooks_.showHelp) hooks_.showHelp(w_, kMarketHelpPage);
}

void ShowMarketScreen(World& w, const MarketScreenHooks& hooks) {
    TF_BUY market(w, hooks);
    market.OpenMarket();
    market.ShowModal();
}

}  // namespace dm
