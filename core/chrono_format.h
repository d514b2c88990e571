// SPDX-License-Identifier: GPL-3.0-or-later
// Text of the chronometer's result.
#pragma once

#include <string>

namespace simulator {

// Seconds in fixed-point notation with exactly three decimals and a point as
// the decimal mark, whatever the user's language: 64.4 gives "64.400". The
// value is rounded to the nearest thousandth, halves up, on its decimal
// digits as written to 15 significant figures, so that 1.2345 gives "1.235"
// although its nearest double lies just below.
std::string FormatThreeDecimals(double seconds);

}  // namespace simulator
