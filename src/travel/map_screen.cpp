/*
 * Runs the map form from which the player travels, changes views and opens the other screens.
 * gs.mapView and gs.mapMode choose what is shown: PaintMap builds that picture in painted_, and
 * FormPaint copies it to the form and adds the side panel. Clicks and keys lead to a flight, a
 * screen or an operation, the last two reached through hooks that may be unset. Afterwards the
 * mission's end is checked, and if the game goes on the map and buttons are rebuilt from the
 * changed world.
 */
#include "travel/map_screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "actions/actions.h"
#include "combat/encounter.h"
#include "data/action_log.h"
#include "data/ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "shell/tutorial_screen.h"
#include "travel/confirm_screen.h"
#include "travel/travel.h"

namespace dm {

namespace {

constexpr int kReach = 20;      // a click this near a point (both axes) hits it
constexpr int kLinkReach = 15;  // and this near a continent link
constexpr int kBigCountryReach = 20;
constexpr int kSmallCountryReach = 5;  // the world map's cursor around the smaller countries

// clang-format off
const ContinentLink kLinks1[] = {{12, 353, 1, 2}, {586, 419, 3, 4}, {229, 527, 4, 6}, {586, 33, 3, 5}};
// An entry holds x, y, the arrow picture and the continent it leads to: {586, 200, 3, 1} stands at
// the right edge and opens continent 1. In these tables arrow 1 goes with the left edge, 2 with
// the top, 3 with the right and 4 with the bottom, and PaintContinentSymbols places the name by
// that number.
const ContinentLink kLinks2[] = {{586, 200, 3, 1}, {183, 529, 4, 3}, {12, 372, 1, 5}, {586, 500, 3, 6}};
const ContinentLink kLinks3[] = {{12, 273, 1, 5}, {427, 12, 2, 2}, {586, 88, 3, 1}, {586, 392, 3, 6}};
const ContinentLink kLinks4[] = {{12, 45, 1, 1}, {586, 511, 3, 5}, {12, 517, 1, 6}};
const ContinentLink kLinks5[] = {{12, 407, 1, 6}, {12, 52, 1, 4}, {586, 385, 3, 3}, {586, 220, 3, 2}};
const ContinentLink kLinks6[] = {{586, 20, 3, 4}, {326, 12, 2, 1}, {12, 350, 1, 3}, {12, 64, 1, 2}, {586, 515, 3, 5}};

// The continent labels of the world map, clickable.
struct ContinentLabel { int continent, x, y; };
// The positions are the labels' top left corners. StyleContinentLabels later fits the size to the
// text but keeps the corner.
const ContinentLabel kContinentLabels[] = {
    {1, 233, 130}, {2, 128, 233}, {3, 79, 396}, {4, 411, 303}, {5, 500, 365}, {6, 257, 340},
};

// Countries made of several regions that one fill cannot reach.
struct ExtraFill { int view, country, x, y; };
// View 0 stands for the continent maps; the country itself tells which one, as it is filled only
// where it is shown. Country 89 thus has one extra point on the world map and another on its
// continent's. The points must lie inside the region in the view's own picture.
const ExtraFill kExtraFills[] = {
    {kWorldView, 89, 548, 337},
    {0, 89, 387, 395}, {0, 90, 360, 430}, {0, 13, 353, 523}, {0, 13, 278, 483},
    {0, 5, 280, 446}, {0, 9, 65, 202},
};

// Where the legend stands on each view (index: view, 10 the world).
struct LegendPlace { int view, x, y; };
// Europe's stands a few pixels lower than (10, 20), clear of the view buttons above it.
const LegendPlace kLegends[] = {
    {kWorldView, 510, 450}, {1, 10, 24}, {2, 20, 455}, {3, 480, 455}, {4, 450, 450}, {5, 20, 455}, {6, 20, 455},
};

// The tutorial points at the market, the station and the bank robbery from the left, so these
// three sit in the left column.
const MapButtonSpec kButtons[] = {
    // caption      x    y    w    h   hint                                                         handler                                  picture
    {"Standard",    3,   4,  62,  16, "Map shows country political situation",                      &WorldMapScreen::OnStandardViewClick,    nullptr},
    {"Detail",     67,   4,  52,  16, "Map shows political situation and your agency status",      &WorldMapScreen::OnDetailViewClick,      nullptr},
    {"My Status", 121,   4,  66,  16, "Map shows your agency status",                               &WorldMapScreen::OnMyStatusViewClick,    nullptr},
    {"World",     734,  95,  56,  16, "",                                                           &WorldMapScreen::OnWorldViewClick,       nullptr},
    {"",          616, 240,  89,  35, "Buy/Sell goods or Hire units for your Agency",               &WorldMapScreen::OnMarketClick,          "MARKET"},
    {"",          616, 277,  89,  35, "Establish/upgrade your Agency Station in current country",   &WorldMapScreen::OnStationClick,         "NESTABLISH"},
    {"",          707, 240,  89,  35, "View all your Agency Stations in the world",                 &WorldMapScreen::OnStationsClick,        "STATIONS"},
    {"",          707, 277,  89,  35, "View/Sell/Repair your Agency Escort Units ",                 &WorldMapScreen::OnEscortClick,          "ESCORT"},
    {"",          616, 314,  89,  35, "Try to overthrow the government of this country",            &WorldMapScreen::OnCoupClick,            "COUP"},
    {"",          707, 314,  89,  35, "Try to eliminate a politician of this country",              &WorldMapScreen::OnMurderClick,          "MURDER"},
    {"",          707, 351,  89,  35, "Try to steal state documents of this country",               &WorldMapScreen::OnTheftClick,           "THEFT"},
    {"",          616, 351,  89,  35, "Try to rob local country bank",                              &WorldMapScreen::OnBankClick,            "BANK"},
    {"Mission",   616, 390,  44,  20, "Mission briefing",                                           &WorldMapScreen::OnMissionClick,         nullptr},
    {"Statistics",662, 390,  54,  20, "Mission statistics",                                         &WorldMapScreen::OnStatisticsClick,      nullptr},
    {"Exit",      718, 390,  28,  20, "Leave the game",                                             &WorldMapScreen::OnExitClick,            nullptr},
    {"Save",      748, 390,  30,  20, "Save the game",                                              &WorldMapScreen::OnSaveClick,            nullptr},
    {"?",         780, 390,  16,  20, "Quick Help",                                                 &WorldMapScreen::OnHelpClick,            nullptr},
};
// clang-format on

// One key for each button, named in its hint (M is the sound's, anywhere).
struct MapKey {
    // The handler ties a key to its row in kButtons, so the two tables need not share an order,
    // but a handler should stand once in each.
    MapHandler handler;
    Key key;
    const char* name;
};
const MapKey kMapKeys[] = {
    {&WorldMapScreen::OnStandardViewClick, Key('1'), "1"},
    {&WorldMapScreen::OnDetailViewClick, Key('2'), "2"},
    {&WorldMapScreen::OnMyStatusViewClick, Key('3'), "3"},
    {&WorldMapScreen::OnWorldViewClick, Key('W'), "W"},
    {&WorldMapScreen::OnMarketClick, Key('B'), "B"},
    {&WorldMapScreen::OnStationClick, Key('S'), "S"},
    {&WorldMapScreen::OnStationsClick, Key('A'), "A"},
    {&WorldMapScreen::OnEscortClick, Key('E'), "E"},
    {&WorldMapScreen::OnCoupClick, Key('C'), "C"},
    {&WorldMapScreen::OnMurderClick, Key('P'), "P"},
    {&WorldMapScreen::OnTheftClick, Key('T'), "T"},
    {&WorldMapScreen::OnBankClick, Key('R'), "R"},
    {&WorldMapScreen::OnMissionClick, Key('O'), "O"},
    {&WorldMapScreen::OnStatisticsClick, Key('I'), "I"},
    {&WorldMapScreen::OnExitClick, Key::Escape, "Esc"},
    {&WorldMapScreen::OnSaveClick, Key::F5, "F5"},
    {&WorldMapScreen::OnHelpClick, Key::F1, "F1"},
};
// Compares the lengths alone. A new button therefore needs a key row with its own handler, or
// KeyFor finds nothing for it and its hint shows no key.
static_assert(std::size(kMapKeys) == std::size(kButtons));

const MapKey* KeyFor(MapHandler handler) {
    for (const MapKey& k : kMapKeys)
        if (k.handler == handler) return &k;
    return nullptr;
}

// The button's hint with its key: "Try to rob local country bank (R)".
std::string HintWithKey(const MapButtonSpec& entry) {
    // A button without a hint uses its caption, so the world button reads "World (W)". Trailing
    // spaces go before the key is added, as the escort hint ends with one.
    std::string hint = entry.hint[0] != 0 ? entry.hint : entry.caption;
    while (!hint.empty() && hint.back() == ' ') hint.pop_back();
    const MapKey* key = KeyFor(entry.handler);
    return key != nullptr ? hint + " (" + key->name + ")" : hint;
}

constexpr const char* kLeaveText = " Leave the country immediately! ";
constexpr const char* kQuitQuestion = "Are you sure you want to quit the game?";

// The world view takes in all countries; a continent view takes those whose record names that
// continent.
bool ShownInView(const World& w, int view, int country) {
    return view == kWorldView || w.Countries[country].continent == view;
}

// A country has separate points on the world map and on its continent's map. The same point seeds
// the colour fill and takes the clicks, so moving it changes both.
MapPoint MainPoint(const World& w, int view, int country) {
    const TCountryRecord& c = w.Countries[country];
    return view == kWorldView ? c.worldPoint : c.mapPoint;
}

// The area is a square with its limits included: a reach of 20 covers 41 by 41 pixels around the
// point.
bool Near(MapPoint p, int x, int y, int reach) {
    return std::abs(x - p.x) <= reach && std::abs(y - p.y) <= reach;
}

// A label point of (0, 0) means that the country has none and its map point is used instead.
bool HasLabelPoint(int country) {
    MapPoint l = LabelPoint(country);
    return l.x != 0 || l.y != 0;
}

Color ToColor(Rgb c) {
    return RGB(c.r, c.g, c.b);
}

void Stroke(Canvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The present location: four strokes from `inner` to `outer` pixels from the point, a circle.
void DrawLocationMark(Canvas& c, MapPoint p, int inner, int outer) {
    // The canvas is shared with the painting that follows, so its pen and brush are put back at
    // the end.
    Pen saved = c.Pen;
    Brush savedBrush = c.Brush;
    c.Pen.Color = clYellow;
    c.Pen.Width = 2;
    Stroke(c, p.x + inner, p.y, p.x + outer, p.y);
    Stroke(c, p.x - inner, p.y, p.x - outer, p.y);
    Stroke(c, p.x, p.y + inner, p.x, p.y + outer);
    Stroke(c, p.x, p.y - inner, p.x, p.y - outer);
    c.Pen.Width = 1;
    c.Brush.Clear = true;
    // The right and bottom limits of an ellipse lie outside it; the extra pixel keeps the circle
    // centred on the point.
    c.Ellipse(p.x - outer, p.y - outer, p.x + outer + 1, p.y + outer + 1);
    c.Pen = saved;
    c.Brush = savedBrush;
}

// The wealth pips of a country label: squares of the label's colour, over navy shadows when
// they are light.
void DrawLevelPips(Canvas& c, int x, int y, int level, Color colour) {
    const int size = 3, gap = 2;
    // A pip and its gap take 5 pixels, and the last gap is left off. Level 3 is 3 * 5 - 2 = 13
    // pixels wide, so the squares start at x - 6, x - 1 and x + 4.
    int left = x - (level * (size + gap) - gap) / 2;
    Brush saved = c.Brush;
    for (int i = 0; i < level; ++i) {
        int px = left + i * (size + gap);
        if (RelativeLuminance(colour) > 0.4) {
            c.Brush.Color = clNavy;
            c.FillRect(Bounds(px + 1, y + 1, size, size));
        }
        c.Brush.Color = colour;
        c.FillRect(Bounds(px, y, size, size));
    }
    c.Brush = saved;
}

// An empty result means there is nothing to report; PaintCountryLabels then leaves out the line
// and moves the standing up into its place. The opponent is read only for the two states that name
// one.
std::string PoliticalText(const World& w, int country) {
    const TCountryRecord& c = w.Countries[country];
    switch (c.politicalStatus) {
        case kDisorder:
            return "Disorder";
        case kSanctions:
            return "Sanctions";
        case kColdWar:
            return "Cold War vs " + CountryName(w, c.opponent);
        case kCivilWar:
            return "Civil War";
        case kWar:
            return "War vs " + CountryName(w, c.opponent);
        default:
            return {};
    }
}

// ---- Labels that read on the map ----

constexpr Rect kMapArea = Rect(0, 0, kMapWidth, kMapHeight);
// The view buttons stand over the map's top left corner: no label goes under them.
constexpr Rect kViewButtonsArea = Rect(0, 0, 190, 22);

// A negative amount shrinks the rectangle, which the label placing uses to keep a pixel free along
// the map's edge.
Rect Inflated(const Rect& r, int by) {
    return Rect(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

// An empty rectangle is passed over. Otherwise an unused part, which stays at (0, 0), would
// stretch a block to the map's corner.
Rect United(const Rect& a, const Rect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return Rect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
}

bool Inside(const Rect& r, const Rect& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// Where one country writes on a continent map: its station icon, name, flag, wealth pips and, in
// Detail, its political and standing texts, stacked under its point.
struct CountryBlock {
    // A part that is not shown stays an empty rectangle, and the painting tests for that rather
    // than asking the country again.
    Rect icon, name, flag, pips, political, standing;
    Rect Bounds() const {
        Rect b;
        for (const Rect* r : {&icon, &name, &flag, &pips, &political, &standing}) b = United(b, *r);
        return Inflated(b, 1);  // the shadows
    }
    void Shift(int dx, int dy) {
        for (Rect* r : {&icon, &name, &flag, &pips, &political, &standing})
            if (!r->Empty()) *r = r->Offset(dx, dy);
    }
};

// A block moved further than this from its country's point is tied to it by a line.
constexpr int kLeaderDistance = 24;

// The nearest places first: a block moves as little as it must to stand clear of the others.
const std::vector<Point>& BlockOffsets() {
    // Built on first use and kept: 97 rows by 61 columns make 5,917 offsets, beginning with (0,
    // 0), so a block that is clear where it stands does not move. The sort is stable, so at equal
    // distance the higher place comes first, then the one further left: (0, -2) is tried before
    // (0, 2).
    static const std::vector<Point> offsets = [] {
        std::vector<Point> o;
        for (int dy = -96; dy <= 96; dy += 2)
            for (int dx = -120; dx <= 120; dx += 4) o.push_back({dx, dy});
        std::stable_sort(o.begin(), o.end(),
                         [](Point a, Point b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
        return o;
    }();
    return offsets;
}

// The screens of a flight open over the map, and before each the map shows what the flight has
// done so far: the leave-the-country lock lifted at take-off, the new country on arrival, a new
// lock after an arrival fight. Everything is passed on to the game's Ui; a method added to Ui
// needs its line here.
class FlightOverMapUi final : public Ui {
public:
    // Holds the inner Ui by reference, so that one must outlive the wrapper. Of the two callbacks,
    // showMap runs before a flight, a fight or a daily report opens, and landed runs when a leg's
    // animation has returned.
    FlightOverMapUi(Ui& inner, std::function<void()> showMap, std::function<void()> landed)
        : inner_(inner), showMap_(std::move(showMap)), landed_(std::move(landed)) {}

    using Ui::ShowMessage;
    // Messages, questions and prompts go straight through, without the map being painted again.
    void ShowMessage(const std::string& text, MessageIcon icon) override { inner_.ShowMessage(text, icon); }
    bool AskYesNo(const std::string& text) override { return inner_.AskYesNo(text); }
    int ShowPrompt(int code, int p1, int p2) override { return inner_.ShowPrompt(code, p1, p2); }
    void ShowDailyReport(World& w, const DailyReport& report) override {
        showMap_();
        inner_.ShowDailyReport(w, report);
    }
    void RunEncounter(World& w, CombatContext& context) override {
        showMap_();
        inner_.RunEncounter(w, context);
    }
    void ShowFlight(World& w, const FlightAnimation& flight) override {
        showMap_();
        inner_.ShowFlight(w, flight);
        // Called after the animation has closed, so the panel's clock changes when the plane is
        // seen to arrive and not at take-off.
        landed_();
    }
    void ShowCashAnimation(World& w, const CashAnimation& cash) override {
        inner_.ShowCashAnimation(w, cash);
    }
    void ShowMissionEnd(World& w) override { inner_.ShowMissionEnd(w); }
    void Pause(int ms) override { inner_.Pause(ms); }
    void PlayEffect(int code) override { inner_.PlayEffect(code); }
    void ShowTutorialPage(World& w, int step) override { inner_.ShowTutorialPage(w, step); }

private:
    Ui& inner_;
    std::function<void()> showMap_;
    std::function<void()> landed_;  // after each leg's animation
};

}  // namespace

// ---- What the map shows and where it takes clicks ----

std::span<const ContinentLink> ContinentLinks(int continent) {
    // A view without links, the world among them, gives an empty span, so callers can loop without
    // a test.
    switch (continent) {
        case 1:
            return kLinks1;
        case 2:
            return kLinks2;
        case 3:
            return kLinks3;
        case 4:
            return kLinks4;
        case 5:
            return kLinks5;
        case 6:
            return kLinks6;
        default:
            return {};
    }
}

// Returns the country nearest to the click, or 0 when none is within reach. With two countries hit
// at 10 and 15 pixels along one axis, the squares 100 and 225 are compared and the first one is
// taken.
int CountryAtPoint(const World& w, int view, int x, int y) {
    int best = 0;
    long bestDistance = 0;
    for (int i = 1; i <= kCountryCount; ++i) {
        if (!ShownInView(w, view, i)) continue;
        MapPoint p = MainPoint(w, view, i);
        bool hit = Near(p, x, y, kReach);
        if (view != kWorldView && HasLabelPoint(i)) hit = hit || Near(LabelPoint(i), x, y, kReach);
        if (!hit) continue;
        // Measured from the main point even when the label was hit, so between overlapping labels
        // the country lying nearer to the click wins.
        long dx = x - p.x, dy = y - p.y;
        long distance = dx * dx + dy * dy;
        // On a tie the later country wins.
        if (best == 0 || distance <= bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

// Returns the continent to open, or 0 for none, which no continent uses as its number.
int ContinentLinkAt(int view, int x, int y) {
    for (const ContinentLink& l : ContinentLinks(view))
        if (std::abs(x - l.x) <= kLinkReach && std::abs(y - l.y) <= kLinkReach) return l.target;
    return 0;
}

Cursor MapCursorAt(const World& w, int view, int x, int y) {
    // The form is wider and higher than the map, and mouse moves over the panel arrive here too.
    if (x < 0 || y < 0 || x >= kMapWidth || y >= kMapHeight) return Cursor::Default;
    if (view != kWorldView && ContinentLinkAt(view, x, y) != 0) return Cursor::Cross;
    for (int i = 1; i <= kCountryCount; ++i) {
        if (!ShownInView(w, view, i)) continue;
        int reach = kReach;
        if (view == kWorldView) {
            // This narrows the cursor's area alone. On the crowded world map the cross shows close
            // to a small country's point, while CountryAtPoint takes the click within kReach for
            // large and small ones alike.
            bool big = i == country::kRussia || i == country::kUnitedStates || i == 39 || i == 51 ||
                       i == 83 || i == 91;  // Canada, Brazil, China, Australia
            reach = big ? kBigCountryReach : kSmallCountryReach;
        }
        if (Near(MainPoint(w, view, i), x, y, reach)) return Cursor::Cross;
        if (view != kWorldView && HasLabelPoint(i) && Near(LabelPoint(i), x, y, reach)) return Cursor::Cross;
    }
    return Cursor::Default;
}

// gs.mapMode holds two things: a base of 1 for Standard or 2 for Detail, and kMyStatusMode added
// on top when the agency's standing is to be shown. A mode at or above that constant therefore
// colours by standing, a lower one by political status.
Color MapFillColour(const World& w, int mode, int country) {
    const TCountryRecord& c = w.Countries[country];
    if (mode >= kMyStatusMode) return ToColor(StandingColours(c.standing).background);
    return ToColor(StatusColours(c.politicalStatus).background);
}

std::string MapPicturePath(const World& w, int view) {
    return w.AppDir + "\\SLI\\SCR\\K" + std::to_string(view) + ".BMP";
}

// ---- The form ----

std::span<const MapButtonSpec> WorldMapScreen::ButtonTable() {
    return kButtons;
}

SpeedButton& WorldMapScreen::ButtonFor(const MapButtonSpec& entry) {
    // The order is that of kButtons, which RowControl relies on to pair them; a row added or moved
    // there must be added or moved here.
    SpeedButton* const buttons[] = {
        &standardViewButton, &detailViewButton, &myStatusViewButton, &worldViewButton,  &marketButton,
        &stationButton,      &stationsButton,   &escortButton,       &coupButton,       &murderButton,
        &theftButton,        &bankButton,       &missionButton,      &statisticsButton, &exitButton,
        &saveButton,         &helpButton};
    return RowControl(kButtons, buttons, entry);
}

WorldMapScreen::WorldMapScreen(World& w, MapScreenHooks hooks) : w_(w), hooks_(std::move(hooks)) {
    Name = "WorldMapScreen";
    SetBounds(0, 0, 800, 600);
    Color = clBlack;
    BindButtonRows(*this, kButtons, &WorldMapScreen::ButtonFor,
                   [](SpeedButton& b, const MapButtonSpec& entry) {
                       b.Hint = HintWithKey(entry);
                       // Bold is for the three view buttons along the top, the rows without a
                       // picture and with y below 20. The world button stands at y 95 and stays
                       // plain.
                       b.Font = MakeFont(8, clBlack, entry.picture == nullptr && entry.y < 20);
                       b.Flat = entry.picture != nullptr;
                       b.Color = clSilver;
                   });
    leaveLabel.Caption = kLeaveText;
    leaveLabel.SetBounds(617, 111, 170, 15);
    leaveLabel.Transparent = false;
    leaveLabel.Color = clRed;
    leaveLabel.Font = MakeFont(8, clYellow, true);
    leaveLabel.Visible = false;
    for (const ContinentLabel& l : kContinentLabels) {
        Label& lb = continentLabels[l.continent - 1];
        lb.Caption = ContinentName(l.continent);
        lb.SetBounds(l.x, l.y, 80, 16);
        lb.Font = MakeFont(9, clYellow, true);
        lb.Shadow = true;
        lb.Cursor = dm::Cursor::Cross;
        // Copied so that the click handler, which runs long after this loop, has its own value.
        int continent = l.continent;
        lb.OnClick = [this, continent] {
            // The view changes first, so the tutorial page for continent 2 opens over the map it
            // belongs to.
            SetView(continent);
            if (continent == 2 && w_.gs.tutorial != 0 && hooks_.showTutorialPage)
                hooks_.showTutorialPage(w_, 25);
        };
    }
    tutorialTimer.Interval = 500;
    tutorialTimer.OnTimer = [this] { OnTutorialTimer(); };
    OnActivate = [this] { FormActivate(); };
    OnHide = [this] {
        // Clearing this makes the next activation count as an opening, which goes back to the
        // world view in Standard mode and starts the tutorial timer again if it is needed.
        opened_ = false;
        tutorialTimer.SetEnabled(false);
    };
    OnPaint = [this] { FormPaint(); };
    OnMouseDown = [this](MouseButton b, int x, int y) { FormMouseDown(b, x, y); };
    OnMouseMove = [this](int x, int y) { FormMouseMove(x, y); };
    OnKeyDown = [this](Key k) { FormKeyDown(k); };
}

// Runs at the opening and again when the map gets the focus back. Map clicks are let in each time,
// and the buttons are refreshed because a screen over the map may have changed what is allowed.
void WorldMapScreen::FormActivate() {
    mapInput = 1;
    // Opening the map starts on the world in Standard mode; coming back to it from a screen
    // opened over it keeps the view the player chose.
    if (!opened_) {
        // Set before the work below, so a further activation during it does not start the opening
        // again.
        opened_ = true;
        w_.gs.mapMode = 1;
        SetView(kWorldView);
        tutorialTimer.SetEnabled(w_.gs.tutorial != 0);
        AtRest();
    }
    RefreshActionButtons();
    Repaint();
}

// Stores the view, then builds and shows its picture. The mode buttons call it with the current
// view too, since a new mode needs the same rebuilding. The continent labels are controls of their
// own and have to be hidden on the continent maps.
void WorldMapScreen::SetView(int view) {
    w_.gs.mapView = static_cast<std::uint8_t>(view);
    for (Label& lb : continentLabels) lb.Visible = view == kWorldView;
    PaintMap();
    Repaint();
}

// Rebuilds the off-screen map from the world's present state. It must run after a change to a
// country, a station, the location, the view or the mode; a plain Repaint would copy the old
// picture.
void WorldMapScreen::PaintMap() {
    int view = w_.gs.mapView;
    if (painted_.Width() != kMapWidth) {
        source_.SetSize(kMapWidth, kMapHeight);
        painted_.SetSize(kMapWidth, kMapHeight);
    }
    if (loadedView_ != view) {
        Picture p;
        p.LoadFromFile(MapPicturePath(w_, view));
        // The ground colour is laid first, so a view whose picture did not load still has a plain
        // background to paint on.
        source_.SetSize(kMapWidth, kMapHeight, RGB(40, 70, 120));
        if (!p.Empty()) source_.Draw(0, 0, p);
        loadedView_ = view;
        // The kept runs are pixels of the previous view's picture and mean nothing on this one.
        fillRuns_.clear();
    }
    // Starts from the clean picture each time; otherwise the labels and marks of the last painting
    // would remain under the new ones.
    painted_.CopyRect(Rect(0, 0, kMapWidth, kMapHeight), source_, Rect(0, 0, kMapWidth, kMapHeight));
    labels_.clear();
    blocks_.clear();
    // The order matters from here on. Fills would cover anything written before them, and label
    // colours are chosen against the filled ground. The legend and the links also have to be in
    // blocks_ before the country labels look for free places.
    PaintCountries();
    PaintLegend();
    if (view == kWorldView) {
        PaintWorldSymbols();
        StyleContinentLabels();
    } else {
        PaintContinentSymbols();
        PaintCountryLabels();
    }
    // Takes the My Status part off the mode and leaves 1 or 2. The two base buttons stay up while
    // My Status is on, although the base still decides which texts PaintCountryLabels writes.
    int base = w_.gs.mapMode % kMyStatusMode;
    standardViewButton.Down = base == 1 && w_.gs.mapMode < kMyStatusMode;
    detailViewButton.Down = base == 2 && w_.gs.mapMode < kMyStatusMode;
    myStatusViewButton.Down = w_.gs.mapMode >= kMyStatusMode;
}

void WorldMapScreen::PaintCountries() {
    const int view = w_.gs.mapView;
    // A fill covers the same pixels at every paint of a view, whatever the colours, for as long as
    // no fill before it paints the border's black: its runs are found on the view's picture once
    // and painted from then on. After a black fill the rest flood as they find the map.
    bool bordersAsLoaded = !floodEveryFill;
    auto fill = [&](int x, int y) {
        if (bordersAsLoaded) {
            // An entry is added the first time a point is filled in this view, and only then is
            // the flood worked out, on the untouched source_. Later paintings look up the same
            // point and lay the new colour over the stored runs.
            auto [at, added] = fillRuns_.try_emplace({x, y});
            if (added) at->second = source_.FloodRuns(x, y, clBlack);
            painted_.FillRuns(at->second);
        } else {
            painted_.FloodFill(x, y, clBlack);
        }
        // Compares the colour without its alpha byte. The black fill itself may still use stored
        // runs; those after it may not, because its area now acts as a border that source_ does
        // not have.
        if ((painted_.Brush.Color.Argb() & 0xFFFFFF) == (clBlack.Argb() & 0xFFFFFF)) bordersAsLoaded = false;
    };
    for (int i = 1; i <= kCountryCount; ++i) {
        if (!ShownInView(w_, view, i)) continue;
        painted_.Brush.Color = MapFillColour(w_, w_.gs.mapMode, i);
        painted_.Brush.Clear = false;
        MapPoint p = MainPoint(w_, view, i);
        // The country's own point comes first, then its extra regions with the brush unchanged, so
        // all its parts share one colour.
        fill(p.x, p.y);
        for (const ExtraFill& e : kExtraFills) {
            bool here = view == kWorldView ? e.view == kWorldView : e.view == 0;
            if (here && e.country == i) fill(e.x, e.y);
        }
    }
}

void WorldMapScreen::WriteLabel(const Rect& ground, int x, int y, const std::string& text, Font font) {
    dm::Canvas& c = painted_;
    // The ground must already be painted, since the choice depends on what lies under the
    // rectangle. The colour passed in is the one preferred; the answer may be another colour, or
    // ask for a plate behind the text.
    const ReadableStyle style = ReadableOnGround(c, ground, font.Color);
    if (style.plate) {
        c.Brush.Color = kLabelPlate;
        c.FillRect(Inflated(ground, 1));
    }
    font.Color = style.text;
    c.Font = font;
    c.Brush.Clear = true;
    // Light letters stand out with a black shadow; dark ones read without.
    if (RelativeLuminance(style.text) > 0.4)
        ShadowText(c, x, y, text, style.text, clBlack);
    else
        c.TextOut(x, y, text);
    c.Brush.Clear = false;
    // Kept with the colour really used, not the one asked for, so the list matches what is on the
    // map.
    labels_.push_back({ground, x, y, text, font});
}

void WorldMapScreen::PaintLegend() {
    int view = w_.gs.mapView;
    // The place for a view that has no row in kLegends.
    int x = 20, y = 455;
    for (const LegendPlace& l : kLegends)
        if (l.view == view) x = l.x, y = l.y;
    dm::Canvas& c = painted_;
    struct Row {
        dm::Color fill, text;
        std::string caption;
    };
    std::vector<Row> rows;
    if (w_.gs.mapMode >= kMyStatusMode) {
        rows.push_back({clAqua, clBlack, std::string("Agency") + " Status:"});
        // One sample for each kind of standing, low, neutral and high. The colours and texts come
        // from the same functions as the map's own, so the legend cannot differ from it.
        for (int standing : {-120, 0, 120}) {
            LabelColours lc = StandingColours(standing);
            rows.push_back({ToColor(lc.background), ToColor(lc.text), StandingText(standing)});
        }
    } else {
        rows.push_back({clAqua, clBlack, "Country Status:"});
        for (int s = 0; s <= 5; ++s) {
            LabelColours lc = StatusColours(s);
            rows.push_back({ToColor(lc.background), ToColor(lc.text), StatusText(s)});
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Rect r = Bounds(x, y + int(i) * 14, 80, 11);
        c.Brush.Color = rows[i].fill;
        c.Brush.Clear = false;
        c.Pen.Color = clBlack;
        c.Rectangle(r);
        // The row's own text colour is the wish and its fill the ground. WriteLabel makes the same
        // kind of choice again on the painted box, so the box has to be drawn before it.
        const Font font = MakeFont(7, ReadableOn(rows[i].fill, rows[i].text), true);
        c.Font = font;
        const int tw = c.TextWidth(rows[i].caption), th = c.TextHeight(rows[i].caption);
        WriteLabel(r, r.left + (80 - tw) / 2, r.top + (r.Height() - th) / 2, rows[i].caption, font);
    }
    // A row is 11 pixels high with 3 between rows, and the last gap does not count: seven rows
    // take 7 * 14 - 3 = 95 pixels. Recording the area keeps country labels out of the legend.
    blocks_.push_back(Bounds(x, y, 80, int(rows.size()) * 14 - 3));
}

void WorldMapScreen::PaintWorldSymbols() {
    const GamePictureLists& lists = SharedPictureLists();
    // The location is tested before it is used as an index, as countries run from 1 to
    // kCountryCount. The mark goes first, so the station icons stay visible over it.
    if (w_.gs.location >= 1 && w_.gs.location <= kCountryCount)
        DrawLocationMark(painted_, w_.Countries[w_.gs.location].worldPoint, 10, 20);
    for (int i = 1; i <= kCountryCount; ++i) {
        const TCountryRecord& c = w_.Countries[i];
        if (c.stationKind == 0) continue;
        painted_.Draw(c.worldPoint.x - 5, c.worldPoint.y - 5, lists.smallStationIcons[c.stationKind - 1]);
    }
}

// The world map's continent labels are controls that take clicks; their colour is chosen as the
// painted labels' are.
void WorldMapScreen::StyleContinentLabels() {
    for (Label& lb : continentLabels) {
        dm::Font font = MakeFont(9, clYellow, true);
        // The text is measured with the font the control will get, and the control is then cut to
        // that size. Its clickable area and the ground being judged are therefore the same
        // rectangle.
        painted_.Font = font;
        const Rect ground =
            Bounds(lb.Left, lb.Top, painted_.TextWidth(lb.Caption), painted_.TextHeight(lb.Caption));
        const ReadableStyle style = ReadableOnGround(painted_, ground, clYellow);
        font.Color = style.text;
        lb.Font = font;
        lb.SetBounds(ground.left, ground.top, ground.Width(), ground.Height());
        lb.Shadow = RelativeLuminance(style.text) > 0.4;
        // The control draws its own background when a plate is needed and otherwise lets the map
        // show through.
        lb.Transparent = !style.plate;
        lb.Color = kLabelPlate;
        labels_.push_back({ground, ground.left, ground.top, lb.Caption, font});
        blocks_.push_back(Inflated(ground, 1));
    }
}

void WorldMapScreen::PaintContinentSymbols() {
    dm::Canvas& c = painted_;
    const int view = w_.gs.mapView;
    const GamePictureLists& lists = SharedPictureLists();
    for (const ContinentLink& l : ContinentLinks(view)) {
        c.Draw(l.x - 10, l.y - 10, lists.arrows[l.arrow - 1]);
        const Font font = ScaledFont(w_, 8, clBlack);
        c.Font = font;
        std::string name = ContinentName(l.target);
        // The name goes on the inner side of the arrow. At the right edge it ends 12 pixels before
        // the link's point, so a 40 pixel name at x 586 starts at 534; elsewhere it starts 12
        // pixels after it. At the bottom edge it is raised by 22 pixels, clear of the border.
        int tx = l.arrow == 3 ? l.x - 12 - c.TextWidth(name) : l.x + 12;
        int ty = l.arrow == 4 ? l.y - 22 : l.y - 7;
        if (l.arrow == 2) ty = l.y - 6;
        const Rect text = Bounds(tx, ty, c.TextWidth(name), c.TextHeight(name));
        WriteLabel(text, tx, ty, name, font);
        // Arrow and name are reserved as one area, with a pixel around for shadow and plate, so no
        // country label is placed between them.
        blocks_.push_back(Inflated(United(Bounds(l.x - 10, l.y - 10, 20, 20), text), 1));
    }
    // Under the labels, so that they are written over it.
    int here = w_.gs.location;
    if (here >= 1 && here <= kCountryCount && w_.Countries[here].continent == view)
        DrawLocationMark(c, w_.Countries[here].mapPoint, 30, 40);
}

// Works in three passes: all blocks are given their places, then the leader lines are drawn, then
// the labels. Painting each country at once would let a later line run across an earlier label.
void WorldMapScreen::PaintCountryLabels() {
    dm::Canvas& c = painted_;
    const int view = w_.gs.mapView;
    const int base = w_.gs.mapMode % kMyStatusMode;
    const GamePictureLists& lists = SharedPictureLists();
    const dm::Font nameFont = ScaledFont(w_, 8, clYellow, true);
    const dm::Font smallFont = ScaledFont(w_, 7, clWhite, true);
    struct Placed {
        int country;
        MapPoint point;
        std::string name, political, standing;
        CountryBlock block;
        bool moved;
    };
    std::vector<Placed> placed;
    // Begins with what is already on the map, the legend and the continent links. The view
    // buttons' corner is added to this copy alone, because nothing is painted there by the map.
    std::vector<Rect> taken = blocks_;
    taken.push_back(kViewButtonsArea);
    // Places are given in country order and not revised, so a lower number keeps its own point and
    // a later neighbour has to move.
    for (int i = 1; i <= kCountryCount; ++i) {
        const TCountryRecord& rec = w_.Countries[i];
        if (rec.continent != view) continue;
        Placed l{i,
                 HasLabelPoint(i) ? LabelPoint(i) : rec.mapPoint,
                 CountryName(w_, i),
                 base == 2 ? PoliticalText(w_, i) : std::string(),
                 " " + StandingText(rec.standing) + " ",
                 {},
                 false};
        const MapPoint p = l.point;
        // The block as the point has it, then moved to the nearest place clear of the others.
        CountryBlock& b = l.block;
        c.Font = nameFont;
        b.name = Bounds(p.x - c.TextWidth(l.name) / 2, p.y - 8, c.TextWidth(l.name), c.TextHeight(l.name));
        if (rec.stationKind != 0) b.icon = Bounds(p.x - 7, p.y - 24, 15, 15);
        // Runs down the block as parts are added. For a point at y 100, Standard puts the flag at
        // 107 and the pips at 124; Detail has no flag, so the pips stand at 107, the political
        // text at 112 and the standing at 124, or at 112 without a political text.
        int below = p.y + 7;
        if (base != 2) {
            b.flag = Bounds(p.x - 11, below, 23, 16);
            below += 17;
        }
        b.pips = Bounds(p.x - (rec.wealthLevel * 5 - 2) / 2, below, rec.wealthLevel * 5 - 1, 4);
        below += 5;
        if (base == 2) {
            c.Font = smallFont;
            if (!l.political.empty()) {
                b.political = Bounds(p.x - c.TextWidth(l.political) / 2, below, c.TextWidth(l.political),
                                     c.TextHeight(l.political));
                below += 12;
            }
            b.standing = Bounds(p.x - c.TextWidth(l.standing) / 2, below, c.TextWidth(l.standing),
                                c.TextHeight(l.standing));
        }
        const Rect area = Inflated(kMapArea, -1);
        // The first offset that keeps the block on the map and clear of the taken areas wins, and
        // since the list is sorted it is the shortest move. If none fits, the block stays at its
        // own point, unmoved, and may overlap.
        for (const Point& o : BlockOffsets()) {
            const Rect moved = b.Bounds().Offset(o.x, o.y);
            if (!Inside(moved, area)) continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.Intersects(moved); }))
                continue;
            b.Shift(o.x, o.y);
            // Squares are compared, so no root is needed: a move of (20, 14) gives 596, above 24 *
            // 24 = 576, and gets a line; (20, 12) gives 544 and does not.
            l.moved = o.x * o.x + o.y * o.y > kLeaderDistance * kLeaderDistance;
            break;
        }
        // The block is reserved before the entry is moved into the list, because b refers to a
        // part of that entry.
        taken.push_back(b.Bounds());
        blocks_.push_back(b.Bounds());
        placed.push_back(std::move(l));
    }

    // A name moved far from its country is tied to the country's point, under every label.
    for (const Placed& l : placed) {
        if (!l.moved) continue;
        const Rect& n = l.block.name;
        // The line ends at the nearest spot on the name's edge: level with the point if that lies
        // within the name's width, otherwise at the closer end, and on the top or bottom edge
        // depending on which side the point is.
        const int tx = std::clamp(l.point.x, n.left, n.right - 1);
        const int ty = l.point.y < n.top ? n.top : n.bottom - 1;
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.MoveTo(l.point.x, l.point.y);
        c.LineTo(tx, ty);
        c.Brush.Color = clYellow;
        c.FillRect(Bounds(l.point.x - 1, l.point.y - 1, 3, 3));
    }

    for (const Placed& l : placed) {
        const TCountryRecord& rec = w_.Countries[l.country];
        const CountryBlock& b = l.block;
        if (!b.icon.Empty()) c.Draw(b.icon.left, b.icon.top, lists.stationIcons[rec.stationKind - 1]);
        WriteLabel(b.name, b.name.left, b.name.top, l.name, nameFont);
        if (!b.flag.Empty()) {
            // Three layers make the flag: a black shadow one pixel down and right, a yellow ground
            // of 22 by 15, and the flag one pixel inside it, which leaves a yellow frame.
            c.Brush.Color = clBlack;
            c.FillRect(b.flag.Offset(1, 1));
            c.Brush.Color = clYellow;
            c.FillRect(Bounds(b.flag.left, b.flag.top, 22, 15));
            c.Draw(b.flag.left + 1, b.flag.top + 1, CountryFlag(w_, l.country));
        }
        // Judged before the pips are drawn, against the map below them. Only the colour of the
        // answer is used; pips get no plate.
        const ReadableStyle pips = ReadableOnGround(c, b.pips, clYellow);
        DrawLevelPips(c, b.pips.left + b.pips.Width() / 2 + 1, b.pips.top, rec.wealthLevel, pips.text);
        if (!b.political.Empty())
            WriteLabel(b.political, b.political.left, b.political.top, l.political, smallFont);
        if (!b.standing.Empty()) {
            LabelColours lc = StandingColours(rec.standing);
            c.Brush.Color = ToColor(lc.background);
            // The standing's own colour is laid first, so WriteLabel judges the text against it
            // and not against the country's fill.
            c.FillRect(b.standing);
            dm::Font font = smallFont;
            font.Color = ReadableOn(ToColor(lc.background), ToColor(lc.text));
            WriteLabel(b.standing, b.standing.left, b.standing.top, l.standing, font);
        }
    }
}

// Drawn straight on the form at each paint and not into painted_, so the panel shows the current
// state even when the map picture has not been rebuilt.
void WorldMapScreen::PaintPanel() {
    dm::Canvas& c = Canvas;
    c.Draw(600, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\K00.BMP"));
    c.Draw(600, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\LABEL\\lamV2L.BMP", clWhite));
    c.Font = ScaledFont(w_, 7, clNavy, true);
    c.Brush.Clear = true;
    c.TextOut(618, 115, "You are in:");
    c.Brush.Clear = false;
    DrawCountryPanel(c, w_, 618, 128, w_.gs.location);
    DrawUnitStrip(c, w_, 0, 565, 0);
    // During a flight flightClock_ holds the time to show; otherwise it is empty.
    DrawAgencyPanel(c, w_, 600, 415, flightClock_);
    // The agency panel carries its own clock (the default place of the clock box).
}

void WorldMapScreen::FormPaint() {
    // Covers a paint that comes before the first SetView has built the picture.
    if (painted_.Width() != kMapWidth) PaintMap();
    Canvas.CopyRect(Rect(0, 0, kMapWidth, kMapHeight), painted_, Rect(0, 0, kMapWidth, kMapHeight));
    PaintPanel();
    // With a clear brush the rectangle is just an outline; a filled one would wipe out the map and
    // the panel.
    Canvas.Brush.Clear = true;
    Canvas.Pen.Color = clBlack;
    Canvas.Rectangle(0, 0, Width, Height);
    Canvas.Brush.Clear = false;
}

void WorldMapScreen::FormMouseDown(MouseButton b, int x, int y) {
    // mapInput is 0 during a flight, so clicks on the map are dropped until it is over.
    if (b != MouseButton::Left || mapInput == 0) return;
    if (x >= kMapWidth || y >= kMapHeight) return;
    int view = w_.gs.mapView;
    // Countries are tried before links, so a click within reach of both asks about the flight and
    // does not change the view.
    if (int country = CountryAtPoint(w_, view, x, y); country != 0) {
        TravelTo(country);
        return;
    }
    if (view != kWorldView) {
        if (int target = ContinentLinkAt(view, x, y); target != 0) SetView(target);
    }
}

// A button's key does what a click on it does, and nothing while it is disabled (the lock after a
// leave-the-country order).
void WorldMapScreen::FormKeyDown(Key k) {
    for (const MapButtonSpec& entry : kButtons) {
        const MapKey* key = KeyFor(entry.handler);
        if (key != nullptr && key->key == k) PressControl(ButtonFor(entry));
    }
}

std::string_view WorldMapScreen::KeyName(MapHandler handler) {
    const MapKey* key = KeyFor(handler);
    return key != nullptr ? key->name : "";
}

void WorldMapScreen::FormMouseMove(int x, int y) {
    Cursor = MapCursorAt(w_, w_.gs.mapView, x, y);
}

void WorldMapScreen::OnTutorialTimer() {
    if (w_.gs.tutorial == 0 || !hooks_.tutorialStep) {
        tutorialTimer.SetEnabled(false);
        return;
    }
    // Two steps open a page and end the waiting. For the others the timer goes on, so the step is
    // asked for again every half second while the player does something else.
    const int step = hooks_.tutorialStep(w_);
    if (step == kTutorialMapStep || step == kTutorialEndStep) {
        tutorialTimer.SetEnabled(false);
        if (hooks_.showTutorialPage) hooks_.showTutorialPage(w_, step);
        return;
    }
    // The tutorial's own pointer (not the map's link arrows); other steps: the timer keeps running.
    if (const TutorialWaitingHints* waiting = TutorialMapHintsAt(step)) {
        // These pointers go on the form and not into painted_, so a repaint removes them and the
        // next tick draws them again.
        for (const TutorialHint& h : waiting->hints) DrawTutorialHint(Canvas, w_, h.x, h.y, h.text);
        for (const TutorialArrow& a : waiting->arrows) DrawTutorialArrow(Canvas, a.x, a.y, a.direction);
    }
}

void WorldMapScreen::TravelTo(int country) {
    if (!ConfirmTravel(w_, country)) return;
    // Locks the map before the first screen of the flight opens and stays so until the queued
    // messages have been handled below.
    mapInput = 0;
    // The rules advance the clock before the plane flies; the panel keeps the time of departure
    // until the leg's animation is over.
    flightClock_ = ClockNow(w_);
    // The first callback brings buttons and map up to date before each screen of the flight; the
    // second moves the panel's clock on after a leg. The wrapper refers to this form and lasts as
    // long as this call, through the whole of act::Travel.
    FlightOverMapUi ui(
        UiOf(w_),
        [this] {
            RefreshActionButtons();
            PaintMap();
            Repaint();
        },
        [this] {
            flightClock_ = ClockNow(w_);
            Repaint();
        });
    TravelOutcome outcome = act::Travel(w_, ui, country);
    // From here the panel follows the running clock again.
    flightClock_.reset();
    // The flight is over before anything queued meanwhile is handled (a decided mission is not
    // kept).
    AtRest(outcome.dayEnded);
    // Clicks made on the map during the flight are handled now, while mapInput is still 0, and so
    // have no effect. Unlocking first would let an old click start another journey.
    App().ProcessMessages();
    mapInput = 1;
    // If the flight itself reports the mission over, the second test is not made and the map just
    // closes. Otherwise CloseIfMissionOver looks at the outcome and shows the end.
    if (outcome.missionOver || CloseIfMissionOver()) {
        Close();
        return;
    }
    PaintMap();
    RefreshActionButtons();
    Repaint();
}

void WorldMapScreen::AtRest(bool dayEnded) {
    if (hooks_.atRest) hooks_.atRest(w_, dayEnded);
}

// Returns true when the mission is won or lost, after showing the end and closing the map. Callers
// must then return at once, without painting or reporting the game at rest.
bool WorldMapScreen::CloseIfMissionOver() {
    if (w_.gs.missionOutcome != kWon && w_.gs.missionOutcome != kLost) return false;
    UiOf(w_).ShowMissionEnd(w_);
    Close();
    return true;
}

// The shared path of the buttons that open a screen. The click sounds even when the hook is unset.
// After the screen has closed, the mission's end comes first, then the map and buttons are
// rebuilt, and the game is reported at rest last, when all changes are in.
void WorldMapScreen::RunScreen(const std::function<void(World&)>& screen) {
    PlayEffect(w_, kClickEffect);
    if (!screen) return;
    screen(w_);
    if (CloseIfMissionOver()) return;
    PaintMap();
    RefreshActionButtons();
    Repaint();
    AtRest();
}

void WorldMapScreen::RunOperation(int code) {
    PlayEffect(w_, kClickEffect);
    if (!hooks_.runOperation) return;
    // The rules decide whether the operation may run and call the hook themselves. A refusal shows
    // its text and leaves the map as it is, with no repaint and no report of rest.
    if (const Verdict v = act::Operation(w_, code, hooks_.runOperation); !v) {
        UiOf(w_).ShowMessage(v.message);
        return;
    }
    if (CloseIfMissionOver()) return;
    PaintMap();
    RefreshActionButtons();
    Repaint();
    AtRest();
}

void WorldMapScreen::RefreshActionButtons() {
    const bool allowed = w_.gs.actionsAllowed != 0;
    leaveLabel.Visible = !allowed;
    const int here = w_.gs.location;
    const bool stationHere = here >= 1 && here <= kCountryCount && w_.Countries[here].stationKind != 0;
    // A row pairs a button with two conditions: whether its hook is set, and whether the order to
    // leave the country locks it. Mission, statistics, save and help stay open under that order.
    // The view buttons and Exit are not listed, so this method does not change whether they are
    // enabled.
    struct Availability {
        SpeedButton* button;
        bool screen;
        bool locked;
    };
    const Availability rows[] = {
        {&marketButton, bool(hooks_.openMarket), true},
        {&stationButton, bool(hooks_.openStation), true},
        {&stationsButton, bool(hooks_.openStationsOverview), true},
        {&escortButton, bool(hooks_.openEscort), true},
        {&coupButton, bool(hooks_.runOperation), true},
        {&murderButton, bool(hooks_.runOperation), true},
        {&theftButton, bool(hooks_.runOperation), true},
        {&bankButton, bool(hooks_.runOperation), true},
        {&missionButton, bool(hooks_.showBriefing), false},
        {&statisticsButton, bool(hooks_.showStatistics), false},
        {&saveButton, bool(hooks_.saveGame), false},
        {&helpButton, bool(hooks_.showHelp), false},
    };
    for (const Availability& a : rows) a.button->Enabled = a.screen && (allowed || !a.locked);
    for (const MapButtonSpec& entry : kButtons) {
        if (entry.picture == nullptr) continue;
        SpeedButton& b = ButtonFor(entry);
        // Must follow the loop that sets Enabled, as the file name depends on it: a locked murder
        // button shows MURDERoff.BMP, an open one MURDER.BMP. The station button also changes its
        // name to NVISIT where the agency has a station.
        std::string name = entry.picture;
        if (&b == &stationButton) name = stationHere ? "NVISIT" : "NESTABLISH";
        b.Glyph = SharedPicture(w_.AppDir + "\\SLI\\SCR\\BT\\" + name + (b.Enabled ? "" : "off") + ".BMP");
    }
}

// ---- Handlers ----

void WorldMapScreen::OnStandardViewClick() {
    PlayEffect(w_, kClickEffect);
    w_.gs.mapMode = 1;
    SetView(w_.gs.mapView);
}

void WorldMapScreen::OnDetailViewClick() {
    PlayEffect(w_, kClickEffect);
    // Setting the plain value also takes off My Status, so this button and Standard both return to
    // the political colours.
    w_.gs.mapMode = 2;
    SetView(w_.gs.mapView);
}

void WorldMapScreen::OnMyStatusViewClick() {
    PlayEffect(w_, kClickEffect);
    // Added only once, so a second click leaves the mode as it is. The base below it stays: coming
    // from Detail, the texts under the names remain and the fills change to the agency's standing.
    if (w_.gs.mapMode < kMyStatusMode)
        w_.gs.mapMode = static_cast<std::uint8_t>(w_.gs.mapMode + kMyStatusMode);
    SetView(w_.gs.mapView);
}

void WorldMapScreen::OnWorldViewClick() {
    SetView(kWorldView);  // no click effect, as the game has it
}

void WorldMapScreen::OnMarketClick() {
    RunScreen(hooks_.openMarket);
}

void WorldMapScreen::OnStationClick() {
    RunScreen(hooks_.openStation);
}

void WorldMapScreen::OnStationsClick() {
    bool any = false;
    // Station slots count from 1, and kind 0 marks a free one.
    for (int s = 1; s <= kMaxStations; ++s) any = any || w_.Stations[s].kind != 0;
    if (!any) {
        PlayEffect(w_, kClickEffect);  // the button still clicks, but shows nothing
        return;
    }
    RunScreen(hooks_.openStationsOverview);
}

void WorldMapScreen::OnEscortClick() {
    RunScreen(hooks_.openEscort);
}

void WorldMapScreen::OnCoupClick() {
    RunOperation(code::kCoup);
}

void WorldMapScreen::OnMurderClick() {
    RunOperation(code::kElimination);
}

void WorldMapScreen::OnTheftClick() {
    RunOperation(code::kTheft);
}

void WorldMapScreen::OnBankClick() {
    RunOperation(code::kBankRobbery);
}

void WorldMapScreen::OnMissionClick() {
    RunScreen(hooks_.showBriefing);
}

void WorldMapScreen::OnStatisticsClick() {
    // The page stores the score, as the engine's `statistics` does: a replay asks for it too.
    if (hooks_.showStatistics && w_.hooks.recordAction) w_.hooks.recordAction(w_, "statistics");
    RunScreen(hooks_.showStatistics);
}

void WorldMapScreen::OnSaveClick() {
    RunScreen(hooks_.saveGame);
}

void WorldMapScreen::OnHelpClick() {
    RunScreen(hooks_.showHelp);
}

void WorldMapScreen::OnExitClick() {
    PlayEffect(w_, kClickEffect);
    // The guard lives until the end of the if statement, so it covers the question and its answer
    // but not the stopGame hook that follows.
    if (NotRecorded aside(w_); !UiOf(w_).AskYesNo(kQuitQuestion)) return;
    if (hooks_.stopGame) hooks_.stopGame(w_);
    Hide();
    Close();
}

void ShowWorldMap(World& w, const MapScreenHooks& hooks) {
    // The form keeps its own copy of the hooks and lives for this call, which returns when the map
    // has closed.
    WorldMapScreen map(w, hooks);
    map.ShowModal();
}

}  // namespace dm
