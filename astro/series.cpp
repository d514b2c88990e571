/*
 * Mean anomalies are formed in revolutions and returned in radians; the final combination turns
 * them back into revolutions and adds the summed terms.
 */
#include "series.h"

#include "timlib.h"

namespace astro {

double MeanAnomaly(double a_rev, double b_rev_per_century, double T) {
    return kSeriesTwoPi * Frac(a_rev + b_rev_per_century * T);
}

void CombineSeries(const SeriesConstants& constants, double T, double M, double DeltaLon,
                   double DeltaRad, double DeltaLat, double& longitude_deg, double& latitude_deg,
                   double& radius_au) {
    const double secular_arcsec =
        (constants.S1_arcsec_per_century + constants.S2_arcsec_per_century2 * T) * T;
    // Everything is summed in revolutions, so one Frac drops all whole turns; 324000 arcseconds
    // add 0.25, or 90 degrees. Dividing by the constant MeanAnomaly multiplied by undoes its
    // scaling.
    longitude_deg = 360.0 * Frac(constants.L0_rev + M / kSeriesTwoPi +
                                 (secular_arcsec + DeltaLon) / kArcsecPerTurn);
    // A fraction a hair below 1 can round up to a full turn.
    if (longitude_deg >= 360.0) {
        longitude_deg -= 360.0;
    }
    radius_au =
        constants.R0_au + constants.R1_au_per_century * T + DeltaRad * constants.radius_unit_au;
    latitude_deg = (constants.B0_arcsec + constants.B1_arcsec_per_century * T + DeltaLat) / 3600.0;
}

}  // namespace astro
