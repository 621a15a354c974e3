// What the engine tells a bot: the battlefield in every step, each fight's strikes, the encounter
// record, distances and the event log, refusals as refusals, and queries that change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/encounter.h"
#include "combat/prompts.h"
#include "combat/setup.h"
#include "engine/bot.h"
#include "engine/queries.h"
#include "engine_fixture.h"
#include "trade/escort.h"
#include "travel/travel.h"

namespace dm {
namespace {

using testing::Has;
using testing::IsOk;
using testing::Player;

// ---- Reading answers: flat objects in an array, and their fields ----

// The objects of the array under `key` (objects holding no objects themselves).
std::vector<std::string> Objects(const std::string& answer, const std::string& key) {
    // Walks the text one character at a time instead of parsing it. It counts braces outside
    // quoted texts and cuts out each outermost object whole, so a key that is missing gives an
    // empty list, the same as an empty array does.
    std::vector<std::string> list;
    std::size_t i = answer.find("\"" + key + "\":[");
    if (i == std::string::npos) return list;
    // The searched text is the key plus four characters (two quotes, a colon and a bracket), so
    // this lands just behind the opening bracket.
    i += key.size() + 4;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (; i < answer.size(); ++i) {
        const char c = answer[i];
        if (quoted) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text, and braces inside names are never counted.
            if (c == '\\') ++i;
            if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        // Only the step from depth 0 to 1 marks a start. A nested object stays part of the text of
        // the one around it.
        if (c == '{' && depth++ == 0) start = i;
        if (c == '}' && --depth == 0) list.push_back(answer.substr(start, i - start + 1));
        // A closing bracket at depth 0 ends the array itself; brackets of arrays inside an object
        // are met at depth 1 or more and passed over.
        if (c == ']' && depth == 0) break;
    }
    return list;
}

// Reads the number behind the first occurrence of the key, wherever in the text it stands. A
// missing key gives -1, so a comparison with an expected value of zero or more also proves that
// the field is there. The value must be a number: std::stoll throws on anything else.
long long Int(const std::string& object, const std::string& key) {
    const std::size_t i = object.find("\"" + key + "\":");
    if (i == std::string::npos) return -1;
    return std::stoll(object.substr(i + key.size() + 3));
}

// The value up to the next quote, as printed: escapes are not decoded, and an escaped quote would
// cut the text short. A key that is missing, or whose value is not a text, gives an empty string.
std::string Text(const std::string& object, const std::string& key) {
    const std::size_t i = object.find("\"" + key + "\":\"");
    if (i == std::string::npos) return {};
    const std::size_t start = i + key.size() + 4;
    return object.substr(start, object.find('"', start) - start);
}

// The search resumes one character after each hit, so overlapping occurrences would be counted
// too.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1)) ++n;
    return n;
}

// Flies around until an encounter of a kind the test wants is open; false when none came.
bool MeetEncounter(Player& p, int seed, const char* start, bool (*wanted)(const World&)) {
    // The seed is set before the start command, so the same seed and start give the same mission
    // and the same trips on each run.
    p.Do("seed " + std::to_string(seed));
    if (!IsOk(p.Do(start))) return false;
    for (int trip = 0; trip < 40 && p.W().gs.missionOutcome == kRunning; ++trip) {
        // The remainder keeps the destination within 1..kCountryCount, and the trip and seed
        // factors vary the route. With seed 1 the first trip gives 1 + 7 = country 8, as long as
        // there are more than seven countries.
        p.Do("travel " + std::to_string(1 + (trip * 53 + seed * 7) % kCountryCount));
        // Returns with the dialog still open and the travel answer in p.last, which the callers go
        // on to examine.
        if (p.s.Await() == Awaiting::Encounter && wanted(p.W())) return true;
        // Closes whatever the trip opened, wanted or not, before the next trip is tried.
        p.Decline();
    }
    return false;
}

// Asks for at least one player unit, so that the test can go on from the dialog to placing a unit.
// It captures nothing and so passes as the plain function pointer MeetEncounter takes.
bool AnyEncounterWithUnits(const World& w) {
    return w.Encounter.playerUnitCount > 0;
}

// Follows one encounter through dialog, deployment and battle, and asks for the battlefield in
// each of these steps without relying on the answer to the command before.
TEST(EngineAnswers, TheWholeBattlefieldIsAnsweredInEveryStep) {
    Player p;
    bool met = false;
    // Whether a given seed brings a suitable encounter depends on the rules, so up to 30 are
    // tried. One Player serves them all, as MeetEncounter seeds and starts anew each time.
    for (int seed = 1; seed <= 30 && !met; ++seed)
        met = MeetEncounter(p, seed, "start 32 4 Ann|Acme", AnyEncounterWithUnits);
    ASSERT_TRUE(met);

    // The dialog: the enemy is already set out.
    std::string q = p.Do("battle");
    std::vector<std::string> cells = Objects(q, "cells");
    // Two sides of three rows by three columns make 18 cells, and empty ones are listed as well.
    ASSERT_EQ(cells.size(), 18u);
    int enemies = 0;
    // Adds up a condition that is 0 or 1. The strength must be above zero too, so a cell merely
    // belonging to side 2 does not count as an enemy unit.
    for (const std::string& c : cells) enemies += Int(c, "owner") == 2 && Int(c, "strength") > 0;
    EXPECT_GT(enemies, 0) << q;
    EXPECT_TRUE(Has(q, R"("headquarters":[{"side":1,)")) << q;

    while (p.s.Await() == Awaiting::Encounter) p.Do(p.s.Dialog()->Bt1().visible ? "answer yes" : "continue");
    ASSERT_EQ(p.s.Await(), Awaiting::Deploy) << p.last;
    // The strip holds unit slots, not catalogue rows; the name check below has to go through
    // UnitSlots to reach the catalogue.
    const int slot = p.s.Strip().front();
    ASSERT_TRUE(IsOk(p.Do("place " + std::to_string(slot) + " 1 2"))) << p.last;
    cells = Objects(p.Do("battle"), "cells");
    ASSERT_EQ(cells.size(), 18u);
    // The command placed the unit in row 1, column 2, and side 1 is the player's. Using
    // BattleCellIndex directly as the position also checks that the answer lists its cells in that
    // order.
    const std::string& placed = cells[static_cast<std::size_t>(BattleCellIndex(1, 1, 2))];
    EXPECT_EQ(Int(placed, "owner"), 1) << placed;
    EXPECT_EQ(Int(placed, "slot"), slot) << placed;
    EXPECT_EQ(Text(placed, "name"), p.W().Catalogue[p.W().UnitSlots[slot].unit].name.str());
    EXPECT_EQ(Int(placed, "frameSide"), 1);

    // The battle step's own details no longer stand in for the battlefield.
    const std::string step = p.Do("finishdeploy");
    ASSERT_EQ(p.s.Await(), Awaiting::Battle) << step;
    // Matching the raw text pins the order of the fields as well: battleTurn has to follow
    // awaiting directly, and the first turn has to be number 1.
    EXPECT_TRUE(Has(step, R"("awaiting":"battle","battleTurn":{"turn":1,"hq":[)")) << step;
    q = p.Do("battle");
    EXPECT_TRUE(Has(q, R"("battle":{"code":)")) << q;
    EXPECT_EQ(Objects(q, "cells").size(), 18u);
}

// Every strike, conversion and HQ hit the battle shows is listed with what came of it, and the
// event log grows by the enemy units the agency destroyed.
TEST(EngineAnswers, EachFightListsItsStrikes) {
    // Totals over all seeds. The loop stops once the three minimums are reached, or after 40
    // seeds, and the checks at the end fail if too little happened to prove anything.
    int fights = 0, hqStrikes = 0, destroyed = 0;
    for (int seed = 1; seed <= 40 && (fights < 30 || hqStrikes < 3 || destroyed < 3); ++seed) {
        // A new player for each seed, so the log count starts at zero together with its event log.
        Player p;
        int logged = 0;
        // Runs inside Player::Do after each command, also for the fights Player::Fight sends. A
        // failing ASSERT here leaves only this function, not the whole test.
        p.watch = [&](const std::string& cmd, const std::string& answer) {
            if (cmd != "fight" || !IsOk(answer)) return;
            const std::vector<std::string> strikes = Objects(answer, "strikes");
            ASSERT_TRUE(Has(answer, R"("strikes":[)")) << answer;
            int fightEntries = 0, hqEntries = 0, conversions = 0, agencyKills = 0;
            // Points left to each HQ, indexed by side, with index 0 unused. Here -1 means not
            // struck in this fight; a later strike overwrites an earlier one, so the last value is
            // the one compared with the world.
            long long hqLeft[3] = {-1, -1, -1};
            for (const std::string& st : strikes) {
                const std::string kind = Text(st, "kind");
                const std::string outcome = Text(st, "outcome");
                const long long side = Int(st, "side");
                EXPECT_TRUE(side == 1 || side == 2) << st;
                EXPECT_GT(Int(st, "unit"), 0) << st;
                if (kind == "fight") {
                    ++fightEntries;
                    EXPECT_GT(Int(st, "targetUnit"), 0) << st;
                    EXPECT_GE(Int(st, "damage"), 0) << st;
                    const long long left = Int(st, "strengthLeft");
                    if (outcome == "survived") {
                        EXPECT_GE(left, 1) << st;
                    }
                    if (outcome == "beatenDown") {
                        EXPECT_EQ(left, 1) << st;
                    }
                    if (outcome == "destroyed") {
                        EXPECT_EQ(left, 0) << st;
                    }
                    if (side == 1 && outcome == "destroyed") ++agencyKills;
                } else if (kind == "hq") {
                    ++hqEntries;
                    const long long left = Int(st, "pointsLeft");
                    // Compares two conditions, so it fails both when an HQ at 0 is not called
                    // destroyed and when one with points left is.
                    EXPECT_EQ(left == 0, outcome == "destroyed") << st;
                    hqLeft[3 - side] = left;  // side 1 strikes the computer's HQ (2)
                } else {
                    EXPECT_EQ(kind, "conversion") << st;
                    EXPECT_TRUE(Has(st, R"("won":true)") || Has(st, R"("won":false)")) << st;
                    ++conversions;
                }
            }
            // The same answer also carries the events the battle shows. Each of the three kinds
            // must appear as often among those as in the strike list, so neither can leave one
            // out.
            EXPECT_EQ(fightEntries, Count(answer, R"("type":"strike")")) << answer;
            EXPECT_EQ(hqEntries, Count(answer, R"("type":"hqHit")")) << answer;
            EXPECT_EQ(conversions, Count(answer, R"("type":"conversion")")) << answer;
            // While the battle goes on, the HQs stand as their last strikes left them.
            if (p.s.Await() == Awaiting::Battle) {
                if (hqLeft[1] >= 0) {
                    EXPECT_EQ(hqLeft[1], p.W().Encounter.side1.points);
                }
                if (hqLeft[2] >= 0) {
                    EXPECT_EQ(hqLeft[2], p.W().Encounter.side2.points);
                }
            }
            // Asks the session directly instead of through Do. The answer being checked is a
            // reference to p.last, which Do would overwrite, and Do would also call this watcher
            // again.
            const int nowLogged = static_cast<int>(Objects(p.s.Handle("log"), "log").size());
            // The log is compared with its length after the previous fight, so anything else
            // logged in between would fail here as well.
            EXPECT_EQ(nowLogged - logged, agencyKills) << answer;
            logged = nowLogged;
            fights += fightEntries;
            hqStrikes += hqEntries;
            destroyed += agencyKills;
        };
        p.Do("seed " + std::to_string(seed));
        // Odd and even seeds play different scenarios with different agents, for a wider mix of
        // fights.
        ASSERT_TRUE(IsOk(p.Do(seed % 2 ? "start 32 4 Ann|Acme" : "start 2 3 Ann|Acme")));
        for (int trip = 0; trip < 30 && p.W().gs.missionOutcome == kRunning; ++trip) {
            p.Do("travel " + std::to_string(1 + (trip * 53 + seed * 7) % kCountryCount));
            if (p.s.Await() != Awaiting::None) p.Fight();
        }
    }
    // Without these minimums the test would pass even if no fight had ever taken place.
    EXPECT_GE(fights, 30);
    EXPECT_GE(hqStrikes, 3);
    EXPECT_GE(destroyed, 3);
}

// Compares the answer to the travel command that opened the encounter, field by field, with the
// record in the world.
TEST(EngineAnswers, TheEncounterRecordIsShown) {
    Player p;
    bool met = false;
    for (int seed = 1; seed <= 30 && !met; ++seed) {
        // An amount above zero is asked for, so a field that was merely left at zero cannot pass
        // for the right one.
        met = MeetEncounter(p, seed, "start 7 3 Ann|Acme",
                            [](const World& w) { return w.Encounter.amount > 0; });
    }
    ASSERT_TRUE(met);
    const TEncounter& e = p.W().Encounter;
    // A reference, not a copy: it stays correct because no further command is sent through Do in
    // this test.
    const std::string& a = p.last;
    EXPECT_EQ(Int(a, "amount"), e.amount) << a;
    EXPECT_EQ(Int(a, "enemyAttacks"), e.enemyAttacks);
    EXPECT_EQ(Int(a, "country"), e.country);
    EXPECT_EQ(Int(a, "group"), e.group);
    EXPECT_EQ(Int(a, "station"), e.station);
    EXPECT_EQ(Int(a, "playerUnitCount"), e.playerUnitCount);
    const std::vector<std::string> forces = Objects(a, "forces");
    ASSERT_FALSE(forces.empty()) << a;
    EXPECT_EQ(Int(forces[0], "unit"), e.forces[0].unit);
    EXPECT_EQ(Int(forces[0], "count"), e.forces[0].count);
    // While the strip is still empty the list is measured against the record's own unit count;
    // once it is filled, against the strip.
    EXPECT_EQ(Objects(a, "deployable").size(), p.s.Strip().empty() ? e.playerUnitCount : p.s.Strip().size());
}

// The level the computer's force was drawn at: drawn on a copy of the world first, ForceLevel
// gives the level BuildComputerForce is about to draw.
TEST(EngineAnswers, TheForceLevelIsTheOneDrawn) {
    EngineSession s;
    ASSERT_TRUE(IsOk(s.Handle("start 7 3 Ann|Acme")));
    World& w = s.world();
    const int codes[] = {code::kCustoms,        code::kArmy,        code::kCoup,           code::kCriminals,
                         code::kBankRobbery,    code::kPolice,      code::kTheft,          code::kAirForce,
                         code::kStationLawyers, code::kStationArmy, code::kStationAirForce};
    EncounterDialog dialog;
    // Reads the encounter as it stands in w at the moment of the call, so it has to be called
    // after BuildComputerForce. The dialog stays blank throughout.
    auto shownLevel = [&] { return Int(engine::EncounterDetails(w, dialog, {}).Dump(), "level"); };
    // Indexed by the level itself, so ten entries cover 0 to 9.
    std::vector<bool> levelSeen(10, false);
    for (const int c : codes) {
        for (int country = 1; country <= kCountryCount; country += 3) {
            for (int danger = 0; danger <= 6; danger += 3) {
                w.gs.danger = static_cast<std::uint8_t>(danger);
                // A blank record for each round keeps the forces of the previous one from showing
                // through.
                w.Encounter = BlankEncounter();
                w.Encounter.code = static_cast<std::uint16_t>(c);
                w.Encounter.country = static_cast<std::uint8_t>(country);
                // Copied after danger, code and country are set and before the force is built, so
                // both draws start from the same state. What ForceLevel changes stays in the copy.
                auto copy = std::make_unique<World>(w);
                const int level = ForceLevel(*copy, c);
                BuildComputerForce(w, c);
                ASSERT_EQ(shownLevel(), level) << "code " << c << " in " << country;
                levelSeen[static_cast<std::size_t>(level)] = true;
            }
        }
    }
    // Every level from 2 to 9 must have come up at least once, or the comparison above would have
    // covered only part of the range.
    for (int level = 2; level <= 9; ++level) EXPECT_TRUE(levelSeen[static_cast<std::size_t>(level)]) << level;

    // A group brings its own lines: no level.
    TEnemyGroup& g = w.EnemyGroups[1];
    g.leader = kFirstTargetRow;
    // Three of catalogue row 300, with category and subtype taken from that same row; the count of
    // 3 is what the force must show below.
    g.lines[0] = TEnemyLine{3, w.Catalogue[300].category, w.Catalogue[300].subtype, 1, 300};
    w.Encounter = BlankEncounter();
    w.Encounter.code = code::kGroupRaid;
    w.Encounter.group = 1;
    BuildComputerForce(w, code::kGroupRaid);
    EXPECT_EQ(w.Encounter.forces[0].count, 3);
    // A missing field would read as -1, so 0 also shows that the level is still printed.
    EXPECT_EQ(shownLevel(), 0);
}

TEST(EngineAnswers, DistancesAreTheFlightsToCome) {
    Player p;
    p.Do("seed 4");
    ASSERT_TRUE(IsOk(p.Do("start 6 2 Ann|Acme")));
    const std::string d = p.Do("distances");
    const std::vector<std::string> list = Objects(d, "distances");
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kCountryCount));
    // Countries count from 1 and the list from 0, hence the minus one: country 9 is entry 8.
    const int here = p.W().gs.location;
    EXPECT_EQ(Int(list[static_cast<std::size_t>(here - 1)], "miles"), 0);
    // The destination must differ from where the agent is, or the flight would have no length.
    const int to = here == 9 ? 5 : 9;
    const std::string& row = list[static_cast<std::size_t>(to - 1)];
    EXPECT_EQ(Int(row, "miles"), CountryDistance(p.W(), here, to));
    const long long minutes = Int(row, "minutes");
    EXPECT_GT(minutes, 0);
    const std::string flight = p.Do("travel " + std::to_string(to));
    // The announced miles and minutes must reappear side by side in the travel answer, so the
    // query and the flight cannot use different figures.
    EXPECT_TRUE(Has(flight, R"("miles":)" + std::to_string(Int(row, "miles")) + R"(,"minutes":)" +
                                std::to_string(minutes)))
        << flight;
    const auto& t = p.W().gs.flightTime;
    // Days, hours and minutes turned into minutes: 1, 2 and 5 would give 1440 + 120 + 5 = 1565.
    EXPECT_EQ(t[0] * 1440 + t[1] * 60 + t[2], minutes);
    EXPECT_TRUE(Has(p.Do("state"), R"("flightTime":[)" + std::to_string(t[0]) + "," + std::to_string(t[1]) +
                                       "," + std::to_string(t[2]) + "]"));

    EngineSession fresh;
    EXPECT_EQ(fresh.Handle("distances"), R"({"ok":false,"error":"no mission is running: start one first"})");
}

