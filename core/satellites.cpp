// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/satellites.h"

#include <cmath>

#include "astro/choose.h"
#include "astro/matlib.h"
#include "astro/trunc.h"

namespace simulator {

std::string SatelliteList(bool in_french) {
    std::string list;
    for (const SatelliteName& satellite : kSatelliteNames) {
        list += list.empty() ? "" : ", ";
        list += satellite.numeral;
        list += ' ';
        list += in_french ? satellite.french : satellite.english;
    }
    return list;
}
namespace {

using astro::ArcSinDeg;
using astro::CosDeg;
using astro::SinDeg;

// Per satellite: argument u at the epoch (degrees), daily motion of u
// (degrees per day), mean distance and amplitude of its periodic term
// (equatorial radii of Jupiter).
struct SatelliteConstants {
    double u_epoch_deg;
    double u_rate_deg_per_day;
    double mean_distance;
    double distance_amplitude;
};

constexpr SatelliteConstants kSatellites[kSatelliteCount] = {
    {84.5506, 203.405863, 5.9061, 0.0244},
    {41.5015, 101.2916323, 9.3972, 0.0889},
    {109.977, 50.2345169, 14.9894, 0.0227},
    {176.3586, 21.4879802, 26.3649, 0.1944},
};

constexpr double kJulianDateOfEpoch = 2415020.0;  // 1899 December 31, 12 h
constexpr double kLightAuPerDay = 173.0;

// An angle of one turn or more, degrees, less its nearest whole number of
// turns (leaving -180 up to 180); smaller angles, negative ones included,
// stand as they are. The results depend on the angles only through sines
// and cosines, so this only keeps the large ones small; reducing the
// negative ones as well would change the last bits of the outputs.
double ReduceFromOneTurnUp(double angle_deg) {
    if (angle_deg >= 360.0) {
        angle_deg -= 360.0 * std::nearbyint(angle_deg / 360.0);
    }
    return angle_deg;
}

// The same, then one turn added to a negative result: 0 up to 360 for any
// angle from -360 on.
double ReduceFromOneTurnUpThenLiftNegative(double angle_deg) {
    angle_deg = ReduceFromOneTurnUp(angle_deg);
    return astro::Choose(angle_deg < 0.0, angle_deg + 360.0, angle_deg);
}

}  // namespace

double ApparentPeriodDays(int index) {
    return 360.0 / kSatellites[index].u_rate_deg_per_day;
}

int RoundHalfEvenOutsideInt32(double x) {
    // Beyond the 32-bit range, and for NaN: the truncation of the whole result saturates
    // and maps NaN to 0.
    const double below = std::floor(x);
    const double fraction = x - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    return astro::TruncToInt32(rounded);
}

SatellitePlacement PlaceSatellites(double julian_date) {
    const double d = julian_date - kJulianDateOfEpoch;
    const double v = ReduceFromOneTurnUp(134.63 + 0.00111587 * d);
    const double sin_v = SinDeg(v);
    const double m = ReduceFromOneTurnUp(358.476 + 0.9856003 * d);
    const double n = ReduceFromOneTurnUp(225.328 + 0.0830853 * d + 0.33 * sin_v);
    const double j = ReduceFromOneTurnUp(221.647 + 0.9025179 * d - 0.33 * sin_v);
    const double a = 1.916 * SinDeg(m) + 0.02 * SinDeg(2.0 * m);
    const double b = 5.552 * SinDeg(n) + 0.167 * SinDeg(2.0 * n);
    const double k = ReduceFromOneTurnUp(j + a - b);
    const double earth_sun_au = 1.00014 - 0.01672 * CosDeg(m) - 0.00014 * CosDeg(2.0 * m);
    const double jupiter_sun_au = 5.20867 - 0.25192 * CosDeg(n) - 0.0061 * CosDeg(2.0 * n);
    const double delta_au =
        std::sqrt(jupiter_sun_au * jupiter_sun_au + earth_sun_au * earth_sun_au -
                  2.0 * jupiter_sun_au * earth_sun_au * CosDeg(k));
    const double psi = ReduceFromOneTurnUp(ArcSinDeg(earth_sun_au * SinDeg(k) / delta_au));
    const double t = d - delta_au / kLightAuPerDay;

    double u[kSatelliteCount];
    for (int s = 0; s < kSatelliteCount; ++s) {
        u[s] = ReduceFromOneTurnUpThenLiftNegative(kSatellites[s].u_epoch_deg +
                                                   kSatellites[s].u_rate_deg_per_day * t + psi - b);
    }
    const double lambda = ReduceFromOneTurnUp(238.05 + 0.083091 * d + 0.33 * sin_v + b);
    const double earth_declination_deg =
        3.07 * SinDeg(lambda + 44.5) - 2.15 * SinDeg(psi) * CosDeg(lambda + 24.0) -
        1.31 * ((jupiter_sun_au - delta_au) / delta_au) * SinDeg(lambda - 99.4);
    const double sin_earth_declination = SinDeg(earth_declination_deg);
    const double g = ReduceFromOneTurnUpThenLiftNegative(187.3 + 50.310674 * t);
    const double h = ReduceFromOneTurnUpThenLiftNegative(311.1 + 21.569229 * t);

    // The distance terms use the corrected u1..u3, the corrections the
    // uncorrected neighbour: the order of these four lines matters.
    const double arg1 = 2.0 * (u[0] - u[1]);
    const double arg2 = 2.0 * (u[1] - u[2]);
    u[0] = ReduceFromOneTurnUpThenLiftNegative(u[0] + 0.472 * SinDeg(arg1));
    u[1] = ReduceFromOneTurnUpThenLiftNegative(u[1] + 1.073 * SinDeg(arg2));
    u[2] = ReduceFromOneTurnUpThenLiftNegative(u[2] + 0.174 * SinDeg(g));
    u[3] = ReduceFromOneTurnUpThenLiftNegative(u[3] + 0.845 * SinDeg(h));
    const double distance_arguments[kSatelliteCount] = {2.0 * (u[0] - u[1]), 2.0 * (u[1] - u[2]), g,
                                                        h};

    SatellitePlacement placement;
    for (int s = 0; s < kSatelliteCount; ++s) {
        const double r = kSatellites[s].mean_distance -
                         kSatellites[s].distance_amplitude * CosDeg(distance_arguments[s]);
        placement.x[s] = r * SinDeg(u[s]);
        placement.y[s] = -r * CosDeg(u[s]) * sin_earth_declination;
        placement.moon_dx[s] = RoundHalfEven(kPixelsPerJupiterRadius * placement.x[s]);
        placement.label_left[s] =
            kStripJupiterColumn - kPixelsPerJupiterRadius * RoundHalfEven(placement.x[s]);
        placement.square_dy[s] = kPixelsPerJupiterRadius * RoundHalfEven(placement.y[s]);
    }
    return placement;
}

}  // namespace simulator
