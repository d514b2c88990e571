// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of jupiter-ephem: options, their values, the French
// message that names a bad value, and the help, which --help prints in
// French and the manual pages give in French and in English.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/clock_instant.h"
#include "core/command_line.h"

namespace ephem {

// The row formats (table, CSV, JSON), the chart (SVG), the teacher's
// solution (an SVG page, or its figures in CSV or JSON) and the pupils'
// sheet (SVG).
enum class OutputFormat {
    kTable,
    kCsv,
    kJson,
    kSvg,
    kSolution,
    kSolutionCsv,
    kSolutionJson,
    kSheet
};

inline constexpr std::int64_t kDefaultCount = 30;
inline constexpr std::int64_t kMaxCount = 10'000'000;
inline constexpr std::int64_t kDefaultStepSeconds = simulator::kSecondsPerDay;

struct Config {
    std::int64_t from_seconds = 0;  // first row, seconds from MJD 0
    std::int64_t count = kDefaultCount;
    std::int64_t step_seconds = kDefaultStepSeconds;
    OutputFormat format = OutputFormat::kTable;
    bool decimal_comma = false;
    // With a seed, each row also says whether the simulator started with
    // that seed loses the night to bad weather (day steps of one day only).
    std::optional<std::uint32_t> weather_seed;
    // The address of the group's simulator page, which the pupils' sheet
    // gives in place of the command that starts the desktop program.
    std::string address;
};

// The options, in the order of --help.
enum Option : int {
    kOptionFrom,
    kOptionCount,
    kOptionStep,
    kOptionFormat,
    kOptionDecimalComma,
    kOptionSeed,
    kOptionAddress,
    kOptionHelp,
    kOptionVersion,
};

// The program's help: its options, its outputs and its CSV columns, for
// --help and the manual pages.
const simulator::ProgramHelp& Help();

struct ParsedCommandLine {
    enum class Action { kRun, kHelp, kVersion, kError };
    Action action = Action::kRun;
    Config config;
    std::string error;  // one French line, for kError
};

// A count of rows, 1 to 10,000,000. On failure `error` names the text.
std::optional<std::int64_t> ParseCount(std::string_view text, std::string& error);

// A step such as "1d", "12h", "30m" or "90s", in seconds; positive, and no
// longer than the whole accepted calendar.
std::optional<std::int64_t> ParseStep(std::string_view text, std::string& error);

std::optional<OutputFormat> ParseFormat(std::string_view text, std::string& error);

// An address for the pupils' sheet: printable ASCII, at most
// kMaxAddressBytes bytes.
inline constexpr std::size_t kMaxAddressBytes = 2000;
std::optional<std::string> ParseAddress(std::string_view text, std::string& error);

// The arguments after the program's name. `now` is the clock reading used
// when --from is absent; for the chart (--format svg) it stands for its
// month instead: the first day at 21:00, and unless --count says otherwise
// the rows up to the month's last day at 21:00. --help and --version take effect where they stand;
// everything before them must be valid. The whole run is checked here, so a
// run that starts prints every row it promises.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                                   const simulator::CivilTime& now);

// The text of --help: Help() in French.
std::string_view HelpText();

}  // namespace ephem
