// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun and Jupiter series far from J2000, against an evaluation of their
// published tables that shares no code with them.
#include <gtest/gtest.h>

#include "astro/p15lib.h"
#include "astro/sunlib.h"
#include "tests/support/tolerances.h"

namespace astro {
namespace {

using namespace test_support;

struct FarPosition {
    const char* series;
    EclipticPosition (*evaluate)(double T);
    double T, longitude_deg, latitude_deg, radius_au;
};

// Positions where every rate and every power of T counts: at T = -2, -1, 1
// and 2, and at two far instants (years 1012 and 3043) for the slow rates,
// whose mistakes grow with T. The values come from
// tests/astro/series_reference.py, which evaluates the published tables on
// its own in 50-digit decimal arithmetic (each argument's cosine and sine
// taken directly, the coefficients as exact decimals); the double-precision
// series agree with it to about 1e-7 arcsec. Compared to 0.001 arcsec and
// 0.001 micro-AU, these instants catch 1003 of the 1020 slips of the pen (a
// last digit off by one, two neighbouring digits swapped) that the two
// series' decimals allow; the 17 they miss, listed by the script's --slips,
// are last digits of slow phases and rates, and of the Moon's latitude
// term, that move no position here by 0.001 arcsec. For example, the Sun's
// long-period rate 0.4174 read as 0.4147 moves its longitude by 0.002 to
// 0.05 arcsec at T = -2 .. 2, while Uranus's rate 1.1902586 read as
// 1.1902568 moves Jupiter's by less than 0.0005 arcsec out to T = 2: only
// the far instants catch that one.
const FarPosition kFarPositions[] = {
    {"Sun", SunSeries, -9.8765, 40.3170608611, -0.0001484460, 1.0118606344},
    {"Sun", SunSeries, -2.0, 278.9079875449, -0.0000098216, 0.9832261629},
    {"Sun", SunSeries, -1.0, 279.6443833711, 0.0000490998, 0.9832676055},
    {"Sun", SunSeries, 1.0, 281.1170669196, 0.0000361775, 0.9833506698},
    {"Sun", SunSeries, 2.0, 281.8550269945, -0.0002206442, 0.9833896785},
    {"Sun", SunSeries, 10.4321, 5.8021046239, -0.0000250192, 0.9928506188},
    {"Jupiter", JupiterSeries, -9.8765, 281.2398145711, -0.2562191283, 5.1441609588},
    {"Jupiter", JupiterSeries, -2.0, 87.4091186151, -0.2496711884, 5.1318664204},
    {"Jupiter", JupiterSeries, -1.0, 234.4977471235, 0.9249503575, 5.3850294729},
    {"Jupiter", JupiterSeries, 1.0, 191.0306132471, 1.2991336330, 5.4514315513},
    {"Jupiter", JupiterSeries, 2.0, 343.6732252403, -1.1317562537, 4.9866878924},
    {"Jupiter", JupiterSeries, 10.4321, 28.9587068375, -1.2336851593, 4.9405469829},
};

TEST(SeriesFarFromJ2000, AgreeWithTheTablesEvaluatedExactly) {
    for (const FarPosition& c : kFarPositions) {
        SCOPED_TRACE(testing::Message() << c.series << " T=" << c.T);
        const EclipticPosition p = c.evaluate(c.T);
        EXPECT_NEAR(p.longitude, c.longitude_deg, kMilliArcsec);
        EXPECT_NEAR(p.latitude, c.latitude_deg, kMilliArcsec);
        EXPECT_NEAR(p.radius, c.radius_au, 1e-3 * kMicroAu);
    }
}

}  // namespace
}  // namespace astro
