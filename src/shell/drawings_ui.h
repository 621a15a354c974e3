// The drawings many screens share: grade pips, the pointer triangle, the frame shadow, the image
// credit lines, the clock box, the status and standing labels, the country panel, the agency
// panel, the unit strip and the unit and agent cards. Each draws on the canvas it is given with
// the world's present state; the pictures they need (picture lists, the clock frame, the agency
// panel's frame) are loaded once on first use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/game_pictures.h"

namespace dm {

struct World;

// ---- Pictures loaded once ----

// The game's picture lists (flags, station icons, arrows, ranks, ...), cut from the sprite sheets
// the first time they are asked for. A sheet that is missing leaves its list empty.
const GamePictureLists& SharedPictureLists();
// A picture of the game directory loaded once and kept (an empty picture when it is missing),
// with its transparent colour when one is given.
const Picture& SharedPicture(const std::string& gamePath, std::optional<Color> transparent = std::nullopt);
// The picture of a catalogue row ("\SLI\ROB\" folder name ".bin"), or the blank picture; kept.
const Picture& UnitPicture(const World& w, int row);
// The flag of a country; a country without a flag index gets a random one 1..50 the first time
// it is drawn, kept from then on (written into the country record).
const Picture& CountryFlag(World& w, int country);

// ---- Small pieces ----

// Font sizes are n x UiScale rounded; this is the Arial font of that size.
Font ScaledFont(const World& w, int n, Color colour = clBlack, bool bold = false);
// Text drawn twice: a black copy one pixel down and right, then the colour.
void ShadowText(Canvas& c, int x, int y, const std::string& text, Color colour, Color shadow = clBlack);

// `count` filled rectangles width x height spaced width + gap apart, each over a black copy
// one pixel right and down. Brush and pen are restored afterwards.
void DrawPips(Canvas& c, int x, int y, int width, Color colour, int count, int gap, int height);
// A filled triangle pointing left (side 1) or right (side 2), its tip at (x, y).
void DrawPointer(Canvas& c, int x, int y, int size, Color colour, int side);
// A darkened band of a picture with a thin frame: a calm ground for text over a busy picture.
void DrawShadedPanel(Canvas& c, const Rect& r);
// A 3-pixel black line along the bottom and right edges of a window.
void DrawFrameShadow(Canvas& c, int width, int height);
// One of the five credit lines (1..5) of the photographs used as screen backgrounds.
std::string ImageCreditText(int n);
// In the screen's colour where it reads on the picture beneath, else in black or white, or on a
// plate.
void DrawImageCredit(Canvas& c, const World& w, int n, int x, int y, Color colour = clWhite);
// A time the clock box shows: the game's clock, or (while a flight is animated) the time it left.
struct ClockReading {
    int day = 0, hour = 0, minute = 0;
};
ClockReading ClockNow(const World& w);
// The clock box: the day and "hh:mm" in yellow on black. x = 0 and y = 1 stand for (715, 490).
void DrawClock(Canvas& c, const World& w, int x = 0, int y = 1, bool frame = true,
               std::optional<ClockReading> shown = std::nullopt);

// ---- Readable text ----

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 for the
// same colour, 21 for black and white. 4.5 is enough for small text.
double ContrastRatio(Color a, Color b);
double ContrastRatio(double luminanceA, double luminanceB);
double RelativeLuminance(Color c);  // 0 black .. 1 white
constexpr double kReadableContrast = 4.5;
// `preferred` where it reads on `background`, else black or white, whichever reads better.
Color ReadableOn(Color background, Color preferred);
// For text on a picture: `preferred`, white or black, the first that reads on every pixel of
// `ground` (pure black aside: the map's border lines); where none does, the text needs a plate
// of kLabelPlate under it, and `text` reads on that.
struct ReadableStyle {
    Color text;
    bool plate;
};
inline constexpr Color kLabelPlate = RGB(18, 22, 40);
ReadableStyle ReadableOnGround(const Canvas& c, const Rect& ground, Color preferred);

// ---- Labels and panels ----

// A box of the status (or standing) colours with its text centred; width 80 in lists, 170 in the
// country panel (which also carries the " by " / " vs " suffix). The text is 8 points times the
// drawing scale.
void DrawStatusLabel(Canvas& c, int x, int y, int width, int status, const std::string& text,
                     double uiScale = 1.0);
void DrawStandingLabel(Canvas& c, int x, int y, int width, int standing, double uiScale = 1.0);
// The country's name, "Country Level:" with its pips, "Country Political Status: " and the
// "Agency Status in Country:" standing label; about 180 x 90 pixels.
void DrawCountryPanel(Canvas& c, World& w, int x, int y, int country);

// The agency's own panel (map, market, station and escort screens), about 213 x 200; its clock
// shows `clock` when given.
void DrawAgencyPanel(Canvas& c, World& w, int x, int y, std::optional<ClockReading> clock = std::nullopt);
// The unit thumbnails under a screen: place 0 the escort (with its title), else the units posted
// at the station in country `place`; the agency profit line in both cases. The escort strip
// shows its first 20 units, a station's its first 15, in slot order.
constexpr int kEscortStripUnits = 20, kStationStripUnits = 15;
void DrawUnitStrip(Canvas& c, World& w, int x, int y, int place);
// Where the escort strip at (x, y) puts its first `count` thumbnails.
std::vector<Rect> EscortStripPlaces(int x, int y, int count);
// One unit's picture, halved or quartered, in a black box (smaller where the box is).
void DrawUnitThumbnail(Canvas& c, const World& w, const Rect& box, int slot);

// Which strength rows a unit card carries: those of the row's kind, or always the four
// "Army", "Urban", "Legal", "Convert" (the character selection's variant).
enum class UnitCardRows { ByKind, AllFour };
constexpr int kNoSlot = -1;
constexpr int kUnitCardWidth = 100, kUnitCardHeight = 74;
// A 100 x 74 card of a unit (slot 0..239) or of a bare catalogue row (slot kNoSlot: the row's
// strengths, experience 0). Screens that lay cards closer than 100 pixels draw them narrower:
// the value boxes and the experience keep to the right edge, and nothing is drawn outside.
void DrawUnitCard(Canvas& c, const World& w, int x, int y, int row, int slot = kNoSlot,
                  UnitCardRows rows = UnitCardRows::ByKind, int width = kUnitCardWidth);
// The agent's strengths in the agency panel: a navy 100 x 47 box with four rows.
void DrawAgentCard(Canvas& c, const World& w, int x, int y, int row);

// The strength kind of a card (kConvert..kAir) for a category and subtype.
int UnitCardKind(int category, int subtype);

}  // namespace dm
