#pragma once

#include <cstdint>
#include <string>

namespace dm {

// Every "round(...)" of the game: to the nearest integer, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);

// round(value × percent × 0.01); chained percentages are each rounded by calling this again.
std::int64_t ApplyPercent(double value, double percent);

// Money, weights and capacities are kept in signed 32 bits. Sums of them are taken in 64 bits and
// checked before they are stored: a result out of range is refused, never wrapped round.
constexpr std::int64_t kInt32Min = -2147483647LL - 1;
constexpr std::int64_t kInt32Max = 2147483647LL;
constexpr bool FitsInt32(std::int64_t v) {
    return v >= kInt32Min && v <= kInt32Max;
}
// For the few sums that are not a player's action (a day's income): they stop at the end.
constexpr std::int32_t ClampInt32(std::int64_t v) {
    return static_cast<std::int32_t>(v < kInt32Min ? kInt32Min : v > kInt32Max ? kInt32Max : v);
}

// "1,234,567$"; "0$"; negative amounts keep their minus sign ("-1,500$"). At most 14 characters
// before the "$" as the original's width allowed; the full number is never cut.
std::string FormatMoney(std::int32_t dollars);

// "450 kg" below 500 kg; from 500 kg on tonnes with one decimal: "0.5 T", "1.5 T", "20 T".
std::string FormatWeight(std::int32_t kg);

// "hh:mm" with leading zeros.
std::string FormatClock(int hour, int minute);

// n blanks; empty for n <= 0, at most 51.
std::string Spaces(int n);

}  // namespace dm
