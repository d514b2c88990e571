// SPDX-License-Identifier: GPL-3.0-or-later
// jupiter-ephem for the browser: the same command line and the same rows,
// as a WebAssembly command that the teacher's page runs with its arguments.
// The page has one thread, so the rows are formatted on it, chunk by chunk,
// each chunk written out before the next is made.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/local_clock.h"
#include "tools/jupiter-ephem/options.h"

namespace {

constexpr int kExitWriteError = 1;
constexpr int kExitBadArgument = 2;
constexpr std::int64_t kRowsPerChunk = 2048;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int Written(bool ok) {
    if (!ok) {
        WriteAll(STDERR_FILENO,
                 "jupiter-ephem\u00a0: écriture impossible sur la sortie standard\n");
        return kExitWriteError;
    }
    return 0;
}

int Run(const ephem::Config& config) {
    if (config.format == ephem::OutputFormat::kSvg) {
        return Written(WriteAll(STDOUT_FILENO, ephem::SvgChart(config, ephem::RunWeather(config))));
    }
    const ephem::RowFormatter formatter(config.format, config.decimal_comma,
                                        config.weather_seed.has_value());
    std::string text;
    formatter.AppendHeader(text);
    for (std::int64_t first = 0; first < config.count; first += kRowsPerChunk) {
        formatter.AppendRows(config, first, std::min(kRowsPerChunk, config.count - first), text);
        if (!WriteAll(STDOUT_FILENO, text)) {
            return Written(false);
        }
        text.clear();
    }
    return Written(WriteAll(STDOUT_FILENO, text));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const ephem::ParsedCommandLine parsed =
        ephem::ParseCommandLine(arguments, ephem::ReadLocalClock());
    switch (parsed.action) {
        case ephem::ParsedCommandLine::Action::kHelp:
            return Written(WriteAll(STDOUT_FILENO, ephem::HelpText()));
        case ephem::ParsedCommandLine::Action::kVersion:
            return Written(WriteAll(STDOUT_FILENO, "jupiter-ephem " JUPITER_EPHEM_VERSION "\n"));
        case ephem::ParsedCommandLine::Action::kError:
            WriteAll(STDERR_FILENO, "jupiter-ephem\u00a0: " + parsed.error + "\n");
            return kExitBadArgument;
        case ephem::ParsedCommandLine::Action::kRun:
            break;
    }
    return Run(parsed.config);
}
