// SPDX-License-Identifier: GPL-3.0-or-later
// Precession of rectangular ecliptic coordinates between the mean ecliptics
// and equinoxes of two epochs (IAU 1976 ecliptic precession quantities).
#pragma once

namespace astro {

// A rotation matrix, nine doubles stored row by row (first index the row).
struct Matrix3x3 {
    double m11, m12, m13;
    double m21, m22, m23;
    double m31, m32, m33;
};

// Matrix that refers ecliptic coordinates from one mean ecliptic and equinox
// to another:
//   T1  epoch the coordinates refer to now, Julian centuries from J2000.0
//   T2  epoch they are to be referred to, Julian centuries from J2000.0
//   M   output, the rotation R3(-(Pi + p)) R1(pi) R3(Pi): Pi the longitude of
//       the node of the ecliptic of T2 on that of T1, pi the angle between the
//       ecliptics, p the general precession in longitude from T1 to T2
void EclipticPrecessionMatrix(double T1, double T2, Matrix3x3& M);

// Replaces the vector (X, Y, Z) by M times it, all three new values from the
// old ones:
//   M        rotation matrix, e.g. from EclipticPrecessionMatrix
//   X, Y, Z  rectangular ecliptic coordinates, any unit of length, in place
void ApplyPrecession(const Matrix3x3& M, double& X, double& Y, double& Z);

}  // namespace astro
