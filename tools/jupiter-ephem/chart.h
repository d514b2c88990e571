// SPDX-License-Identifier: GPL-3.0-or-later
// The month's chart of the satellites: one standalone SVG page, A4 portrait,
// time running down the page, Jupiter's band in the middle and each
// satellite's X as a curve on either side, west on the left as in the
// simulator's field, at the strip's scale of 7 pixels per radius.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/jupiter-ephem/options.h"

namespace ephem {

// The page, in CSS pixels (96 to the inch, the unit of the simulator's
// screen): 210 mm x 297 mm.
inline constexpr double kChartPageWidth = 793.7;
inline constexpr double kChartPageHeight = 1122.5;
// Jupiter's centre across the page; X radii to its west lie 7 X pixels
// to the left.
inline constexpr double kChartCentreX = kChartPageWidth / 2;
// The time axis: the run's first instant less half a step (half a day at
// most) at the top, its last plus as much at the bottom.
inline constexpr double kChartPlotTop = 150;
inline constexpr double kChartPlotBottom = 1070;

// The curves are drawn from rows at most this far apart; a coarser run is
// computed in between too, so that the curves follow the satellites
// between the run's own instants.
inline constexpr std::int64_t kChartCurveStepSeconds = 3600;

// What one page can show: the run's rows and the time they cover.
inline constexpr std::int64_t kChartMaxCount = 100'000;
inline constexpr std::int64_t kChartMaxDays = 366;

// The weather of a day-step run: its seed, and for each row of the run
// whether the draw loses that night.
struct ChartWeather {
    std::uint32_t seed = 0;
    std::vector<bool> lost;
};

// The weather of the run's rows when it has a seed (row 0 the night shown on
// entering day-step mode, row k the k-th step), as the simulator draws it.
std::optional<ChartWeather> RunWeather(const Config& config);

// The vertical position on the page of an instant of the run, given as
// seconds from the run's first instant.
double ChartY(const Config& config, double seconds_from_first);

// The whole SVG document of the run. Rows beyond the size of `lost` have
// no weather.
std::string SvgChart(const Config& config, const std::optional<ChartWeather>& weather);

}  // namespace ephem
