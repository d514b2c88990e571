// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/row.h"

#include "core/satellites.h"
#include "core/site.h"
#include "core/skycheck.h"

namespace ephem {

using simulator::CivilTime;

namespace {

// Brace initialisation fills the three columns by position: right ascension, declination,
// altitude. All are doubles, so a change of field order in BodyColumns would compile and print
// wrong columns.
BodyColumns Columns(const simulator::BodySky& body) {
    return {body.right_ascension_h, body.declination_deg, body.altitude_deg};
}

EclipticColumns Columns(const astro::EclipticPosition& position) {
    return {position.longitude, position.latitude, position.radius};
}

}  // namespace

EphemerisRow ComputeRow(const CivilTime& time) {
    // Both day counts come from the same reading: the sky check takes the modified one, the
    // satellite placement and the printed column the full one. bad_weather stays empty here.
    const double mjd = simulator::ClockMjd(time);
    const double julian_date = simulator::ClockJulianDate(time);
    const simulator::SatellitePlacement satellites = simulator::PlaceSatellites(julian_date);
    const simulator::SkyCheck sky =
        simulator::CheckSky(mjd, simulator::kSiteLongitudeDeg, simulator::kSiteLatitudeDeg);

    EphemerisRow row;
    row.time = time;
    row.julian_date = julian_date;
    row.x = satellites.x;
    row.y = satellites.y;
    row.moon_dx = satellites.moon_dx;
    row.sun = Columns(sky.sun);
    row.jupiter = Columns(sky.jupiter);
    row.jupiter_earth_distance_au = sky.jupiter_earth_distance_au;
    row.is_daytime = sky.is_daytime;
    row.jupiter_hidden = sky.jupiter_hidden;
    row.sun_geocentric = Columns(sky.sun_geocentric);
    row.jupiter_heliocentric = Columns(sky.jupiter_heliocentric);
    return row;
}

void TakeDayStepNight(EphemerisRow& row, bool lost) {
    // Runs on a row ComputeRow has already filled. A night that is not lost also clears a
    // jupiter_hidden set by the sky check.
    row.bad_weather = lost;
    row.is_daytime = false;
    row.jupiter_hidden = lost;
}

}  // namespace ephem
