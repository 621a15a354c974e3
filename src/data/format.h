#pragma once

#include <cstdint>
#include <string>

namespace dm {

// Every "round(...)" of the game: to the nearest integer, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);

// round(value × percent × 0.01); chained percentages are each rounded by calling this again.
std::int64_t ApplyPercent(double value, double percent);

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
