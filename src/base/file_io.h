// Finding, reading and replacing the game's files (pictures and sounds, saved games, score
// tables, the profile, the settings).
// A replacement is written to a temporary file in the same folder and renamed over the old file
// only when it is complete, so a failed write never destroys what was there before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

using Bytes = std::vector<std::uint8_t>;

// What a file operation tells the screen: ok, or the text to show the player.
struct FileResult {
    bool ok = false;
    std::string message;

    static FileResult Ok() { return {true, {}}; }
    static FileResult Failed(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

// The components of a game path: '\' and '/' both separate; empty components and "." are dropped.
std::vector<std::string> GamePathComponents(std::string_view path);

// The one resolver of game paths. The game writes AppDir + "\SLI\SCR\X.BMP"; the resolver turns
// such a path into a real one with '/' separators, matching each component without regard to
// case. It knows two roots: a read-only one (the data directory: pictures, sounds, help) and a
// writable one (the user's folder: saved games, score tables, the profile), which mirrors the
// data directory's layout. Both are the game directory in portable mode.
class PathResolver {
public:
    PathResolver() = default;
    // settingsFile: where the settings live; empty for "\BIN\BAZ\SETTINGS.INI" below the
    // writable root (the portable place).
    PathResolver(std::string readOnlyRoot, std::string writableRoot, std::string settingsFile = {});

    const std::string& ReadOnlyRoot() const { return readOnly_; }
    const std::string& WritableRoot() const { return writable_; }
    std::string SettingsFile() const;

    // A path that begins with a backslash is below the roots, as is one that begins with a root.
    // An existing file or folder: looked up in the writable root first, then the read-only one.
    // A path under neither root is resolved as it stands. Missing: nullopt.
    std::optional<std::string> Find(std::string_view gamePath) const;
    // Where to write the file. A game path, or a path under either root, goes below the writable
    // root: never into the read-only one. Existing folders are matched without regard to case,
    // missing ones are created with the case given. A path under neither root is taken as it
    // stands. Empty when the path climbs out with ".." or a folder cannot be created.
    std::string ForWriting(std::string_view gamePath) const;
    // The folder for a file dialog: an existing one, else created under the writable root.
    std::string Folder(std::string_view gamePath) const;

private:
    // The components of the path below a root, or nullopt when it lies under neither root.
    std::optional<std::vector<std::string>> Relative(std::string_view gamePath) const;
    std::string readOnly_, writable_, settings_;
};

// One component below an existing folder, matched exactly first and then without regard to case.
std::optional<std::string> MatchComponent(const std::string& folder, const std::string& name);
// Walks the components below base; nullopt when one is missing or climbs out with "..".
std::optional<std::string> ResolveBelow(const std::string& base, const std::vector<std::string>& parts);

struct ReadResult {
    bool ok = false;
    bool missing = false;  // the file does not exist
    bool tooLong = false;  // larger than asked for: not read
    Bytes bytes;
    std::string error;  // why it could not be read
};

// Opens a file for reading as every reader of the game does: without waiting (a FIFO or a device
// never hangs the game) and only when it is a regular file ("not a regular file" otherwise),
// close-on-exec. -1 with an empty error when it does not exist, else with the reason.
int OpenForReading(const std::string& path, std::string& error);

// Reads a whole file; a file larger than maxBytes is not read (tooLong).
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);
// Reads at most the first maxBytes of a file; a larger file gives those bytes with tooLong set
// (and ok), for readers that take what they need from the front.
ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes);

// A file's bytes to read in place: a file of mapFrom bytes or more is mapped (no fresh memory to
// fill), a smaller one, or one that cannot be mapped, read whole; refused and logged as
// ReadWholeFile refuses and logs. A mapped file that shrinks while it is read ends the program
// (SIGBUS), so only the game's own data is read this way.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    bool Open(const std::string& path, std::size_t maxBytes, std::size_t mapFrom);
    std::span<const std::uint8_t> Bytes() const;
    bool Mapped() const { return map_ != nullptr; }
    const std::string& Error() const { return error_; }  // why Open failed

private:
    std::vector<std::uint8_t> read_;
    void* map_ = nullptr;
    std::size_t size_ = 0;
    std::string error_;
};

// Writes bytes to path through a temporary file in the same folder: written, flushed to the disk
// and renamed over the old file. Returns an empty text on success, otherwise why it failed (the
// old file is then untouched and no temporary file is left behind).
std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Replacements are written to "<folder>/.dravenmark-XXXXXX" first.
inline constexpr std::string_view kTemporaryPrefix = ".dravenmark-";
// Whether a file name is one of our temporary files (or "<file>.tmp-XXXXXX" of older builds).
bool IsTemporaryLeftover(std::string_view name);
// Removes the temporary files a cut-short save left in a folder, those at least
// minimumAgeSeconds old; returns how many.
int RemoveTemporaryLeftovers(const std::string& folder, int minimumAgeSeconds);
// The same in every folder the game writes to (the user's folder, its SAVE and BIN\BAZ, the
// settings' folder), for files older than a minute; at start.
void RemoveTemporaryLeftovers(const PathResolver& paths);

bool FileExists(const std::string& path);

// The last component of a path ("/a/b/SK101.OBJ" -> "SK101.OBJ").
std::string_view FileNameOf(std::string_view path);

}  // namespace dm
