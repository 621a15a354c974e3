// The score mail: one message with every scenario's score table attached, composed here and
// handed by the submission screen to the desktop's mail client.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_io.h"

namespace dm {

struct World;

inline constexpr std::string_view kScoreMailSubject = "DRVD Score Submission";
inline constexpr std::string_view kMailErrorText = "Error while trying to send email";
// Where the scores go unless the settings file names another address.
inline constexpr std::string_view kDefaultScoreAddress = "scores@dravenmark.example";
// The settings file (key=value lines, '#' starts a comment) and its key for the address.
inline constexpr std::string_view kSettingsGamePath = "\\BIN\\BAZ\\SETTINGS.INI";
inline constexpr std::string_view kScoreAddressKey = "score_address";

struct ScoreMailFields {
    std::string nickName;
    std::string email;
    std::string comment1, comment2, comment3;
};

struct ScoreMail {
    std::string to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // real paths of the table files
};

// True for a plain address (local@domain of the usual characters). Anything else could be taken
// by the mail hand-off for an option or several recipients.
bool IsPlainMailAddress(std::string_view address);

struct AddressSetting {
    std::string address;
    std::string problem;  // why the settings file's address was not used; empty when fine
};
// The score address from the settings file, or the default when the file or key is missing or the
// address is not a plain one. A missing settings file is written with the default address.
AddressSetting ScoreAddress(const std::string& writableRoot);

// " ALL Score Tables included:NICK NAME:<nick> EMAIL:<mail> c1:<c1> c2:<c2> c3:<c3>"
std::string ScoreMailBody(const ScoreMailFields& fields);

struct ScoreMailResult {
    ScoreMail mail;
    std::string problem;  // tables that could not be attached; empty when all are there
};
// The message to `to`, with the table of every scenario that has a number, in catalogue order;
// tables that do not exist yet are created blank first so that each can be attached.
ScoreMailResult ComposeScoreMail(const World& w, const std::string& writableRoot, const std::string& to,
                                 const ScoreMailFields& fields);

}  // namespace dm
