// The player profile: the last player and agency names, offered again at the next mission.
// "\BIN\BAZ\NAME.OBJ": two records of 19 bytes (length byte + up to 18 characters).
#pragma once

#include <span>
#include <string>

#include "base/file_io.h"

namespace dm {

constexpr std::size_t kProfileSize = 2 * 19;

struct Profile {
    std::string playerName;   // at most 18 characters
    std::string companyName;  // at most 18 characters
};

std::string ProfileFile(const PathResolver& paths);

Bytes EncodeProfile(const Profile& profile);  // each name cut to 18 characters
// Ok only for a file of exactly the two records; longer names are cut to 18.
FileResult DecodeProfile(std::span<const std::uint8_t> bytes, Profile& profile);

// Reads the profile into `profile`. A missing profile is created blank (and gives empty names);
// a damaged or unreadable one leaves `profile` as it was and the message says why.
FileResult LoadProfile(const PathResolver& paths, Profile& profile);
// Replaces the profile; one that exists but cannot be read is left as it is (and the message says so).
FileResult SaveProfile(const PathResolver& paths, const Profile& profile);

}  // namespace dm
