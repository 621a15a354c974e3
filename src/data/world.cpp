/*
 * Keeps the shared World record consistent while rules add and remove units, place stations, move
 * the game time on and start new games. Unit changes run through the slots first, then the cargo
 * capacity and plane speed derived from them, then the ownership mark of an individual in the
 * catalogue. A station is held twice, as a record and as fields of its country, and both sides are
 * written together. Random draws, pauses, sounds and messages pass through thin wrappers that
 * reach the generator, clock and screen held in the World. The set-up sequences at the end rebuild
 * the tables in a fixed order and call optional hooks between the steps.
 */
#include "data/world.h"

#include <filesystem>

namespace dm {
namespace {

TCatalogueRecord& Row(World& w, int row) {
    return w.Catalogue[static_cast<std::size_t>(row)];
}
const TCatalogueRecord& Row(const World& w, int row) {
    return w.Catalogue[static_cast<std::size_t>(row)];
}

// A row must lie within both the current count and the fixed capacity, and a zero index marks a
// blank row. The bounds are tested first so that the array is not read out of range.
bool IsRowInUse(const World& w, int row) {
    return row >= 1 && row <= CatalogueCount(w) && row <= kCatalogueCapacity && Row(w, row).index != 0;
}

bool IsCargoPlaneRow(const World& w, int row) {
    return row >= 1 && row <= kCatalogueCapacity && IsCargoPlane(Row(w, row));
}

}  // namespace

// ---- Chance, time, the Ui ----

Ui& UiOf(World& w) {
    static Ui silent;  // stateless: every method is a no-op
    return w.ui ? *w.ui : silent;
}

std::uint32_t Ticks(World& w) {
    return w.clock.Ticks();
}
void RandomSeed(World& w, std::uint32_t seed) {
    // The hook sees the seed before the generator state changes, so an observer can follow the
    // seeds in the order they are applied.
    if (w.hooks.seeded) w.hooks.seeded(seed);
    RandomSeed(w.random, seed);
}
double RandomFloat(World& w) {
    return RandomFloat(w.random);
}
int RandomRange(World& w, int lo, int hi) {
    return RandomRange(w.random, lo, hi);
}

void Pause(World& w, int ms) {
    // A negative length must stop here: cast to unsigned, -1 would move the tick count on by
    // 4294967295 ms.
    if (ms <= 0) return;
    if (w.ui) w.ui->Pause(ms);
    // The pauses between seeded draws are there for the tick count, not to be seen: the count
    // moves on by the whole pause whatever the screen waited.
    w.clock.Advance(static_cast<std::uint32_t>(ms));
}

void PlayEffect(World& w, int code) {
    UiOf(w).PlayEffect(code);
}

std::string EffectFileName(const World& w, int code) {
    if (code == kClickEffect) return "1CLICK.wav";
    if (code < 1 || code > kCatalogueCapacity) return {};
    const TCatalogueRecord& row = Row(w, code);
    // Category and subtype are joined into one two-digit key, so category 3 with subtype 4 selects
    // case 34. A pair with no case yields an empty name.
    switch (row.category * 10 + row.subtype) {
        case 21:
            return "1_rafal.WAV";
        case 22:
            return "1_art20.WAV";
        case 23:
        case 24:
            return "1_art26.WAV";
        case 25:
            return "1_art25.WAV";
        case 26:
            return "1_art30.WAV";
        case 31:
        case 32:
        case 33:
            return "1_jet.WAV";
        case 34:
            return "1_MGun4.WAV";
        case 35:
        case 36:
            return "1_jetF.WAV";
        case 37:
            return "1_jetB.WAV";
        case 41:
        case 42:
            return "1_kiss.WAV";
        case 43:
            return "1_LAW.WAV";
        case 51:
        case 52:
            return "1_crimi.WAV";
        case 53:
            return "1_Mgun3.WAV";
        case 54:
        case 55:
            return "1_Mgun1.WAV";
        case 56:
            return "1_Mgun2.WAV";
        case 57:
            return "1_agent.WAV";
        case 58:
        case 59:
            return "1_art05.WAV";
        default:
            return {};
    }
}

std::string UnitPicturePath(const World& w, int row) {
    // An out-of-range row falls back to row 0 instead of failing, so the caller still gets a path
    // built from that row's picture fields.
    if (row < 0 || row > kCatalogueCapacity) row = 0;
    const TCatalogueRecord& r = Row(w, row);
    // Small arms have no folder of their own: their pictures sit in the folder itself.
    std::string folder = r.pictureFolder.empty() ? std::string() : r.pictureFolder.str() + "\\";
    return w.AppDir + "\\SLI\\ROB\\" + folder + r.pictureName.str() + ".bin";
}

std::string FormatClock(const World& w) {
    return FormatClock(w.gs.hour, w.gs.minute);
}

void DevDiagnostic(World& w, const std::string& text) {
    if (w.developerMode) UiOf(w).ShowMessage(text, MessageIcon::Warning);
}

// ---- Unit slots ----

int InsertUnit(World& w, int row, int mode, int location) {
    // A row that is not in use is refused before anything is changed, with the same result as when
    // no slot is free.
    if (!IsRowInUse(w, row)) return kNoFreeSlot;
    int slot = kNoFreeSlot;
    if (mode == kAgentInsertMode) {
        // The agent goes into slot 0 and replaces whatever is there. The search for other units
        // starts at slot 1, so they can never take this place.
        slot = 0;
    } else {
        for (int i = 1; i <= kMaxUnitSlots; ++i) {
            if (w.UnitSlots[static_cast<std::size_t>(i)].unit == 0) {
                slot = i;
                break;
            }
        }
        if (slot == kNoFreeSlot) return kNoFreeSlot;
    }

    TCatalogueRecord& r = Row(w, row);
    TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
    // The slot is reset before it is filled, so no field of an earlier unit survives. The values
    // copied below are the unit's own from here on and can differ from its catalogue row.
    s = TUnitSlot{};
    s.unit = static_cast<std::uint16_t>(row);
    s.strength = r.strength;
    s.category = r.category;
    s.subtype = r.subtype;
    s.cargoTonnes = r.cargoTonnes;
    s.location = static_cast<std::uint8_t>(location);
    s.value = r.price;

    // Location 0 is what counts towards the cargo capacity. The slot must already be filled here,
    // because a new cargo plane makes the speed be worked out again from the slots. Sign -1 takes
    // a carried unit's weight off the free space; for a cargo plane the sign has no effect.
    if (location == 0) UpdateCargoCapacity(w, IsCargoPlane(r) ? 1 : -1, row, 1, 0, 1);

    if (mode == kAgentInsertMode) {
        r.isIndividual = 1;
        r.ownershipMark = kServing;
    } else if (r.isIndividual) {
        // An individual's mark records where it came from: free becomes serving, withheld becomes
        // serving as captured. DeleteUnit reverses exactly these two steps, so the difference must
        // be kept while the unit serves.
        if (r.ownershipMark == kFree) {
            r.ownershipMark = kServing;
        } else if (r.ownershipMark == kWithheld) {
            r.ownershipMark = kServingCaptured;
        }
    }
    return slot;
}

void DeleteUnit(World& w, int slot) {
    if (slot < 0 || slot > kMaxUnitSlots) return;
    TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
    // Row and location are saved before the slot is wiped, since the steps below need both. The
    // wipe comes first so that a removed plane no longer counts towards the speed and the search
    // for other slots of the same individual does not find this one.
    const int row = s.unit;
    const int location = s.location;
    s = TUnitSlot{};
    if (row < 1 || row > kCatalogueCapacity) return;

    if (location == 0) UpdateCargoCapacity(w, 1, row, 1, 1, 1);

    TCatalogueRecord& r = Row(w, row);
    if (!r.isIndividual) return;
    // A scenario may start one individual in several slots; the person is released only with the
    // last of them, or it would be offered in a market while still serving the agency.
    for (int i = 0; i <= kMaxUnitSlots; ++i) {
        if (w.UnitSlots[static_cast<std::size_t>(i)].unit == row) return;
    }
    // The message appears only in developer mode and does not stop the removal; an individual with
    // another mark simply keeps it.
    if (r.ownershipMark != kServing && r.ownershipMark != kServingCaptured) {
        DevDiagnostic(w, "stt pri BRISANJU MOPR nije ok");
    }
    if (r.ownershipMark == kServing) {
        // The released person goes back into the world somewhere.
        r.ownershipMark = kFree;
        RandomSeed(w, static_cast<std::uint32_t>(row) + Ticks(w));
        // The upper bound is exclusive, so the 1 added makes the last country reachable: a count
        // of 117 gives countries 1 to 117.
        r.homeCountry = static_cast<std::uint8_t>(RandomRange(w, 1, w.gs.countryCount + 1));
    } else if (r.ownershipMark == kServingCaptured) {
        r.ownershipMark = kWithheld;  // a captured target is withheld again
    }
}

// Works out the capacity without changing the World, so a caller can test the result with
// CargoCapacityFits before going ahead. The sums are 64-bit so that an oversized change shows up
// as out of range instead of wrapping.
CargoCapacity CargoCapacityAfter(const World& w, int sign, int row, int forCarriage, int removing,
                                 int count) {
    CargoCapacity after{w.gs.maxCargo, w.gs.freeCargo};
    if (row < 1 || row > kCatalogueCapacity) return after;
    const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
    if (IsCargoPlane(r)) {
        // A plane's tonnes become kilograms and change the total and the free space alike: 20
        // tonnes adds 20000 to both. Sign and count play no part here; only the removing flag sets
        // the direction.
        const std::int64_t kg = std::int64_t{r.cargoTonnes} * 1000;
        after.maxCargo += removing == 0 ? kg : -kg;
        after.freeCargo += removing == 0 ? kg : -kg;
        return after;
    }
    // Aircraft other than attack helicopters fly themselves and take no cargo space.
    if (forCarriage == 1 && r.category == kAirForce && r.subtype != subtype::kAttackHelicopter) return after;
    // Other units change the free space only. With weight 70, sign -1 and count 10 it falls by
    // 700.
    after.freeCargo += std::int64_t{r.weight} * sign * count;
    return after;
}

bool CargoCapacityFits(const CargoCapacity& c) {
    return FitsInt32(c.maxCargo) && FitsInt32(c.freeCargo);
}

void UpdateCargoCapacity(World& w, int sign, int row, int forCarriage, int removing, int count) {
    if (row < 1 || row > kCatalogueCapacity) return;
    // Callers refuse a change that does not fit; should one slip through, the capacity stops at
    // the end of its range instead of wrapping round.
    const CargoCapacity after = CargoCapacityAfter(w, sign, row, forCarriage, removing, count);
    w.gs.maxCargo = ClampInt32(after.maxCargo);
    w.gs.freeCargo = ClampInt32(after.freeCargo);
    // Only a cargo plane can change the speed, and it is read back from the slots. The slot must
    // therefore be filled or cleared before this call.
    if (IsCargoPlane(Row(w, row))) w.gs.speed = static_cast<std::uint16_t>(SlowestCargoPlane(w));
}

// The slowest cargo plane at location 0 sets the pace. With none there the result is
// kNoPlaneSpeed, which is also the ceiling for any plane's speed.
int SlowestCargoPlane(const World& w) {
    int slowest = kNoPlaneSpeed;
    for (int i = 1; i <= kMaxUnitSlots; ++i) {
        const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(i)];
        if (s.unit != 0 && s.location == 0 && IsCargoPlaneRow(w, s.unit)) {
            slowest = std::min<int>(slowest, Row(w, s.unit).speed);
        }
    }
    return slowest;
}

