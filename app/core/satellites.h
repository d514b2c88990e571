// Apparent places of the four large satellites of Jupiter beside the planet,
// from a low-precision theory of their motions, and their positions on the
// simulator's screen (7 pixels per equatorial radius of Jupiter).
#pragma once

#include <array>

namespace simulator {

inline constexpr int kSatelliteCount = 4;  // I Io, II Europe, III Ganymède, IV Callisto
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

// Nearest integer, halves to the even neighbour, saturating at the ends of
// the 32-bit range (NaN gives 0).
int RoundHalfEven(double x);

}  // namespace simulator
