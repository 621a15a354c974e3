// The saved-game reader never crashes, and never takes over part of a file: a refused file leaves
// the game as it was, an accepted one is restored completely (writing it again and reading that
// back gives the same game).
//
// An input is either a whole file (first byte even) or, since a random file is almost never of
// the right length, a list of patches to a real saved game (first byte odd): the second byte
// chooses how much of the file to keep, then groups of four bytes give an offset and a value.
#include <cstdint>
#include <cstring>
#include <memory>

#include "data/world.h"
#include "persistence/saved_game.h"

namespace {

dm::World* world = nullptr;
dm::Bytes* baseline = nullptr;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

dm::Bytes Patched(const std::uint8_t* data, std::size_t size) {
    dm::Bytes file = *baseline;
    if (size >= 2 && data[1] < 8) file.resize(file.size() - (file.size() * data[1]) / 64);
    for (std::size_t at = 2; at + 4 <= size; at += 4) {
        const std::uint32_t offset =
            (std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 | std::uint32_t{data[at + 2]} << 16) %
            static_cast<std::uint32_t>(file.size());
        file[offset] = data[at + 3];
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = new dm::World();
    world->clock = dm::Clock::Deterministic(1234);
    dm::StartupWorld(*world);
    world->gs.location = 7;
    world->gs.missionName = "Fuzzing Mission";
    dm::InsertUnit(*world, 1, dm::kAgentInsertMode, 0);
    dm::PlaceStation(*world, 7, 3, true);
    for (int e = 1; e <= 20; ++e) dm::AppendEvent(*world, 1, e);
    baseline = new dm::Bytes(dm::EncodeSavedGame(*world));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const dm::Bytes file = size > 0 && (data[0] & 1) ? Patched(data, size) : dm::Bytes(data, data + size);

    const dm::FileResult r = dm::LoadGameFromBytes(*world, file);
    const dm::Bytes after = dm::EncodeSavedGame(*world);
    if (!r.ok) {
        Check(!r.message.empty());
        Check(after == *baseline);
        return 0;
    }
    // Taken over whole: what the loaded game writes reads back to the same game.
    auto again = std::make_unique<dm::SavedGame>();
    Check(dm::DecodeSavedGame(*world, after, *again).ok);
    dm::ApplySavedGame(*world, *again);
    Check(dm::EncodeSavedGame(*world) == after);

    Check(dm::LoadGameFromBytes(*world, *baseline).ok);
    Check(dm::EncodeSavedGame(*world) == *baseline);
    return 0;
}