// Counts cargo planes at every location, unlike SlowestCargoPlane, which looks only at location 0.
bool HasTwoCargoPlanes(const World& w) {
    int planes = 0;
    for (int i = 1; i <= kMaxUnitSlots; ++i) {
        const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(i)];
        if (s.unit != 0 && IsCargoPlaneRow(w, s.unit)) ++planes;
    }
    return planes >= 2;
}

// ---- Stations ----

int PlaceStation(World& w, int country, int kind, bool pickFreeRecord) {
    if (kind < 1 || kind > 5 || country < 1 || country > kCountryCount) return 0;
    const int here = w.gs.location;
    const bool hereHasStation =
        here >= 1 && here <= kCountryCount && w.Countries[static_cast<std::size_t>(here)].stationIndex != 0;
    int record = 0;
    // A new record is taken when the caller asks for one or the current location has no station;
    // otherwise the record of the station at the current location is used again. If the search
    // finds nothing, the record stays 0 and the call returns 0 with nothing changed.
    if (pickFreeRecord || !hereHasStation) {
        for (int i = 1; i <= kMaxStations; ++i) {
            if (w.Stations[static_cast<std::size_t>(i)].kind == 0) {
                record = i;
                break;
            }
        }
    } else {
        record = w.Countries[static_cast<std::size_t>(here)].stationIndex;
    }
    if (record < 1 || record > kMaxStations) return 0;

    TStation& s = w.Stations[static_cast<std::size_t>(record)];
    s = TStation{};
    s.country = static_cast<std::uint8_t>(country);
    s.kind = static_cast<std::uint8_t>(kind);
    s.fullDefence = w.StationKinds[static_cast<std::size_t>(kind)].defence;
    s.defence = s.fullDefence;
    TCountryRecord& c = w.Countries[static_cast<std::size_t>(country)];
    c.stationIndex = static_cast<std::uint8_t>(record);
    c.stationKind = static_cast<std::uint8_t>(kind);
    return record;
}

