// SPDX-License-Identifier: GPL-3.0-or-later
#include "sunlib.h"

#include <cmath>

namespace astro {
namespace {

constexpr SeriesConstants kSunConstants{
    .L0_rev = 0.7859453,
    .S1_arcsec_per_century = 6191.2,
    .S2_arcsec_per_century2 = 1.1,
    .R0_au = 1.0001398,
    .R1_au_per_century = -0.0000007,
    .radius_unit_au = 1e-6,
    .B0_arcsec = 0.0,
    .B1_arcsec_per_century = 0.0,
};

// Venus: i multiplies M3, j multiplies M2 of Venus; longitude and latitude in
// arcseconds, radius in 10^-6 AU (per century^k). Depth 6, 23 rows.
// clang-format off
constexpr TermGroup<23> kVenusTerms{6, {{
    // i, j, k, lonCos, lonSin, radCos, radSin, latCos, latSin
    {1,  0, 0, -0.22, 6892.76, -16707.37, -0.54,     0,     0},
    {1,  0, 1, -0.06,  -17.35,     42.04, -0.15,     0,     0},
    {1,  0, 2, -0.01,   -0.05,      0.13, -0.02,     0,     0},
    {2,  0, 0,     0,   71.98,   -139.57,     0,     0,     0},
    {2,  0, 1,     0,   -0.36,      0.70,     0,     0,     0},
    {3,  0, 0,     0,    1.04,     -1.75,     0,     0,     0},
    {0, -1, 0,  0.03,   -0.07,     -0.16, -0.07,  0.02, -0.02},
    {1, -1, 0,  2.35,   -4.23,     -4.75, -2.64,     0,     0},
    {1, -2, 0, -0.10,    0.06,      0.12,  0.20,  0.02,     0},
    {2, -1, 0, -0.06,   -0.03,      0.20, -0.01,  0.01, -0.09},
    {2, -2, 0, -4.70,    2.90,      8.28, 13.42,  0.01, -0.01},
    {3, -2, 0,  1.80,   -1.74,     -1.44, -1.57,  0.04, -0.06},
    {3, -3, 0, -0.67,    0.03,      0.11,  2.43,  0.01,     0},
    {4, -2, 0,  0.03,   -0.03,      0.10,  0.09,  0.01, -0.01},
    {4, -3, 0,  1.51,   -0.40,     -0.88, -3.36,  0.18, -0.10},
    {4, -4, 0, -0.19,   -0.09,     -0.38,  0.77,     0,     0},
    {5, -3, 0,  0.76,   -0.68,      0.30,  0.37,  0.01,     0},
    {5, -4, 0, -0.14,   -0.04,     -0.11,  0.43, -0.03,     0},
    {5, -5, 0, -0.05,   -0.07,     -0.31,  0.21,     0,     0},
    {6, -4, 0,  0.15,   -0.04,     -0.06, -0.21,  0.01,     0},
    {6, -5, 0, -0.03,   -0.03,     -0.09,  0.09, -0.01,     0},
    {6, -6, 0,     0,   -0.04,     -0.18,  0.02,     0,     0},
    {7, -5, 0, -0.12,   -0.03,     -0.08,  0.31, -0.02, -0.01},
}}};
// clang-format on
static_assert(GroupFitsSeries(kVenusTerms, SunSeriesState::kOwnMax, SunSeriesState::kPerturberMax));

// Mars: i multiplies M3, j multiplies M4 of Mars; longitude and latitude in
// arcseconds, radius in 10^-6 AU (per century^k). Depth 8, 13 rows.
// clang-format off
constexpr TermGroup<13> kMarsTerms{8, {{
    // i, j, k, lonCos, lonSin, radCos, radSin, latCos, latSin
    {1, -1, 0, -0.22,  0.17, -0.21, -0.27,    0,    0},
    {1, -2, 0, -1.66,  0.62,  0.16,  0.28,    0,    0},
    {2, -2, 0,  1.96,  0.57, -1.32,  4.55,    0, 0.01},
    {2, -3, 0,  0.40,  0.15, -0.17,  0.46,    0,    0},
    {2, -4, 0,  0.53,  0.26,  0.09, -0.22,    0,    0},
    {3, -3, 0,  0.05,  0.12, -0.35,  0.15,    0,    0},
    {3, -4, 0, -0.13, -0.48,  1.06, -0.29, 0.01,    0},
    {3, -5, 0, -0.04, -0.20,  0.20, -0.04,    0,    0},
    {4, -4, 0,     0, -0.03,  0.10,  0.04,    0,    0},
    {4, -5, 0,  0.05, -0.07,  0.20,  0.14,    0,    0},
    {4, -6, 0, -0.10,  0.11, -0.23, -0.22,    0,    0},
    {5, -7, 0, -0.05,     0,  0.01, -0.14,    0,    0},
    {5, -8, 0,  0.05,  0.01, -0.02,  0.10,    0,    0},
}}};
// clang-format on
static_assert(GroupFitsSeries(kMarsTerms, SunSeriesState::kOwnMax, SunSeriesState::kPerturberMax));

// Jupiter: i multiplies M3, j multiplies M5 of Jupiter; longitude and latitude in
// arcseconds, radius in 10^-6 AU (per century^k). Depth 4, 12 rows.
// clang-format off
constexpr TermGroup<12> kJupiterTerms{4, {{
    // i, j, k, lonCos, lonSin, radCos, radSin, latCos, latSin
    {-1, -1, 0,  0.01,  0.07,  0.18,  -0.02,    0, -0.02},
    { 0, -1, 0, -0.31,  2.58,  0.52,   0.34, 0.02,     0},
    { 1, -1, 0, -7.21, -0.06,  0.13, -16.27,    0, -0.02},
    { 1, -2, 0, -0.54, -1.52,  3.09,  -1.12, 0.01, -0.17},
    { 1, -3, 0, -0.03, -0.21,  0.38,  -0.06,    0, -0.02},
    { 2, -1, 0, -0.16,  0.05, -0.18,  -0.31, 0.01,     0},
    { 2, -2, 0,  0.14, -2.73,  9.23,   0.48,    0,     0},
    { 2, -3, 0,  0.07, -0.55,  1.83,   0.25, 0.01,     0},
    { 2, -4, 0,  0.02, -0.08,  0.25,   0.06,    0,     0},
    { 3, -2, 0,  0.01, -0.07,  0.16,   0.04,    0,     0},
    { 3, -3, 0, -0.16, -0.03,  0.08,  -0.64,    0,     0},
    { 3, -4, 0, -0.04, -0.01,  0.03,  -0.17,    0,     0},
}}};
// clang-format on
static_assert(GroupFitsSeries(kJupiterTerms, SunSeriesState::kOwnMax,
                              SunSeriesState::kPerturberMax));

// Saturn: i multiplies M3, j multiplies M6 of Saturn; longitude and latitude in
// arcseconds, radius in 10^-6 AU (per century^k). Depth 2, 4 rows.
// clang-format off
constexpr TermGroup<4> kSaturnTerms{2, {{
    // i, j, k, lonCos, lonSin, radCos, radSin, latCos, latSin
    {0, -1, 0,     0,  0.32,  0.01,     0, 0,     0},
    {1, -1, 0, -0.08, -0.41,  0.97, -0.18, 0, -0.01},
    {1, -2, 0,  0.04,  0.10, -0.23,  0.10, 0,     0},
    {2, -2, 0,  0.04,  0.10, -0.35,  0.13, 0,     0},
}}};
// clang-format on
static_assert(GroupFitsSeries(kSaturnTerms, SunSeriesState::kOwnMax,
                              SunSeriesState::kPerturberMax));

// Long-period longitude terms, added in this order: amplitude (arcseconds)
// times the sine of 2 pi (a + b T), a in revolutions, b in revolutions per
// century; the argument is not reduced.
struct LongPeriodTerm {
    double amplitude_arcsec;
    double a_rev;
    double b_rev_per_century;
};
constexpr LongPeriodTerm kLongPeriodTerms[] = {
    {6.40, 0.6983, 0.0561},
    {1.87, 0.5764, 0.4174},
    {0.27, 0.4189, 0.3306},
    {0.20, 0.3581, 2.4814},
};

}  // namespace

SunSeriesState SunSeriesSums(double T) {
    SunSeriesState s(T);
    const double M2 = MeanAnomaly(0.1387306, 162.5485917, T);  // Venus
    const double M3 = MeanAnomaly(0.9931266, 99.9973604, T);   // the Earth
    const double M4 = MeanAnomaly(0.054325, 53.1666028, T);    // Mars
    const double M5 = MeanAnomaly(0.055175, 8.4293972, T);     // Jupiter
    const double M6 = MeanAnomaly(0.88165, 3.3938722, T);      // Saturn
    const double D = MeanAnomaly(0.8274, 1236.8531, T);        // mean elongation of the Moon
    const double Mm = MeanAnomaly(0.3749, 1325.5524, T);       // mean anomaly of the Moon
    const double F = MeanAnomaly(0.2591, 1342.2278, T);        // Moon's mean argument of latitude

    s.BuildOwnTable(M3);
    s.AddGroup<kVenusTerms>(M2);
    s.AddGroup<kMarsTerms>(M4);
    s.AddGroup<kJupiterTerms>(M5);
    s.AddGroup<kSaturnTerms>(M6);

    // The Moon's terms: the Earth's monthly motion about the Earth-Moon barycentre.
    s.DeltaLon += 6.45 * std::sin(D) - 0.42 * std::sin(D - Mm) + 0.18 * std::sin(D + Mm) +
                  0.17 * std::sin(D - M3) - 0.06 * std::sin(D + M3);
    s.DeltaRad += 30.76 * std::cos(D) - 3.06 * std::cos(D - Mm) + 0.85 * std::cos(D + Mm) -
                  0.58 * std::cos(D + M3) + 0.57 * std::cos(D - M3);
    s.DeltaLat += 0.576 * std::sin(F);

    for (const LongPeriodTerm& term : kLongPeriodTerms) {
        s.DeltaLon += term.amplitude_arcsec *
                      std::sin(kSeriesTwoPi * (term.a_rev + term.b_rev_per_century * T));
    }
    return s;
}

void SunSeries(double T, double& longitude_deg, double& latitude_deg, double& radius_au) {
    const SunSeriesState s = SunSeriesSums(T);
    CombineSeries(kSunConstants, T, s.OwnAnomaly, s.DeltaLon, s.DeltaRad, s.DeltaLat, longitude_deg,
                  latitude_deg, radius_au);
}

}  // namespace astro
