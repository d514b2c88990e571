// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the sky allows observing Jupiter at the site: the altitudes of the
// Sun and of Jupiter from the low-precision series, and the two flags that
// follow from them.
#pragma once

#include "astro/p15lib.h"
#include "astro/series.h"

namespace simulator {

// Body numbers of the geocentric reduction.
using astro::kBodyJupiter;
using astro::kBodySun;

// Where one body stands for the observer.
struct BodySky {
    double right_ascension_h = 0;  // decimal hours, 0 up to 24, mean equator and equinox J2000
    double declination_deg = 0;    // degrees, mean equator J2000
    double hour_angle_deg = 0;     // degrees, 15 (LST - RA), not reduced (-360 .. 360)
    double altitude_deg = 0;       // degrees above the mathematical horizon
};

struct SkyCheck {
    BodySky sun;
    BodySky jupiter;
    bool is_daytime = false;                       // the Sun's altitude is 0 or more
    bool jupiter_hidden = false;                   // Jupiter's altitude is 0 or less
    astro::EclipticPosition sun_geocentric;        // series, mean ecliptic and equinox of date
    astro::EclipticPosition jupiter_heliocentric;  // series, mean ecliptic and equinox of date
    double jupiter_earth_distance_au = 0;          // geometric geocentric distance, AU
};

// The horizon rules, on the mathematical horizon (no refraction, no
// semi-diameter of the Sun, no twilight): an altitude of exactly 0 degrees is
// daytime for the Sun and below the horizon for Jupiter. An altitude that is
// not a number (an instant far beyond the series' range) allows no
// observation: it counts as daytime and as Jupiter hidden.
inline bool SunAltitudeMeansDaytime(double sun_altitude_deg) {
    return !(sun_altitude_deg < 0.0);
}
inline bool JupiterAltitudeMeansHidden(double jupiter_altitude_deg) {
    return !(jupiter_altitude_deg > 0.0);
}

// Hour angle and altitude of a body at the site:
//   mjd                 Modified Julian Date of the instant (clock time as UT)
//   right_ascension_h   decimal hours; declination_deg degrees
//   site_longitude_deg  degrees, positive WEST (the site is -3.36)
//   site_latitude_deg   degrees, north positive
BodySky PlaceOnSky(double mjd, double right_ascension_h, double declination_deg,
                   double site_longitude_deg, double site_latitude_deg);

// The whole check for the Sun then Jupiter at one instant:
//   mjd                 Modified Julian Date of the clock reading
//   site_longitude_deg  degrees, positive WEST; site_latitude_deg degrees north
SkyCheck CheckSky(double mjd, double site_longitude_deg, double site_latitude_deg);

}  // namespace simulator
