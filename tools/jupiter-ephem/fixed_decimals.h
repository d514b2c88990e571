// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers with a fixed count of decimals, written fast and exactly: the
// numbers of every row of jupiter-ephem's table, CSV and JSON.
#pragma once

#include <cstddef>
#include <string_view>

namespace ephem {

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

// Room that WriteFixed needs, whatever the value.
inline constexpr std::size_t kFixedTextCapacity = sizeof FixedText::text;

// The text of FixedText written at `dest`, which has kFixedTextCapacity
// bytes of room; returns its length.
std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark);

}  // namespace ephem
