// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/pnulib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <cmath>

#include "astro/matlib.h"

namespace astro {
namespace {

using namespace test_support;

// Checks the matrix that carries ecliptic coordinates from epoch T1 to epoch T2, and its use on
// vectors. Single matrices are compared with reference values, with the identity and, through this
// cofactor expansion, with the determinant of 1 that a rotation must have. The later tests build a
// matrix first, then apply it to a vector, which is overwritten in place, and read the result as
// polar coordinates or against the starting vector.
double Determinant(const Matrix3x3& m) {
    return m.m11 * (m.m22 * m.m33 - m.m23 * m.m32) - m.m12 * (m.m21 * m.m33 - m.m23 * m.m31) +
           m.m13 * (m.m21 * m.m32 - m.m22 * m.m31);
}

TEST(EclipticPrecessionMatrix, FromPointTwoCenturiesBackToJ2000) {
    // T1 = 0.2, T2 = 0: the matrix tests/astro/coordinates_reference.py
    // builds apart from this code, as a product of three rotations.
    Matrix3x3 m{};
    EclipticPrecessionMatrix(0.2, 0.0, m);
    const double got[9] = {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
    const double want[9] = {0.999988109572,  0.004876545725,  0.000004107800,
                            -0.004876545907, 0.999988108549,  0.000045383373,
                            -0.000003886437, -0.000045402865, 0.999999998962};
    // The index gives row and column for the message: e = 5 is 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, so
    // m23.
    for (int e = 0; e < 9; ++e) {
        EXPECT_NEAR(got[e], want[e], kTo12Decimals) << "m" << e / 3 + 1 << e % 3 + 1;
    }
    EXPECT_NEAR(Determinant(m), 1.0, 10 * kFewUlpsOfOne);
}

TEST(EclipticPrecessionMatrix, EqualEpochsGiveTheIdentity) {
    // Epochs away from 0 are included because the identity must follow from T1 = T2, not from T =
    // 0.
    for (double T : {0.0, 0.2, -1.5, 3.0}) {
        SCOPED_TRACE(testing::Message() << "T1 = T2 = " << T);
        Matrix3x3 m{};
        EclipticPrecessionMatrix(T, T, m);
        EXPECT_NEAR(m.m11, 1.0, kFewUlpsOfOne);
        EXPECT_NEAR(m.m22, 1.0, kFewUlpsOfOne);
        EXPECT_NEAR(m.m33, 1.0, kFewUlpsOfOne);
        for (double off : {m.m12, m.m13, m.m21, m.m23, m.m31, m.m32}) {
            EXPECT_NEAR(off, 0.0, kFewUlpsOfOne);
        }
    }
}

TEST(ApplyPrecession, EclipticPointsMoveBackInLongitude) {
    Matrix3x3 m{};
    EclipticPrecessionMatrix(0.2, 0.0, m);
    // The unit vector at longitude 90 of the ecliptic of date, where
    // tests/astro/coordinates_reference.py takes it.
    double x = 0.0, y = 1.0, z = 0.0;
    // Applied to (0, 1, 0) the matrix yields its second column, so the latitude below follows from
    // m32: -0.0000454 radians is about -0.0026 degrees.
    ApplyPrecession(m, x, y, z);
    double radius = 0, latitude = 0, longitude = 0;
    CartesianToPolar(x, y, z, radius, latitude, longitude);
    EXPECT_NEAR(longitude, 89.7205934, kTo7Decimals);
    EXPECT_NEAR(latitude, -0.0026014, kTo7Decimals);
    EXPECT_NEAR(radius, 1.0, kFewUlpsOfOne);

    // Every point of the ecliptic of date moves back by about 0.27941 degrees.
    for (double l = 0.0; l < 360.0; l += 15.0) {
        SCOPED_TRACE(testing::Message() << "longitude of date " << l);
        // The previous pass left its rotated vector in x, y and z, so all three are set afresh.
        x = CosDeg(l);
        y = SinDeg(l);
        z = 0.0;
        ApplyPrecession(m, x, y, z);
        CartesianToPolar(x, y, z, radius, latitude, longitude);
        // The remainder folds the difference into -180 to 180. For l = 0 the longitude comes back
        // near 359.72059, and the raw difference of that size becomes -0.27941.
        EXPECT_NEAR(std::remainder(longitude - l, 360.0), -0.27941, kTo4Decimals);
    }
}

TEST(ApplyPrecession, ThereAndBackReturnsTheVector) {
    // Both directions through 0 are tried, then pairs where neither epoch is 0, so that an error
    // in the terms depending on T1 itself can show.
    const double pairs[][2] = {{0.2, 0.0}, {0.0, 0.2}, {-0.1, 0.1}, {-1.3, -1.5}, {2.0, 1.8}};
    const double start[3] = {0.85754836, -6.13258033, 0.01545836};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << "T1=" << pair[0] << " T2=" << pair[1]);
        Matrix3x3 there{}, back{};
        EclipticPrecessionMatrix(pair[0], pair[1], there);
        EclipticPrecessionMatrix(pair[1], pair[0], back);
        double x = start[0], y = start[1], z = start[2];
        ApplyPrecession(there, x, y, z);
        ApplyPrecession(back, x, y, z);
        const double length =
            std::sqrt(start[0] * start[0] + start[1] * start[1] + start[2] * start[2]);
        // The error is measured against the whole length, about 6.19, since a rotation mixes the
        // components: rounding in the large y reaches the small z, which could not meet a bound
        // relative to its own size.
        const double one_part_in_1e11 = 1e-11 * length;
        EXPECT_NEAR(x, start[0], one_part_in_1e11);
        EXPECT_NEAR(y, start[1], one_part_in_1e11);
        EXPECT_NEAR(z, start[2], one_part_in_1e11);
    }
}

TEST(ApplyPrecession, ZeroVectorStaysZero) {
    Matrix3x3 m{};
    EclipticPrecessionMatrix(0.2, 0.0, m);
    double x = 0, y = 0, z = 0;
    ApplyPrecession(m, x, y, z);
    // Exact comparison is possible because a matrix product adds no offset: each term is a zero,
    // and a -0.0 would still compare equal.
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
}

}  // namespace
}  // namespace astro
