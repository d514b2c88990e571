// SPDX-License-Identifier: GPL-3.0-or-later
// Machinery of the low-precision perturbation series of the Sun and of
// Jupiter: mean anomalies, tables of cosines and sines of multiples of an
// anomaly filled by the angle-addition recurrence, the term accumulator and
// the final combination into longitude, latitude and radius.
//
// Sines and cosines are the costly operations. Each mean anomaly costs one
// cosine and one sine; every two-anomaly term then costs one angle addition
// (a row with a power of T only two multiplications, since it reuses the
// argument of the row before it) and six multiply-adds.
#pragma once

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

#include "timlib.h"

namespace astro {

// A position from a series, referred to the mean ecliptic and mean equinox
// of the date of the series' time argument.
struct EclipticPosition {
    double longitude = 0;  // ecliptic longitude, degrees, 0 up to 360
    double latitude = 0;   // ecliptic latitude, degrees, positive north
    double radius = 0;     // distance from the centre of the frame, AU
};

// 2 pi to ten significant digits: the one value of 2 pi of both series, for
// the mean anomalies, the arguments of the extra terms and as the divisor of
// the final longitude.
inline constexpr double kSeriesTwoPi = 6.283185307;

// Arcseconds in a full turn.
inline constexpr double kArcsecPerTurn = 1296000.0;

// Mean anomaly (or lunar argument) in radians, 0 up to 2 pi:
//   a_rev                value at J2000.0, revolutions
//   b_rev_per_century    rate, revolutions per Julian century
//   T                    Julian centuries from J2000.0, any sign
// returns 2 pi Frac(a + b T); negative a + b T is wrapped into 0 up to 1.
inline double MeanAnomaly(double a_rev, double b_rev_per_century, double T) {
    return kSeriesTwoPi * Frac(a_rev + b_rev_per_century * T);
}

// Cosine and sine of the sum of two angles from their cosines and sines:
//   c1, s1, c2, s2  cosines and sines of the two angles, taken by value
//   c, s            cosine and sine of the sum, output
// The outputs may be the very variables that supplied c1 and s1.
inline void AddAngles(double c1, double s1, double c2, double s2, double& c, double& s) {
    c = c1 * c2 - s1 * s2;
    s = s1 * c2 + c1 * s2;
}

// One term row of a series. The argument is i M + j P, M the series' own mean
// anomaly and P the anomaly of the perturbing body of the row's group; the row
// adds T^k (xCos cos + xSin sin) of the argument to each sum.
struct TermRow {
    int i;          // multiple of the own mean anomaly M, -1 up to the own table's end
    int j;          // multiple of the perturber's anomaly P, never positive
    int k;          // power of T: 0, 1 or 2
    double lonCos;  // longitude coefficients, arcseconds (per century^k)
    double lonSin;
    double radCos;  // radius coefficients, the series' radius unit (per century^k)
    double radSin;
    double latCos;  // latitude coefficients, arcseconds (per century^k)
    double latSin;
};

// The rows of one perturbing body, in the order they are added, and the depth
// of the perturber table they read: the largest |j| among them.
template <std::size_t Rows>
struct TermGroup {
    int depth;
    std::array<TermRow, Rows> rows;
};

// Whether a group can be added to a series whose own table runs from -1 to
// own_max and whose perturber table runs from -perturber_max to 0: every
// multiple in range, the depth the deepest |j| of the rows, and every row with
// a power of T directly after the row of the same multiples and the power one
// lower, whose argument it reuses. Evaluated where the tables are declared.
template <std::size_t Rows>
constexpr bool GroupFitsSeries(const TermGroup<Rows>& group, int own_max, int perturber_max) {
    if (group.depth < 1 || group.depth > perturber_max) {
        return false;
    }
    int deepest = 0;
    for (std::size_t r = 0; r < Rows; ++r) {
        const TermRow& row = group.rows[r];
        if (row.i < -1 || row.i > own_max || row.j > 0 || -row.j > group.depth) {
            return false;
        }
        if (row.k < 0 || row.k > 2) {
            return false;
        }
        if (row.k > 0) {
            if (r == 0) {
                return false;
            }
            const TermRow& previous = group.rows[r - 1];
            if (previous.i != row.i || previous.j != row.j || previous.k != row.k - 1) {
                return false;
            }
        }
        deepest = -row.j > deepest ? -row.j : deepest;
    }
    return deepest == group.depth;
}

// Cosines or sines of the multiples First .. Last of an angle, indexed by the
// multiple itself (negative indices included).
template <int First, int Last>
class MultipleTable {
  public:
    static_assert(First <= 0 && 0 <= Last);
    constexpr double& operator[](int multiple) {
        assert(First <= multiple && multiple <= Last);
        return values_[static_cast<std::size_t>(multiple - First)];
    }
    constexpr double operator[](int multiple) const {
        assert(First <= multiple && multiple <= Last);
        return values_[static_cast<std::size_t>(multiple - First)];
    }

