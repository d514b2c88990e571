// SPDX-License-Identifier: GPL-3.0-or-later
#include "matlib.h"

#include <cmath>

#include "trunc.h"

namespace astro {

// Computes the arc sine through the arc tangent and converts between decimal and sexagesimal
// values. DecimalToDms splits the magnitude and then signs one component, which is enough for
// DmsToDecimal to restore the sign of the whole.
double ArcSinDeg(double x) {
    if (std::fabs(x) >= 1.0) {
        return std::copysign(90.0, x);
    }
    if (std::fabs(x) <= 1e-7) {
        return x / kDegToRad;
    }
    // The factored form keeps digits near x = 1 that 1 - x * x would lose to rounding.
    return std::atan(x / std::sqrt((1.0 - x) * (1.0 + x))) / kDegToRad;
}

double DmsToDecimal(int degrees, int minutes, double seconds) {
    const double sign = (degrees < 0 || minutes < 0 || seconds < 0.0) ? -1.0 : 1.0;
    // Through double, so that the magnitude of INT_MIN is representable.
    return sign * (std::fabs(static_cast<double>(degrees)) +
                   std::fabs(static_cast<double>(minutes)) / 60.0 + std::fabs(seconds) / 3600.0);
}

void DecimalToDms(double value, int& degrees, int& minutes, double& seconds) {
    const double a = std::fabs(value);
    degrees = TruncToInt32(a);
    const double a_minutes = (a - degrees) * 60.0;
    minutes = TruncToInt32(a_minutes);
    seconds = (a_minutes - minutes) * 60.0;
    if (value < 0.0) {
        if (degrees != 0) {
            degrees = -degrees;
        } else if (minutes != 0) {
            // For -0.5 the degrees are 0 and cannot carry a sign, so the result is (0, -30, 0).
            minutes = -minutes;
        } else {
            seconds = -seconds;
        }
    }
}

}  // namespace astro
