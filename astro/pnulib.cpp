// SPDX-License-Identifier: GPL-3.0-or-later
#include "pnulib.h"

#include "matlib.h"

namespace astro {

// Builds the rotation that carries ecliptic coordinates from the equinox of T1 to that of T2, and
// applies it to a vector in place. The matrix depends only on the two epochs, so one result can
// serve many vectors.
void EclipticPrecessionMatrix(double T1, double T2, Matrix3x3& M) {
    const double t = T2 - T1;
    // The polynomials are in arcseconds; the constant of Pi is in degrees.
    const double Pi_deg = 174.876383889 + (3289.4789 * T1 + 0.60622 * T1 * T1 +
                                           (-869.8089 - 0.50491 * T1) * t + 0.03536 * t * t) /
                                              3600.0;
    // The leading factor t makes this angle and p_deg vanish when T2 equals T1, and the matrix is
    // then the identity.
    const double pi_deg = t *
                          (47.0029 - 0.06603 * T1 + 0.000598 * T1 * T1 +
                           (-0.03302 + 0.000598 * T1) * t + 0.00006 * t * t) /
                          3600.0;
    const double p_deg = t *
                         (5029.0966 + 2.22226 * T1 - 0.000042 * T1 * T1 +
                          (1.11113 - 0.000042 * T1) * t - 0.000006 * t * t) /
                         3600.0;

    const double c1 = CosDeg(Pi_deg + p_deg);
    const double s1 = SinDeg(Pi_deg + p_deg);
    const double c2 = CosDeg(Pi_deg);
    const double s2 = SinDeg(Pi_deg);
    const double c_pi = CosDeg(pi_deg);
    const double s_pi = SinDeg(pi_deg);

    // The product of three turns: Pi_deg about z, pi_deg about the new x, then back by Pi_deg +
    // p_deg about z.
    M.m11 = c1 * c2 + s1 * c_pi * s2;
    M.m12 = c1 * s2 - s1 * c_pi * c2;
    M.m13 = -s1 * s_pi;
    M.m21 = s1 * c2 - c1 * c_pi * s2;
    M.m22 = s1 * s2 + c1 * c_pi * c2;
    M.m23 = c1 * s_pi;
    M.m31 = s_pi * s2;
    M.m32 = -s_pi * c2;
    M.m33 = c_pi;
}

void ApplyPrecession(const Matrix3x3& M, double& X, double& Y, double& Z) {
    // Copies are needed because X is overwritten before Y and Z are computed from it.
    const double x = X;
    const double y = Y;
    const double z = Z;
    X = M.m11 * x + M.m12 * y + M.m13 * z;
    Y = M.m21 * x + M.m22 * y + M.m23 * z;
    Z = M.m31 * x + M.m32 * y + M.m33 * z;
}

}  // namespace astro
