// SPDX-License-Identifier: GPL-3.0-or-later
// The tolerances of every suite, named for what they are: half a unit in
// the last decimal of a quoted reference value, the units of the sky and of
// the screen, and the double-precision noise of exact identities.
#pragma once

namespace test_support {

// Reference values quoted to a number of decimals: half a unit in the last
// quoted decimal.
inline constexpr double kTo2Decimals = 5e-3;
inline constexpr double kTo3Decimals = 5e-4;
inline constexpr double kTo4Decimals = 5e-5;
inline constexpr double kTo5Decimals = 5e-6;
inline constexpr double kTo6Decimals = 5e-7;
inline constexpr double kTo7Decimals = 5e-8;
inline constexpr double kTo8Decimals = 5e-9;
inline constexpr double kTo9Decimals = 5e-10;
inline constexpr double kTo10Decimals = 5e-11;
inline constexpr double kTo12Decimals = 5e-13;

// Angles in degrees, distances in AU.
inline constexpr double kArcsec = 1.0 / 3600.0;  // degrees
inline constexpr double kMilliArcsec = 1e-3 * kArcsec;
inline constexpr double kMicroAu = 1e-6;  // AU

// Times in days and in decimal hours.
inline constexpr double kMicrosecondInDays = 1e-6 / 86400.0;
inline constexpr double kNanoHour = 1e-9;  // decimal hours
// A Julian Date near 2.5 million days holds its fraction to about 5e-10 days.
inline constexpr double kJulianDateRoundoff = 1e-9;  // days

// Positions read back from a rendered picture, pixels.
inline constexpr double kPixel = 1.0;

// Rounding noise of identities computed two ways in double precision
// (a recurrence against a direct sine, a rotation and its inverse).
inline constexpr double kRoundoff = 1e-12;
// A few units in the last place of a value near 1 (exact but for rounding).
inline constexpr double kFewUlpsOfOne = 1e-15;

}  // namespace test_support
