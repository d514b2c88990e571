// SPDX-License-Identifier: GPL-3.0-or-later
// jupiter-ephem's command line: the input is the arguments, separated by NUL
// bytes. A run that is accepted formats finite rows (its first rows and its
// last one are computed and written); a refusal is one printable line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/printable_line.h"
#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/row.h"

namespace {

constexpr std::size_t kMaxMessageBytes = 1024;

// Gathers the row's floating-point fields into one array so that a single loop tests them. A field
// left out of the array is not checked, so a number added to the row needs an entry here.
bool Finite(const ephem::EphemerisRow& row) {
    const double numbers[] = {
        row.julian_date,
        row.x[0],
        row.x[1],
        row.x[2],
        row.x[3],
        row.y[0],
        row.y[1],
        row.y[2],
        row.y[3],
        row.sun.right_ascension_h,
        row.sun.declination_deg,
        row.sun.altitude_deg,
        row.jupiter.right_ascension_h,
        row.jupiter.declination_deg,
        row.jupiter.altitude_deg,
        row.jupiter_earth_distance_au,
        row.sun_geocentric.longitude_deg,
        row.sun_geocentric.latitude_deg,
        row.sun_geocentric.distance_au,
        row.jupiter_heliocentric.longitude_deg,
        row.jupiter_heliocentric.latitude_deg,
        row.jupiter_heliocentric.distance_au,
    };
    for (const double value : numbers) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// A plain substring search in lower case: the letters "nan" or "inf" inside a longer word count
// too, so a header or chart label containing them would abort the run.
bool HasNonFinite(const std::string& text) {
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// A chart small enough to draw in a moment (its curves take a point an hour):
// a few rows over a week at most.
constexpr std::int64_t kChartRows = 32;
constexpr std::int64_t kChartSeconds = 7 * 86400;

// Needs a count of at least 1, since count - 1 serves as the index of the last row.
void CheckRun(const ephem::Config& config) {
    if (config.format == ephem::OutputFormat::kSvg) {
        // n rows span n - 1 steps: 8 daily rows cover 7 * 86400 = 604800 s and are drawn, 9 cover
        // 691200 s and are skipped. Testing the count first keeps the multiplier of the step to 31
        // at most.
        if (config.count > kChartRows || (config.count - 1) * config.step_seconds > kChartSeconds) {
            return;
        }
        const std::string chart = ephem::SvgChart(config, ephem::RunWeather(config));
        if (chart.find("<svg") == std::string::npos || HasNonFinite(chart)) {
            std::abort();
        }
        return;
    }
    const ephem::RowFormatter formatter(config.format, config.decimal_comma,
                                        config.weather_seed.has_value());
    std::string out;
    formatter.AppendHeader(out);
    const std::int64_t first_rows = std::min<std::int64_t>(config.count, 3);
    formatter.AppendRows(config, 0, first_rows, out);
    // With a count of 1 this writes row 0 a second time, which does no harm as the text is only
    // searched.
    formatter.AppendRows(config, config.count - 1, 1, out);
    if (HasNonFinite(out)) {
        std::abort();
    }
    for (const std::int64_t row : {std::int64_t{0}, config.count - 1}) {
        const auto time = simulator::FromSeconds(config.from_seconds + row * config.step_seconds);
        if (!Finite(ephem::ComputeRow(time))) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    // The bound is <= so that empty input yields one empty argument, and "a" followed by a NUL
    // yields "a" and an empty one. Whatever follows the 32nd argument is ignored.
    for (std::size_t start = 0; start <= input.size() && arguments.size() < 32;) {
        // Without a further NUL, find returns npos, which min turns into the end of the input.
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    // A fixed instant instead of the clock's, so that a saved input replays against the same
    // "now".
    const simulator::CivilTime now = {2024, 3, 15, 21, 30, 5};
    const ephem::ParsedCommandLine parsed = ephem::ParseCommandLine(arguments, now);
    switch (parsed.action) {
        case ephem::ParsedCommandLine::Action::kError:
            if (!fuzzing::IsOnePrintableLine(parsed.error, kMaxMessageBytes)) {
                std::abort();
            }
            break;
        case ephem::ParsedCommandLine::Action::kRun:
            CheckRun(parsed.config);
            break;
        case ephem::ParsedCommandLine::Action::kHelp:
        case ephem::ParsedCommandLine::Action::kVersion:
            break;
    }
    return 0;
}
