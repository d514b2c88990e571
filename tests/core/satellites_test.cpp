// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/satellites.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "astro/trunc.h"

namespace simulator {
namespace {

using namespace test_support;

struct PlacementCase {
    double julian_date;
    int moon_dx[4];
    int label_left[4];
    int square_top[4];  // with JupiterY = 170
};

// The satellite theory at three instants, JupiterY = 170: the pixels printed
// by tests/core/satellites_reference.py, which evaluates the theory's formulas
// apart from this code, in Python.
const PlacementCase kCases[] = {
    {2448972.5, {-24, 52, 9, 50}, {263, 193, 235, 193}, {170, 170, 177, 177}},
    {2451545.0, {9, 5, 24, -149}, {235, 235, 221, 389}, {170, 170, 163, 177}},
    {2460000.25, {-39, 10, -73, 165}, {284, 235, 312, 74}, {170, 170, 170, 170}},
};

TEST(PlaceSatellites, PixelOffsetsLabelsAndSquareTopsAtThreeInstants) {
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "JD " << c.julian_date);
        const SatellitePlacement p = PlaceSatellites(c.julian_date);
        for (int s = 0; s < kSatelliteCount; ++s) {
            SCOPED_TRACE(testing::Message()
                         << "satellite " << s + 1 << " x=" << p.x[s] << " y=" << p.y[s]);
            EXPECT_EQ(p.moon_dx[s], c.moon_dx[s]);
            EXPECT_EQ(p.label_left[s], c.label_left[s]);
            EXPECT_EQ(170 + p.square_dy[s], c.square_top[s]);
        }
    }
}

TEST(PlaceSatellites, ApparentOffsetsInJupiterRadii) {
    // 16 December 1992, 0 h, as tests/core/satellites_reference.py prints
    // it to four decimals.
    const SatellitePlacement p = PlaceSatellites(2448972.5);
    const double want_x[4] = {-3.4652, 7.4359, 1.2222, 7.0858};
    const double want_y[4] = {0.2064, 0.2470, 0.6417, 1.0826};
    for (int s = 0; s < kSatelliteCount; ++s) {
        EXPECT_NEAR(p.x[s], want_x[s], kTo4Decimals) << "satellite " << s + 1;
        EXPECT_NEAR(p.y[s], want_y[s], kTo4Decimals) << "satellite " << s + 1;
    }
}

TEST(PlaceSatellites, OffsetsAndLabelsRoundSeparately) {
    // X3 = 3.4505 at J2000 (tests/core/satellites_reference.py): 7 x 3.4505
    // = 24.15 gives 24 pixels, while the label moves by whole radii:
    // 242 - 7 x 3 = 221.
    const SatellitePlacement p = PlaceSatellites(2451545.0);
    EXPECT_NEAR(p.x[2], 3.4505, kTo4Decimals);
    EXPECT_EQ(p.moon_dx[2], 24);
    EXPECT_EQ(p.label_left[2], 221);
}

TEST(PlaceSatellites, StaysWithinTheOrbitsForAnyDate) {
    // Dates long before the epoch use negative angles as they stand; far
    // dates must still give finite, bounded offsets and squares a whole
    // number of radii above or below Jupiter.
    for (double jd = 1721424.0; jd < 5373484.0; jd += 3652.4219 * 3.7) {
        const SatellitePlacement p = PlaceSatellites(jd);
        for (int s = 0; s < kSatelliteCount; ++s) {
            ASSERT_TRUE(std::isfinite(p.x[s])) << jd;
            ASSERT_LT(std::fabs(p.x[s]), 27.0) << jd;
            ASSERT_LT(std::fabs(p.y[s]), 2.0) << jd;
            ASSERT_EQ(p.square_dy[s] % 7, 0);
        }
    }
    const SatellitePlacement far = PlaceSatellites(1e300);
    for (int s = 0; s < kSatelliteCount; ++s) {
        EXPECT_LT(std::fabs(far.moon_dx[s]), 200);
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        int want;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {24.15, 24},
        {-0.49, 0},
        {3.51, 4},
        {-3.51, -4},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.want) << "x=" << c.x;
    }
}

TEST(RoundHalfEven, SameAsTheFloorAndParityRuleEverywhere) {
    // The rule written out with floor and fmod, saturating at the ends of
    // the 32-bit range.
    const auto reference = [](double x) {
        const double below = std::floor(x);
        const double fraction = x - below;
        const double rounded = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)
                                   ? below + 1.0
                                   : below;
        return astro::TruncToInt32(rounded);
    };
    std::vector<double> values;
    for (const double edge : {0.0, 1.0, 2.0, 3.0, 1e6, 2147483645.0, 2147483646.0, 2147483647.0,
                              2147483648.0, 4503599627370496.0}) {
        for (const double sign : {1.0, -1.0}) {
            for (const double offset : {-1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5}) {
                const double x = sign * edge + offset;
                values.insert(values.end(),
                              {x, std::nextafter(x, -1e300), std::nextafter(x, 1e300)});
            }
        }
    }
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> wide(-3e9, 3e9);
    std::uniform_real_distribution<double> pixels(-200.0, 200.0);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(wide(random));
        values.push_back(std::round(pixels(random) * 2.0) / 2.0);  // halves
        values.push_back(pixels(random));
    }
    for (const double x : values) {
        if (RoundHalfEven(x) != reference(x)) {
            FAIL() << std::hexfloat << x << ": " << RoundHalfEven(x) << " against " << reference(x);
        }
    }
}

}  // namespace
}  // namespace simulator
