#include "astro/sunlib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

namespace astro {
namespace {

using namespace test_support;

TEST(SunSeries, SumsJustBeforeTheFinalStepAtJ2000) {
    // Worked case of the Sun series at T = 0.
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
    // Worked cases of the Sun series: J2000, where the power rows add nothing;
    // T = 0.25, where the three power rows of the Venus group count; T = -0.5,
    // where a + b T is negative for some anomalies.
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

// Positions far from J2000, where every rate and every power of T counts:
// at T = -2, -1, 1 and 2, and at two far instants (years 1012 and 3043) for
// the slow rates, whose mistakes grow with T. The values come from
// tests/astro/series_reference.py, which evaluates the published tables on
// its own in 50-digit decimal arithmetic (each argument's cosine and sine
// taken directly, the coefficients as exact decimals); the double-precision
// series agrees with it to about 1e-7 arcsec. Compared to 0.001 arcsec and
// 0.001 micro-AU, these instants catch 1003 of the 1020 slips of the pen (a
// last digit off by one, two neighbouring digits swapped) that the two
// series' decimals allow; the 17 they miss, listed by the script's --slips,
// are last digits of slow phases and rates, and of the Moon's latitude
// term, that move no position here by 0.001 arcsec.
// The long-period rate 0.4174 read as 0.4147 moves the longitude by 0.002
// to 0.05 arcsec at T = -2 .. 2.
TEST(SunSeries, PositionsFarFromJ2000AgreeWithTheTablesEvaluatedExactly) {
    struct Case {
        double T, longitude_deg, latitude_deg, radius_au;
    };
    const Case cases[] = {
        {-9.8765, 40.3170608611, -0.0001484460, 1.0118606344},
        {-2.0, 278.9079875449, -0.0000098216, 0.9832261629},
        {-1.0, 279.6443833711, 0.0000490998, 0.9832676055},
        {1.0, 281.1170669196, 0.0000361775, 0.9833506698},
        {2.0, 281.8550269945, -0.0002206442, 0.9833896785},
        {10.4321, 5.8021046239, -0.0000250192, 0.9928506188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.T);
        const EclipticPosition p = SunSeries(c.T);
        EXPECT_NEAR(p.longitude, c.longitude_deg, kMilliArcsec);
        EXPECT_NEAR(p.latitude, c.latitude_deg, kMilliArcsec);
        EXPECT_NEAR(p.radius, c.radius_au, 1e-3 * kMicroAu);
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