void RemoveStation(World& w, int station) {
    if (station < 1 || station > kMaxStations) return;
    TStation& s = w.Stations[static_cast<std::size_t>(station)];
    // The country's fields are cleared before the record is reset, because the record holds the
    // only link used here to find that country.
    if (s.country >= 1 && s.country <= kCountryCount) {
        TCountryRecord& c = w.Countries[s.country];
        c.stationIndex = 0;
        c.stationKind = 0;
    }
    s = TStation{};
}

// ---- Clock ----

void AdvanceClock(World& w, int days, int hours, int minutes) {
    // Minutes are broken down into days and hours before they meet the clock. From day 3, 22:50,
    // adding 1 hour and 1510 minutes first gives day 4 with 2 hours and 10 minutes left; the
    // minutes carry to 23:00, and the 2 hours end at day 5, 01:00, with daysPassed 2.
    TGameState& gs = w.gs;
    const std::uint16_t before = gs.day;
    if (minutes >= 1440) {
        gs.day = static_cast<std::uint16_t>(gs.day + minutes / 1440);
        minutes %= 1440;
    }
    hours += minutes / 60;
    minutes %= 60;
    int minute = gs.minute + minutes;
    int hour = gs.hour;
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    hour += hours;
    // One carry is all a valid flight or turn needs; the loop keeps the hour a real hour even if a
    // caller passes more than a day of hours.
    while (hour >= 24) {
        hour -= 24;
        ++gs.day;
    }
    gs.minute = static_cast<std::uint8_t>(minute);
    gs.hour = static_cast<std::uint8_t>(hour);
    gs.day = static_cast<std::uint16_t>(gs.day + days);
    // Taken from the day before any change, so it covers days passed in as well as those carried
    // from minutes and hours.
    gs.daysPassed = static_cast<std::uint8_t>(gs.day - before);
}

