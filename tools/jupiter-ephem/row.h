// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the ephemeris: everything the simulator computes for one clock
// instant, as the formats print it.
#pragma once

#include <array>
#include <optional>

#include "core/clock_instant.h"
#include "core/satellites.h"

namespace ephem {

// Place of one body for the observer.
struct BodyColumns {
    double right_ascension_h = 0;  // decimal hours, mean equator and equinox J2000
    double declination_deg = 0;    // degrees, mean equator J2000
    double altitude_deg = 0;       // degrees above the mathematical horizon
};

// A series position: mean ecliptic and equinox of date.
struct EclipticColumns {
    double longitude_deg = 0;
    double latitude_deg = 0;
    double distance_au = 0;
};

struct EphemerisRow {
    simulator::CivilTime time;  // the clock reading, taken as Universal Time
    double julian_date = 0;
    // Apparent offsets of satellites I..IV from Jupiter, Jupiter radii;
    // positive x is left of Jupiter in the simulator's field.
    std::array<double, simulator::kSatelliteCount> x{};
    std::array<double, simulator::kSatelliteCount> y{};
    std::array<int, simulator::kSatelliteCount>
        moon_dx{};  // the simulator's MoonDx1..MoonDx4, pixels
    BodyColumns sun;
    BodyColumns jupiter;
    double jupiter_earth_distance_au = 0;  // geometric
    bool is_daytime = false;
    bool jupiter_hidden = false;
    EclipticColumns sun_geocentric;
    EclipticColumns jupiter_heliocentric;
    // Bad weather on this night of a run with --seed; nothing otherwise.
    std::optional<bool> bad_weather;
};

// The row of one instant, from the simulator's satellite placement and sky
// check at its fixed site, on the window's own conversions of the reading.
EphemerisRow ComputeRow(const simulator::CivilTime& time);

// The row as a night of "1 jour / pas" shows it: that mode does not look at
// the sky, so it is never daytime there and only the weather hides Jupiter
// (the altitudes stay the sky's own).
void TakeDayStepNight(EphemerisRow& row, bool lost);

}  // namespace ephem
