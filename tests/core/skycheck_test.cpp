// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/skycheck.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <cmath>
#include <utility>
#include <vector>

#include "astro/matlib.h"
#include "astro/p15lib.h"
#include "astro/pnulib.h"
#include "astro/sphlib.h"
#include "astro/sunlib.h"
#include "astro/timlib.h"
#include "core/clock_instant.h"

namespace simulator {
namespace {

constexpr double kSiteLongitudeWest = -3.36;
constexpr double kSiteLatitude = 44.0;
using namespace test_support;

TEST(CheckSky, WorkedClockReadingsAtTheSite) {
    struct Case {
        CivilTime clock;
        double sun_altitude;
        bool is_daytime;
        bool jupiter_quoted;
        double jupiter_altitude;
        bool jupiter_hidden;
    };
    // Worked cases of the altitude check, clock time as UT, to 0.01 degree;
    // the readings go through the window's and jupiter-ephem's conversion.
    // PyEphem (geometric altitudes, pressure 0) gives the 2000 row to 0.01
    // degree, but the 2023 rows only to 0.3 degree: those pin this
    // simulator's own model of the sky, not the sky itself.
    const Case cases[] = {
        {{2000, 1, 1, 12, 0, 0}, 22.93, true, true, -1.16, true},
        {{2023, 12, 15, 21, 0, 0}, -51.27, false, true, 57.31, false},
        {{2023, 12, 15, 16, 30, 0}, -4.30, false, false, 0.0, false},
        {{2023, 6, 21, 12, 0, 0}, 69.26, true, true, 32.09, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.clock.day << "/" << c.clock.month << "/" << c.clock.year << " "
                     << c.clock.hour << ":" << c.clock.minute);
        const SkyCheck sky = CheckSky(ClockMjd(c.clock), kSiteLongitudeWest, kSiteLatitude);
        EXPECT_NEAR(sky.sun.altitude_deg, c.sun_altitude, kTo2Decimals);
        EXPECT_EQ(sky.is_daytime, c.is_daytime);
        if (c.jupiter_quoted) {
            EXPECT_NEAR(sky.jupiter.altitude_deg, c.jupiter_altitude, kTo2Decimals);
            EXPECT_EQ(sky.jupiter_hidden, c.jupiter_hidden);
        }
    }
}

TEST(CheckSky, PlacesOfBothBodiesAtJ2000) {
    // 1 January 2000, 12:00 (T = 0). PyEphem's astrometric J2000 places for
    // the site agree to 0.0001 h in right ascension and 0.01 degree in
    // declination; its apparent sidereal time, 18.9211 h, is within 0.0003 h
    // of the mean one used here.
    const double mjd = ClockMjd({2000, 1, 1, 12, 0, 0});
    const SkyCheck sky = CheckSky(mjd, kSiteLongitudeWest, kSiteLatitude);
    EXPECT_NEAR(astro::LocalSiderealTime(mjd, kSiteLongitudeWest), 18.9214, kTo4Decimals);
    EXPECT_NEAR(sky.sun.right_ascension_h, 18.7525, kTo4Decimals);
    EXPECT_NEAR(sky.sun.declination_deg, -23.03, kTo2Decimals);
    EXPECT_NEAR(sky.sun.hour_angle_deg, 2.53, kTo2Decimals);
    EXPECT_NEAR(sky.jupiter.right_ascension_h, 1.5913, kTo4Decimals);
    EXPECT_NEAR(sky.jupiter.declination_deg, 8.60, kTo2Decimals);

    // The series' outputs of date, as the chain took them.
    const astro::EclipticPosition sun = astro::SunSeries(0.0);
    const astro::EclipticPosition jupiter = astro::JupiterSeries(0.0);
    EXPECT_EQ(sky.sun_geocentric.longitude, sun.longitude);
    EXPECT_EQ(sky.sun_geocentric.radius, sun.radius);
    EXPECT_EQ(sky.jupiter_heliocentric.longitude, jupiter.longitude);
    EXPECT_EQ(sky.jupiter_heliocentric.latitude, jupiter.latitude);

    // The Earth-Jupiter distance is the geometric one: the triangle Sun-Earth-
    // Jupiter from the two ecliptic positions, before any light-time shift.
    const double to_rad = astro::kDegToRad;
    const double cos_angle = std::cos(jupiter.latitude * to_rad) * std::cos(sun.latitude * to_rad) *
                                 std::cos((jupiter.longitude - sun.longitude) * to_rad) +
                             std::sin(jupiter.latitude * to_rad) * std::sin(sun.latitude * to_rad);
    const double geometric = std::sqrt(jupiter.radius * jupiter.radius + sun.radius * sun.radius +
                                       2.0 * jupiter.radius * sun.radius * cos_angle);
    EXPECT_NEAR(sky.jupiter_earth_distance_au, geometric, kRoundoff);
}

TEST(CheckSky, SunDeclinationAtTheJuneSolstice) {
    const SkyCheck sky =
        CheckSky(ClockMjd({2023, 6, 21, 12, 0, 0}), kSiteLongitudeWest, kSiteLatitude);
    EXPECT_NEAR(sky.sun.declination_deg, 23.44, kTo2Decimals);
}

TEST(CheckSky, HourAngleIsNotReduced) {
    // 15 December 2023, 21:00: LST 2.84 h, the Sun at RA 17.51 h.
    const double mjd = ClockMjd({2023, 12, 15, 21, 0, 0});
    const SkyCheck sky = CheckSky(mjd, kSiteLongitudeWest, kSiteLatitude);
    EXPECT_NEAR(astro::LocalSiderealTime(mjd, kSiteLongitudeWest), 2.84, kTo2Decimals);
    EXPECT_NEAR(sky.sun.right_ascension_h, 17.51, kTo2Decimals);
    EXPECT_NEAR(sky.sun.hour_angle_deg, 15.0 * (2.84 - 17.51), 15.0 * 2 * kTo2Decimals);
    EXPECT_LT(sky.sun.hour_angle_deg, -180.0);
}

TEST(CheckSky, FlagsComeOnlyFromTheTwoAltitudes) {
    // Three days every 20 minutes: every combination of day, night, Jupiter up
    // and Jupiter down, each flag following its own body's altitude alone.
    const double start = ClockMjd({2023, 12, 14, 0, 0, 0});
    bool seen[2][2] = {};
    for (int step = 0; step < 3 * 72; ++step) {
        const double mjd = start + step / 72.0;
        SCOPED_TRACE(testing::Message() << "MJD " << mjd);
        const SkyCheck sky = CheckSky(mjd, kSiteLongitudeWest, kSiteLatitude);
        EXPECT_EQ(sky.is_daytime, sky.sun.altitude_deg >= 0.0);
        EXPECT_EQ(sky.jupiter_hidden, sky.jupiter.altitude_deg <= 0.0);
        seen[sky.is_daytime][sky.jupiter_hidden] = true;
    }
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
}

TEST(CheckSky, SameInstantSameAnswerWhateverCameBefore) {
    const double day_with_jupiter_down = ClockMjd({2000, 1, 1, 12, 0, 0});
    const double night_with_jupiter_up = ClockMjd({2023, 12, 15, 21, 0, 0});
    const SkyCheck first = CheckSky(night_with_jupiter_up, kSiteLongitudeWest, kSiteLatitude);
    CheckSky(day_with_jupiter_down, kSiteLongitudeWest, kSiteLatitude);
    const SkyCheck again = CheckSky(night_with_jupiter_up, kSiteLongitudeWest, kSiteLatitude);
    EXPECT_FALSE(again.jupiter_hidden);
    EXPECT_FALSE(again.is_daytime);
    EXPECT_EQ(again.sun.altitude_deg, first.sun.altitude_deg);
    EXPECT_EQ(again.jupiter.altitude_deg, first.jupiter.altitude_deg);
}

// The road of one check written out call by call, each body on its own, as
// the astronomy units offer it. CheckSky shares the work of both bodies;
// every value must still come out bit for bit the same.
SkyCheck CheckSkyBodyByBody(double mjd) {
    SkyCheck check;
    const double T = (mjd - 51544.5) / 36525.0;
    check.sun_geocentric = astro::SunSeries(T);
    check.jupiter_heliocentric = astro::JupiterSeries(T);
    astro::Matrix3x3 date_to_j2000{};
    astro::EclipticPrecessionMatrix(T, 0.0, date_to_j2000);
    const astro::EclipticPosition& sun = check.sun_geocentric;
    for (const int body : {kBodySun, kBodyJupiter}) {
        const astro::EclipticPosition heliocentric =
            body == kBodySun ? astro::EclipticPosition{} : check.jupiter_heliocentric;
        double Xh, Yh, Zh, Xs, Ys, Zs, X, Y, Z, delta;
        astro::GeocentricPosition(body, T, heliocentric.longitude, heliocentric.latitude,
                                  heliocentric.radius, sun.longitude, sun.latitude, sun.radius, Xh,
                                  Yh, Zh, Xs, Ys, Zs, X, Y, Z, delta);
        astro::ApplyPrecession(date_to_j2000, X, Y, Z);
        astro::EclipticToEquatorial(0.0, X, Y, Z);
        double distance, declination, right_ascension_deg;
        astro::CartesianToPolar(X, Y, Z, distance, declination, right_ascension_deg);
        BodySky& sky = body == kBodySun ? check.sun : check.jupiter;
        sky.right_ascension_h = right_ascension_deg / 15.0;
        sky.declination_deg = declination;
        sky.hour_angle_deg =
            15.0 * (astro::LocalSiderealTime(mjd, kSiteLongitudeWest) - sky.right_ascension_h);
        double azimuth;
        astro::EquatorialToHorizontal(declination, sky.hour_angle_deg, kSiteLatitude,
                                      sky.altitude_deg, azimuth);
        if (body == kBodyJupiter) {
            check.jupiter_earth_distance_au = delta;
        }
    }
    return check;
}

TEST(CheckSky, SharedWorkGivesTheBitsOfTheBodyByBodyRoad) {
    // Instants from 1600 to 2400, a little over 13 days apart, and the
    // worked clock readings.
    std::vector<double> instants = {ClockMjd({2000, 1, 1, 12, 0, 0}),
                                    ClockMjd({2023, 12, 15, 21, 0, 0})};
    for (double mjd = -94000.0; mjd < 198000.0; mjd += 13.0371) {
        instants.push_back(mjd);
    }
    for (const double mjd : instants) {
        SCOPED_TRACE(testing::Message() << "MJD " << mjd);
        const SkyCheck want = CheckSkyBodyByBody(mjd);
        const SkyCheck got = CheckSky(mjd, kSiteLongitudeWest, kSiteLatitude);
        for (const auto& [w, g] : {std::pair{want.sun, got.sun}, {want.jupiter, got.jupiter}}) {
            ASSERT_EQ(g.right_ascension_h, w.right_ascension_h);
            ASSERT_EQ(g.declination_deg, w.declination_deg);
            ASSERT_EQ(g.hour_angle_deg, w.hour_angle_deg);
            ASSERT_EQ(g.altitude_deg, w.altitude_deg);
        }
        ASSERT_EQ(got.jupiter_earth_distance_au, want.jupiter_earth_distance_au);
        ASSERT_EQ(got.jupiter_heliocentric.longitude, want.jupiter_heliocentric.longitude);
        ASSERT_EQ(got.jupiter_heliocentric.latitude, want.jupiter_heliocentric.latitude);
        ASSERT_EQ(got.jupiter_heliocentric.radius, want.jupiter_heliocentric.radius);
        ASSERT_EQ(got.sun_geocentric.longitude, want.sun_geocentric.longitude);
    }
}

TEST(HorizonRules, ExactlyOnTheHorizonIsDayForTheSunAndHiddenForJupiter) {
    // A place due south of the meridian, 90 degrees from the zenith, nudged by
    // a few units in the last place until its altitude comes out exactly 0.
    const double mjd = ClockMjd({2000, 1, 1, 12, 0, 0});
    const double lst = astro::LocalSiderealTime(mjd, kSiteLongitudeWest);
    bool found = false;
    BodySky on_horizon;
    for (int m = 0; m < 1000 && !found; ++m) {
        double declination = kSiteLatitude - 90.0;
        for (int n = 0; n < 8 && !found; ++n) {
            on_horizon =
                PlaceOnSky(mjd, lst - m * 1e-7, declination, kSiteLongitudeWest, kSiteLatitude);
            found = on_horizon.altitude_deg == 0.0;
            declination = std::nextafter(declination, 0.0);
        }
    }
    ASSERT_TRUE(found) << "no place with an altitude of exactly 0 near the south point";
    EXPECT_TRUE(SunAltitudeMeansDaytime(on_horizon.altitude_deg));
    EXPECT_TRUE(JupiterAltitudeMeansHidden(on_horizon.altitude_deg));

    const double just_above = std::nextafter(0.0, 1.0);
    EXPECT_TRUE(SunAltitudeMeansDaytime(just_above));
    EXPECT_FALSE(JupiterAltitudeMeansHidden(just_above));
    EXPECT_FALSE(SunAltitudeMeansDaytime(-just_above));
    EXPECT_TRUE(JupiterAltitudeMeansHidden(-just_above));
}

TEST(HorizonRules, AnInstantBeyondTheSeriesAllowsNoObservation) {
    // Far beyond any clock reading the angles overflow and the altitudes are
    // not numbers; that must not pass for a clear night with Jupiter up.
    const SkyCheck sky = CheckSky(1e300, kSiteLongitudeWest, kSiteLatitude);
    ASSERT_TRUE(std::isnan(sky.sun.altitude_deg));
    EXPECT_TRUE(sky.is_daytime);
    EXPECT_TRUE(sky.jupiter_hidden);
}

}  // namespace
}  // namespace simulator
