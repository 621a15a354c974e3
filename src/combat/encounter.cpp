#include "combat/encounter.h"

#include <algorithm>

#include "combat/battle_turns.h"
#include "combat/consequences.h"
#include "data/world.h"
#include "world/enemy_groups.h"

namespace dm {

namespace {

constexpr const char* kAgency = "Agency";

std::string Cut(std::string text, std::size_t n) {
    if (text.size() > n) text.resize(n);
    return text;
}

const TEnemyGroup* GroupOf(const World& w, int g) {
    if (g < 1 || g > kEnemyGroupCount) return nullptr;
    return &w.EnemyGroups[static_cast<std::size_t>(g)];
}

bool GroupAggressive(const World& w) {
    const TEnemyGroup* g = GroupOf(w, w.Encounter.group);
    return g != nullptr && g->aggressive != 0;
}

// The station an encounter is about, or null.
const TStation* StationOf(const World& w) {
    const int s = w.Encounter.station;
    if (s < 1 || s > kMaxStations) return nullptr;
    return &w.Stations[static_cast<std::size_t>(s)];
}

std::string StationKindName(const World& w, int kind) {
    if (kind < 1 || kind > 5) return {};
    return w.StationKinds[static_cast<std::size_t>(kind)].name.str();
}

std::string EncounterStationKind(const World& w) {
    const TStation* s = StationOf(w);
    return s ? StationKindName(w, s->kind) : std::string();
}

std::string EncounterStationCountry(const World& w) {
    const TStation* s = StationOf(w);
    return s ? CountryName(w, s->country) : std::string();
}

}  // namespace

// ---- Combat title ----

CombatTitleText CombatTitle(const World& w) {
    const TEncounter& e = w.Encounter;
    CombatTitleText t;
    const std::string country = CountryName(w, e.country);

    if (e.group != 0) {
        const TEnemyGroup* g = GroupOf(w, e.group);
        const int leader = g ? g->leader : 0;
        const std::string unit = leader >= 1 && leader <= kCatalogueCapacity
                                     ? w.Catalogue[static_cast<std::size_t>(leader)].name.str()
                                     : "";
        t.sideLine = std::string(GroupAggressive(w) ? "Attacker:" : "Defender:") + Cut(unit, 30);
        switch (e.kind) {
            case 11:
                t.title = "Women Combat";
                break;
            case 21:
                t.title = "Legal Combat";
                break;
            case 31:
                t.title = "Army Combat";
                break;
            case 41:
                t.title = "Urban Combat";
                break;
            default:
                break;
        }
        t.title = Cut(t.title, 50);
        t.sideLine = Cut(t.sideLine, 50);
        return t;
    }

    auto set = [&t](std::string title, std::string side) {
        t.title = std::move(title);
        t.sideLine = std::move(side);
    };
    if (e.kind >= 51 && e.kind <= 54) set("Air Combat", "Attacker: Air Force of " + country);
    switch (e.combatType * 100 + e.kind) {
        case 221:
            set("Legal Combat", "Attacker: Lawyers of " + country);
            break;
        case 331:
            set("Army Combat", "Attacker: Army of " + country);
            break;
        case 442:
            set("Urban Combat", "Defender: " + NationalBankName(w, e.country));
            break;
        case 443:
            set("Urban Combat", "Attacker: Criminals of " + country);
            break;
        case 445:
            set("Urban Combat", "Attacker: AntiDrug Team of " + country);
            break;
        case 446:
            set("Urban Combat", "Attacker: Police of " + country);
            break;
        case 337:
            set("Army Combat - Military Coup", "Defender: Army HQ of " + country);
            break;
        case 447:
            set("Urban Combat - Espionage", "Defender: " + country + " Ministry");
            break;
        case 448:
            set("Urban Combat - Political Elimination", "Defender: " + country + " Politician");
            break;
        default:
            break;
    }
    switch (e.code) {
        case code::kStationLawyers:
            set("Legal Combat", "Attacker: Lawyers of " + country);
            break;
        case code::kStationArmy:
            set("Army Combat", "Attacker: Army of " + country);
            break;
        case code::kStationPolice:
            set("Urban Combat", "Attacker: Police of " + country);
            break;
        case code::kStationAirForce:
            set("Air Combat", "Attacker: Air Force of " + country);
            break;
        case code::kStationCriminals:
            set("Urban Combat", "Attacker: Criminals of " + country);
            break;
        default:
            break;
    }
    t.title = Cut(t.title, 50);
    t.sideLine = Cut(t.sideLine, 50);
    return t;
}

// ---- Move order ----

int EncounterMoveOrder(int c, bool enemyAttacks) {
    switch (c) {
        case code::kCustoms:
        case code::kArmy:
        case code::kBankRobbery:
        case code::kCriminals:
        case code::kWmdFound:
        case code::kPolice:
        case code::kTheft:
        case code::kElimination:
            return kLeaveCountry;
        case code::kCoup:
            return kStay;
        case code::kSanctionsZone:
        case code::kWarZone:
        case code::kAirForce:
            return kReturnToOrigin;
        default:
            break;
    }
    if (IsGroupRaidCode(c)) return enemyAttacks ? kStationEncounterOver : kReturnToOrigin;
    if (IsStationAttackCode(c)) return kStationEncounterOver;
    if (IsGroupHereCode(c)) return enemyAttacks ? kLeaveCountry : kStay;
    return kStay;
}

void ApplyMoveOrder(World& w, int mode, int result) {
    switch (mode) {
        case 1:
            w.gs.moveOrder = kStay;
            break;
        case 4:
            w.gs.moveOrder = static_cast<std::uint8_t>(
                EncounterMoveOrder(w.Encounter.code, w.Encounter.enemyAttacks != 0));
            break;
        case 3:
            if (result == kResultDefeat) DefeatConsequences(w);
            if (result == kResultVictory) VictoryConsequences(w);
            if (result == kResultRetreat) RetreatConsequences(w);
            break;
        default:
            break;
    }
}

// ---- The encounter dialog ----

std::string NoUnitsWarning(const World& w) {
    const TEncounter& e = w.Encounter;
    if (e.atStation != 0)
        return std::string("You don`t have any units in") + "\n" + kAgency + " " + EncounterStationKind(w) +
               " in " + CountryName(w, e.country) + "\n" + "to deploy for this type of combat." + "\n" +
               "Are you sure you want to fight?";
    return std::string("You don`t have any units to deploy for this type of combat.") + "\n" +
           "Are you sure you want to fight?";
}

void EncounterDialog::SetLine(int line, const std::string& text) {
    lines_[static_cast<std::size_t>(line - 1)] = Cut(text, kDialogLineLength);
}

void EncounterDialog::ClearLines() {
    lines_.fill(std::string());
}

int EncounterDialog::LineSize(int line) const {
    return stage_ == 3 && line == 4 ? 7 : 10;
}

std::string EncounterDialog::PictureName(const World& w) const {
    switch (w.Encounter.combatType) {
        case 3:
            return "porLAND";
        case 4:
            return "porCITY2";
        case 5:
            return "porSKY";
        default:
            return "porCITY";
    }
}

void EncounterDialog::Open(World& w) {
    tag_ = kDialogTagEncounter;
    stage_ = 1;
    declined_ = false;
    effectDone_ = false;
    unitWarningShown_ = false;
    skipDeployment_ = false;
    okPressed_ = false;
    BuildQuestion(w);

    const TEncounter& e = w.Encounter;
    const TEnemyGroup* g = GroupOf(w, e.group);
    const bool armyGroup =
        (IsGroupRaidCode(e.code) || IsGroupHereCode(e.code)) && g != nullptr && g->groupClass == 31;
    colour_ = (e.code == code::kArmy || e.code == code::kStationArmy || armyGroup) ? LabelColour::Yellow
                                                                                   : LabelColour::Black;
}

void EncounterDialog::BuildQuestion(const World& w) {
    const TEncounter& e = w.Encounter;
    const int c = e.code;
    const std::string country = CountryName(w, e.country);
    const std::string other = CountryName(w, e.otherCountry);
    const std::string money = FormatMoney(e.amount);
    const std::string stationKind = EncounterStationKind(w);
    const bool aggressive = GroupAggressive(w);

    ClearLines();
    bt1_ = {true, true, "YES"};
    bt2_ = {true, w.gs.tutorial == 0, "NO"};
    bt3_ = {false, true, "OK"};
    auto buttons = [this](const char* accept, const char* decline) {
        bt1_.caption = accept;
        bt2_.caption = decline;
    };
    auto onlyOk = [this] {
        bt1_.visible = false;
        bt2_.visible = false;
        bt3_.visible = true;
    };

    const CombatTitleText title = CombatTitle(w);
    SetLine(1, title.title);
    SetLine(2, title.sideLine);

    if (c == code::kCustoms) {
        SetLine(3, "You must pay customs tax: " + money + " in cash.");
        SetLine(4, "Will you fight or pay?");
        buttons("Fight", "Pay Tax");
    } else if (c == code::kArmy || c == code::kPolice || c == code::kAirForce) {
        const int standing =
            e.country >= 1 && e.country <= kCountryCount ? w.Countries[e.country].standing : 0;
        std::string line2 = "You are not welcome in " + country;
        if (standing >= -120 && standing <= -34)
            line2 = country + " wants to arrest you.";
        else if (standing >= -33 && standing <= 120)
            line2 = "At this moment, you are not welcome in " + country;
        SetLine(2, line2);
        SetLine(3,
                std::string("(") + kAgency + " status in " + country + " : " + StandingText(standing) + ")");
        SetLine(4, "Do you insist to enter this country?");
        buttons("YES", "Runaway");
    } else if (c == code::kCoup) {
        SetLine(2, "Are you ready to overthrow");
        SetLine(3, "Government of " + country + "?");
        SetLine(4, "Reward (1): Free Agency " + StationKindName(w, 5) + " in country.");
        SetLine(5, "Reward (2),(3): 3 Heavy Units, `Ally` Agency status.");
    } else if (c == code::kBankRobbery) {
        SetLine(2, "Are you ready to rob");
        SetLine(3, "the " + NationalBankName(w, e.country) + "?");
        SetLine(4, "(Government of " + country + " won`t forget this action!)");
    } else if (c == code::kCriminals) {
        SetLine(3, "Criminals want " + money + " in cash.");
        SetLine(4, "Will you fight or pay?");
        buttons("Fight", "Pay");
    } else if (c == code::kWmdFound) {
        SetLine(1, "Authorities of " + country);
        SetLine(2, "found WMD in your cargo.");
        SetLine(3, "Trade of WMD is strictly forbidden.");
        SetLine(4, "Will you fight?");
        buttons("Fight", "Runaway");
    } else if (c == code::kTheft) {
        SetLine(2, "Are you ready to steal documents");
        SetLine(3, "from " + country + " ministry?");
        SetLine(4, "(Government of " + country + " won`t forget this action!)");
    } else if (c == code::kElimination) {
        SetLine(2, "Are you ready to eliminate");
        SetLine(3, country + " Politician?");
        SetLine(4, "(Government of " + country + " won`t forget this action!)");
    } else if (c == code::kSanctionsZone) {
        SetLine(1, other + " is under sanctions");
        SetLine(2, "performed by " + country);
        SetLine(3, "You are entering forbidden flight zone.");
        SetLine(4, "Do you want to continue?");
        buttons("YES", "Runaway");
    } else if (c == code::kWarZone) {
        SetLine(1, country + " is in war with " + other);
        SetLine(2, "Air Force of " + country + " has blocked this airspace");
        SetLine(3, "You are entering forbidden war zone");
        SetLine(4, "Do you want to continue?");
        buttons("YES", "Runaway");
    } else if (IsGroupRaidCode(c)) {
        const std::string stationCountry = EncounterStationCountry(w);
        SetLine(1, std::string(kAgency) + " " + stationKind + " " + stationCountry + " informs:");
        SetLine(2, "Enemy group has arrived in " + stationCountry);
        if (aggressive) {
            SetLine(3, "(Enemy is aggressive)");
            SetLine(4, "You must defend your " + stationKind);
            onlyOk();
        } else {
            SetLine(3, "(Enemy is defensive)");
            SetLine(4, "Do you want your " + std::string(kAgency) + " " + stationKind + " to attack group?");
            buttons("Attack", "Let them go");
        }
    } else if (c == code::kStationLawyers) {
        // Two blanks before "in", as the game has always written it.
        SetLine(3, "Your " + std::string(kAgency) + " " + stationKind + " " + " in " + country);
        SetLine(4, "must pay tax ammount: " + money + ".");
        SetLine(5, "Will you fight or pay?");
        buttons("Fight", "Pay");
    } else if (c == code::kStationArmy || c == code::kStationPolice || c == code::kStationAirForce) {
        const char* who = c == code::kStationArmy     ? "Army of "
                          : c == code::kStationPolice ? "Police of "
                                                      : "Air Force of ";
        SetLine(3, who + country + " want to ");
        SetLine(4, "destroy your " + std::string(kAgency) + " " + stationKind + " in " + country + ".");
        onlyOk();
    } else if (c == code::kStationCriminals) {
        SetLine(3, "Criminals want " + money + " in cash");
        SetLine(4, "from your " + std::string(kAgency) + " " + stationKind + " in " + country + ".");
        SetLine(5, "Will you fight or pay?");
        buttons("Fight", "Pay");
    } else if (IsGroupHereCode(c)) {
        SetLine(1, "Enemy group is in " + country);
        if (aggressive) {
            SetLine(3, "(Enemy is aggressive)");
            SetLine(4, "Will you fight?");
            buttons("Fight", "Runaway");
        } else {
            SetLine(3, "(Enemy is defensive)");
            SetLine(4, "Do you want to attack?");
            buttons("Fight", "Let them go");
        }
    }
}

void EncounterDialog::BuildAccepted(const World& w) {
    const int c = w.Encounter.code;
    ClearLines();
    bt1_.visible = false;
    bt2_.visible = false;
    SetLine(4, "(Click to continue)");
    std::string line2;
    if (c == code::kCustoms || c == code::kArmy || c == code::kPolice)
        line2 = "You must defend  for 10 turns";
    else if (c == code::kCoup || c == code::kBankRobbery || c == code::kTheft)
        line2 = "You have 10 turns for attack";
    else if (c == code::kCriminals || c == code::kWmdFound)
        line2 = "You must defend for 10 turns";
    else if (c >= code::kSanctionsZone && c <= code::kAirForce)
        line2 = "You must defend for 10 tyrns";
    else if (IsGroupRaidCode(c))
        line2 = GroupAggressive(w) ? "You must defend for 10 tyrns" : "You have 10 turns for attack";
    else if (IsStationAttackCode(c))
        line2 = "You must defend station for 10 tyrns";
    SetLine(2, line2);
}

void EncounterDialog::BuildDeclined(World& w) {
    TEncounter& e = w.Encounter;
    const int c = e.code;
    const bool aggressive = GroupAggressive(w);
    stage_ = 3;
    e.result = kResultDeclined;
    bt1_.visible = false;
    bt2_.visible = false;
    declined_ = true;
    ClearLines();

    if (c == code::kCustoms || c == code::kStationLawyers) {
        SetLine(1, "Tax is paid");
        SetLine(2, "Enemy retreated");
    } else if (c == code::kArmy || c == code::kWmdFound || c == code::kPolice) {
        SetLine(1, "You must immediately leave the country");
    } else if (c == code::kCoup) {
        SetLine(1, "Military Coup canceled");
    } else if (c == code::kBankRobbery) {
        SetLine(1, "BANK ATTACK CANCELED");
    } else if (c == code::kCriminals || c == code::kStationCriminals) {
        SetLine(1, "Money is paid");
        SetLine(2, "Enemy retreated");
    } else if (c == code::kTheft) {
        SetLine(1, "Espionage canceled");
    } else if (c == code::kElimination) {
        SetLine(1, "Politician elimination canceled");
    } else if (c >= code::kSanctionsZone && c <= code::kAirForce) {
        SetLine(1, "You must now return to the origin");
    } else if (IsGroupHereCode(c)) {
        SetLine(1, aggressive ? "You must immediately leave the country." : "Group has left the country.");
    }
    SetLine(4, "Click to continue");

    if (effectDone_) return;
    effectDone_ = true;

    // What the player pays is taken as asked; the cash may go below zero.
    if (c == code::kCustoms || c == code::kStationLawyers || c == code::kCriminals ||
        c == code::kStationCriminals)
        w.gs.cash = ClampInt32(std::int64_t{w.gs.cash} - e.amount);

    const bool letGo = IsGroupHereCode(c) && !aggressive;
    if (letGo) {
        // A group with nowhere to go stays where it is.
        const int to = ChooseDestination(w, e.group, true);
        if (to != 0) w.EnemyGroups[e.group].position = static_cast<std::uint8_t>(to);
    }

    const bool stays = c == code::kCustoms || c == code::kBankRobbery || c == code::kCriminals ||
                       c == code::kTheft || c == code::kElimination || c == code::kStationLawyers ||
                       c == code::kStationCriminals || letGo;
    ApplyMoveOrder(w, stays ? 1 : 4);
}

void EncounterDialog::Accept(World& w, Ui& ui) {
    if (stage_ != 1 || !bt1_.visible || !bt1_.enabled) return;
    if (!unitWarningShown_ && w.Encounter.playerUnitCount == 0) {
        unitWarningShown_ = true;
        if (!ui.AskYesNo(NoUnitsWarning(w))) return;  // the question stays
        skipDeployment_ = true;
    }
    stage_ = 2;
    BuildAccepted(w);
}

void EncounterDialog::Decline(World& w) {
    if (stage_ != 1 || !bt2_.visible || !bt2_.enabled) return;
    BuildDeclined(w);
}

bool EncounterDialog::Ok(World& w, Ui& ui) {
    if (stage_ != 1 || !bt3_.visible || okPressed_) return false;
    if (w.Encounter.playerUnitCount == 0) {
        ui.ShowMessage(kNoUnitsForCombat, MessageIcon::Information);
        skipDeployment_ = true;
    }
    okPressed_ = true;
    bt3_.visible = false;
    return true;
}

void EncounterDialog::Paint(World& w) {
    if (stage_ == 2) BuildAccepted(w);
    if (stage_ == 3) BuildDeclined(w);
}

bool EncounterDialog::Click() {
    if (bt1_.visible || bt2_.visible) return false;
    if (stage_ == 1 && !okPressed_) return false;  // the OK button has not been pressed yet
    if (declined_) tag_ = kDialogTagDeclined;
    return true;
}

// ---- The combat screen ----

BattleHooks EncounterBattleHooks() {
    BattleHooks hooks = StandardBattleHooks();
    hooks.storeHqPoints = StoreHqPoints;
    hooks.applyResult = [](World& w, int result) { ApplyMoveOrder(w, 3, result); };
    return hooks;
}

void RunCombat(World& w, Ui& ui) {
    CombatContext context;
    context.battle.hooks = EncounterBattleHooks();
    ui.RunEncounter(w, context);
    w.Encounter = BlankEncounter();
}

}  // namespace dm
