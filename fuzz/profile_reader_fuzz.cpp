// The profile reader never crashes, takes names only from a whole profile, cuts them to 18
// characters, and a profile it reads is written and read back unchanged.
#include <cstdint>

#include "persistence/profile.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::Profile profile{"before", "before too"};
    const dm::FileResult r = dm::DecodeProfile({data, size}, profile);
    Check(r.ok == (size == dm::kProfileSize));
    if (!r.ok) {
        Check(profile.playerName == "before" && profile.companyName == "before too");
        return 0;
    }
    Check(profile.playerName.size() <= 18 && profile.companyName.size() <= 18);
    const dm::Bytes written = dm::EncodeProfile(profile);
    dm::Profile back;
    Check(dm::DecodeProfile(written, back).ok);
    Check(back.playerName == profile.playerName && back.companyName == profile.companyName);
    return 0;
}
