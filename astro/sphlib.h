// SPDX-License-Identifier: GPL-3.0-or-later
// Rotations from the ecliptic to the equator and from the equator to the
// observer's horizon.
#pragma once

#include "matlib.h"

namespace astro {

// Mean obliquity of the ecliptic (IAU 1976), degrees:
//   T  epoch, Julian centuries from J2000.0
double MeanObliquity(double T);

// Ecliptic to equatorial rectangular coordinates, by the mean obliquity of T
// (a rotation of the axes about x by -obliquity):
//   T        epoch of the mean ecliptic and equator, Julian centuries from J2000.0
//   X, Y, Z  any unit of length, in place; ecliptic in (y to ecliptic
//            longitude 90), equatorial out (y to RA 6 h, z to the north
//            celestial pole); X is not changed
void EclipticToEquatorial(double T, double& X, double& Y, double& Z);

// Cosine and sine of the mean obliquity of J2000.0, 23.43929111 degrees
// (MeanObliquity(0)), bit for bit the values CosDeg and SinDeg give for it.
inline constexpr double kCosObliquityJ2000 = 0x1.d5c0357692e5cp-1;
inline constexpr double kSinObliquityJ2000 = 0x1.9752e50efcf95p-2;

// EclipticToEquatorial for T = 0, the mean equator and equinox of J2000.0:
// the same rotation without recomputing the cosine and sine of its angle.
inline void EclipticToEquatorialJ2000(double& /*X*/, double& Y, double& Z) {
    const double y = Y;
    const double z = Z;
    Y = kCosObliquityJ2000 * y - kSinObliquityJ2000 * z;
    Z = kSinObliquityJ2000 * y + kCosObliquityJ2000 * z;
}

// Altitude and azimuth of a place on the sky:
//   declination_deg  degrees, -90 to 90
//   hour_angle_deg   degrees, positive west of the meridian, any range
//   latitude_deg     observer's geographic latitude, degrees, north positive
//   altitude_deg     output, degrees, -90 to 90
//   azimuth_deg      output, degrees, 0 up to 360, from the south through the
//                    west (90 west, 180 north, 270 east); 0 at zenith and nadir
void EquatorialToHorizontal(double declination_deg, double hour_angle_deg, double latitude_deg,
                            double& altitude_deg, double& azimuth_deg);

// Rectangular horizontal coordinates of the unit vector of a place on the
// sky: x to the south point, y to the west point, z to the zenith.
//   declination_deg, hour_angle_deg  degrees, as for EquatorialToHorizontal
//   cos_latitude, sin_latitude       of the observer's latitude, computed
//                                    once for every place seen from one site
inline void HorizontalVector(double declination_deg, double hour_angle_deg, double cos_latitude,
                             double sin_latitude, double& x, double& y, double& z) {
    const double cd = CosDeg(declination_deg);
    const double sd = SinDeg(declination_deg);
    const double ct = CosDeg(hour_angle_deg);
    const double st = SinDeg(hour_angle_deg);
    x = cd * ct * sin_latitude - sd * cos_latitude;
    y = cd * st;
    z = cd * ct * cos_latitude + sd * sin_latitude;
}

// The altitude alone, degrees, -90 to 90, as EquatorialToHorizontal gives it,
// from the cosine and sine of the observer's latitude.
inline double AltitudeOf(double declination_deg, double hour_angle_deg, double cos_latitude,
                         double sin_latitude) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    HorizontalVector(declination_deg, hour_angle_deg, cos_latitude, sin_latitude, x, y, z);
    return CartesianLatitude(x, y, z);
}

}  // namespace astro
