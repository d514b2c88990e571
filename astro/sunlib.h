// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun's geocentric ecliptic position from a low-precision perturbation
// series: the Earth's mean anomaly carries the motion, four groups of terms add
// the perturbations by Venus, Mars, Jupiter and Saturn, and extra terms the
// Moon's effect and four long-period terms.
#pragma once

#include "series.h"

namespace astro {

// Own table of the Earth's mean anomaly M3 for the multiples -1 to 7,
// perturber table for -8 to 0; DeltaRad in 10^-6 AU.
using SunSeriesState = SeriesState<7, 8>;

// The sums of the Sun series before the final combination:
//   T  Julian centuries from J2000.0 (MJD 51544.5), any sign
// returns the state with DeltaLon (arcseconds), DeltaRad (10^-6 AU), DeltaLat
// (arcseconds) and the Earth's mean anomaly M3 (radians) as OwnAnomaly.
SunSeriesState SunSeriesSums(double T);

// The Sun's geocentric position, mean ecliptic and equinox of date:
//   T              Julian centuries from J2000.0, any sign
//   longitude_deg  output, ecliptic longitude, degrees, 0 up to 360
//   latitude_deg   output, ecliptic latitude, degrees (within about 1" of 0)
//   radius_au      output, Earth-Sun distance, AU (about 0.983 to 1.017)
void SunSeries(double T, double& longitude_deg, double& latitude_deg, double& radius_au);

// The same position as one record.
inline EclipticPosition SunSeries(double T) {
    EclipticPosition p;
    SunSeries(T, p.longitude, p.latitude, p.radius);
    return p;
}

}  // namespace astro
