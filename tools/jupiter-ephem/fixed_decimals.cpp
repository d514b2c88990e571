// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/fixed_decimals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ephem {
namespace {

// WriteFixed<0> .. WriteFixed<9>, by their number of decimals.
template <int... Decimals>
constexpr auto FastWriters(std::integer_sequence<int, Decimals...>) {
    return std::array<std::size_t (*)(char*, double, char), sizeof...(Decimals)>{
        WriteFixed<Decimals>...};
}
constexpr auto kFastWriters = FastWriters(std::make_integer_sequence<int, 10>());

}  // namespace

std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark) {
    // Counts from 0 to 9 index the table of specialised writers directly; a negative count, or 10
    // and more, goes to the exact writer, so the index stays inside the table.
    if (decimals >= 0 && decimals < static_cast<int>(kFastWriters.size())) {
        return kFastWriters[static_cast<std::size_t>(decimals)](dest, value, decimal_mark);
    }
    return WriteFixedExact(dest, value, decimals, decimal_mark);
}

std::size_t WriteFixedExact(char* dest, double value, int decimals, char decimal_mark) {
    const auto result =
        std::to_chars(dest, dest + kFixedTextCapacity, value, std::chars_format::fixed, decimals);
    std::size_t size = static_cast<std::size_t>(result.ptr - dest);
    // A minus sign followed only by zeros and the point comes from a value that rounded to zero:
    // -0.001 with 2 decimals gives "-0.00", shifted here to "0.00". This must run before the mark
    // is replaced, since the test looks for '.'.
    if (size > 0 && dest[0] == '-' &&
        std::all_of(dest + 1, dest + size, [](char c) { return c == '0' || c == '.'; })) {
        std::copy(dest + 1, dest + size, dest);
        --size;
    }
    if (decimal_mark != '.') {
        std::replace(dest, dest + size, '.', decimal_mark);
    }
    return size;
}

// Initialising size is what fills text, as a side effect of the call.
FixedText::FixedText(double value, int decimals, char decimal_mark)
    : size(WriteFixed(text, value, decimals, decimal_mark)) {}

}  // namespace ephem