  private:
    std::array<double, Last - First + 1> values_{};
};

// Two doubles in one register of the processor (SSE2, part of every x86-64):
// each operation works lane by lane and rounds each lane as the same scalar
// operation would, so a pair gives the bits of the two scalar computations.
using DoublePair = double __attribute__((vector_size(16)));

// Working record of one series evaluation, created by the series and dropped
// when it returns. OwnMax is the last multiple of the own table (it starts at
// -1), PerturberMax the magnitude of the deepest multiple of the perturber
// table (it runs from -PerturberMax to 0).
template <int OwnMax, int PerturberMax>
struct SeriesState {
    static_assert(OwnMax >= 1 && PerturberMax >= 1);
    static constexpr int kOwnMax = OwnMax;
    static constexpr int kPerturberMax = PerturberMax;

    // T: Julian centuries from J2000.0. The sums start at 0; entry 0 of the
    // perturber table is set here once for every group.
    explicit SeriesState(double t) : T(t) {
        PertCos[0] = 1.0;
        PertSin[0] = 0.0;
    }

    // Own table from the own mean anomaly (radians), before any term is
    // added: one cosine and one sine, the other multiples by recurrence.
    void BuildOwnTable(double own_anomaly);

    // Perturber table to the group's depth (1 up to PerturberMax) from the
    // perturber's mean anomaly P (radians). Entries deeper than the depth keep
    // an earlier group's values; none of this group's rows reads them.
    [[gnu::always_inline]] void BuildPerturberTable(double P, int depth);

    // Adds one term row to the sums. A row with k above 0 multiplies the
    // argument of the row before it by T and does not read i and j.
    [[gnu::always_inline]] void AddTerm(int i, int j, int k, double lonCos, double lonSin,
                                        double radCos, double radSin, double latCos, double latSin);

    // The same for row R of a constant group, on pairs of doubles (see
    // DoublePair): the argument's cosine and sine side by side, the
    // longitude and radius sums side by side. Products by a zero coefficient
    // are left out where that cannot change a bit: in a row with k = 0 the
    // argument's cosine and sine are products of cosines and sines, so
    // finite, and a zero coefficient gives a product of +0 or -0; adding a
    // zero to a partial sum or to the sum changes neither, since a sum that
    // starts at +0 is never -0 when rounding to nearest. (After a power of T
    // the argument may overflow, and 0 times infinity is NaN: all kept.)
    template <const auto& Group, std::size_t R>
    [[gnu::always_inline]] void AddRow(DoublePair& argument, DoublePair& lon_rad,
                                       double& lat) const;

    // Builds the perturber table from P (radians) to the group's depth and
    // adds its rows in order. The group is a constant table, so every row is
    // written out with its multiples and coefficients as constants: no loop,
    // no lookup of the row, the same operations in the same order.
    template <const auto& Group>
    void AddGroup(double P);

    // The argument of a row, the first half of AddTerm.
    [[gnu::always_inline]] void StepArgument(int i, int j, int k);

    // The latitude terms of row R of the group: sum += latCos arg_cos +
    // latSin arg_sin, with the zero products left out as AddRow says when the
    // row is bounded. The coefficients are read from the constant table
    // rather than passed as template arguments of type double, which not
    // every compiler of the project takes.
    template <const auto& Group, std::size_t R>
    [[gnu::always_inline]] static void AddProducts(double& sum, double arg_cos, double arg_sin);

