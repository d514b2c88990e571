// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sphlib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include "astro/matlib.h"

namespace astro {
namespace {

using namespace test_support;

TEST(EclipticToEquatorial, RotatesAboutTheEquinoxByTheObliquity) {
    // The mean obliquity at J2000 and T = 0.2 and the rotated vector, as
    // tests/astro/coordinates_reference.py computes them.
    EXPECT_NEAR(MeanObliquity(0.0), 23.43929111, kTo8Decimals);
    EXPECT_NEAR(MeanObliquity(0.2), 23.43669027, kTo8Decimals);

    double x = 0.0, y = 1.0, z = 0.0;
    EclipticToEquatorial(0.0, x, y, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_NEAR(y, 0.9174820621, kTo10Decimals);
    EXPECT_NEAR(z, 0.3977771559, kTo10Decimals);

    x = 1.0;
    y = 0.0;
    z = 0.0;
    EclipticToEquatorial(0.0, x, y, z);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);

    // The north ecliptic pole leans from the celestial pole towards RA 18 h.
    x = 0.0;
    y = 0.0;
    z = 1.0;
    EclipticToEquatorial(0.0, x, y, z);
    EXPECT_NEAR(y, -0.3977771559, kTo10Decimals);
    EXPECT_NEAR(z, 0.9174820621, kTo10Decimals);
}

TEST(EclipticToEquatorial, J2000ConstantsAreTheBitsOfTheRuntimeCosineAndSine) {
    // Through a volatile, so that the compiler cannot work the cosine and
    // sine out itself, perhaps rounded otherwise than the library.
    volatile double T = 0.0;
    EXPECT_EQ(kCosObliquityJ2000, CosDeg(MeanObliquity(T)));
    EXPECT_EQ(kSinObliquityJ2000, SinDeg(MeanObliquity(T)));
    for (const double y : {0.0, 1.0, -0.3977771559, 1e-300, 5.2}) {
        for (const double z : {0.0, -1.0, 0.9174820621, 3e-7}) {
            double X1 = 0.25, Y1 = y, Z1 = z, X2 = 0.25, Y2 = y, Z2 = z;
            EclipticToEquatorial(T, X1, Y1, Z1);
            EclipticToEquatorialJ2000(X2, Y2, Z2);
            EXPECT_EQ(Y2, Y1) << "y " << y << " z " << z;
            EXPECT_EQ(Z2, Z1) << "y " << y << " z " << z;
            EXPECT_EQ(X2, X1);
        }
    }
}

TEST(EquatorialToHorizontal, AltitudeAndAzimuthFromTheSouthThroughTheWest) {
    struct Case {
        double declination, hour_angle, latitude, want_altitude, want_azimuth;
    };
    // The horizontal coordinates at latitude 44: the axes worked by hand, the
    // star east of the meridian by tests/astro/coordinates_reference.py.
    const Case cases[] = {
        {0, 0, 44, 46, 0},                   // due south
        {44, 0, 44, 90, 0},                  // the zenith
        {90, 180, 44, 44, 180},              // the pole, north
        {-10, -30, 44, 29.5298, 325.5340},   // east of the meridian
        {-10, 330, 44, 29.5298, 325.5340},   // the same, 360 degrees on
        {-10, -390, 44, 29.5298, 325.5340},  // the same, 360 degrees back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dec " << c.declination << " HA " << c.hour_angle << " lat " << c.latitude);
        double altitude = 0, azimuth = 0;
        EquatorialToHorizontal(c.declination, c.hour_angle, c.latitude, altitude, azimuth);
        EXPECT_NEAR(altitude, c.want_altitude, kTo4Decimals);
        EXPECT_NEAR(azimuth, c.want_azimuth, kTo4Decimals);
        EXPECT_GE(azimuth, 0.0);
        EXPECT_LT(azimuth, 360.0);
    }
}

TEST(EquatorialToHorizontal, OnTheHorizonDueWestToRounding) {
    double altitude = 1, azimuth = 0;
    EquatorialToHorizontal(0.0, 90.0, 44.0, altitude, azimuth);
    EXPECT_NEAR(altitude, 0.0, kRoundoff);
    EXPECT_NEAR(azimuth, 90.0, kRoundoff);
}

}  // namespace
}  // namespace astro