bool AppendEvent(World& w, int kind, int value) {
    // Entry 0 is no event: its value is the number of events stored, which is also the index of
    // the last one. A full log drops the new event and returns false.
    TEventEntry& head = w.EventLog[0];
    if (head.value >= kEventLogCapacity) return false;
    ++head.value;
    w.EventLog[head.value] = TEventEntry{static_cast<std::uint8_t>(kind), static_cast<std::uint16_t>(value)};
    return true;
}

// ---- Set-up sequences ----

void ResetGameRecord(World& w) {
    w.gs = BlankGameState();
    w.Encounter = BlankEncounter();
    w.gs.speed = 1;
    w.gs.day = 1;
    w.gs.hour = 0;
    w.gs.minute = 0;
}

void ClearCargoAndStations(World& w) {
    for (auto& lot : w.CargoHold.rows) lot = BlankCatalogueRow();
    for (auto& station : w.Stations) station = TStation{};
}

void ClearMarketLists(World& w) {
    for (auto& entry : w.MarketStock.rows) entry = BlankCatalogueRow();
    for (auto& entry : w.MarketRows.rows) entry = BlankCatalogueRow();
}

void ClearUnitSlots(World& w) {
    for (auto& slot : w.UnitSlots) slot = TUnitSlot{};
}

