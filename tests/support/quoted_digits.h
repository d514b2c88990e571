// Tolerances of reference values quoted to a number of decimals: half a unit
// in the last quoted decimal.
#pragma once

namespace test_support {

inline constexpr double kTo2Decimals = 5e-3;
inline constexpr double kTo3Decimals = 5e-4;
inline constexpr double kTo4Decimals = 5e-5;
inline constexpr double kTo5Decimals = 5e-6;
inline constexpr double kTo6Decimals = 5e-7;
inline constexpr double kTo7Decimals = 5e-8;
inline constexpr double kTo8Decimals = 5e-9;

}  // namespace test_support
