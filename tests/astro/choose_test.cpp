// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/choose.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace astro {
namespace {

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// A choice made by arithmetic (c a + (1 - c) b, or a + 0 on one side) would
// lose a zero's sign, turn infinity into NaN or change a NaN's payload; the
// callers rely on getting the very bits of the chosen value.
TEST(Choose, GivesTheChosenValueBitForBit) {
    const double nan_with_payload = std::bit_cast<double>(std::uint64_t{0x7ff8000000001234});
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double a, b;
    };
    const Case cases[] = {
        {-0.0, 0.0},
        {0.0, -0.0},
        {inf, -inf},
        {-inf, 1.0},
        {nan_with_payload, 2.5},
        {3.0, nan_with_payload},
        {tiny, -tiny},
        {-358.25, 1.75},
        {1e308, -1e-308},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(Choose(true, c.a, c.b)), Bits(c.a)) << c.a << " / " << c.b;
        EXPECT_EQ(Bits(Choose(false, c.a, c.b)), Bits(c.b)) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace astro
