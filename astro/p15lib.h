// Jupiter's heliocentric ecliptic position from a low-precision perturbation
// series, and the reduction of a heliocentric position to a geocentric one
// corrected for light time.
#pragma once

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
void PolarToCartesianWithRates(double l_deg, double b_deg, double r, double dl, double db,
                               double dr, double& x, double& y, double& z, double& dx, double& dy,
                               double& dz);

// Rates of a body's heliocentric longitude, latitude and radius:
//   body  kBodySun or kBodyJupiter; any other number has no rates (all 0)
//   T     Julian centuries from J2000.0
//   dl, db  output, 10^-4 radian per day
//   dr      output, 10^-4 AU per day
void HeliocentricRates(int body, double T, double& dl, double& db, double& dr);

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
