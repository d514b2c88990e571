// SPDX-License-Identifier: GPL-3.0-or-later
// Apparent places of the four large satellites of Jupiter beside the planet,
// from a low-precision theory of their motions, and their positions on the
// simulator's screen (7 pixels per equatorial radius of Jupiter).
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace simulator {

inline constexpr int kSatelliteCount = 4;

// The satellites' numerals and names, in the order I..IV of every array
// here; the window's captions keep their own texts.
struct SatelliteName {
    std::string_view numeral;
    std::string_view french;
    std::string_view english;
};
inline constexpr std::array<SatelliteName, kSatelliteCount> kSatelliteNames = {{
    {"I", "Io", "Io"},
    {"II", "Europe", "Europa"},
    {"III", "Ganymède", "Ganymede"},
    {"IV", "Callisto", "Callisto"},
}};

// "I Io, II Europe, III Ganymède, IV Callisto", or in English.
std::string SatelliteList(bool in_french);
inline constexpr int kPixelsPerJupiterRadius = 7;
inline constexpr int kStripJupiterColumn = 242;  // left of the strip's "J" mark

struct SatellitePlacement {
    // Apparent offsets from Jupiter's centre, equatorial radii of Jupiter;
    // positive x is to the left of Jupiter on screen (west in the field),
    // positive y downwards.
    std::array<double, kSatelliteCount> x{};
    std::array<double, kSatelliteCount> y{};
    // round(7 x): the field offsets MoonDx1..MoonDx4, pixels.
    std::array<int, kSatelliteCount> moon_dx{};
    // 242 - 7 round(x): left of each satellite's mark in the strip, pixels.
    std::array<int, kSatelliteCount> label_left{};
    // 7 round(y): each square's top relative to JupiterY, pixels.
    std::array<int, kSatelliteCount> square_dy{};
};

// Places satellites I..IV for an instant:
//   julian_date  Julian Date, days (the clock time taken as Universal Time)
// Every finite date gives finite offsets; dates before 1900 are valid.
SatellitePlacement PlaceSatellites(double julian_date);

// The period of satellite `index` (0 for I .. 3 for IV) as the simulator
// moves it, days: one turn of its argument u, seen from the Earth (slightly
// longer than the sidereal period).
double ApparentPeriodDays(int index);

// RoundHalfEven beyond the 32-bit range and for NaN, out of line: the rare
// case, kept out of the refresh's code.
int RoundHalfEvenOutsideInt32(double x);

// Nearest integer, halves to the even neighbour, saturating at the ends of
// the 32-bit range (NaN gives 0). Inline: a refresh rounds twelve times, and
// a call each time cost more than the rounding.
inline int RoundHalfEven(double x) {
    // Half-to-even, whatever the floating-point rounding mode is. Within the
    // 32-bit range, the common case, the integer conversion gives the floor
    // and the parity of the lower neighbour without a call.
    if (std::fabs(x) < 2147483647.0) {
        const int toward_zero = static_cast<int>(x);
        const int below = toward_zero - static_cast<int>(static_cast<double>(toward_zero) > x);
        const double fraction = x - static_cast<double>(below);
        // Bitwise, not short-circuit: whether a value lies above its half
        // is as good as random, and a mispredicted jump costs more.
        const bool up = (fraction > 0.5) | ((fraction == 0.5) & ((below & 1) != 0));
        return below + static_cast<int>(up);
    }
    return RoundHalfEvenOutsideInt32(x);
}

}  // namespace simulator
