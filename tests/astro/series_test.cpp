// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/series.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace astro {
namespace {

using namespace test_support;

using SmallState = SeriesState<5, 10>;

// The anomaly is a + b T in revolutions, reduced to a fraction of one turn and then scaled to
// radians. For the Earth row, 99.9973604 x -0.5 + 0.9931266 = -49.0055536; dropping the whole
// turns leaves -0.0055536, and adding 1 gives 0.9944464.
TEST(MeanAnomaly, WrapsNegativeRevolutionsIntoOneTurn) {
    struct Case {
        double a_rev, b_rev_per_century, T, want_fraction;
    };
    // Hand-reduced fractions: a + b T wrapped into [0, 1).
    const Case cases[] = {
        {0.25, 1.0, -1.0, 0.25},                   // -0.75
        {0.0, 1.0, -0.25, 0.75},                   // -0.25
        {0.0, 1.0, 0.0, 0.0},                      // exactly 0
        {0.0, 1.0, 2.75, 0.75},                    //  2.75
        {0.9931266, 99.9973604, -0.5, 0.9944464},  // the Earth, -49.0055536
        {0.0565314, 8.4302963, -0.5, 0.84138325},  // Jupiter, -4.15861675
        {0.3749, 1325.5524, -0.5, 0.5987},         // the Moon, -662.4013
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "a=" << c.a_rev << " b=" << c.b_rev_per_century << " T=" << c.T);
        const double M = MeanAnomaly(c.a_rev, c.b_rev_per_century, c.T);
        EXPECT_NEAR(M, kSeriesTwoPi * c.want_fraction, kRoundoff);
        // The range is half-open and is checked without tolerance: the comparison above would also
        // accept a value a rounding error below 0, as in the row that comes to exactly 0.
        EXPECT_GE(M, 0.0);
        EXPECT_LT(M, kSeriesTwoPi);
    }
}

TEST(AddAngles, SumOfTwoAnglesEvenIntoItsOwnInputs) {
    double u = std::cos(0.3);
    double v = std::sin(0.3);
    // The outputs are the first two inputs. Both products must be formed before either result is
    // stored, or the sine would be computed from the new cosine. The sum is 0.3 - 1.1 = -0.8.
    AddAngles(u, v, std::cos(-1.1), std::sin(-1.1), u, v);
    EXPECT_NEAR(u, std::cos(-0.8), kRoundoff);
    EXPECT_NEAR(v, std::sin(-0.8), kRoundoff);
}

TEST(SeriesTables, RecurrenceGivesTheMultiples) {
    const double M = 5.9;
    const double P = 2.2;
    SmallState s(0.0);
    s.BuildOwnTable(M);
    s.BuildPerturberTable(P, 10);
    // The own table starts at -1 and not at 0, so index -1 is a real entry of it, and the fifth
    // multiple is the last one that SmallState holds.
    for (int i = -1; i <= 5; ++i) {
        SCOPED_TRACE(testing::Message() << "i=" << i);
        EXPECT_NEAR(s.OwnCos[i], std::cos(i * M), kRoundoff);
        EXPECT_NEAR(s.OwnSin[i], std::sin(i * M), kRoundoff);
    }
    // These are exact comparisons: entry -1 must be the mirror of entry 1, with the same cosine
    // and the opposite sine, and not a value computed separately that could differ in its last
    // bit.
    EXPECT_EQ(s.OwnCos[-1], s.OwnCos[1]);
    EXPECT_EQ(s.OwnSin[-1], -s.OwnSin[1]);
    // The perturber table is indexed by zero and negative multiples only. Depth 10 fills it down
    // to its last entry.
    for (int j = -10; j <= 0; ++j) {
        SCOPED_TRACE(testing::Message() << "j=" << j);
        EXPECT_NEAR(s.PertCos[j], std::cos(j * P), kRoundoff);
        EXPECT_NEAR(s.PertSin[j], std::sin(j * P), kRoundoff);
    }
}

// One perturber table serves group after group, and a build writes no deeper than the depth it is
// given. After the second build, entries 0 to -2 belong to the angle 0.4, while entry -7 still
// holds the bits for 2.2. A row reaching below its group's depth would thus read another angle,
// which is why GroupFitsSeries refuses such a row.
TEST(SeriesTables, ShallowGroupLeavesDeeperEntriesOfTheGroupBefore) {
    SmallState s(0.0);
    s.BuildPerturberTable(2.2, 10);
    const double deep_cos = s.PertCos[-7];
    const double deep_sin = s.PertSin[-7];
    s.BuildPerturberTable(0.4, 2);
    EXPECT_NEAR(s.PertCos[-2], std::cos(-0.8), kRoundoff);
    EXPECT_NEAR(s.PertSin[-2], std::sin(-0.8), kRoundoff);
    EXPECT_EQ(s.PertCos[-7], deep_cos);
    EXPECT_EQ(s.PertSin[-7], deep_sin);
    EXPECT_EQ(s.PertCos[0], 1.0);
    EXPECT_EQ(s.PertSin[0], 0.0);
}

