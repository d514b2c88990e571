// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's heliocentric ecliptic position from a low-precision perturbation
// series, and the reduction of a heliocentric position to a geocentric one
// corrected for light time.
#pragma once

#include <cmath>

#include "matlib.h"
#include "series.h"

namespace astro {

// Own table of Jupiter's mean anomaly M5 for the multiples -1 to 5,
// perturber table for -10 to 0; DeltaRad in 10^-5 AU.
using JupiterSeriesState = SeriesState<5, 10>;

// Body numbers of the geocentric reduction.
inline constexpr int kBodySun = 0;
inline constexpr int kBodyJupiter = 5;

// Light time, days per astronomical unit.
inline constexpr double kLightTimeDaysPerAu = 0.00578;

// The sums of the Jupiter series before the final combination:
//   T  Julian centuries from J2000.0 (MJD 51544.5), any sign
// returns the state with DeltaLon (arcseconds), DeltaRad (10^-5 AU), DeltaLat
// (arcseconds) and Jupiter's mean anomaly M5 (radians) as OwnAnomaly.
JupiterSeriesState JupiterSeriesSums(double T);

// The final combination of those sums: Jupiter's heliocentric position, mean
// ecliptic and equinox of date, as JupiterSeries gives it for the sums' T.
EclipticPosition JupiterSeriesPosition(const JupiterSeriesState& sums);

// Jupiter's heliocentric position, mean ecliptic and equinox of date:
//   T              Julian centuries from J2000.0, any sign
//   longitude_deg  output, ecliptic longitude, degrees, 0 up to 360
//   latitude_deg   output, ecliptic latitude, degrees (within about 1.31 of 0)
//   radius_au      output, distance from the Sun, AU (about 4.95 to 5.46)
void JupiterSeries(double T, double& longitude_deg, double& latitude_deg, double& radius_au);

// The same position as one record.
inline EclipticPosition JupiterSeries(double T) {
    EclipticPosition p;
    JupiterSeries(T, p.longitude, p.latitude, p.radius);
    return p;
}

// Rectangular position and velocity from polar position and rates:
//   l_deg, b_deg  longitude and latitude, degrees
//   r             radius, any unit of length
//   dl, db        rates of longitude and latitude, radians per unit of time
//                 (or a fixed multiple of it)
//   dr            rate of the radius, the unit of r per unit of time (the same
//                 multiple)
//   x, y, z       output, position, the unit of r
//   dx, dy, dz    output, velocity, the unit of r per unit of time (the same
//                 multiple as the rates)
inline void PolarToCartesianWithRates(double l_deg, double b_deg, double r, double dl, double db,
                                      double dr, double& x, double& y, double& z, double& dx,
                                      double& dy, double& dz) {
    const double cl = CosDeg(l_deg);
    const double sl = SinDeg(l_deg);
    const double cb = CosDeg(b_deg);
    const double sb = SinDeg(b_deg);
    x = r * cl * cb;
    y = r * sl * cb;
    z = r * sb;
    dx = dr * cl * cb - r * dl * sl * cb - r * db * cl * sb;
    dy = dr * sl * cb + r * dl * cl * cb - r * db * sl * sb;
    dz = dr * sb + r * db * cb;
}

// Rates of a body's heliocentric longitude, latitude and radius:
//   body  kBodySun or kBodyJupiter; any other number has no rates (all 0)
//   T     Julian centuries from J2000.0
//   dl, db  output, 10^-4 radian per day
//   dr      output, 10^-4 AU per day
void HeliocentricRates(int body, double T, double& dl, double& db, double& dr);

// Rates of Jupiter's heliocentric longitude and latitude (10^-4 radian per
// day) and radius (10^-4 AU per day) from the cosine and sine of its mean
// anomaly, which the Jupiter series' own table already holds (OwnCos[1],
// OwnSin[1]).
inline void JupiterRates(double cos_M, double sin_M, double& dl, double& db, double& dr) {
    dl = 14.5 + 1.41 * cos_M;
    db = 0.33 * sin_M;
    dr = 3.66 * sin_M;
}

// The Sun's geocentric rectangular position, ecliptic of date, AU, from its
// geocentric longitude and latitude (degrees) and distance (AU): the part of
// GeocentricPosition that is the same for every body at one instant.
inline void SunGeocentricVector(double L, double B, double R, double& Xs, double& Ys, double& Zs) {
    double unused_dx = 0.0;
    double unused_dy = 0.0;
    double unused_dz = 0.0;
    PolarToCartesianWithRates(L, B, R, 0.0, 0.0, 0.0, Xs, Ys, Zs, unused_dx, unused_dy, unused_dz);
}

// The last steps of GeocentricPosition: the geocentric vector from the
// body's heliocentric position (AU) and velocity (10^-4 AU per day) and the
// Sun's geocentric vector (AU), then one light-time step back along the
// velocity. Delta, the geometric distance (AU), is taken before the step.
inline void LightTimeCorrected(double Xh, double Yh, double Zh, double dXh, double dYh, double dZh,
                               double Xs, double Ys, double Zs, double& X, double& Y, double& Z,
                               double& Delta) {
    // The Sun's geocentric vector is the Earth's heliocentric one reversed.
    X = Xh + Xs;
    Y = Yh + Ys;
    Z = Zh + Zs;
    Delta = std::sqrt(X * X + Y * Y + Z * Z);

    // Light time in days times the 10^-4 scale of the velocity; the body is
    // put back where it stood when the light left it. Delta stays geometric.
    const double k = kLightTimeDaysPerAu * 1e-4 * Delta;
    X -= k * dXh;
    Y -= k * dYh;
    Z -= k * dZh;
}

// Geocentric position of a body, ecliptic of date, corrected for light time
// by one linear step along its heliocentric velocity:
//   body     kBodySun or kBodyJupiter (other numbers get no light-time correction)
//   T        Julian centuries from J2000.0
//   l, b, r  the body's heliocentric longitude, latitude (degrees) and radius
//            (AU); 0, 0, 0 for the Sun
//   L, B, R  the Sun's geocentric longitude, latitude (degrees) and distance (AU)
//   Xh, Yh, Zh  output, the body's heliocentric rectangular position, AU
//   Xs, Ys, Zs  output, the Sun's geocentric rectangular position, AU
//   X, Y, Z     output, the body's geocentric rectangular position corrected
//               for light time, AU
//   Delta       output, the body's geometric geocentric distance, AU, taken
//               before the correction
// Rectangular axes: x to the mean equinox of date, y to ecliptic longitude
// 90 degrees, z to the north ecliptic pole.
void GeocentricPosition(int body, double T, double l, double b, double r, double L, double B,
                        double R, double& Xh, double& Yh, double& Zh, double& Xs, double& Ys,
                        double& Zs, double& X, double& Y, double& Z, double& Delta);

}  // namespace astro
