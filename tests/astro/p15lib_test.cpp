// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/p15lib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <cmath>

#include "astro/matlib.h"

namespace astro {
namespace {

using namespace test_support;

TEST(JupiterSeries, SumsJustBeforeTheFinalStepAtJ2000) {
    // The Jupiter series at T = 0, as tests/astro/series_reference.py --check
    // prints it (an exact evaluation of the series' tables).
    const JupiterSeriesState s = JupiterSeriesSums(0.0);
    EXPECT_NEAR(s.DeltaLon, 6993.974, kTo3Decimals);
    EXPECT_NEAR(s.DeltaRad, -24347.579, kTo3Decimals);
    EXPECT_NEAR(s.DeltaLat, -4456.183, kTo3Decimals);
}

TEST(JupiterSeries, PositionAtThreeInstants) {
    struct Case {
        double T;
        double longitude_deg, latitude_deg, radius_au;
    };
    // The Jupiter series at J2000; at T = 0.25, where the ten power rows of
    // the Saturn group count; at T = -0.5. As tests/astro/series_reference.py
    // --check prints them (an exact evaluation of the series' tables).
    const Case cases[] = {
        {0.0, 36.29483, -1.17469, 4.965397},
        {0.25, 78.33466, -0.49617, 5.082477},
        {-0.5, 311.47475, -0.68311, 5.074458},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.T);
        double longitude = 0, latitude = 0, radius = 0;
        JupiterSeries(c.T, longitude, latitude, radius);
        EXPECT_NEAR(longitude, c.longitude_deg, kTo5Decimals);
        EXPECT_NEAR(latitude, c.latitude_deg, kTo5Decimals);
        EXPECT_NEAR(radius, c.radius_au, kTo6Decimals);
    }
}

// Jupiter's latitude stays within about 1.31 degrees and its radius vector
// between about 4.95 AU (the series dips to 4.948 at perihelion) and 5.46 AU.
TEST(JupiterSeries, StaysInItsRangesFrom1900To2100) {
    for (double T = -1.0; T <= 1.0; T += 0.0013) {
        SCOPED_TRACE(testing::Message() << "T=" << T);
        const EclipticPosition p = JupiterSeries(T);
        EXPECT_GE(p.longitude, 0.0);
        EXPECT_LT(p.longitude, 360.0);
        EXPECT_LT(std::abs(p.latitude), 1.31);
        EXPECT_GT(p.radius, 4.945);
        EXPECT_LT(p.radius, 5.46);
    }
}

// The geocentric reduction of the Sun, and of Jupiter at T = 0.2, with the
// Sun at L = 280.4, B = 0, R = 0.98333: the numbers that
// tests/astro/coordinates_reference.py prints, its velocity a numerical
// derivative rather than the formulas used here.
constexpr double kSunL = 280.4, kSunB = 0.0, kSunR = 0.98333;

TEST(PolarToCartesianWithRates, JupiterRatesAndVelocity) {
    double dl = 0, db = 0, dr = 0;
    HeliocentricRates(kBodyJupiter, 0.2, dl, db, dr);
    EXPECT_NEAR(dl, 14.434382, kTo6Decimals);
    EXPECT_NEAR(db, -0.329642, kTo6Decimals);
    EXPECT_NEAR(dr, -3.656035, kTo6Decimals);

    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    PolarToCartesianWithRates(277.5, 0.17, 5.21, dl, db, dr, x, y, z, dx, dy, dz);
    EXPECT_NEAR(x, 0.68003847, kTo8Decimals);
    EXPECT_NEAR(y, -5.16540499, kTo8Decimals);
    EXPECT_NEAR(z, 0.01545836, kTo8Decimals);
    EXPECT_NEAR(dx, 74.082889, kTo6Decimals);
    EXPECT_NEAR(dy, 13.435624, kTo6Decimals);
    EXPECT_NEAR(dz, -1.728277, kTo6Decimals);
}

TEST(GeocentricPosition, SunIsItsOwnGeocentricVector) {
    double Xh = 1, Yh = 1, Zh = 1, Xs = 0, Ys = 0, Zs = 1, X = 0, Y = 0, Z = 1, delta = 0;
    GeocentricPosition(kBodySun, 0.2, 0.0, 0.0, 0.0, kSunL, kSunB, kSunR, Xh, Yh, Zh, Xs, Ys, Zs, X,
                       Y, Z, delta);
    EXPECT_EQ(Xh, 0.0);
    EXPECT_EQ(Yh, 0.0);
    EXPECT_EQ(Zh, 0.0);
    EXPECT_NEAR(Xs, 0.1775099, kTo7Decimals);
    EXPECT_NEAR(Ys, -0.9671753, kTo7Decimals);
    EXPECT_EQ(Zs, 0.0);
    EXPECT_EQ(X, Xs);
    EXPECT_EQ(Y, Ys);
    EXPECT_EQ(Z, 0.0);
    EXPECT_NEAR(delta, kSunR, kFewUlpsOfOne);
}

TEST(GeocentricPosition, JupiterCorrectedForLightTimeWithGeometricDistance) {
    double Xh = 0, Yh = 0, Zh = 0, Xs = 0, Ys = 0, Zs = 0, X = 0, Y = 0, Z = 0, delta = 0;
    GeocentricPosition(kBodyJupiter, 0.2, 277.5, 0.17, 5.21, kSunL, kSunB, kSunR, Xh, Yh, Zh, Xs,
                       Ys, Zs, X, Y, Z, delta);
    EXPECT_NEAR(Xh, 0.68003847, kTo8Decimals);
    EXPECT_NEAR(Yh, -5.16540499, kTo8Decimals);
    EXPECT_NEAR(Zh, 0.01545836, kTo8Decimals);
    EXPECT_NEAR(Xh + Xs, 0.85754836, kTo8Decimals);
    EXPECT_NEAR(Yh + Ys, -6.13258033, kTo8Decimals);
    EXPECT_NEAR(Zh + Zs, 0.01545836, kTo8Decimals);
    EXPECT_NEAR(delta, 6.19226692, kTo8Decimals);
    EXPECT_NEAR(X, 0.85728321, kTo8Decimals);
    EXPECT_NEAR(Y, -6.13262841, kTo8Decimals);
    EXPECT_NEAR(Z, 0.01546454, kTo8Decimals);

    // The distance is the geometric one, not the length of the corrected vector.
    double length = 0, latitude = 0, longitude = 0;
    CartesianToPolar(X, Y, Z, length, latitude, longitude);
    EXPECT_NEAR(length, 6.1922778, kTo7Decimals);
    EXPECT_NEAR(longitude, 277.95784, kTo5Decimals);
    CartesianToPolar(Xh + Xs, Yh + Ys, Zh + Zs, length, latitude, longitude);
    EXPECT_NEAR(longitude, 277.96033, kTo5Decimals);
}

TEST(GeocentricPosition, BodyWithoutRatesIsNotCorrected) {
    double Xh = 0, Yh = 0, Zh = 0, Xs = 0, Ys = 0, Zs = 0, X = 0, Y = 0, Z = 0, delta = 0;
    GeocentricPosition(3, 0.2, 277.5, 0.17, 5.21, kSunL, kSunB, kSunR, Xh, Yh, Zh, Xs, Ys, Zs, X, Y,
                       Z, delta);
    EXPECT_EQ(X, Xh + Xs);
    EXPECT_EQ(Y, Yh + Ys);
    EXPECT_EQ(Z, Zh + Zs);
}

}  // namespace
}  // namespace astro
