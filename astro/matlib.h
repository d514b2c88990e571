// SPDX-License-Identifier: GPL-3.0-or-later
// Trigonometry in degrees, sexagesimal conversions and Cartesian to polar
// coordinates. Pure functions: no state, no errors reported.
#pragma once

#include <cmath>

#include "choose.h"

namespace astro {

// Degrees to radians: pi/180 written to 15 significant digits. Every
// conversion in the system multiplies (or divides) by this exact value.
inline constexpr double kDegToRad = 0.0174532925199433;

// Sine of an angle given in degrees. Inline, with CosDeg, so that the
// compiler can pair the sine and the cosine of one angle into one call.
inline double SinDeg(double angle_deg) {
    return std::sin(angle_deg * kDegToRad);
}

// Cosine of an angle given in degrees.
inline double CosDeg(double angle_deg) {
    return std::cos(angle_deg * kDegToRad);
}

// Arc sine in degrees, -90 to 90, of x in [-1, 1]. Exactly +-90 for x = +-1;
// values below 1e-7 in size are returned as their own arc (in degrees).
// Outside [-1, 1] the result is +-90, the nearest end of the range.
double ArcSinDeg(double x);

// Angle of the point (x, y) in degrees, above -180 and up to 180.
// (0, 0) gives 0; y = -0 counts as not negative, so (-0, -1) gives +180.
inline double ArcTan2Deg(double y, double x) {
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    // The smaller magnitude over the larger, so the arc tangent's argument
    // stays within [0, 1]; the quadrant's signs are then chosen, not jumped
    // to (see Choose).
    const bool x_larger = ax > ay;
    const double arc = std::atan(Choose(x_larger, ay, ax) / Choose(x_larger, ax, ay)) / kDegToRad;
    double h = Choose(x_larger, arc, 90.0 - arc);
    h = Choose(x < 0.0, 180.0 - h, h);
    return Choose(y < 0.0, -h, h);
}

// Latitude of the vector (x, y, z), degrees, -90 to 90: the angle above the
// x-y plane, the latitude that CartesianToPolar gives.
inline double CartesianLatitude(double x, double y, double z) {
    return ArcTan2Deg(z, std::sqrt(x * x + y * y));
}

// Polar form of the vector (x, y, z), any length unit:
//   radius         same unit as x, y, z
//   latitude_deg   angle above the x-y plane, -90 to 90
//   longitude_deg  angle in the x-y plane from +x towards +y, 0 up to 360
// The zero vector gives (0, 0, 0); a vector along z has longitude 0.
inline void CartesianToPolar(double x, double y, double z, double& radius, double& latitude_deg,
                             double& longitude_deg) {
    const double s = x * x + y * y;
    radius = std::sqrt(z * z + s);
    const double signed_longitude_deg = ArcTan2Deg(y, x);
    longitude_deg =
        Choose(signed_longitude_deg < 0.0, signed_longitude_deg + 360.0, signed_longitude_deg);
    latitude_deg = ArcTan2Deg(z, std::sqrt(s));
}

// Sexagesimal triple to a decimal value (degrees or hours). A minus sign on
// any component makes the whole value negative: (3, -30, 0) gives -3.5.
double DmsToDecimal(int degrees, int minutes, double seconds);

// Decimal value (degrees or hours) to whole degrees, whole minutes and
// unrounded seconds; the sign sits on the first non-zero component.
// Whole parts beyond the 32-bit range saturate at its ends.
void DecimalToDms(double value, int& degrees, int& minutes, double& seconds);

}  // namespace astro