TEST(AddTerm, ArgumentIsOwnPlusPerturberMultiple) {
    const double M = 1.3;
    const double P = 0.7;
    SmallState s(0.4);
    s.BuildOwnTable(M);
    s.BuildPerturberTable(P, 3);
    // i = -1, j = -1: the argument is -(M + P).
    s.AddTerm(-1, -1, 0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0);
    // With the cosine coefficient in longitude and the sine coefficient in radius, one call shows
    // both halves of the argument. The sine changes sign because the argument is -2.0. T is 0.4
    // here but does not enter, since k is 0.
    EXPECT_NEAR(s.DeltaLon, std::cos(M + P), kRoundoff);
    EXPECT_NEAR(s.DeltaRad, -std::sin(M + P), kRoundoff);
    EXPECT_EQ(s.DeltaLat, 0.0);
    // Only the latitude coefficients are set, so the latitude sum, still exactly 0, receives this
    // term alone. Its argument is 4 x 1.3 - 3 x 0.7 = 3.1, and j = -3 is the deepest entry built
    // above.
    s.AddTerm(4, -3, 0, 0.0, 0.0, 0.0, 0.0, 2.0, -3.0);
    EXPECT_NEAR(s.DeltaLat, 2.0 * std::cos(4 * M - 3 * P) - 3.0 * std::sin(4 * M - 3 * P),
                kRoundoff);
}