void ClearEnemyGroups(World& w) {
    // Group 0 is not touched; the loop starts at the first numbered group.
    for (int i = 1; i <= kEnemyGroupCount; ++i) {
        TEnemyGroup& g = w.EnemyGroups[static_cast<std::size_t>(i)];
        const std::uint8_t homeArea = g.homeArea;  // the mission set-up sets it again
        g = TEnemyGroup{};
        g.homeArea = homeArea;
    }
}

void ClearEventLog(World& w) {
    for (auto& entry : w.EventLog) entry = TEventEntry{};
}

namespace {
void RunHook(World& w, const std::function<void(World&)>& hook) {
    // Hooks are optional, and calling an empty std::function would throw.
    if (hook) hook(w);
}
}  // namespace

void StartupWorld(World& w) {
    // A second call does nothing, so a running game is not wiped by starting up again.
    if (w.startedUp) return;
    w.startedUp = true;

    w.developerMode = false;
    std::error_code error;
    // The error_code form reports failure without throwing, and the relative path "." then stands
    // in for the directory.
    std::filesystem::path here = std::filesystem::current_path(error);
    w.AppDir = error ? std::string(".") : here.string();
    w.UiScale = 1.0;
    RunHook(w, w.hooks.clearShellFlags);

    ResetGameRecord(w);
    BuildCategoryTable(w);
    BuildCatalogue(w);
    FinishCatalogue(w);
    BuildCountries(w);
    RunHook(w, w.hooks.rerollPriceDrift);
    BuildRegionSets(w);
    DistributeCatalogue(w);
    ClearCargoAndStations(w);
    ClearMarketLists(w);
    ClearUnitSlots(w);
    ClearEventLog(w);
    RunHook(w, w.hooks.buildScenarioCatalogue);
}

// Starts a fresh game on a World that is already set up, and may run any number of times. It
// resets only the changing country fields, leaves the category table and region sets alone, and
// also clears the enemy groups, which StartupWorld does not.
void NewWorld(World& w) {
    ResetGameRecord(w);
    BuildCatalogue(w);
    FinishCatalogue(w);
    ResetCountryDynamics(w);
    // The reroll has to follow the country reset, which also covers priceDrift and would undo the
    // new values.
    RunHook(w, w.hooks.rerollPriceDrift);
    DistributeCatalogue(w);
    // Empties the station records to match the countries' station fields reset above, so neither
    // side points at a station of the previous game.
    ClearCargoAndStations(w);
    ClearMarketLists(w);
    ClearUnitSlots(w);
    ClearEnemyGroups(w);
    ClearEventLog(w);
}

}  // namespace dm
