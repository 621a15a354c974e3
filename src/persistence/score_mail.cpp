#include "persistence/score_mail.h"

#include <cctype>

#include "data/world.h"
#include "persistence/score_table.h"

namespace dm {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsLocalChar(char c) {
    const auto u = static_cast<unsigned char>(c);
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

AddressSetting ScoreAddress(const std::string& writableRoot) {
    AddressSetting s{std::string(kDefaultScoreAddress), {}};
    const std::string path = PathBelow(writableRoot, kSettingsGamePath);
    if (path.empty()) return s;
    const ReadResult file = ReadWholeFile(path, 64 * 1024);
    if (file.missing) {
        // Written once so that a player who wants another address finds where to put it.
        const std::string text = "# Where the score tables are sent by e-mail.\n" +
                                 std::string(kScoreAddressKey) + "=" + std::string(kDefaultScoreAddress) +
                                 "\n";
        ReplaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return s;
    }
    if (!file.ok) {
        s.problem = "The settings file could not be read: " + file.error + ".";
        return s;
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != kScoreAddressKey) continue;
        const std::string_view value = Trim(line.substr(eq + 1));
        if (IsPlainMailAddress(value)) {
            s.address = std::string(value);
        } else {
            s.problem =
                "The score address in the settings file is not a plain e-mail address; the default "
                "address is used.";
        }
    }
    return s;
}

std::string ScoreMailBody(const ScoreMailFields& f) {
    return " ALL Score Tables included:NICK NAME:" + f.nickName + " EMAIL:" + f.email + " c1:" + f.comment1 +
           " c2:" + f.comment2 + " c3:" + f.comment3;
}

ScoreMailResult ComposeScoreMail(const World& w, const std::string& writableRoot, const std::string& to,
                                 const ScoreMailFields& fields) {
    ScoreMailResult r;
    r.mail.to = to;
    r.mail.subject = std::string(kScoreMailSubject);
    r.mail.body = ScoreMailBody(fields);
    std::string missing;
    for (int s = 1; s <= kScenarioRecords; ++s) {
        const TScenario& scenario = w.Scenarios[static_cast<std::size_t>(s)];
        if (scenario.number == 0) continue;
        TScoreTable table;
        // Loading creates a table that does not exist yet; a damaged one is still sent as it is.
        LoadScoreTable(writableRoot, scenario.scoreTable, table);
        const std::string path = ScoreTableFile(writableRoot, scenario.scoreTable);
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
