/*
 * Checks a recipient address and builds the score message in memory; nothing here sends it.
 * ComposeScoreMail fills in subject and body from the given fields, then walks the scenario
 * records, letting LoadScoreTable create an absent table before its path is attached. A table
 * whose file still does not exist afterwards is named in the problem text, and the rest of the
 * mail is composed all the same.
 */
#include "persistence/score_mail.h"

#include <cctype>

#include "data/world.h"
#include "persistence/score_table.h"

namespace dm {
namespace {

bool IsLocalChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters: std::isalnum is undefined for a negative char, which a byte
    // above 127 can be.
    return std::isalnum(u) || std::string_view(".!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

bool IsDomainChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '.';
}

}  // namespace

bool IsPlainMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() || address.size() > 254)
        return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    // Both parts hold at least one character by now, so front() and back() are valid. Dashes and
    // dots further inside pass the loops below.
    if (local.front() == '-' || domain.front() == '-' || domain.front() == '.' || domain.back() == '.') {
        return false;
    }
    for (char c : local) {
        if (!IsLocalChar(c)) return false;
    }
    for (char c : domain) {
        if (!IsDomainChar(c)) return false;
    }
    return true;
}

std::string ScoreMailBody(const ScoreMailFields& f) {
    return " ALL Score Tables included:NICK NAME:" + f.nickName + " EMAIL:" + f.email + " c1:" + f.comment1 +
           " c2:" + f.comment2 + " c3:" + f.comment3;
}

ScoreMailResult ComposeScoreMail(const World& w, const PathResolver& paths, const std::string& to,
                                 const ScoreMailFields& fields) {
    ScoreMailResult r;
    r.mail.to = to;
    r.mail.subject = std::string(kScoreMailSubject);
    r.mail.body = ScoreMailBody(fields);
    std::string missing;
    for (int s = 1; s <= kScenarioRecords; ++s) {
        const TScenario& scenario = w.Scenarios[static_cast<std::size_t>(s)];
        // A record numbered 0 has no table to send and is not reported as missing.
        if (scenario.number == 0) continue;
        TScoreTable table;
        // Loading creates a table that does not exist yet; a damaged one is still sent as it is.
        LoadScoreTable(paths, scenario.scoreTable, table);
        const std::string path = ScoreTableFile(paths, scenario.scoreTable);
        // The file's existence decides, not the load result, so a damaged table is attached too.
        if (!FileExists(path)) {
            missing += (missing.empty() ? "SK" : ", SK") + std::to_string(scenario.scoreTable) + ".OBJ";
            continue;
        }
        r.mail.attachments.push_back(path);
    }
    if (!missing.empty()) r.problem = "These score tables could not be attached: " + missing + ".";
    return r;
}

}  // namespace dm
