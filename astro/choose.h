// SPDX-License-Identifier: GPL-3.0-or-later
// A choice between two values made without a jump. Where the condition is a
// sign or a half that changes from one call to the next at random, the
// processor guesses a jump wrong about every other time and throws away the
// work it began after it; computing both values and keeping one by their
// bits costs a few instructions, whatever the condition.
#pragma once

#include <bit>
#include <cstdint>

namespace astro {

// if_true where the condition holds, if_false elsewhere, bit for bit (the
// sign of a zero and the payload of a NaN included).
inline double Choose(bool condition, double if_true, double if_false) {
    const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(condition);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(if_true) & mask) |
                                 (std::bit_cast<std::uint64_t>(if_false) & ~mask));
}

}  // namespace astro
