// The shell in the browser: a document of the game directory opens in a new tab (the page serves
// the game's help beside itself), a web address as it is, and the mail becomes a mailto: link.
// A link carries no attachments: they are offered as downloads and the body says so.
#include <cctype>
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "platform/text.h"

// In web/library.js.
extern "C" {
int dm_open_tab(const char* url);
void dm_follow_mail_link(const char* to, const char* subject, const char* body);
void dm_offer_download(const char* name, const std::uint8_t* bytes, int size);
}

namespace dm {
namespace {

constexpr const char* kBlockedTab = "the browser blocked the new tab";

bool IsWebAddress(std::string_view s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

// The address of a file of the game directory, relative to the page.
std::string PageAddress(const std::string& file) {
    const std::string root = App().Paths().ReadOnlyRoot() + "/";
    if (file.rfind(root, 0) != 0) return {};
    std::string url;
    for (unsigned char c : file.substr(root.size())) {
        const bool plain = std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_';
        if (plain) {
            url += char(c);
        } else {
            static const char* kHex = "0123456789ABCDEF";
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace

SpawnResult Spawn(const std::vector<std::string>& argv, bool, int, const std::string&) {
    SpawnResult r;
    r.error = (argv.empty() ? std::string("a program") : argv[0]) + " cannot be started in the browser";
    return r;
}

SpawnResult ShellOpen(std::string_view target) {
    SpawnResult r;
    std::string url(target);
    if (!IsWebAddress(url)) {
        auto found = App().Paths().Find(url);
        if (!found) {
            r.error = url + ": file not found";
            return r;
        }
        url = PageAddress(*found);
        if (url.empty()) {
            r.error = *found + " cannot be shown in the browser";
            return r;
        }
    }
    if (dm_open_tab(url.c_str()) == 0) {
        r.error = kBlockedTab;
        return r;
    }
    return SpawnResult{true, 0, {}};
}

std::string CannotOpenMessage(std::string_view gamePath, const SpawnResult& r) {
    std::string path(gamePath);
    if (const auto found = App().Paths().Find(path))
        path = PageAddress(*found).empty() ? *found : PageAddress(*found);
    std::string text =
        "Cannot open " + path + ": " + (r.error.empty() ? "it could not be opened" : r.error) + ".";
    if (r.error == kBlockedTab) text += " Allow this page to open pop-up windows, then try again.";
    return text;
}

SpawnResult SendMail(const MailMessage& m) {
    SpawnResult r;
    if (m.to.empty() || m.to[0] == '-') {
        r.error = "no valid address";
        return r;
    }
    std::string body = m.body;
    std::string names;
    for (const std::string& path : m.attachments) {
        ReadResult file = ReadWholeFile(path, 1 << 20);
        if (!file.ok) continue;
        const std::string name(FileNameOf(path));
        dm_offer_download(name.c_str(), file.bytes.data(), int(file.bytes.size()));
        names += (names.empty() ? "" : ", ") + name;
    }
    if (!names.empty()) {
        body += "\n\nThe score tables (" + names +
                ") were saved to the browser's downloads folder: attach them to this mail before "
                "sending it.";
    }
    dm_follow_mail_link(m.to.c_str(), Cp1252ToUtf8(m.subject).c_str(), Cp1252ToUtf8(body).c_str());
    return SpawnResult{true, 0, {}};
}

}  // namespace dm
