// The world map (WorldMapScreen): the hub of a running mission. The world or one continent coloured by
// political situation or by the agency's standing, a click on a country to travel there, and the
// buttons that open every other screen of a mission.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/button_row.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/drawings_ui.h"

namespace dm {

struct World;

constexpr int kWorldView = 10;
constexpr int kMapWidth = 600;
constexpr int kMapHeight = 552;
constexpr int kMyStatusMode = 100;

// The screens the map opens that live elsewhere. A button whose screen is not given stays
// disabled; everything else the map does itself.
struct MapScreenHooks {
    std::function<void(World&)> showBriefing;  // "Mission"
    std::function<void(World&)> stopGame;      // "Exit", after the player said Yes
    // The tutorial: the step its window is at, and opening the window at a step.
    std::function<int(World&)> tutorialStep;
    std::function<void(World&, int page)> showTutorialPage;
    std::function<void(World&)> openMarket;
    std::function<void(World&)> openStation;  // visit, or establish where there is none
    std::function<void(World&)> openStationsOverview;
    std::function<void(World&)> openEscort;
    // An operation's question and encounter (code::kCoup, kBankRobbery, kTheft, kElimination); the
    // map refuses and locks through the action around it.
    std::function<void(World&, int code)> runOperation;
    std::function<void(World&)> showStatistics;
    std::function<void(World&)> saveGame;
    std::function<void(World&)> showHelp;  // "?"
    // The mission is at rest on the map, between the player's actions: opened, or back from a
    // screen, an operation or a flight (dayEnded: the flight ended a day).
    std::function<void(World&, bool dayEnded)> atRest;
};

// ---- What the map shows and where it takes clicks ----

struct ContinentLink {
    int x, y;
    int arrow;   // 1 left, 2 up, 3 right, 4 down
    int target;  // continent 1..6
};
std::span<const ContinentLink> ContinentLinks(int continent);

// The country a click at (x, y) of the view selects, or 0.
int CountryAtPoint(const World& w, int view, int x, int y);
// The continent a click reaches through a link of a continent view, or 0.
int ContinentLinkAt(int view, int x, int y);
// Cross over what takes a click, the normal cursor elsewhere.
Cursor MapCursorAt(const World& w, int view, int x, int y);
// The fill colour of a country in a map mode (1, 2, or 101, 102 for My Status).
Color MapFillColour(const World& w, int mode, int country);
// "Map: the picture of a view": "\SLI\SCR\K" + view + ".BMP".
std::string MapPicturePath(const World& w, int view);

// A text the map writes over its picture: country names, the political and standing texts of
// Detail, the legend, the continent links and (on the world map) the continent labels. Each is
// drawn in the colour that reads on what lies under it, or on a plate of its own where nothing
// does.
struct MapLabel {
    Rect ground;  // where the text stands: its own rectangle, or the box it is written on
    int x, y;     // where the text is drawn
    std::string text;
    Font font;  // in the colour chosen
};

// ---- The form ----

class WorldMapScreen;
using MapHandler = void (WorldMapScreen::*)();
struct MapButtonSpec : ButtonRow<WorldMapScreen> {
    const char* picture;  // "\SLI\SCR\BT\" + picture + ".BMP" (+ "off" when disabled); null for text
};

class WorldMapScreen : public Form {
public:
    explicit WorldMapScreen(World& w, MapScreenHooks hooks = {});

    static std::span<const MapButtonSpec> ButtonTable();
    SpeedButton& ButtonFor(const MapButtonSpec& entry);

    // Handlers, each a few lines around a rule or a screen.
    void FormActivate();
    void FormPaint();
    void FormMouseDown(MouseButton b, int x, int y);
    void FormMouseMove(int x, int y);
    void FormKeyDown(Key k);
    // The key of a button of the table ("B", "F5", "Esc").
    static std::string_view KeyName(MapHandler handler);
    void OnTutorialTimer();
    void OnStandardViewClick();
    void OnDetailViewClick();
    void OnMyStatusViewClick();
    void OnWorldViewClick();
    void OnMarketClick();
    void OnStationClick();
    void OnStationsClick();
    void OnEscortClick();
    void OnCoupClick();
    void OnMurderClick();
    void OnTheftClick();
    void OnBankClick();
    void OnMissionClick();
    void OnStatisticsClick();
    void OnExitClick();
    void OnSaveClick();
    void OnHelpClick();

    // The view (10 world, 1..6 a continent) and a new colouring of it.
    void SetView(int view);
    void PaintMap();
    // The lock after a leave-the-country order, and which buttons have their screens.
    void RefreshActionButtons();
    // The travel confirmation for a country and, when confirmed, the flight.
    void TravelTo(int country);

    // The map input flag: 0 while a flight (with its animation) is under way.
    int mapInput = 1;
    // Colours each country with a flood fill of its own at every paint instead of the runs kept
    // of its fills: the way the runs stand in for, to check them against.
    bool floodEveryFill = false;
    const dm::Canvas& PaintedMap() const { return painted_; }
    // What the last painting wrote over the map, and the space each country (and the legend and
    // each link) took: no two of them overlap, and all lie inside the map.
    const std::vector<MapLabel>& Labels() const { return labels_; }
    const std::vector<Rect>& Blocks() const { return blocks_; }

    SpeedButton standardViewButton{*this}, detailViewButton{*this}, myStatusViewButton{*this},
        worldViewButton{*this};
    SpeedButton marketButton{*this}, stationButton{*this}, stationsButton{*this}, escortButton{*this};
    SpeedButton coupButton{*this}, murderButton{*this}, theftButton{*this}, bankButton{*this};
    SpeedButton missionButton{*this}, statisticsButton{*this}, exitButton{*this}, saveButton{*this},
        helpButton{*this};
    Label leaveLabel{*this};
    Label continentLabels[6]{Label{*this}, Label{*this}, Label{*this},
                             Label{*this}, Label{*this}, Label{*this}};
    // The tutorial's timer: it runs while a tutorial does (the tutorial window enables it again).
    Timer tutorialTimer;

private:
    void RunScreen(const std::function<void(World&)>& screen);
    void RunOperation(int code);
    bool CloseIfMissionOver();
    void AtRest(bool dayEnded = false);
    void PaintCountries();
    void PaintLegend();
    void PaintWorldSymbols();
    void PaintContinentSymbols();
    void PaintCountryLabels();
    void PaintPanel();
    // Writes a label on the map in the colour that reads on the ground beneath it.
    void WriteLabel(const Rect& ground, int x, int y, const std::string& text, Font font);
    void StyleContinentLabels();

    World& w_;
    MapScreenHooks hooks_;
    dm::Canvas source_;   // the view's picture as loaded
    dm::Canvas painted_;  // coloured, with its symbols
    // The runs of each fill of the view, by the fill's point, as found on source_.
    std::map<std::pair<int, int>, std::vector<PixelRun>> fillRuns_;
    int loadedView_ = 0;
    bool opened_ = false;
    std::optional<ClockReading> flightClock_;  // the time the panel shows while a leg is flown
    std::vector<MapLabel> labels_;
    std::vector<Rect> blocks_;
};

// Shows the map modally until the mission ends or the player leaves.
void ShowWorldMap(World& w, const MapScreenHooks& hooks = {});

}  // namespace dm