TEST(AddTerm, PowerRowMultipliesTheArgumentOfTheRowBefore) {
    const double T = 0.37;
    const double M = 2.1;
    SmallState s(T);
    s.BuildOwnTable(M);
    s.BuildPerturberTable(0.9, 2);
    s.AddTerm(1, 0, 0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0);
    s.AddTerm(1, 0, 1, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0);
    // The state keeps the cosine and sine of the last argument, and a power row multiplies that
    // pair by T before adding its term. The two rows therefore sum to 1.37 sin(M). Row order
    // matters: a power row placed after another argument would scale the wrong pair.
    EXPECT_NEAR(s.DeltaLon, std::sin(M) + T * std::sin(M), kRoundoff);
    // A second power row: T^2 on the same argument, whatever i and j it names.
    s.AddTerm(0, -2, 2, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(s.DeltaRad, T * T * std::cos(M), kRoundoff);
    EXPECT_NEAR(s.ArgSin, T * T * std::sin(M), kRoundoff);
}

// Only the indices matter to the group check, so the one nonzero coefficient is arbitrary.
constexpr TermRow Row(int i, int j, int k) {
    return TermRow{i, j, k, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
}

TEST(GroupFitsSeries, RejectsRowsOutsideTheTablesOrOutOfOrder) {
    struct Case {
        const char* fault;
        TermGroup<2> group;
        bool fits;
    };
    // Own table -1 .. 5, perturber table -10 .. 0.
    const Case cases[] = {
        {"none", {2, {Row(5, -2, 0), Row(5, -2, 1)}}, true},
        {"i beyond the own table", {1, {Row(6, -1, 0), Row(1, 0, 0)}}, false},
        {"i below -1", {1, {Row(-2, -1, 0), Row(1, 0, 0)}}, false},
        {"positive j", {1, {Row(1, 1, 0), Row(1, -1, 0)}}, false},
        {"j deeper than the depth", {2, {Row(1, -3, 0), Row(1, -1, 0)}}, false},
        {"depth beyond the deepest j", {3, {Row(1, -2, 0), Row(1, -1, 0)}}, false},
        {"depth beyond the perturber table", {11, {Row(1, -11, 0), Row(1, -1, 0)}}, false},
        {"power row first", {1, {Row(1, -1, 1), Row(1, -1, 0)}}, false},
        {"power row after other multiples", {1, {Row(1, -1, 0), Row(2, -1, 1)}}, false},
        {"power skipped", {1, {Row(1, -1, 0), Row(1, -1, 2)}}, false},
        {"power 3", {1, {Row(1, -1, 0), Row(1, -1, 3)}}, false},
    };
    // The limits 5 and 10 are those of SmallState. A group's depth must equal its deepest
    // multiple: depth 3 over rows reaching only -2 is refused, as is depth 2 over a row at -3. In
    // the depth 11 case the rows agree with the depth, so the table's size alone refuses it.
    for (const Case& c : cases) {
        EXPECT_EQ(GroupFitsSeries(c.group, 5, 10), c.fits) << "fault: " << c.fault;
    }
}

// Rows of every kind AddGroup treats apart: zero coefficients in one lane
// or both, a whole sum left out, i = -1 and 0, the deepest j, powers of T.
// clang-format off
constexpr TermGroup<8> kMixedTerms{10, {{
    {-1,  -1, 0,  0.01,  0.07,  0.18, -0.02,     0, -0.02},
    { 0,  -3, 0,     0,     0,     0,     0,   2.5,     0},
    { 1,   0, 0, -113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9},
    { 1,   0, 1,     0,  66.9,     0, -95.8,     0,     0},
    { 1,   0, 2,  -0.5,  -0.3,   0.4,  -0.7,     0,  -0.1},
    { 2,  -5, 0,     0, -518.3,  -1.3,     0,     0,  -0.3},
    { 4, -10, 0,  -8.6,  -6.8,     0,     0,     0,     0},
    { 4, -10, 1,  -0.5,   0.6,     0,     0,     0,     0},
}}};
// clang-format on

TEST(AddGroup, GivesTheBitsOfItsRowsAddedOneByOne) {
    // The instants run from ordinary ones to extremes. At 1e300 the square of T exceeds the range
    // of a double, so the k = 2 row leaves the finite numbers, and both ways of summing must still
    // agree.
    const double Ts[] = {-40.0, -3.21, -0.5, 0.0, 1e-9, 0.37, 2.0, 1e3, 1e12, 1e300};
    for (const double T : Ts) {
        SmallState grouped(T);
        SmallState by_row(T);
        grouped.BuildOwnTable(MeanAnomaly(0.0565314, 8.4302963, T));
        by_row.BuildOwnTable(MeanAnomaly(0.0565314, 8.4302963, T));
        const double P = MeanAnomaly(0.8829867, 3.3947688, T);
        // AddGroup takes the perturber's angle and builds that table itself; the other state needs
        // the build done by hand, to the same depth, before its rows are added in their order.
        grouped.AddGroup<kMixedTerms>(P);
        by_row.BuildPerturberTable(P, kMixedTerms.depth);
        for (const TermRow& r : kMixedTerms.rows) {
            by_row.AddTerm(r.i, r.j, r.k, r.lonCos, r.lonSin, r.radCos, r.radSin, r.latCos,
                           r.latSin);
        }
        // Bit for bit, the sign of a zero included.
        for (const auto& [got, want] :
             {std::pair{grouped.DeltaLon, by_row.DeltaLon},
              std::pair{grouped.DeltaRad, by_row.DeltaRad},
              std::pair{grouped.DeltaLat, by_row.DeltaLat},
              std::pair{grouped.ArgCos, by_row.ArgCos}, std::pair{grouped.ArgSin, by_row.ArgSin}}) {
            // Comparing doubles directly would take 0.0 and -0.0 as equal and a NaN as different
            // from itself; comparing their bits does neither.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
                << std::hexfloat << "T=" << T << ": " << got << " against " << want;
        }
    }
}

TEST(CombineSeries, LongitudeStaysWithinOneTurn) {
    constexpr SeriesConstants kUnit{.L0_rev = 0.0,
                                    .S1_arcsec_per_century = 0.0,
                                    .S2_arcsec_per_century2 = 0.0,
                                    .R0_au = 1.0,
                                    .R1_au_per_century = 0.0,
                                    .radius_unit_au = 1e-6,
                                    .B0_arcsec = 0.0,
                                    .B1_arcsec_per_century = 0.0};
    double longitude = 0, latitude = 0, radius = 0;
    // One degree short of a full turn: wrapped, not negative.
    CombineSeries(kUnit, 0.0, 0.0, -3600.0, 2.0, 36.0, longitude, latitude, radius);
    // With T and the other constants zero, the outputs are the three sums converted: -3600 arcsec
    // is -1 degree, 36 arcsec is 0.01 degree, and 2 units of 1e-6 au add to the radius of 1 au.
    EXPECT_NEAR(longitude, 359.0, kRoundoff);
    EXPECT_NEAR(latitude, 0.01, kRoundoff);
    EXPECT_NEAR(radius, 1.000002, kRoundoff);
    // A fraction a hair below 0 wraps to a hair below 1, which rounds to a
    // full turn: the longitude must still be below 360.
    CombineSeries(kUnit, 0.0, 0.0, -1e-12, 0.0, 0.0, longitude, latitude, radius);
    // -1e-12 arcsec is about -8e-19 of a turn, far less than the spacing of doubles just below 1.
    // Either end of the range is accepted, but not 360 itself.
    EXPECT_GE(longitude, 0.0);
    EXPECT_LT(longitude, 360.0);
}

}  // namespace
}  // namespace astro
