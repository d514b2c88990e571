// The command line of jupiter-ephem: options, their values, and the French
// message that names a bad value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/jupiter-ephem/instant.h"

namespace ephem {

enum class OutputFormat { kTable, kCsv, kJson };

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
// when --from is absent. --help and --version take effect where they stand;
// everything before them must be valid. The whole run is checked here, so a
// run that starts prints every row it promises.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                                   const CivilTime& now);

// The text of --help.
std::string_view HelpText();

}  // namespace ephem
