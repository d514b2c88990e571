// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers written exactly in decimal, against the standard library's own
// exact rounding (which the modules do without).
#include "core/fixed_decimals.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace simulator {
namespace {

// The reference: the exact decimal rounding of the standard library.
std::string Reference(double value, int decimals) {
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    std::string reference(text, end);
    if (reference.find_first_not_of("-0.") == std::string::npos && reference[0] == '-') {
        reference.erase(0, 1);
    }
    return reference;
}

TEST(FixedText, RoundsLikeTheExactDecimalRounding) {
    // Ties in binary (x.5 at the last place), values just beside them, the
    // edge of the fast path, signs and values that round to zero.
    const double kValues[] = {0.5,
                              1.5,
                              2.5,
                              0.125,
                              0.375,
                              -0.125,
                              2.5e-9,
                              -2.5e-9,
                              1.5e-9,
                              0.0,
                              -0.0,
                              -4e-10,
                              359.9999999995,
                              4503599.6274,
                              4503599.627370496,
                              4503600.0,
                              1e300,
                              -1e300,
                              123456789.123456789,
                              -26.4012345};
    for (const double value : kValues) {
        for (int decimals = 0; decimals <= 9; ++decimals) {
            SCOPED_TRACE(testing::Message() << value << " to " << decimals);
            EXPECT_EQ(FixedText(value, decimals, '.').view(), Reference(value, decimals));
        }
    }
    // And a spread of values of every magnitude the columns carry.
    std::mt19937_64 random(20240315);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 7);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::ldexp(mantissa(random), 0) * std::pow(10.0, exponent(random));
        const int decimals = i % 10;
        if (FixedText(value, decimals, '.').view() != Reference(value, decimals)) {
            FAIL() << std::hexfloat << value << " to " << decimals;
        }
    }
    // Whole parts beyond 32 bits, up to the edge of the fast path and past it.
    std::uniform_int_distribution<int> large_exponent(8, 16);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, large_exponent(random));
        const int decimals = i % 10;
        if (FixedText(value, decimals, '.').view() != Reference(value, decimals)) {
            FAIL() << std::hexfloat << value << " to " << decimals;
        }
    }
}

// The exact path alone, at any number of decimals, on values of every
// magnitude a double takes: random bit patterns, subnormals, the extremes.
TEST(FixedText, ExactPathAtEveryMagnitude) {
    const double kValues[] = {5e-324,
                              -5e-324,
                              2.2250738585072014e-308,
                              1.7976931348623157e308,
                              -1.7976931348623157e308,
                              1e23,
                              0.1,
                              2.675,
                              1e-7,
                              123.456e-30};
    for (const double value : kValues) {
        for (const int decimals : {0, 3, 9, 12, 20, 60, 88}) {
            char text[kFixedTextCapacity];
            const std::size_t size = WriteFixedExact(text, value, decimals, '.');
            EXPECT_EQ(std::string(text, size), Reference(value, decimals))
                << value << " to " << decimals;
        }
    }
    std::mt19937_64 random(28);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const int decimals = static_cast<int>(random() % 30);
        char text[kFixedTextCapacity];
        const std::size_t size = WriteFixedExact(text, value, decimals, '.');
        if (std::string(text, size) != Reference(value, decimals)) {
            FAIL() << std::hexfloat << value << " to " << decimals;
        }
    }
    char text[kFixedTextCapacity];
    EXPECT_EQ(std::string(text, WriteFixedExact(text, -2.5, 0, ',')), "-2");
    EXPECT_EQ(std::string(text, WriteFixedExact(text, -0.25, 1, ',')), "-0,2");
    EXPECT_EQ(std::string(text, WriteFixedExact(text, -0.04, 1, ',')), "0,0");
    EXPECT_EQ(
        std::string(text, WriteFixedExact(text, std::numeric_limits<double>::infinity(), 2, '.')),
        "inf");
}

// d.ddd...e±X as the standard library writes it with count - 1 decimals.
std::string ScientificReference(double value, int count) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, std::fabs(value),
                              std::chars_format::scientific, count - 1)
                    .ptr;
    return std::string(text, end);
}

std::string Scientific(const SignificantDigits& s) {
    std::string text = s.digits.substr(0, 1);
    if (s.digits.size() > 1) {
        text += "." + s.digits.substr(1);
    }
    const std::string exponent = std::to_string(std::abs(s.exponent));
    return text + (s.exponent < 0 ? "e-" : "e+") + (exponent.size() < 2 ? "0" : "") + exponent;
}

TEST(RoundToSignificant, RoundsAsTheScientificNotationDoes) {
    // Ties at the 15th digit (exact integers below 2^53) go to even.
    const double kValues[] = {0.0,
                              1.0,
                              1000000000000005.0,
                              1000000000000015.0,
                              999999999999999.5,
                              9.9999999999999995,
                              1.2345,
                              64.4,
                              5e-324,
                              1.7976931348623157e308,
                              -3.5};
    for (const double value : kValues) {
        for (const int count : {1, 2, 15, 17}) {
            EXPECT_EQ(Scientific(RoundToSignificant(value, count)),
                      ScientificReference(value, count))
                << value << " to " << count;
        }
    }
    std::mt19937_64 random(1515);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) &&
            Scientific(RoundToSignificant(value, 15)) != ScientificReference(value, 15)) {
            FAIL() << std::hexfloat << value;
        }
    }
}

}  // namespace
}  // namespace simulator
