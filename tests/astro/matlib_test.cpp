// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/matlib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <cmath>
#include <limits>

namespace astro {
namespace {

using namespace test_support;

// Checks the trigonometry in degrees, the conversion to polar coordinates and the sexagesimal
// conversions, mostly by running tables of cases small enough to work by hand. Each loop opens a
// trace that names its row, so a failure points at its input. Results that pass through rounding
// get a tolerance; exact comparison is kept for whole numbers and for values fixed by a limit or a
// shared constant. The tests share no state.
TEST(ArcTan2Deg, QuadrantsAxesAndSignedZero) {
    struct Case {
        double y, x, want;
    };
    // Reference values: the quadrant rules of the routine, worked by hand.
    const Case cases[] = {
        {0.0, -1.0, 180.0},
        {-0.0, -1.0, 180.0},
        {1.0, 0.0, 90.0},
        {-1.0, 0.0, -90.0},
        {0.0, 0.0, 0.0},
        {-0.0, -0.0, 0.0},
        {-1.0, -1.0, -135.0},
        {1.0, 1.0, 45.0},
        {1.0, -1.0, 135.0},
        {-1.0, 1.0, -45.0},
        {0.0, 2.0, 0.0},
        {1.0, std::sqrt(3.0), 30.0},
        {std::sqrt(3.0), -1.0, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y=" << c.y << " x=" << c.x);
        const double got = ArcTan2Deg(c.y, c.x);
        EXPECT_NEAR(got, c.want, kRoundoff);
        // The tolerance above lets -0.0 pass for 0.0, so the sign bit is looked at separately. The
        // row (-0.0, -0.0) needs this: std::atan2 would give -180 there, and the routine must give
        // plain 0.
        EXPECT_FALSE(std::signbit(got) && c.want >= 0.0) << "negative zero or sign error";
    }
}

TEST(ArcSinDeg, EndsAreExactAndSmallArgumentsAreTheirOwnArc) {
    EXPECT_EQ(ArcSinDeg(1.0), 90.0);
    EXPECT_EQ(ArcSinDeg(-1.0), -90.0);
    // The cubic term of the arc sine, about 1.7e-25 here, is too small to change a double near
    // 1e-8, so the arc equals the argument and only the division by the degree factor remains.
    EXPECT_EQ(ArcSinDeg(1e-8), 1e-8 / 0.0174532925199433);
    EXPECT_EQ(ArcSinDeg(0.0), 0.0);
    EXPECT_NEAR(ArcSinDeg(0.5), 30.0, kRoundoff);
    EXPECT_NEAR(ArcSinDeg(-std::sqrt(0.5)), -45.0, kRoundoff);
    // Outside the domain the nearest end is returned, never NaN.
    EXPECT_EQ(ArcSinDeg(1.5), 90.0);
    EXPECT_EQ(ArcSinDeg(-7.0), -90.0);
}

TEST(SinCosDeg, UseTheFixedDegreeFactor) {
    // Exact equality holds only while the routine multiplies by this same rounded constant; a more
    // precise factor could change the last bits.
    EXPECT_EQ(SinDeg(30.0), std::sin(30.0 * 0.0174532925199433));
    EXPECT_EQ(CosDeg(-200.0), std::cos(-200.0 * 0.0174532925199433));
    EXPECT_NEAR(SinDeg(90.0), 1.0, kRoundoff);
    EXPECT_NEAR(CosDeg(180.0), -1.0, kRoundoff);
}

TEST(CartesianToPolar, AxesZeroVectorAndGeneralCase) {
    struct Case {
        double x, y, z, radius, latitude, longitude;
    };
    // Longitudes run from 0 up to 360, so (0, -1, 0) gives 270 rather than -90. On the z axis and
    // at the origin, where longitude is undefined, 0 is expected.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, -1, 0, 1, 0, 270},
        {0, 0, 2, 2, 90, 0},
        {0, 0, -3, 3, -90, 0},
        {-1, 0, 0, 1, 0, 180},
        {1, 1, std::sqrt(2.0), 2, 45, 45},
        {1, -1, 0, std::sqrt(2.0), 0, 315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ", " << c.z << ")");
        // No row expects -1, so an output left unwritten fails.
        double radius = -1, latitude = -1, longitude = -1;
        CartesianToPolar(c.x, c.y, c.z, radius, latitude, longitude);
        EXPECT_NEAR(radius, c.radius, kRoundoff);
        EXPECT_NEAR(latitude, c.latitude, kRoundoff);
        EXPECT_NEAR(longitude, c.longitude, kRoundoff);
        EXPECT_LT(longitude, 360.0);
    }
}

TEST(Sexagesimal, SignRulesBothWays) {
    struct ToDecimal {
        int d, m;
        double s, want;
    };
    // A minus on any one field makes the whole value negative: 3, -30, 0 is -(3 + 30/60) = -3.5,
    // not -2.5.
    const ToDecimal to_decimal[] = {
        {3, -30, 0, -3.5},     {-3, 30, 0, -3.5},   {0, -30, 0, -0.5},
        {0, 0, -1.8, -0.0005}, {12, 30, 36, 12.51},
    };
    for (const ToDecimal& c : to_decimal) {
        SCOPED_TRACE(testing::Message() << c.d << " " << c.m << " " << c.s);
        EXPECT_NEAR(DmsToDecimal(c.d, c.m, c.s), c.want, kRoundoff);
    }

    struct ToDms {
        double v;
        int d, m;
        double s;
    };
    // The way back puts the minus on the first field that is not zero, because an int cannot hold
    // -0: -0.5 becomes 0, -30, 0, and -1/7200 becomes half a second below zero.
    const ToDms to_dms[] = {
        {-0.5, 0, -30, 0}, {-3.5, -3, 30, 0}, {-1.0 / 7200.0, 0, 0, -0.5},
        {1.5, 1, 30, 0},   {0.0, 0, 0, 0},    {-12.51, -12, 30, 36},
    };
    for (const ToDms& c : to_dms) {
        SCOPED_TRACE(testing::Message() << "v=" << c.v);
        int d = 99, m = 99;
        double s = 99;
        DecimalToDms(c.v, d, m, s);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_NEAR(s, c.s, kTo9Decimals);
    }
}

TEST(Sexagesimal, HugeAndExtremeValuesStayDefined) {
    int d = 0, m = 0;
    double s = 0;
    DecimalToDms(1e300, d, m, s);
    // Converting a double beyond the int range is undefined in C++, so the degrees must be limited
    // first. The limit is the same size for both signs, hence -max and not min below.
    EXPECT_EQ(d, std::numeric_limits<int>::max());
    DecimalToDms(-1e300, d, m, s);
    EXPECT_EQ(d, -std::numeric_limits<int>::max());
    // The lowest int has no positive counterpart, so its magnitude has to be taken as a double.
    EXPECT_EQ(DmsToDecimal(std::numeric_limits<int>::min(), 0, 0.0), -2147483648.0);
    EXPECT_EQ(DmsToDecimal(0, 0, 0.0), 0.0);
}

}  // namespace
}  // namespace astro
