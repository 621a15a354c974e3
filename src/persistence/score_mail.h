// The score mail: one message with every scenario's score table attached, composed here and
// handed by the submission screen to the desktop's mail client.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace dm {

struct World;

inline constexpr std::string_view kScoreMailSubject = "DRVD Score Submission";
inline constexpr std::string_view kMailErrorText = "Error while trying to send email";
// Where the scores go unless the settings name another address.
inline constexpr std::string_view kDefaultScoreAddress = "scores@dravenmark.example";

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

// " ALL Score Tables included:NICK NAME:<nick> EMAIL:<mail> c1:<c1> c2:<c2> c3:<c3>"
std::string ScoreMailBody(const ScoreMailFields& fields);

struct ScoreMailResult {
    ScoreMail mail;
    std::string problem;  // tables that could not be attached; empty when all are there
};
// The message to `to`, with the table of every scenario that has a number, in catalogue order;
// tables that do not exist yet are created blank first so that each can be attached.
ScoreMailResult ComposeScoreMail(const World& w, const PathResolver& paths, const std::string& to,
                                 const ScoreMailFields& fields);

}  // namespace dm
