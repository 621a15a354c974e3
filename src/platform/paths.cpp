#include "platform/paths.h"

#include "persistence/file_io.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace dm {
namespace {

bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string Normalise(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// The components of path below root when path starts with it (case-insensitively per component).
std::optional<std::vector<std::string>> Below(const std::string& root, std::string_view path) {
    if (root.empty()) return std::nullopt;
    auto r = SplitGamePath(root);
    auto p = SplitGamePath(path);
    if (p.size() < r.size()) return std::nullopt;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (::strcasecmp(r[i].c_str(), p[i].c_str()) != 0) return std::nullopt;
    }
    return std::vector<std::string>(p.begin() + long(r.size()), p.end());
}

}  // namespace

std::vector<std::string> SplitGamePath(std::string_view path) {
    return GamePathComponents(path);
}

std::optional<std::string> MatchComponent(const std::string& folder, const std::string& name) {
    std::string exact = Join(folder, name);
    if (Exists(exact)) return exact;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(dir)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = Join(folder, e->d_name);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::optional<std::string> ResolveBelow(const std::string& base, const std::vector<std::string>& parts) {
    std::string cur = base;
    for (const auto& part : parts) {
        if (part == "..") return std::nullopt;  // game paths never climb out of their root
        auto next = MatchComponent(cur, part);
        if (!next) return std::nullopt;
        cur = *next;
    }
    return cur;
}

PathResolver::PathResolver(std::string readOnlyRoot, std::string writableRoot)
    : readOnly_(Normalise(readOnlyRoot)), writable_(Normalise(writableRoot)) {}

std::optional<std::vector<std::string>> PathResolver::Relative(std::string_view gamePath) const {
    // "\SLI\SCR\X.BMP" is below the game directory; "/..." is a real path, perhaps under a root.
    if (!gamePath.empty() && gamePath[0] == '\\') return SplitGamePath(gamePath);
    std::string path = Normalise(gamePath);
    if (!path.empty() && path[0] != '/') return SplitGamePath(path);
    if (auto r = Below(writable_, path)) return r;
    if (auto r = Below(readOnly_, path)) return r;
    return std::nullopt;
}

std::optional<std::string> PathResolver::Find(std::string_view gamePath) const {
    auto rel = Relative(gamePath);
    if (!rel) {
        std::string path = Normalise(gamePath);
        return ResolveBelow("/", SplitGamePath(path));
    }
    if (!writable_.empty()) {
        if (auto p = ResolveBelow(writable_, *rel)) return p;
    }
    if (!readOnly_.empty() && readOnly_ != writable_) {
        if (auto p = ResolveBelow(readOnly_, *rel)) return p;
    }
    return std::nullopt;
}

std::string PathResolver::ForWriting(std::string_view gamePath) const {
    auto rel = Relative(gamePath);
    std::string cur = rel ? writable_ : "/";
    std::vector<std::string> parts = rel ? *rel : SplitGamePath(Normalise(gamePath));
    if (parts.empty()) return {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "..") return {};
        bool last = i + 1 == parts.size();
        if (auto next = MatchComponent(cur, parts[i])) {
            cur = *next;
            continue;
        }
        cur = Join(cur, parts[i]);
        if (!last) {
            std::error_code ec;
            std::filesystem::create_directory(cur, ec);
            if (ec) return {};
        }
    }
    return cur;
}

std::string PathResolver::Folder(std::string_view gamePath) const {
    if (auto p = Find(gamePath)) return *p;
    std::string dir = ForWriting(std::string(gamePath) + "/x");
    if (dir.empty()) return {};
    dir.resize(dir.size() - 2);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec ? std::string() : dir;
}

}  // namespace dm
