// The shell's "open" (xdg-open) and the mail hand-off (xdg-email with subject, body and
// attachments). Both start the program with an argument vector (posix_spawnp), never through a
// shell, so no text of the game or the player can change the command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dm {

struct SpawnResult {
    bool started = false;
    int exitStatus = -1;  // for a finished program; -1 when it did not finish
    std::string error;    // why it could not start or failed
    bool Ok() const { return started && exitStatus == 0; }
};

// Opens a document, folder or web address with its associated program. Waits (window alive) at
// most kShellOpenAnswerMs for xdg-open's answer: started is false (with the reason) when the file
// is missing, xdg-open cannot be started, or it reports that nothing could open the target.
constexpr int kShellOpenAnswerMs = 2000;
SpawnResult ShellOpen(std::string_view target);

// What to tell the player when a document could not be opened: the real path of the file (with
// '/' separators, where it is or would be) and the reason; for a web page, that a web browser is
// needed to read it.
std::string CannotOpenMessage(std::string_view gamePath, const SpawnResult& r);

struct MailMessage {
    std::string to;
    std::string subject;                   // Windows-1252
    std::string body;                      // Windows-1252
    std::vector<std::string> attachments;  // real paths (resolve game paths first)
};

// Hands the message to the desktop's mail client and waits for xdg-email to finish while the
// window stays alive (input waits until then). exitStatus 3 means no mail client is set up.
SpawnResult SendMail(const MailMessage& message);

// Starts argv[0] (looked up on PATH) with these arguments and no descriptor of ours but the three
// standard ones. With wait, returns its exit status, keeping the window alive meanwhile, for at
// most timeoutMs. A child not waited for (or still running then) is collected when it ends;
// should it fail then, the player is told `failure` and why, when one is given.
SpawnResult Spawn(const std::vector<std::string>& argv, bool wait, int timeoutMs = 120000,
                  const std::string& failure = {});

}  // namespace dm
