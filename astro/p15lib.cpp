// SPDX-License-Identifier: GPL-3.0-or-later
#include "p15lib.h"

#include <cmath>

#include "matlib.h"
#include "timlib.h"

namespace astro {
namespace {

// Sums a perturbation series for Jupiter's heliocentric position and reduces heliocentric
// positions to geocentric ones corrected for light time. The sums are gathered first, from the
// anomalies of Jupiter, Saturn and Uranus, and a separate step combines them with the constants
// below into longitude, latitude and radius. The geocentric reduction takes such a position as
// plain numbers, adds the Sun's vector and uses approximate rates for the light-time step. Nothing
// is stored between calls: the series state passes from function to function by value or
// reference.
constexpr SeriesConstants kJupiterConstants{
    .L0_rev = 0.038891,
    .S1_arcsec_per_century = 5025.2,
    .S2_arcsec_per_century2 = 0.8,
    .R0_au = 5.208873,
    .R1_au_per_century = 0.000041,
    .radius_unit_au = 1e-5,
    .B0_arcsec = 227.3,
    .B1_arcsec_per_century = -0.3,
};

// Jupiter's mean anomaly: revolutions at J2000.0 and per century, shared by
// the series and the rates of the light-time correction.
constexpr double kJupiterAnomalyRev = 0.0565314;
// At 8.4302963 turns a century, one turn takes about 11.86 years. A change here moves both the
// series and the light-time rates, which must stay in phase.
constexpr double kJupiterAnomalyRevPerCentury = 8.4302963;

// Saturn: i multiplies M5, j multiplies M6 of Saturn; longitude and latitude in
// arcseconds, radius in 10^-5 AU (per century^k). Depth 10, 48 rows.
// clang-format off
constexpr TermGroup<48> kSaturnTerms{10, {{
    // i, j, k, lonCos, lonSin, radCos, radSin, latCos, latSin
    {-1,  -1, 0,   -0.2,     1.4,      2.0,    0.6,     0.1,  -0.2},
    { 0,  -1, 0,    9.4,     8.9,      3.9,   -8.3,    -0.4,  -1.4},
    { 0,  -2, 0,    5.6,    -3.0,     -5.4,   -5.7,    -2.0,     0},
    { 0,  -3, 0,   -4.0,    -0.1,        0,    5.5,       0,     0},
    { 0,  -5, 0,    3.3,    -1.6,     -1.6,   -3.1,    -0.5,  -1.2},
    { 1,   0, 0, -113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9},
    { 1,   0, 1,  -76.1,    66.9,    -84.2,  -95.8,    21.6,  29.4},
    { 1,   0, 2,   -0.5,    -0.3,      0.4,   -0.7,     0.1,  -0.1},
    { 1,  -1, 0,   78.8,   -14.5,     11.5,   64.4,    -0.2,   0.2},
    { 1,  -2, 0,   -2.0,  -132.4,     28.8,    4.3,    -1.7,   0.4},
    { 1,  -2, 1,   -1.1,    -0.7,      0.2,   -0.3,       0,     0},
    { 1,  -3, 0,   -7.5,    -6.8,     -0.4,   -1.1,     0.6,  -0.9},
    { 1,  -4, 0,    0.7,     0.7,      0.6,   -1.1,       0,  -0.2},
    { 1,  -5, 0,   51.5,   -26.0,    -32.5,  -64.4,    -4.9, -12.4},
    { 1,  -5, 1,   -1.2,    -2.2,     -2.7,    1.5,    -0.4,   0.3},
    { 2,   0, 0,   -3.4,   632.0,   -610.6,   -6.5,  -226.8,  12.7},
    { 2,   0, 1,   -4.2,     3.8,     -4.1,   -4.5,     0.2,   0.6},
    { 2,  -1, 0,    5.3,    -0.7,      0.7,    6.1,     0.2,   1.1},
    { 2,  -2, 0,  -76.4,  -185.1,    260.2, -108.0,     1.6,     0},
    { 2,  -3, 0,   66.7,    47.8,    -51.4,   69.8,     0.9,   0.3},
    { 2,  -3, 1,    0.6,    -1.0,      1.0,    0.6,       0,     0},
    { 2,  -4, 0,   17.0,     1.4,     -1.8,    9.6,       0,  -0.1},
    { 2,  -5, 0, 1066.2,  -518.3,     -1.3,  -23.9,     1.8,  -0.3},
    { 2,  -5, 1,  -25.4,   -40.3,     -0.9,    0.3,       0,     0},
    { 2,  -5, 2,   -0.7,     0.5,        0,      0,       0,     0},
    { 3,   0, 0,   -0.1,    28.0,    -22.1,   -0.2,   -12.5,   0.7},
    { 3,  -2, 0,   -5.0,   -11.5,     11.7,   -5.4,     2.1,  -1.0},
    { 3,  -3, 0,   16.9,    -6.4,     13.4,   26.9,    -0.5,   0.8},
    { 3,  -4, 0,    7.2,   -13.3,     20.9,   10.5,     0.1,  -0.1},
    { 3,  -5, 0,   68.5,   134.3,   -166.9,   86.5,     7.1,  15.2},
    { 3,  -5, 1,    3.5,    -2.7,      3.4,    4.3,     0.5,  -0.4},
    { 3,  -6, 0,    0.6,     1.0,     -0.9,    0.5,       0,     0},
    { 3,  -7, 0,   -1.1,     1.7,     -0.4,   -0.2,       0,     0},
    { 4,   0, 0,      0,     1.4,     -1.0,      0,    -0.6,     0},
    { 4,  -2, 0,   -0.3,    -0.7,      0.4,   -0.2,     0.2,  -0.1},
    { 4,  -3, 0,    1.1,    -0.6,      0.9,    1.2,     0.1,   0.2},
    { 4,  -4, 0,    3.2,     1.7,     -4.1,    5.8,     0.2,   0.1},
    { 4,  -5, 0,    6.7,     8.7,     -9.3,    8.7,    -1.1,   1.6},
    { 4,  -6, 0,    1.5,    -0.3,      0.6,    2.4,       0,     0},
    { 4,  -7, 0,   -1.9,     2.3,     -3.2,   -2.7,       0,  -0.1},
    { 4,  -8, 0,    0.4,    -1.8,      1.9,    0.5,       0,     0},
    { 4,  -9, 0,   -0.2,    -0.5,      0.3,   -0.1,       0,     0},
    { 4, -10, 0,   -8.6,    -6.8,     -0.4,    0.1,       0,     0},
    { 4, -10, 1,   -0.5,     0.6,        0,      0,       0,     0},
    { 5,  -5, 0,   -0.1,     1.5,     -2.5,   -0.8,    -0.1,   0.1},
    { 5,  -6, 0,    0.1,     0.8,     -1.6,    0.1,       0,     0},
    { 5,  -9, 0,   -0.5,    -0.1,      0.1,   -0.8,       0,     0},
    { 5, -10, 0,    2.5,    -2.2,      2.8,    3.1,     0.1,  -0.2},
}}};
// clang-format on
static_assert(GroupFitsSeries(kSaturnTerms, JupiterSeriesState::kOwnMax,
                              JupiterSeriesState::kPerturberMax));

// Uranus: i multiplies M5, j multiplies M7 of Uranus; longitude and latitude in
// arcseconds, radius in 10^-5 AU (per century^k). Depth 2, 2 rows.
// clang-format off
constexpr TermGroup<2> kUranusTerms{2, {{
    // i, j, k, lonCos, lonSin, radCos, radSin, latCos, latSin
    {1, -1, 0, 0.4, 0.9,    0,   0, 0, 0},
    {1, -2, 0, 0.4, 0.4, -0.4, 0.3, 0, 0},
}}};
// clang-format on
static_assert(GroupFitsSeries(kUranusTerms, JupiterSeriesState::kOwnMax,
                              JupiterSeriesState::kPerturberMax));

}  // namespace

// Evaluates the three mean anomalies at T, then adds up the corrections: first the table terms
// that pair Jupiter with one other planet, then the few terms that depend on all three. The sums
// stay in arcseconds and 10^-5 AU, so a new term must be given in those units.
JupiterSeriesState JupiterSeriesSums(double T) {
    JupiterSeriesState s(T);
    // At T = 0 this is 0.0565314 of a turn, about 20.35 degrees.
    const double M5 = MeanAnomaly(kJupiterAnomalyRev, kJupiterAnomalyRevPerCentury, T);
    const double M6 = MeanAnomaly(0.8829867, 3.3947688, T);  // Saturn
    const double M7 = MeanAnomaly(0.3969537, 1.1902586, T);  // Uranus

    // The table of M5 has to be built before anything reads it; the three-anomaly step below takes
    // OwnCos[1] and OwnSin[1] from it.
    s.BuildOwnTable(M5);
    s.AddGroup<kSaturnTerms>(M6);
    s.AddGroup<kUranusTerms>(M7);

    // The term in three anomalies and its sum with M5, which comes from the
    // own table instead of a further cosine and sine. Only the cosine and sine
    // of phi matter, so it is not reduced.
    const double phi = 2.0 * M5 - 6.0 * M6 + 3.0 * M7;
    // u and v hold the cosine and sine of the current angle. The terms in phi must be added before
    // AddAngles overwrites both: at phi = 90 degrees, u is 0 and v is 1, so they add 8.5
    // arcseconds to the longitude and nothing to the radius.
    double u = std::cos(phi);
    double v = std::sin(phi);
    s.DeltaLon += -0.8 * u + 8.5 * v;
    s.DeltaRad += -0.1 * u;
    // From here on u and v belong to phi + M5, that is 3 * M5 - 6 * M6 + 3 * M7, and no longer to
    // phi.
    AddAngles(u, v, s.OwnCos[1], s.OwnSin[1], u, v);
    s.DeltaLon += 0.4 * u + 0.5 * v;
    s.DeltaRad += -0.7 * u + 0.5 * v;
    s.DeltaLat += -0.1 * u;
    return s;
}

// Takes T and the anomaly from the sums themselves, so a position cannot be combined with the
// wrong instant. A caller that keeps the sums can also pass their OwnCos[1] and OwnSin[1] to
// JupiterRates without computing the anomaly again.
EclipticPosition JupiterSeriesPosition(const JupiterSeriesState& sums) {
    EclipticPosition p;
    CombineSeries(kJupiterConstants, sums.T, sums.OwnAnomaly, sums.DeltaLon, sums.DeltaRad,
                  sums.DeltaLat, p.longitude, p.latitude, p.radius);
    return p;
}

// Runs both stages at once and drops the state. The arguments to CombineSeries must match those in
// JupiterSeriesPosition, or the two routes would give different positions for one T.
void JupiterSeries(double T, double& longitude_deg, double& latitude_deg, double& radius_au) {
    const JupiterSeriesState s = JupiterSeriesSums(T);
    CombineSeries(kJupiterConstants, T, s.OwnAnomaly, s.DeltaLon, s.DeltaRad, s.DeltaLat,
                  longitude_deg, latitude_deg, radius_au);
}

// The outputs are cleared first, so the Sun and unknown body numbers leave with zero rates. For
// Jupiter at M = 0, the sine terms vanish and dl is 14.5 + 1.41 = 15.91, in 10^-4 radian per day.
void HeliocentricRates(int body, double T, double& dl, double& db, double& dr) {
    dl = 0.0;
    db = 0.0;
    dr = 0.0;
    if (body == kBodyJupiter) {
        const double M = MeanAnomaly(kJupiterAnomalyRev, kJupiterAnomalyRevPerCentury, T);
        JupiterRates(std::cos(M), std::sin(M), dl, db, dr);
    }
}

// Works in heliocentric axes first, then shifts the origin to the Earth by adding the Sun's
// vector. For the Sun itself l, b and r are 0, so the heliocentric vector is zero and X, Y, Z
// equal Xs, Ys, Zs.
void GeocentricPosition(int body, double T, double l, double b, double r, double L, double B,
                        double R, double& Xh, double& Yh, double& Zh, double& Xs, double& Ys,
                        double& Zs, double& X, double& Y, double& Z, double& Delta) {
    double dl = 0.0;
    double db = 0.0;
    double dr = 0.0;
    HeliocentricRates(body, T, dl, db, dr);

    SunGeocentricVector(L, B, R, Xs, Ys, Zs);
    double dXh = 0.0;
    double dYh = 0.0;
    double dZh = 0.0;
    // The rates go in with their 10^-4 scale, so the velocity comes out in 10^-4 AU per day;
    // LightTimeCorrected removes that factor.
    PolarToCartesianWithRates(l, b, r, dl, db, dr, Xh, Yh, Zh, dXh, dYh, dZh);
    // Comes last because it needs both vectors and the velocity. Only X, Y, Z are moved back; Xh,
    // Yh, Zh keep the uncorrected position. With Delta = 5 the light time is 0.0289 days, so a
    // velocity component of 72.5 shifts its coordinate by about 0.00021 AU.
    LightTimeCorrected(Xh, Yh, Zh, dXh, dYh, dZh, Xs, Ys, Zs, X, Y, Z, Delta);
}

}  // namespace astro