    double T;               // Julian centuries from J2000.0
    double OwnAnomaly = 0;  // own mean anomaly M, radians, set with the own table
    double ArgCos = 0;      // cosine of the last term's argument (times T^k after a power row)
    double ArgSin = 0;      // sine of the last term's argument (times T^k after a power row)
    double DeltaLon = 0;    // sum of the longitude terms, arcseconds
    double DeltaRad = 0;    // sum of the radius terms, the series' radius unit
    double DeltaLat = 0;    // sum of the latitude terms, arcseconds
    MultipleTable<-1, OwnMax> OwnCos;         // cos(i M)
    MultipleTable<-1, OwnMax> OwnSin;         // sin(i M)
    MultipleTable<-PerturberMax, 0> PertCos;  // cos(j P)
    MultipleTable<-PerturberMax, 0> PertSin;  // sin(j P)
    // The own table again as pairs for AddRow, entry i + 1 for the multiple
    // i: {cos(i M), sin(i M)} and {-sin(i M), cos(i M)}.
    std::array<DoublePair, OwnMax + 2> OwnCosSinPairs{};
    std::array<DoublePair, OwnMax + 2> OwnMinusSinCosPairs{};
};

// Constants of a series' final combination.
struct SeriesConstants {
    double L0_rev;                 // mean longitude at J2000.0 less M, revolutions
    double S1_arcsec_per_century;  // secular rate of the longitude
    double S2_arcsec_per_century2;
    double R0_au;  // mean radius at J2000.0, AU
    double R1_au_per_century;
    double radius_unit_au;  // unit of DeltaRad, AU
    double B0_arcsec;       // latitude at J2000.0
    double B1_arcsec_per_century;
};

// Final combination of a series into a position, mean ecliptic and equinox of
// date:
//   constants      the series' constants
//   T              Julian centuries from J2000.0
//   M              own mean anomaly, radians
//   DeltaLon, DeltaRad, DeltaLat   the sums: arcseconds, radius unit, arcseconds
//   longitude_deg  output, degrees, 0 up to 360
//   latitude_deg   output, degrees
//   radius_au      output, AU
inline void CombineSeries(const SeriesConstants& constants, double T, double M, double DeltaLon,
                          double DeltaRad, double DeltaLat, double& longitude_deg,
                          double& latitude_deg, double& radius_au) {
    const double secular_arcsec =
        (constants.S1_arcsec_per_century + constants.S2_arcsec_per_century2 * T) * T;
    longitude_deg = 360.0 * Frac(constants.L0_rev + M / kSeriesTwoPi +
                                 (secular_arcsec + DeltaLon) / kArcsecPerTurn);
    // A fraction a hair below 1 can round up to a full turn.
    if (longitude_deg >= 360.0) {
        longitude_deg -= 360.0;
    }
    radius_au =
        constants.R0_au + constants.R1_au_per_century * T + DeltaRad * constants.radius_unit_au;
    latitude_deg = (constants.B0_arcsec + constants.B1_arcsec_per_century * T + DeltaLat) / 3600.0;
}

template <int OwnMax, int PerturberMax>
void SeriesState<OwnMax, PerturberMax>::BuildOwnTable(double own_anomaly) {
    OwnAnomaly = own_anomaly;
    OwnCos[0] = 1.0;
    OwnSin[0] = 0.0;
    OwnCos[1] = std::cos(own_anomaly);
    OwnSin[1] = std::sin(own_anomaly);
    OwnCos[-1] = OwnCos[1];
    OwnSin[-1] = -OwnSin[1];
    for (int i = 1; i < OwnMax; ++i) {
        AddAngles(OwnCos[i], OwnSin[i], OwnCos[1], OwnSin[1], OwnCos[i + 1], OwnSin[i + 1]);
    }
    for (int i = -1; i <= OwnMax; ++i) {
        OwnCosSinPairs[static_cast<std::size_t>(i + 1)] = DoublePair{OwnCos[i], OwnSin[i]};
        OwnMinusSinCosPairs[static_cast<std::size_t>(i + 1)] = DoublePair{-OwnSin[i], OwnCos[i]};
    }
}

template <int OwnMax, int PerturberMax>
inline void SeriesState<OwnMax, PerturberMax>::BuildPerturberTable(double P, int depth) {
    assert(1 <= depth && depth <= PerturberMax);
    PertCos[-1] = std::cos(P);
    PertSin[-1] = -std::sin(P);
    for (int j = -1; j > -depth; --j) {
        AddAngles(PertCos[j], PertSin[j], PertCos[-1], PertSin[-1], PertCos[j - 1], PertSin[j - 1]);
    }
}

template <int OwnMax, int PerturberMax>
inline void SeriesState<OwnMax, PerturberMax>::StepArgument(int i, int j, int k) {
    if (k == 0) {
        AddAngles(OwnCos[i], OwnSin[i], PertCos[j], PertSin[j], ArgCos, ArgSin);
    } else {
        ArgCos *= T;
        ArgSin *= T;
    }
}

template <int OwnMax, int PerturberMax>
inline void SeriesState<OwnMax, PerturberMax>::AddTerm(int i, int j, int k, double lonCos,
                                                       double lonSin, double radCos, double radSin,
                                                       double latCos, double latSin) {
    StepArgument(i, j, k);
    DeltaLon += lonCos * ArgCos + lonSin * ArgSin;
    DeltaRad += radCos * ArgCos + radSin * ArgSin;
    DeltaLat += latCos * ArgCos + latSin * ArgSin;
}

template <int OwnMax, int PerturberMax>
template <const auto& Group, std::size_t R>
inline void SeriesState<OwnMax, PerturberMax>::AddProducts(double& sum, double arg_cos,
                                                           double arg_sin) {
    constexpr TermRow row = Group.rows[R];
    constexpr bool Bounded = row.k == 0;
    constexpr double C = row.latCos;
    constexpr double S = row.latSin;
    if constexpr (!Bounded || (C != 0.0 && S != 0.0)) {
        sum += C * arg_cos + S * arg_sin;
    } else if constexpr (C != 0.0) {
        sum += C * arg_cos;
    } else if constexpr (S != 0.0) {
        sum += S * arg_sin;
    }
}

template <int OwnMax, int PerturberMax>
template <const auto& Group, std::size_t R>
inline void SeriesState<OwnMax, PerturberMax>::AddRow(DoublePair& argument, DoublePair& lon_rad,
                                                      double& lat) const {
    constexpr TermRow row = Group.rows[R];
    constexpr bool bounded = row.k == 0;
    if constexpr (bounded) {
        // AddAngles lane by lane: cos(a + b) = cos a cos b + (-sin a) sin b,
        // sin(a + b) = sin a cos b + cos a sin b; x + (-y) is x - y to the bit.
        const double pert_cos = PertCos[row.j];
        const double pert_sin = PertSin[row.j];
        argument =
            OwnCosSinPairs[static_cast<std::size_t>(row.i + 1)] * DoublePair{pert_cos, pert_cos} +
            OwnMinusSinCosPairs[static_cast<std::size_t>(row.i + 1)] *
                DoublePair{pert_sin, pert_sin};
    } else {
        argument *= DoublePair{T, T};
    }
    const double arg_cos = argument[0];
    const double arg_sin = argument[1];
    if constexpr (!bounded || row.lonCos != 0.0 || row.lonSin != 0.0 || row.radCos != 0.0 ||
                  row.radSin != 0.0) {
        // Both lanes with all their products, as AddTerm adds them.
        lon_rad += DoublePair{row.lonCos, row.radCos} * DoublePair{arg_cos, arg_cos} +
                   DoublePair{row.lonSin, row.radSin} * DoublePair{arg_sin, arg_sin};
    }
    AddProducts<Group, R>(lat, arg_cos, arg_sin);
}

template <int OwnMax, int PerturberMax>
template <const auto& Group>
void SeriesState<OwnMax, PerturberMax>::AddGroup(double P) {
    static_assert(GroupFitsSeries(Group, OwnMax, PerturberMax));
    BuildPerturberTable(P, Group.depth);
    DoublePair argument = {ArgCos, ArgSin};
    DoublePair lon_rad = {DeltaLon, DeltaRad};
    double lat = DeltaLat;
    [&]<std::size_t... R>(std::index_sequence<R...>) {
        (AddRow<Group, R>(argument, lon_rad, lat), ...);
    }
    (std::make_index_sequence<Group.rows.size()>{});
    ArgCos = argument[0];
    ArgSin = argument[1];
    DeltaLon = lon_rad[0];
    DeltaRad = lon_rad[1];
    DeltaLat = lat;
}

}  // namespace astro
