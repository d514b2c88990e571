// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's solution of a run of nights: what the pupils should find
// from the positions the window shows them. For each satellite, the
// least-squares fit of x(t) = A sin(2π(t − t0)/T) + c to its positions on
// the observed nights, and the mass of Jupiter that Kepler's third law
// gives from T and A: M = 4π² a³ / (G T²), a = A in metres. The window
// itself computes no mass; this is the teacher's check.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/satellites.h"
#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/row.h"

namespace ephem {

class SvgWriter;

// The constants the solution and the pupils' sheet print and use.
inline constexpr double kJupiterRadiusKm = 71492;
inline constexpr double kGravitationalConstant = 6.674e-11;  // m³ kg⁻¹ s⁻²
inline constexpr double kJupiterMassKg = 1.898e27;

// Rows of a run that one A4 page's table has room for; a solution in CSV
// or JSON fits up to kSolutionMaxCount.
inline constexpr std::int64_t kPageMaxRows = 40;
inline constexpr std::int64_t kSolutionMaxCount = 1000;

// x(t) = amplitude sin(2π (t − t0) / period) + offset, by least squares.
struct SineFit {
    bool found = false;
    double period_days = 0;
    double amplitude = 0;  // the unit of x, never negative
    double offset = 0;     // c, the unit of x
    double t0_days = 0;    // a crossing of c going up, 0 up to the period
    double rms = 0;        // of the residuals, the unit of x
};

// The fit over periods from `min_period_days` to `max_period_days`: a scan
// in frequency, eight trials in the width of a residual's dip, then a
// golden-section refinement of the best; at each trial period A cos, A sin
// and c are linear least squares. Fewer than four samples give no fit.
SineFit FitSine(std::span<const double> t_days, std::span<const double> x, double min_period_days,
                double max_period_days);

// Why a fit does not give the satellite's period.
enum class FitWarning {
    kNone,
    kTooFewNights,         // fewer than five observed
    kPeriodBelowTwoSteps,  // the samples alias it to a slower false period
    kLessThanOneTurn,      // the run is shorter than one period
};

struct SatelliteSolution {
    std::vector<double> t_days;       // the observed rows, days from the run's first
    std::vector<int> x_px;            // and the satellite's offset there, MoonDx
    SineFit fit;                      // in pixels
    double apparent_period_days = 0;  // the simulator's own, for the warning
    FitWarning warning = FitWarning::kNone;
    // From the fit: A in radii of Jupiter and in km, and the mass.
    double amplitude_radii = 0;
    double amplitude_km = 0;
    double mass_kg = 0;
    double mass_ratio = 0;  // to kJupiterMassKg
};

struct Solution {
    Config config;
    // The run's rows; with a seed, as nights of day steps.
    std::vector<EphemerisRow> rows;
    std::array<SatelliteSolution, simulator::kSatelliteCount> satellites;
};

// Whether the window shows the satellites on this row.
inline bool Observed(const EphemerisRow& row) {
    return !row.is_daytime && !row.jupiter_hidden;
}

// The rows of the run as the window shows them, the weather of its nights
// with a seed.
std::vector<EphemerisRow> RunRows(const Config& config);

Solution SolveRun(const Config& config);

// One A4 page: the positions, each fit drawn through them, the figures.
std::string SvgSolution(const Solution& solution);

// The figures, one line per satellite: CSV (with its header) or JSON.
std::string SolutionFigures(const Solution& solution, bool json, bool decimal_comma);

// The table of the nights shared by the solution and the pupils' sheet:
// one line per row of the run, its date (and time when the run is not one
// of day steps) and a cell per satellite, filled with the window's pixels
// when `filled`, blank for the pupils otherwise; between `top` and
// `bottom` from `left`.
void AppendNightTable(SvgWriter& svg, const Config& config, const std::vector<EphemerisRow>& rows,
                      bool filled, double left, double top, double bottom);

// The pupils' sheet of the run: one A4 page for the group of its seed.
std::string SvgSheet(const Config& config);

}  // namespace ephem
