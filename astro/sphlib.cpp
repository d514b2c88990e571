// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphlib.h"

#include "matlib.h"

namespace astro {

double MeanObliquity(double T) {
    // 23 26' 21.448" at J2000.0; the polynomial is in arcseconds.
    return 23.43929111 - (46.815 * T + 0.00059 * T * T - 0.001813 * T * T * T) / 3600.0;
}

// X, towards the equinox, is the axis of the rotation and stays as it is.
void EclipticToEquatorial(double T, double& /*X*/, double& Y, double& Z) {
    const double eps = MeanObliquity(T);
    const double c = CosDeg(eps);
    const double s = SinDeg(eps);
    const double y = Y;
    const double z = Z;
    Y = c * y - s * z;
    Z = s * y + c * z;
}

void EquatorialToHorizontal(double declination_deg, double hour_angle_deg, double latitude_deg,
                            double& altitude_deg, double& azimuth_deg) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    HorizontalVector(declination_deg, hour_angle_deg, CosDeg(latitude_deg), SinDeg(latitude_deg), x,
                     y, z);
    double radius = 0.0;
    CartesianToPolar(x, y, z, radius, altitude_deg, azimuth_deg);
}

}  // namespace astro
