// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sunlib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

namespace astro {
namespace {

using namespace test_support;

TEST(SunSeries, SumsJustBeforeTheFinalStepAtJ2000) {
    // The Sun series at T = 0, as tests/astro/series_reference.py --check
    // prints it (an exact evaluation of the series' tables).
    const SunSeriesState s = SunSeriesSums(0.0);
    EXPECT_NEAR(s.DeltaLon, -318.310, kTo3Decimals);
    EXPECT_NEAR(s.DeltaRad, -16812.953, kTo3Decimals);
    EXPECT_NEAR(s.DeltaLat, 0.765, kTo3Decimals);
}

TEST(SunSeries, PositionAtThreeInstants) {
    struct Case {
        double T;
        double longitude_deg, latitude_deg, latitude_tolerance, radius_au;
    };
    // The Sun series at J2000, where the power rows add nothing; at T = 0.25,
    // where the three power rows of the Venus group count; at T = -0.5, where
    // a + b T is negative for some anomalies. As tests/astro/series_reference.py
    // --check prints them (an exact evaluation of the series' tables).
    const Case cases[] = {
        {0.0, 280.37746, 0.000213, kTo6Decimals, 0.983327},
        {0.25, 280.56317, -0.000182, kTo6Decimals, 0.983356},
        {-0.5, 280.01104, -0.0000072, kTo7Decimals, 0.983243},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.T);
        double longitude = 0, latitude = 0, radius = 0;
        SunSeries(c.T, longitude, latitude, radius);
        EXPECT_NEAR(longitude, c.longitude_deg, kTo5Decimals);
        EXPECT_NEAR(latitude, c.latitude_deg, c.latitude_tolerance);
        EXPECT_NEAR(radius, c.radius_au, kTo6Decimals);
    }
}

TEST(SunSeries, StaysInItsRangesFrom1900To2100) {
    for (double T = -1.0; T <= 1.0; T += 0.0013) {
        SCOPED_TRACE(testing::Message() << "T=" << T);
        const EclipticPosition p = SunSeries(T);
        EXPECT_GE(p.longitude, 0.0);
        EXPECT_LT(p.longitude, 360.0);
        EXPECT_LT(std::abs(p.latitude), 1.2 * kArcsec);
        EXPECT_GT(p.radius, 0.983);
        EXPECT_LT(p.radius, 1.017);
    }
}

}  // namespace
}  // namespace astro
