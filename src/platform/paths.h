// Game paths: the game writes AppDir + "\SLI\SCR\X.BMP"; the resolver turns such a path into a real
// file path with '/' separators, matching each component without regard to case. It knows two
// roots: a read-only one (pictures, sounds, help) and a writable one (saved games, score tables,
// profile). Today both are the game directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

class PathResolver {
public:
    PathResolver() = default;
    PathResolver(std::string readOnlyRoot, std::string writableRoot);

    const std::string& ReadOnlyRoot() const { return readOnly_; }
    const std::string& WritableRoot() const { return writable_; }

    // A path that begins with a backslash is below the roots, as is one that begins with a root.
    // An existing file or folder: looked up in the writable root first, then the read-only one.
    // A path under neither root is resolved as it stands. Missing: nullopt.
    std::optional<std::string> Find(std::string_view gamePath) const;
    // Where to write the file: existing folders are matched without regard to case, missing ones
    // are created with the case given. Empty when a folder cannot be created.
    std::string ForWriting(std::string_view gamePath) const;
    // The folder for a file dialog (created under the writable root when missing).
    std::string Folder(std::string_view gamePath) const;

private:
    // The components of the path below a root, or nullopt when it lies under neither root.
    std::optional<std::vector<std::string>> Relative(std::string_view gamePath) const;
    std::string readOnly_, writable_;
};

// '\' and '/' both separate; empty components and "." are dropped.
std::vector<std::string> SplitGamePath(std::string_view path);
// One component below an existing folder, matched exactly first and then without regard to case.
std::optional<std::string> MatchComponent(const std::string& folder, const std::string& name);
// Walks the components below base; nullopt when one is missing.
std::optional<std::string> ResolveBelow(const std::string& base, const std::vector<std::string>& parts);

}  // namespace dm
