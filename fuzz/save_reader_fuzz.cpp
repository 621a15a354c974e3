// The saved-game reader never crashes, and never takes over part of a file: a refused file leaves
// the game as it was, an accepted one is restored completely (writing it again and reading that
// back gives the same game).
//
// An input is either a whole file (first byte even) or, since a random file is almost never of
// the right length, a list of patches to a saved game of a running mission (first byte odd): the
// second byte chooses how much of the file to keep, then groups of seven bytes give the place of
// one of its 32-bit integers (three bytes) and its new value (four, little-endian). The dictionary
// save_reader.dict holds the values at the ends of the ranges the reader checks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "actions/wiring.h"
#include "data/world.h"
#include "persistence/character_choice.h"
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
    const std::uint32_t integers = static_cast<std::uint32_t>(file.size() / 4);
    for (std::size_t at = 2; at + 7 <= size && integers > 0; at += 7) {
        // Records are 116 bytes, so every integer of every record lies on a multiple of 4.
        const std::uint32_t place =
            (std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 | std::uint32_t{data[at + 2]} << 16) %
            integers;
        std::copy_n(data + at + 3, 4, file.begin() + 4 * static_cast<long>(place));
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = new dm::World();
    world->clock = dm::Clock::Deterministic(1234);
    dm::InstallGameRules(*world);
    dm::StartupWorld(*world);
    // A mission under way: its escort and stations, a few lots in the hold, some events.
    if (!dm::StartSelectedMission(*world, 15) || !dm::ConfirmCharacter(*world, 1, "Fuzz", "Agency"))
        std::abort();
    for (int lot = 1; lot <= 3; ++lot) {
        dm::TCargoLot& l = world->CargoHold[lot];
        l = world->Catalogue[static_cast<std::size_t>(100 + lot)];
        l.quantity = 2;
        world->gs.freeCargo -= 2 * l.weight;
    }
    world->CargoHold.count() = 3;
    for (int e = 1; e <= 20; ++e) dm::AppendEvent(*world, 1, e);
    baseline = new dm::Bytes(dm::EncodeSavedGame(*world));
    if (!dm::LoadGameFromBytes(*world, *baseline).ok) std::abort();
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
