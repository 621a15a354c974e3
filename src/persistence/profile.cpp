/*
 * Stores the player and agency names as two 19-byte records, each a length byte followed by up to
 * 18 characters. Loading creates a blank profile when there is none and changes the caller's
 * profile only on success. Saving first makes sure that an existing file can be read, then
 * replaces it whole.
 */
#include "persistence/profile.h"

#include <algorithm>

#include "data/short_string.h"

namespace dm {
namespace {

constexpr std::size_t kRecord = 19;
constexpr std::size_t kNameCapacity = kRecord - 1;

// A four-letter name at 19 puts 4 into out[19] and its letters into 20 to 23; the rest of the
// record keeps the zeros from EncodeProfile.
void PutName(Bytes& out, std::size_t at, const std::string& name) {
    const std::string cut = Cut(name, kNameCapacity);
    out[at] = static_cast<std::uint8_t>(cut.size());
    std::copy(cut.begin(), cut.end(), out.begin() + static_cast<long>(at) + 1);
}

std::string GetName(std::span<const std::uint8_t> bytes, std::size_t at) {
    // A damaged length byte, say 200, is held to 18, so reading stays inside the record.
    const std::size_t n = std::min<std::size_t>(bytes[at], kNameCapacity);
    return std::string(reinterpret_cast<const char*>(bytes.data() + at + 1), n);
}

}  // namespace

std::string ProfileFile(const PathResolver& paths) {
    return paths.ForWriting("\\BIN\\BAZ\\NAME.OBJ");
}

Bytes EncodeProfile(const Profile& profile) {
    Bytes out(kProfileSize, 0);
    PutName(out, 0, profile.playerName);
    PutName(out, kRecord, profile.companyName);
    return out;
}

FileResult DecodeProfile(std::span<const std::uint8_t> bytes, Profile& profile) {
    // The size is settled first, since GetName indexes the bytes without checking.
    if (bytes.size() < kProfileSize) return FileResult::Failed("it is too short");
    if (bytes.size() > kProfileSize) return FileResult::Failed("it is too long");
    profile.playerName = GetName(bytes, 0);
    profile.companyName = GetName(bytes, kRecord);
    return FileResult::Ok();
}

FileResult LoadProfile(const PathResolver& paths, Profile& profile) {
    const std::string path = ProfileFile(paths);
    if (path.empty()) return FileResult::Failed("The player profile cannot be reached.");
    // The limit is the exact size, so a longer file comes back as tooLong and never reaches
    // DecodeProfile.
    const ReadResult file = ReadWholeFile(path, kProfileSize);
    if (file.missing) {
        // A fresh installation: no names yet.
        const Profile blank;
        const std::string error = ReplaceFile(path, EncodeProfile(blank));
        if (!error.empty())
            return FileResult::Failed("The player profile could not be created: " + error + ".");
        profile = blank;
        return FileResult::Ok();
    }
    if (!file.ok) {
        return FileResult::Failed("The player profile could not be read: " +
                                  (file.tooLong ? std::string("it is too long") : file.error) + ".");
    }
    // Decoded into a separate object, so a damaged file leaves the caller's names as they were.
    Profile read;
    FileResult r = DecodeProfile(file.bytes, read);
    if (!r) return FileResult::Failed("The player profile is damaged (" + r.message + ").");
    profile = read;
    return r;
}

FileResult SaveProfile(const PathResolver& paths, const Profile& profile) {
    const std::string path = ProfileFile(paths);
    // A profile that exists but cannot be read is left as it is; its names are not ours to drop.
    if (!path.empty()) {
        // Reading just the start lets a file of the wrong length pass and be replaced; only one
        // that exists and cannot be read stops the save.
        const ReadResult file = ReadFileStart(path, kProfileSize + 1);
        if (!file.ok && !file.missing)
            return FileResult::Failed("The player profile exists but could not be read (" + file.error +
                                      "), so it was not replaced.");
    }
    const std::string error = path.empty() ? std::string("its folder cannot be created")
                                           : ReplaceFile(path, EncodeProfile(profile));
    if (!error.empty()) return FileResult::Failed("The player profile could not be saved: " + error + ".");
    return FileResult::Ok();
}

}  // namespace dm