// A refusal of the rules, even one the game shows as a notice with only OK, is ok:false with the
// game's text and leaves everything as it was; a question the player answers NO is no refusal.
TEST(EngineAnswers, RefusalsOfTheRulesAreRefusals) {
    EngineSession s;
    ASSERT_TRUE(IsOk(s.Handle("start 6 2 Ann|Acme")));
    World& w = s.world();
    int plane = 0, soldier = 0;
    for (const EscortEntry& e : BuildEscortList(w)) {
        const TCatalogueRecord& r = w.Catalogue[e.row];
        if (IsCargoPlane(r)) plane = e.slot;
        // The first unit that is no cargo plane and has army strength above 1, so that lowering it
        // to 1 really damages it.
        if (!IsCargoPlane(r) && r.strength[kArmy] > 1 && soldier == 0) soldier = e.slot;
    }
    ASSERT_NE(plane, 0);
    ASSERT_NE(soldier, 0);
    w.UnitSlots[soldier].strength[kArmy] = 1;  // a damaged unit
    const std::string onlyPlane = engine::PromptNotice(w, kPromptOnlyCargoPlane, w.UnitSlots[plane].unit, 0);
    // Makes sure the scenario still yields the notice about the only aircraft, as the first
    // refusal below depends on it.
    ASSERT_TRUE(Has(onlyPlane, "this is your ONLY cargo aircraft.")) << onlyPlane;

    const std::int32_t cash = w.gs.cash;
    w.gs.cash = 0;
    // Taken after the damage and the emptied cash, so the comparison sees only what the refused
    // commands do.
    const std::string before = s.Handle("units") + s.Handle("state");
    const struct {
        std::string command;
        std::string error;
    } refused[] = {
        {"sellunit " + std::to_string(plane), onlyPlane},
        {"repair " + std::to_string(soldier), kNotEnoughMoneyForRepair},
        {"repair " + std::to_string(plane), "this unit needs no repair"},
    };
    for (const auto& r : refused) {
        // The whole answer is compared, so a refusal may carry no further field. The undamaged
        // plane is refused for needing no repair although there is no money either.
        EXPECT_EQ(s.Handle(r.command), R"({"ok":false,"error":")" + r.error + R"("})") << r.command;
        EXPECT_EQ(s.Await(), Awaiting::None);
    }
    EXPECT_EQ(s.Handle("units") + s.Handle("state"), before);

    // With the money the question comes; NO does nothing, YES repairs.
    w.gs.cash = cash;
    const std::string repair = "repair " + std::to_string(soldier);
    EXPECT_TRUE(Has(s.Handle(repair), R"("awaiting":"prompt")"));
    // Declining is ok:true with done:false: the command was carried through, but nothing was
    // bought and the cash is the same.
    EXPECT_EQ(s.Handle("answer no"), R"({"ok":true,"done":false,"cash":)" + std::to_string(cash) + "}");
    EXPECT_TRUE(Has(s.Handle(repair), R"("awaiting":"prompt")"));
    EXPECT_TRUE(Has(s.Handle("answer yes"), R"({"ok":true,"done":true,"cash":)"));
    EXPECT_LT(w.gs.cash, cash);
    EXPECT_GT(w.UnitSlots[soldier].strength[kArmy], 1);
}

