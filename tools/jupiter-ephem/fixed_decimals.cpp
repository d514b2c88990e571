// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/fixed_decimals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace ephem {
std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark) {
    switch (decimals) {
        case 0:
            return WriteFixed<0>(dest, value, decimal_mark);
        case 1:
            return WriteFixed<1>(dest, value, decimal_mark);
        case 2:
            return WriteFixed<2>(dest, value, decimal_mark);
        case 3:
            return WriteFixed<3>(dest, value, decimal_mark);
        case 4:
            return WriteFixed<4>(dest, value, decimal_mark);
        case 5:
            return WriteFixed<5>(dest, value, decimal_mark);
        case 6:
            return WriteFixed<6>(dest, value, decimal_mark);
        case 7:
            return WriteFixed<7>(dest, value, decimal_mark);
        case 8:
            return WriteFixed<8>(dest, value, decimal_mark);
        case 9:
            return WriteFixed<9>(dest, value, decimal_mark);
        default:
            return WriteFixedExact(dest, value, decimals, decimal_mark);
    }
}

std::size_t WriteFixedExact(char* dest, double value, int decimals, char decimal_mark) {
    const auto result =
        std::to_chars(dest, dest + kFixedTextCapacity, value, std::chars_format::fixed, decimals);
    std::size_t size = static_cast<std::size_t>(result.ptr - dest);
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

FixedText::FixedText(double value, int decimals, char decimal_mark)
    : size(WriteFixed(text, value, decimals, decimal_mark)) {}

}  // namespace ephem
