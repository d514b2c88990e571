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

#include "tools/jupiter-ephem/instant.h"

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
inline constexpr std::int64_t kDefaultStepSeconds = kSecondsPerDay;

struct Config {
    std::int64_t from_seconds = 0;  // first row, seconds from MJD 0
    std::int64_t count = kDefaultCount;
    std::int64_t step_seconds = kDefaultStepSeconds;
    OutputFormat format = OutputFormat::kTable;
    bool decimal_comma = false;
    // With a seed, each row also says whether the simulator started with
    // that seed loses the night to bad weather (day steps of one day only).
    std::optional<std::uint32_t> weather_seed;
};

// A text of the help in French, as --help prints it (its line breaks are
// the help's own), and in English, for the English manual page.
struct Bilingual {
    std::string_view french;
    std::string_view english;
};

enum class Option { kFrom, kCount, kStep, kFormat, kDecimalComma, kSeed, kHelp, kVersion };

// One option of the command line, as the parser knows it and as the help
// and the manual pages describe it.
struct OptionEntry {
    Option option;
    std::string_view name;     // "--from"
    Bilingual value;           // the value's name ("INSTANT"); empty for a switch
    std::string_view choices;  // the values, for the usage line ("table|csv|json"), or empty
    bool starts_usage_line;    // the usage line of --help breaks before it
    Bilingual text;
};

// One entry of the list of CSV columns and JSON keys: their names and what
// they hold. A '\n' in `names` puts the names on lines of their own.
struct ColumnEntry {
    std::string_view names;
    Bilingual text;
};

// The help, part by part, in the order of --help.
struct HelpContent {
    Bilingual description;
    std::span<const OptionEntry> options;
    Bilingual table;  // how to read the aligned table
    Bilingual chart;  // what the chart of --format svg shows
    Bilingual pages;  // the solution and the pupils' sheet
    Bilingual columns_heading;
    std::span<const ColumnEntry> columns;
    Bilingual columns_note;
    Bilingual exit_status;
};

const HelpContent& Help();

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

// The arguments after the program's name. `now` is the clock reading used
// when --from is absent; for the chart (--format svg) it stands for its
// month instead: the first day at 21:00, and unless --count says otherwise
// the rows up to the month's last day at 21:00. --help and --version take effect where they stand;
// everything before them must be valid. The whole run is checked here, so a
// run that starts prints every row it promises.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                                   const CivilTime& now);

// The text of --help: Help() in French, laid out for an 80-column terminal.
std::string_view HelpText();

}  // namespace ephem