// The queries read and never change: a game played with every query between its commands, modal
// steps included, answers its commands byte for byte as the same game played without them.
TEST(EngineAnswers, QueriesChangeNothing) {
    const char* queries[] = {"state",     "units",     "cargo",       "market",   "stations",
                             "groups",    "countries", "catalogue 7", "prices 7", "battle",
                             "distances", "log",       "scenarios"};
    // Each call builds its own session and bot from the same seeds, so the two games can differ
    // only through the queries.
    auto play = [&](bool withQueries) {
        EngineSession s;
        std::string transcript = s.Handle("seed 9") + s.Handle("start 32 4 A|B");
        RandomBot bot(s, 11);
        for (int i = 0; i < 600; ++i) {
            const std::string cmd = bot.Next();
            if (cmd.empty()) break;
            // The queries run after the bot has chosen and before its command is carried out.
            // Their answers stay out of the transcript; a change they caused would show in the
            // commands and answers that follow.
            if (withQueries)
                for (const char* q : queries) s.Handle(q);
            transcript += cmd + "\n" + s.Handle(cmd) + "\n";
        }
        return transcript;
    };
    const std::string plain = play(false);
    EXPECT_EQ(play(true), plain);
    // Proves that the game reached a battle, so the queries were also tried in the middle of one.
    EXPECT_TRUE(Has(plain, R"("awaiting":"battle")"));
}

}  // namespace
}  // namespace dm
