// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers written exactly, in decimal, without the standard library's
// floating-point printing (whose tables would triple the page's module):
// a fixed count of decimals, fast, for every row of jupiter-ephem's table,
// CSV and JSON and for the site's coordinates; and a count of significant
// digits, for the chronometer's text.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace simulator {

// A finite value with a fixed number of decimals, rounded from its exact
// binary value as std::to_chars does (ties to even), with the given decimal
// mark. A value that rounds to zero has no sign, so that the formats and
// repeated runs agree on "0.000000". The common case, up to 9 decimals of a
// value below 4.5 million, takes a fast integer path with the same result.
// Digits are written two at a time.
struct FixedText {
    FixedText(double value, int decimals, char decimal_mark);
    std::string_view view() const { return {text, size}; }

    char text[400];  // the largest double has 309 digits before the point
    std::size_t size = 0;
};

// Room that WriteFixed needs, whatever the value, with at most
// kMostFixedDecimals decimals (more are taken as that many).
inline constexpr std::size_t kFixedTextCapacity = sizeof FixedText::text;
inline constexpr int kMostFixedDecimals = kFixedTextCapacity - 309 - 2;  // sign, mark

// The text of FixedText written at `dest`, which has kFixedTextCapacity
// bytes of room; returns its length.
std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark);

// The exact path of WriteFixed, on the value's exact decimal digits, for
// the values the fast one leaves.
std::size_t WriteFixedExact(char* dest, double value, int decimals, char decimal_mark);

// |value| rounded to `count` significant digits (ties to even, as
// std::to_chars's scientific notation rounds): `digits` holds exactly
// `count` digits d0 d1 d2 ..., the value being d0.d1d2... x 10^exponent.
// Zero gives zeros and exponent 0.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits RoundToSignificant(double value, int count);

namespace fixed_detail {

inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// value x 10^decimals rounded to an integer, when that is certain: the
// product carries at most half a unit in its last place of error, so a
// fraction farther than one unit from one half rounds as the exact product
// would. Nearer to a tie, or too large, the caller takes the exact path.
inline bool RoundScaled(double value, int decimals, std::int64_t& rounded) {
    const double scaled = value * kPowersOfTen[decimals];
    if (!(std::fabs(scaled) < 0x1p52)) {
        return false;
    }
    // The floor, through the integer conversion, which is exact below 2^52.
    std::int64_t below = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(below) > scaled) {
        --below;
    }
    const double fraction = scaled - static_cast<double>(below);  // exact below 2^52
    const double unit = std::fabs(scaled) * 0x1p-52;  // at least one unit in the last place
    if (std::fabs(fraction - 0.5) <= unit) {
        return false;
    }
    rounded = below + (fraction > 0.5 ? 1 : 0);
    return true;
}

// "00" to "99": the digits of a number are written two at a time, one
// division by 100 for each pair.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

inline void WritePair(char* at, unsigned pair) {
    at[0] = kDigitPairs[2 * pair];
    at[1] = kDigitPairs[2 * pair + 1];
}

// Writes the last `Count` digits of `value`, zeros included, ending just
// before `end`. Below 10^9, so 32-bit arithmetic does.
template <int Count>
inline void WriteLastDigits(char* end, std::uint32_t value) {
    for (int count = Count; count >= 2; count -= 2) {
        end -= 2;
        WritePair(end, value % 100);
        value /= 100;
    }
    if constexpr (Count % 2 == 1) {
        end[-1] = static_cast<char>('0' + value);
    }
}

// Count of the digits of `value`, at least one.
inline int DigitCount(std::uint64_t value) {
    int count = 1;
    for (; value >= 100; value /= 100) {
        count += 2;
    }
    return value >= 10 ? count + 1 : count;
}

// Writes the digits of `value`, at least one, ending just before `end`.
template <typename Unsigned>
inline void WriteWholeDigits(char* end, Unsigned value) {
    while (value >= 100) {
        end -= 2;
        WritePair(end, static_cast<unsigned>(value % 100));
        value /= 100;
    }
    if (value >= 10) {
        WritePair(end - 2, static_cast<unsigned>(value));
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

// |rounded| as digits with the decimal mark before its last `Decimals`
// digits, written at `dest`; returns the length. The number of decimals is a
// constant here, so that the divisions by powers of ten become
// multiplications.
template <int Decimals>
inline std::size_t WriteScaled(char* dest, std::int64_t rounded, char decimal_mark) {
    static_assert(Decimals >= 0 && Decimals <= 9);
    constexpr std::uint64_t kScale = static_cast<std::uint64_t>(kPowersOfTen[Decimals]);
    const bool negative = rounded < 0;
    const std::uint64_t digits =
        negative ? 0 - static_cast<std::uint64_t>(rounded) : static_cast<std::uint64_t>(rounded);
    const std::uint64_t whole = digits / kScale;
    char* p = dest;
    if (negative) {
        *p++ = '-';
    }
    p += DigitCount(whole);
    if (whole <= 0xFFFFFFFFu) {
        WriteWholeDigits(p, static_cast<std::uint32_t>(whole));
    } else {
        WriteWholeDigits(p, whole);
    }
    if constexpr (Decimals > 0) {
        *p++ = decimal_mark;
        p += Decimals;
        WriteLastDigits<Decimals>(p, static_cast<std::uint32_t>(digits - whole * kScale));
    }
    return static_cast<std::size_t>(p - dest);
}

}  // namespace fixed_detail

// WriteFixed with the number of decimals known when compiling, as the
// columns of a row have it: the fast path is then inlined and its divisions
// by powers of ten become multiplications.
template <int Decimals>
inline std::size_t WriteFixed(char* dest, double value, char decimal_mark) {
    static_assert(Decimals >= 0 && Decimals <= 9);
    std::int64_t rounded = 0;
    if (fixed_detail::RoundScaled(value, Decimals, rounded)) {
        return fixed_detail::WriteScaled<Decimals>(dest, rounded, decimal_mark);
    }
    return WriteFixedExact(dest, value, Decimals, decimal_mark);
}

}  // namespace simulator
