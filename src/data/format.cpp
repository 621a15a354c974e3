/*
 * Rounds the game's numbers and turns money, weights, clock times and blanks into display text,
 * without shared state.
 */
#include "data/format.h"

#include <cmath>

namespace dm {

// Flooring first keeps the fraction from 0 up to 1 for negative values too: 2.5 gives 2, 3.5 gives
// 4 and -2.5 gives -2.
std::int64_t RoundHalfEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    auto whole = static_cast<std::int64_t>(floor);
    if (diff > 0.5) return whole + 1;
    if (diff < 0.5) return whole;
    return (whole % 2 == 0) ? whole : whole + 1;
}

std::int64_t ApplyPercent(double value, double percent) {
    return RoundHalfEven(value * percent * 0.01);
}

std::string FormatMoney(std::int32_t dollars) {
    // Widened first, because the lowest 32-bit amount has no positive counterpart in 32 bits.
    std::int64_t amount = dollars;
    bool negative = amount < 0;
    if (negative) amount = -amount;
    std::string digits = std::to_string(amount);
    std::string text;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) text.insert(text.begin(), ',');
        text.insert(text.begin(), *it);
        ++count;
    }
    if (negative) text.insert(text.begin(), '-');
    return text + "$";
}

std::string FormatWeight(std::int32_t kg) {
    if (kg < 500) return std::to_string(kg) + " kg";
    // Rounds to the nearest tenth in 64 bits, as kg * 10 can exceed 32: 1549 kg gives 15 tenths,
    // 1550 kg gives 16.
    std::int64_t tenths = (static_cast<std::int64_t>(kg) * 10 + 500) / 1000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + " T";
}

std::string FormatClock(int hour, int minute) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(hour) + ":" + two(minute);
}

std::string Spaces(int n) {
    if (n <= 0) return {};
    return std::string(static_cast<std::size_t>(n > 51 ? 51 : n), ' ');
}

}  // namespace dm
