// Reading and replacing the game's own files (saved games, score tables, the profile).
// A replacement is written to a temporary file in the same folder and renamed over the old file
// only when it is complete, so a failed write never destroys what was there before.
#pragma once

#include <cstddef>
#include <cstdint>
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

// A game path such as "\BIN\BAZ\SK101.OBJ" below a real folder: '\' and '/' both separate, each
// component matches an existing one without regard to case, and missing folders are created with
// the case given (the file itself need not exist). Empty when the path climbs out with ".." or a
// folder cannot be created.
std::string PathBelow(const std::string& root, std::string_view gamePath);

struct ReadResult {
    bool ok = false;
    bool missing = false;  // the file does not exist
    bool tooLong = false;  // larger than asked for: not read
    Bytes bytes;
    std::string error;  // why it could not be read
};

// Reads a whole file; a file larger than maxBytes is not read (tooLong).
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);
// Reads at most the first maxBytes of a file; a larger file gives those bytes with tooLong set
// (and ok), for readers that take what they need from the front.
ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes);

// Writes bytes to path through a temporary file in the same folder: written, flushed to the disk
// and renamed over the old file. Returns an empty text on success, otherwise why it failed (the
// old file is then untouched and no temporary file is left behind).
std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

bool FileExists(const std::string& path);

// The last component of a path ("/a/b/SK101.OBJ" -> "SK101.OBJ").
std::string_view FileNameOf(std::string_view path);

}  // namespace dm
