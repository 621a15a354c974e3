// The score table reader never crashes, keeps every name within 25 characters, and a table it
// reads is written and read back unchanged.
#include <cstdint>

#include "persistence/score_table.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::TScoreTable table;
    const dm::FileResult r = dm::DecodeScoreTable({data, size}, table);
    Check(r.ok == (size == dm::kScoreTableSize));
    for (const dm::TScoreEntry& e : table) Check(e.playerName.size() <= 25 && e.companyName.size() <= 25);

    const dm::Bytes written = dm::EncodeScoreTable(table);
    Check(written.size() == dm::kScoreTableSize);
    dm::TScoreTable back;
    Check(dm::DecodeScoreTable(written, back).ok);
    Check(dm::EncodeScoreTable(back) == written);

    // A new score's place keeps the table in order below it.
    const std::int32_t score =
        size >= 4
            ? static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24)
            : 1;
    const int place = dm::ScorePlace(table, score);
    Check(place >= -1 && place < dm::kScoreEntries);
    for (int k = 0; k < (place < 0 ? dm::kScoreEntries : place); ++k) Check(table[k].score >= score);
    return 0;
}
